#pragma once
// The `html_grid` control: an HTML view showing the table of its model, built
// from a table file; shown once after all its keys are applied.
#include "controls/SkLabel.h"  // before SkHtml.h, which keeps a pointer to one
#include "controls/SkHtml.h"
#include "strips/GridHtml.h"

namespace zv {

class TskHtmlGrid : public TSkHtml {
    Q_OBJECT
public:
    explicit TskHtmlGrid(QWidget* parent);

    TGridHtml& Model() { return model_; }
    bool centered = false;

    void SetRefresh(bool on);
    // The table file, through the archive or beside the program.
    void LoadTable(const QString& file);
    // Shows the table, when refreshing is on.
    void Refresh();

private:
    TGridHtml model_;
    bool refresh_ = true;
};

}  // namespace zv
