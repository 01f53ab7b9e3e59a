/*
 * Mirrors each row of the list in entries_ as a "text#;#value" line at the same index, so ValueAt
 * can give a row's hidden value back. ChosenAction puts the current row's value into the action,
 * and the hint code shows cut entries whole.
 */
#include "controls/SkListBox.h"

#include "archive/Readers.h"
#include "archive/Values.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>

namespace zv {

// Long entries are cut, not scrolled to: the hint shows them whole.
TSkListBox::TSkListBox(QWidget* parent) : QListWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TSkListBox::ClearItems() {
    clear();
    // Both lists are cleared together so row indexes keep matching entries_.
    entries_.clear();
}

void TSkListBox::AddItem(const QString& text, const QString& value) {
    addItem(text);
    entries_ << text + kListValueSeparator + value;
}

void TSkListBox::LoadItems(const QStringList& lines) {
    setUpdatesEnabled(false);
    ClearItems();
    // Taken by value: SplitFirst takes the text off the line and leaves the value, so
    // "Home#;#index.htm" gives text "Home" and value "index.htm".
    for (QString line : lines) {
        const QString text = SplitFirst(line, kListValueSeparator);
        AddItem(text, line);
    }
    setUpdatesEnabled(true);
}

QString TSkListBox::ValueAt(int index) const {
    if (index < 0 || index >= entries_.size()) return {};
    QString entry = entries_[index];
    // For entries from LoadItems the text never holds the separator, so splitting at the first one
    // gives the value back whole even when it contains "#;#".
    SplitFirst(entry, kListValueSeparator);
    return entry;
}

void TSkListBox::LoadItemsFile(const QString& name) {
    const QStringList lines = ReadMemberList(name);
    if (!lines.isEmpty()) LoadItems(lines);
}

QString TSkListBox::ChosenAction() const {
    const QString value = ValueAt(currentRow());
    return value.isEmpty() ? QString() : InsertIntoAction(actionText, value, true);
}

void TSkListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    emit doubleClickedBox();
}

bool TSkListBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && ListBoxHint(*this, static_cast<QHelpEvent*>(event)->globalPos()))
        return true;
    return QListWidget::viewportEvent(event);
}

bool ListBoxHint(QListWidget& box, const QPoint& globalPos) {
    const QModelIndex index = box.indexAt(box.viewport()->mapFromGlobal(globalPos));
    if (!index.isValid()) return false;
    const QString text = index.data().toString();
    // Trace: a box 200 pixels wide leaves 175. A 180-pixel entry gets this hint; a 170-pixel one
    // goes on to the base's own tooltip handling.
    if (QFontMetrics(QApplication::font()).horizontalAdvance(text) <= box.width() - 25) return false;
    const QRect item = box.visualRect(index);
    QToolTip::showText(box.viewport()->mapToGlobal(item.topLeft()) - QPoint(2, 1), text, box.viewport(), item);
    return true;
}

}  // namespace zv
