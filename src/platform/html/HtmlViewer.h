#pragma once
// The HTML viewer of the course: a web engine view that shows pages read
// through the resource archive, keeps its own history of visited pages, and
// offers the synchronous operations the course logic is written against.
// Pages' own scripts never run; our DOM work runs in an isolated script world.
#include "platform/html/HtmlFormControls.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWebEngineView>
#include <functional>

class QKeyEvent;
class QMouseEvent;

namespace zv {

inline const QString kMsgPageNotFound = QStringLiteral("Не найден файл: ");

class HtmlViewer : public QWebEngineView {
    Q_OBJECT
public:
    static constexpr int kWaitMs = 15000;  // bounds every synchronous call

    explicit HtmlViewer(QWidget* parent = nullptr);
    ~HtmlViewer() override;

    // A page file, optionally followed by "#anchor". A name found nowhere shows
    // "Не найден файл: " and keeps the page shown before. Waits for the page.
    bool loadFile(const QString& name);
    // A page made in memory; relative references resolve against baseFolder
    // (the program folder when empty). It has no file and enters no history.
    void loadHtml(const QString& html, const QString& baseFolder = {});
    QString currentFile() const { return m_currentFile; }
    QString documentTitle() const { return m_title; }
    void scrollToAnchor(const QString& name);

    // History of visited page files, newest first; index 0 is the newest.
    int historyMaxCount() const { return m_historyMaxCount; }
    void setHistoryMaxCount(int count);
    int historyIndex() const { return m_historyIndex; }
    // An index outside the history is ignored.
    void setHistoryIndex(int index);
    int historyCount() const { return int(m_history.size()); }
    QString historyFile(int index) const;
    QString historyTitle(int index) const;

    // Positions in CSS pixels; the document position is the vertical one.
    int position() const { return qRound(m_scroll.y()); }
    void setPosition(int y);
    int horizontalPosition() const { return qRound(m_scroll.x()); }
    void setHorizontalPosition(int x);
    QSizeF scrollRange() const;

    // Forward from the caret, case-insensitive, once more from the top when
    // nothing follows; the selection stays as it was when nothing is found.
    bool findText(const QString& text);
    void copySelection();
    void selectAllText();
    QString selectedText() const;
    void setNoSelect(bool off);
    bool noSelect() const { return m_noSelect; }

    void setDefaultFont(const QString& family, int pointSize);
    void setDefaultBackground(const QColor& colour);
    // The page's own scroll bars: each direction allowed or not, and their look.
    void setScrollBarsAllowed(bool horizontal, bool vertical);
    void setScrollBarColors(const QColor& track, const QColor& thumb);
    int layoutProgress() const { return m_progress; }

    // Link click: answers whether it was handled; otherwise the view follows
    // .htm/.html targets itself and scrolls to "#anchor" targets.
    std::function<bool(const QString& target)> onHotSpotClick;
    // Input on the page; returning true keeps the event from the page.
    std::function<bool(QMouseEvent*)> onMouse;
    std::function<bool(QKeyEvent*)> onKey;

    // The form controls of the page on view.
    HtmlFormControls& formControls() { return m_forms; }

    // Synchronous calls on a local event loop, bounded by timeoutMs.
    bool loadAndWait(const QUrl& url, int timeoutMs = kWaitMs);
    QVariant runAndWait(const QString& script, int timeoutMs = kWaitMs) const;
    // Script text for a string value, quoted and escaped.
    static QString jsString(const QString& text);

signals:
    void historyChanged();
    void hotSpotCovered(const QString& target);  // empty when the pointer leaves a link
    void layoutProgressChanged(int percent);
    void pageLoaded();
    // Another document is about to take the view's place (a file, a history
    // entry or a page made in memory); not sent for a move to an anchor.
    void documentReplacing();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct HistoryEntry {
        QString file;
        QString title;
        QPointF scroll;
    };

    bool showFile(const QString& file, const QString& anchor);
    void recordVisit();
    QString pageTitle() const;
    void handleLinkActivated(const QUrl& url, const QString& written);
    void followLink(const QUrl& url);
    void applyViewStyle();
    QString viewStyleSheet() const;

    QString m_currentFile;
    QString m_title;
    QUrl m_memoryPage;
    QList<HistoryEntry> m_history;
    int m_historyIndex = 0;
    int m_historyMaxCount = 0;
    QPointF m_scroll;
    int m_progress = 100;
    bool m_noSelect = false;
    bool m_horizontalAllowed = true;
    bool m_verticalAllowed = true;
    QColor m_track;
    QColor m_thumb;
    HtmlFormControls m_forms{*this};
};

}  // namespace zv
