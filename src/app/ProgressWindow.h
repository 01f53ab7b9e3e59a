#pragma once
// The small stay-on-top window with a progress bar shown while a test is
// composed and graded. Its look comes from struct_progress.txt; it answers no
// commands. Closing it only hides it, so the next test can use it again.
#include "controls/SkForm.h"

#include <memory>

namespace zv {

class TSkStract;

class TfrmProgress : public TSkForm {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* owner);
    ~TfrmProgress() override;

    // Moves the bar "progress"; a description without it reports the missing control.
    void SetProgress(int percent);
    TSkStract& engine() { return *engine_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<TSkStract> engine_;
};

}  // namespace zv
