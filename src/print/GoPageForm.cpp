/*
 * Builds and runs the small modal dialog that asks for a page number. The constructor places a
 * label, a spin box inside a group box, and two buttons at fixed positions on the first page of
 * the form's page book. It then routes every child, and the window itself, through the window's
 * own event filter. Both the buttons and the filter end in finish, which records modalResult and
 * hides the window. Ask sets the spin box's range and start value, runs the form modally, and
 * reads the spin box once RunModal returns.
 */
#include "print/GoPageForm.h"

#include "controls/SkLabel.h"
#include "engine/ModalRun.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/TeNotebook.h"
#include "platform/theme/ThemeScope.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QSpinBox>

namespace zv {
namespace {

const QString kCaption = QStringLiteral("Перейти на страницу");
// The controls reach x 225 (8 + 217) and y 129 (104 + 25), so this size leaves a margin around
// them.
constexpr QSize kClientSize(231, 138);

// The dialog's buttons are narrow: a theme's wide padding must not cut their captions.
const QString kNarrowButton = QStringLiteral("padding-left: 2px; padding-right: 2px;");

}  // namespace

TGoPageForm::TGoPageForm(QWidget* owner) : TSkForm(owner) {
    setObjectName(QStringLiteral("GoPageForm"));
    setWindowTitle(kCaption);
    SetDialog(true);
    closeOnEsc = false;  // Esc is served on release, below
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setBold(true);
    setFont(font);
    setFontColor(this, Qt::black);

    QWidget* client = createPageBook()->page(0);
    label_ = new TSkLabel(client);
    label_->setGeometry(8, 8, 217, 13);
    label_->setAlignment(Qt::AlignCenter);
    label_->SetFullCaption(kCaption);
    auto* group = new QGroupBox(client);
    group->setGeometry(8, 32, 217, 65);
    pageNum_ = new QSpinBox(group);
    pageNum_->setObjectName(QStringLiteral("PageNum"));
    pageNum_->setGeometry(72, 24, 81, 23);
    // Ask raises the maximum to the page count; until then the only page offered is 1.
    pageNum_->setRange(1, 1);
    pageNum_->setValue(1);
    ok_ = new TTeButton(client);
    ok_->setText(QStringLiteral("Ok"));
    theme::setOwnStyleSheet(ok_, kNarrowButton);
    ok_->setGeometry(40, 104, 75, 25);
    ok_->setDefault(true);
    cancel_ = new TTeButton(client);
    cancel_->setText(QStringLiteral("Отмена"));
    theme::setOwnStyleSheet(cancel_, kNarrowButton);
    cancel_->setGeometry(120, 104, 75, 25);
    connect(ok_, &QPushButton::clicked, this, [this] { finish(kOk); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(kCancel); });
    // The window sees keys first: Esc released on any of its controls cancels.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    installEventFilter(this);
    // Fixed at the client size plus the frame's contents margins, so the absolute control geometry
    // above always fits.
    setFixedSize(kClientSize.grownBy(contentsMargins()));
}

// Only records the result and hides the window; Ask reads modalResult after RunModal returns.
void TGoPageForm::finish(int result) {
    modalResult = result;
    hide();
}

bool TGoPageForm::eventFilter(QObject* watched, QEvent* event) {
    // This filter sits on every child, so Esc is caught whichever control has focus, and it is
    // swallowed there.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        finish(kCancel);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter accepts on press, even while the spin box has focus.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            finish(kOk);
            return true;
        }
    }
    return TSkForm::eventFilter(watched, event);
}

std::optional<int> TGoPageForm::Ask(QWidget* owner, const QFont& font, int current, int count) {
    TGoPageForm form(owner);
    // max(1, count) keeps the range valid for an empty document: a count of 0 still gives 1..1.
    form.PageNum()->setMaximum(std::max(1, count));
    // QSpinBox clamps to its range: a current page of 5 with a count of 3 shows 3.
    form.PageNum()->setValue(current);
    form.Label()->setFont(font);
    form.modalResult = kCancel;  // closing by the frame is a cancel
    RunModal(&form);
    if (form.modalResult != kOk) return std::nullopt;
    return form.PageNum()->value();
}

}  // namespace zv
