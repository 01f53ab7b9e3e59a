/*
 * The constructor builds the window's controls from its description file once. SetProgress looks
 * the bar up by name on each call, and closing the window only hides it.
 */
#include "app/ProgressWindow.h"

#include "controls/Registration.h"
#include "engine/Command.h"
#include "engine/Stract.h"

#include <QCloseEvent>
#include <QProgressBar>

namespace zv {

TfrmProgress::TfrmProgress(QWidget* owner) : TSkForm(owner) {
    setWindowTitle("Progress");
    resize(235, 112);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    engine_ = std::make_unique<TSkStract>(WindowOf(*this), "struct_progress.txt");
    engine_->Build();
    // Parsed and dropped: the window answers no commands.
    engine_->SetHostCallback([](const RHelpAction& record) { TSkCommand parsed(record.action); });
}

TfrmProgress::~TfrmProgress() = default;

void TfrmProgress::SetProgress(int percent) {
    // A missing control, or one that is not a progress bar, leaves the value unchanged.
    if (auto* bar = qobject_cast<QProgressBar*>(engine_->GetControl("progress"))) bar->setValue(percent);
}

void TfrmProgress::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

}  // namespace zv
