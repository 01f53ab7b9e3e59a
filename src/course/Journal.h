#pragma once
// The results journal: Journal.htm in the user's data folder, an HTML page
// whose "<insert>" marker receives one row per graded test. It is written
// whole and atomically, so a failed write leaves the previous journal intact.
#include <QString>
#include <functional>

namespace zv {

// The show page as the journal needs it.
class JournalView {
public:
    virtual ~JournalView() = default;
    // Page menu attached, selection forbidden, print mode view, navigation and test buttons hidden.
    virtual void setJournalView() = 0;
    virtual void loadJournalFile(const QString& windowsPath) = 0;  // the user's journal by full path
    virtual void loadCourseFile(const QString& name) = 0;          // a course file, as LoadFile does
};

class JournalButton {
public:
    virtual ~JournalButton() = default;
    virtual void setJournalEnabled(bool enabled) = 0;  // "but_diary"
};

inline const QString kAskClear = QStringLiteral("Очистить журнал? Все результаты будут удалены.");
inline const QString kJournalTemplate = QStringLiteral("content\\Journal.htm");

class Journal {
public:
    using TemplateReader = std::function<QString()>;

    // journalFolderName is the option dir_journal; the template comes from the
    // archive unless a reader is given.
    explicit Journal(const QString& journalFolderName, TemplateReader readTemplate = {});

    QString folder() const;    // host path, ending in '/'
    QString filePath() const;  // host path of Journal.htm
    bool exists() const;

    // Both answer whether the journal was written; on failure the user is told why.
    // Clearing asks first and does nothing (the view stays) unless the answer is Да.
    bool AppendJournalRow(const QString& row);
    bool ClearJournal(JournalView& view);
    void ShowJournal(JournalView& view) const;
    bool UpdateJournalButton(JournalButton& button) const;

private:
    bool write(const QString& text, const QString& failure);

    QString folder_;
    TemplateReader readTemplate_;
};

}  // namespace zv
