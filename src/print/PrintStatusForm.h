#pragma once
// The small modal window a long print job runs in: it shows "Форматирование"
// while the pages are laid out and "Номер страницы N" while they are drawn or
// printed, and its "Отмена" stops the job at the next page.
#include "controls/SkForm.h"

#include <functional>

class QPushButton;

namespace zv {

class PrintDocument;
class HtmlViewer;
class TSkLabel;

class TPrnStatusForm : public TSkForm {
    Q_OBJECT
public:
    // The status label takes `font` (the preview window's).
    TPrnStatusForm(QWidget* owner, const QFont& font);

    // Each runs its job inside the modal window and answers whether the user cancelled.
    // The view lays its pages out into the document.
    bool LayOut(HtmlViewer& view, PrintDocument& document);
    // A job that reports its pages through Progress.
    bool Run(const std::function<void(TPrnStatusForm&)>& job);

    // A page the job reaches: 0 while laying out. Answers false once cancelled.
    bool Progress(int page);
    bool Cancelled() const { return cancelled_; }
    void Cancel() { cancelled_ = true; }
    QString StatusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TSkLabel* status_;
    QPushButton* cancel_;
    bool cancelled_ = false;
    bool running_ = false;
};

}  // namespace zv
