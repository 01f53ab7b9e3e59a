/*
 * Keeps each entry's value as item data. Entries are added with signals blocked and never choose
 * an entry themselves, so the current index changes only through a user choice, an explicit
 * setCurrentIndex or ReloadItems.
 */
#include "controls/SkComboBox.h"

#include "archive/Readers.h"
#include "archive/Values.h"

#include <QSignalBlocker>
#include <QWheelEvent>

namespace zv {

TSkComboBox::TSkComboBox(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
    SetReadOnly(false);
    setInsertPolicy(QComboBox::NoInsert);  // typed text chooses; it never adds entries
}

// Making the box editable again reapplies NoInsert, so typed text still never adds entries.
void TSkComboBox::SetReadOnly(bool flag) {
    setEditable(!flag);
    if (!flag) setInsertPolicy(QComboBox::NoInsert);
}

// Adding never chooses an entry by itself (Qt picks the first one added to an
// empty box); only a choice raises the action.
void TSkComboBox::AddItem(const QString& text, const QString& value) {
    if (text.isEmpty()) return;
    // Example: adding to an empty box makes Qt select index 0. Since nothing was chosen before,
    // the index is reset to -1.
    const bool chosen = currentIndex() >= 0;
    const QSignalBlocker quiet(this);
    addItem(text, value);
    if (!chosen) setCurrentIndex(-1);
}

void TSkComboBox::LoadItems(const QStringList& lines) {
    // Each line is a copy; SplitFirst removes the text from its front and what is left becomes the
    // value. For example, "Red;r" gives the text "Red" and the value "r".
    for (QString line : lines) {
        const QString text = SplitFirst(line, QStringLiteral(";"));
        AddItem(text, line);
    }
}

void TSkComboBox::ClearItems() { clear(); }

QStringList TSkComboBox::Values() const {
    QStringList values;
    for (int i = 0; i < count(); ++i) values << itemData(i).toString();
    return values;
}

QString TSkComboBox::SelectedValue() const { return currentIndex() < 0 ? QString() : currentData().toString(); }

void TSkComboBox::LoadItemsFile(const QString& name) {
    ClearItems();
    const QStringList lines = ReadMemberList(name);
    if (!lines.isEmpty()) LoadItems(lines);
}

QString TSkComboBox::ChosenAction() const {
    return currentIndex() < 0 ? QString() : InsertIntoAction(actionText, SelectedValue(), false);
}

void TSkComboBox::ReloadItems(const QString& file) {
    LoadItemsFile(file);
    // Passing through -1 makes the move to index 0 a real change even when 0 was already current.
    // With an empty list the index stays -1.
    setCurrentIndex(-1);
    setCurrentIndex(0);
}

// Accepting the event bypasses QComboBox's own wheel handling and stops the event from reaching
// the parent.
void TSkComboBox::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace zv
