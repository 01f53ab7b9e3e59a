#include "controls/SkListBox.h"

#include "archive/Readers.h"
#include "archive/Values.h"

namespace zv {

// Long entries are cut, not scrolled to: the hint shows them whole.
TSkListBox::TSkListBox(QWidget* parent) : QListWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TSkListBox::ClearItems() {
    clear();
    entries_.clear();
}

void TSkListBox::AddItem(const QString& text, const QString& value) {
    addItem(text);
    entries_ << text + kListValueSeparator + value;
}

void TSkListBox::LoadItems(const QStringList& lines) {
    setUpdatesEnabled(false);
    ClearItems();
    for (QString line : lines) {
        const QString text = SplitFirst(line, kListValueSeparator);
        AddItem(text, line);
    }
    setUpdatesEnabled(true);
}

QString TSkListBox::ValueAt(int index) const {
    if (index < 0 || index >= entries_.size()) return {};
    QString entry = entries_[index];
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

}  // namespace zv
