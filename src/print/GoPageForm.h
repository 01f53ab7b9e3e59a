#pragma once
// The small modal window that asks for a page number: a spin edit bounded by
// 1 and the page count, "Ok" and "Отмена"; releasing Esc anywhere cancels.
#include "controls/SkForm.h"

#include <optional>

class QPushButton;
class QSpinBox;

namespace zv {

class TSkLabel;

class TGoPageForm : public TSkForm {
    Q_OBJECT
public:
    explicit TGoPageForm(QWidget* owner);

    // Results of modalResult.
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    QSpinBox* PageNum() const { return pageNum_; }
    TSkLabel* Label() const { return label_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Asks for a page of `count`, starting at `current` (both from 1); the
    // label takes `font`. None when cancelled.
    static std::optional<int> Ask(QWidget* owner, const QFont& font, int current, int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish(int result);

    TSkLabel* label_;
    QSpinBox* pageNum_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace zv
