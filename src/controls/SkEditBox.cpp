#include "controls/SkEditBox.h"

#include <QKeyEvent>
#include <algorithm>

namespace zv {
namespace {

// A key that types a character other than a digit. Delete and the cursor keys
// type none, so they keep working in a digits-only box.
bool typesNonDigit(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Delete) return false;
    const QString text = event.text();
    return !text.isEmpty() && std::any_of(text.begin(), text.end(), [](QChar c) { return c < u'0' || c > u'9'; });
}

}  // namespace

TSkEditBox::TSkEditBox(QWidget* parent) : QLineEdit(parent) { setFocusPolicy(Qt::StrongFocus); }

void TSkEditBox::SetPartner(TSkEditBox* box) { partner = box && box->onlyNumbers ? box : nullptr; }

void TSkEditBox::keyPressEvent(QKeyEvent* event) {
    if (onlyNumbers && typesNonDigit(*event)) return event->accept();
    QLineEdit::keyPressEvent(event);
}

void TSkEditBox::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) emit keyReleased(event->key());
}

}  // namespace zv
