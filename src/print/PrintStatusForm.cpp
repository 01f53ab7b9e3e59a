#include "print/PrintStatusForm.h"

#include "controls/SkLabel.h"
#include "engine/ModalRun.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/TeForm.h"
#include "platform/theme/TeNotebook.h"
#include "platform/theme/ThemeScope.h"
#include "print/PrintDocument.h"

#include <QCloseEvent>
#include <QTimer>

namespace zv {
namespace {

const QString kCaption = QStringLiteral("Статус");
const QString kFormatting = QStringLiteral("Форматирование");
const QString kPageNumber = QStringLiteral("Номер страницы ");
constexpr QSize kClientSize(245, 94);

// The dialog's buttons are narrow: a theme's wide padding must not cut their captions.
const QString kNarrowButton = QStringLiteral("padding-left: 2px; padding-right: 2px;");

}  // namespace

TPrnStatusForm::TPrnStatusForm(QWidget* owner, const QFont& font) : TSkForm(owner) {
    setObjectName(QStringLiteral("PrnStatusForm"));
    setWindowTitle(kCaption);
    SetDialog(true);
    closeOnEsc = false;
    QWidget* client = createPageBook()->page(0);
    status_ = new TSkLabel(client);
    status_->setGeometry(8, 24, 233, 13);
    status_->setFont(font);
    status_->setAlignment(Qt::AlignCenter);
    status_->SetFullCaption(QStringLiteral("XXXXXXXX"));
    cancel_ = new TTeButton(client);
    cancel_->setText(QStringLiteral("Отмена"));
    theme::setOwnStyleSheet(cancel_, kNarrowButton);
    cancel_->setGeometry(88, 56, 75, 25);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    const QMargins frame = contentsMargins();
    setFixedSize(kClientSize.grownBy(frame));
}

bool TPrnStatusForm::Run(const std::function<void(TPrnStatusForm&)>& job) {
    cancelled_ = false;
    running_ = true;
    // The job starts once the modal loop runs, so the window is up and its
    // button served while the job works.
    QTimer::singleShot(0, this, [this, job] {
        job(*this);
        running_ = false;
        hide();
    });
    RunModal(this);
    return cancelled_;
}

bool TPrnStatusForm::LayOut(HtmlViewer& view, PrintDocument& document) {
    return Run([&](TPrnStatusForm& status) {
        status.Progress(0);
        if (!document.LayOut(view, [&status] { return status.Cancelled(); })) status.Cancel();
    });
}

bool TPrnStatusForm::Progress(int page) {
    if (cancelled_) return false;
    status_->SetFullCaption(page == 0 ? kFormatting : kPageNumber + QString::number(page));
    status_->repaint();
    return true;
}

QString TPrnStatusForm::StatusText() const { return status_->fullCaption(); }

void TPrnStatusForm::closeEvent(QCloseEvent* event) {
    // The frame's close button is a cancel: the job stops at its next page.
    if (running_) {
        cancelled_ = true;
        event->ignore();
        return;
    }
    TSkForm::closeEvent(event);
}

}  // namespace zv
