#pragma once
// The eight views of the working page as one table: for each named control of
// the show page, what each view does to it (show, hide, enable, disable, or
// leave it). ApplyView walks the table; the window supplies the operations.
#include <QString>

namespace zv {

enum class View { TheoryList, SummaryList, TheoryPage, SummaryPage, BeforeTest, TestInProgress, Report, Journal };
inline constexpr int kViewCount = 8;

enum class PrintMode { None, Summary, View };

// What the views table asks of the show page.
class ViewControls {
public:
    virtual ~ViewControls() = default;
    virtual void setVisible(const QString& name, bool visible) = 0;
    virtual void setEnabled(const QString& name, bool enabled) = 0;
    virtual void clearCaption(const QString& name) = 0;
    virtual void attachPageMenu(bool attached) = 0;  // "menu_html" as the view's pop-up menu
    virtual void setSelectionAllowed(bool allowed) = 0;
    virtual void setPrintMode(PrintMode mode) = 0;
    virtual void stopTimer() = 0;
    virtual void restartTimer() = 0;
    virtual void updateJournalButton() = 0;
};

// The state of the topic a page view shows, for the cells that depend on it.
struct ViewContext {
    bool hasPrevious = false;
    bool hasNext = false;
};

void ApplyView(View view, ViewControls& controls, const ViewContext& context = {});

}  // namespace zv
