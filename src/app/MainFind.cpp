// What the search window asks of the main window (FindHost), and showing it.
#include "app/MainWindow.h"
#include "controls/SkLabel.h"  // before SkHtml.h, which keeps a pointer to one
#include "controls/SkHtml.h"
#include "controls/SkSpeedButton.h"
#include "engine/Stract.h"
#include "search/FindWindow.h"

namespace zv {

// go_to_find: only while the working screen's search button is enabled.
void TfrmMain::showFindWindow() {
    showEngine_->SetShowErrors(false);
    const TSkSpeedButton* button = showEngine_->GetSpButton("but_find");
    showEngine_->SetShowErrors(true);
    if (find_ && (!button || button->isEnabled())) find_->ShowFind();
}

// A result chosen while another screen is on view opens on the working screen,
// where the learner can see it; the page lets its text be selected, as a page
// opened from its list does, or the found word could not be shown selected.
bool TfrmMain::OpenInfoPage(const QString& topic) {
    if (current_ != showEngine_.get()) activate(*showEngine_);
    const bool opened = ShowInfoPage(topic);
    setSelectionAllowed(true);
    return opened;
}

bool TfrmMain::OpenMemraPage(const QString& topic) {
    if (current_ != showEngine_.get()) activate(*showEngine_);
    const bool opened = ShowMemraPage(topic);
    setSelectionAllowed(true);
    return opened;
}

bool TfrmMain::FindInPage(const QString& text) { return html_ && html_->FindText(text); }

}  // namespace zv
