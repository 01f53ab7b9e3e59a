#pragma once
// A list box whose every entry carries a hidden value ("text#;#value" lines); a
// double click raises its action with the chosen entry's value appended.
#include "engine/ActionTargets.h"
#include "engine/InputTargets.h"

#include <QListWidget>

namespace zv {

inline const QString kListValueSeparator = QStringLiteral("#;#");

class TSkListBox : public QListWidget, public ActionHolder, public ValueChoice {
    Q_OBJECT
public:
    explicit TSkListBox(QWidget* parent);

    QString actionText;

    QString Action() const override { return actionText; }
    void ClearItems();
    void AddItem(const QString& text, const QString& value);
    // Replaces the entries: text before the first "#;#", the value after it.
    void LoadItems(const QStringList& lines);
    // One "text#;#value" line per visible entry.
    QStringList Entries() const { return entries_; }
    // The value of entry `index`; empty outside the entries.
    QString ValueAt(int index) const;
    // An empty or missing file leaves the entries as they were.
    void LoadItemsFile(const QString& name);

    // The double-click action: only for a chosen entry with a value.
    QString ChosenAction() const override;

signals:
    // Anywhere on the box, as the chosen entry is what counts.
    void doubleClickedBox();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QStringList entries_;
};

// The hint of every list box, whichever window built it: an entry wider than
// its box shows whole, right over the entry. False when the hint is not ours to show.
bool ListBoxHint(QListWidget& box, const QPoint& globalPos);

}  // namespace zv
