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

void TSkComboBox::SetReadOnly(bool flag) {
    setEditable(!flag);
    if (!flag) setInsertPolicy(QComboBox::NoInsert);
}

void TSkComboBox::AddItem(const QString& text, const QString& value) {
    if (!text.isEmpty()) LoadItems({text + u';' + value});
}

// Filling never chooses an entry by itself (Qt picks the first one added to an
// empty box); only a choice raises the action.
void TSkComboBox::LoadItems(const QStringList& lines) {
    const int chosen = currentIndex();
    const QSignalBlocker quiet(this);
    for (QString line : lines) {
        const QString text = SplitFirst(line, QStringLiteral(";"));
        if (!text.isEmpty()) addItem(text, line);
    }
    if (chosen < 0) setCurrentIndex(-1);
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
    setCurrentIndex(-1);
    setCurrentIndex(0);
}

void TSkComboBox::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace zv
