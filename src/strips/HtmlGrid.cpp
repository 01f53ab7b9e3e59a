/*
 * Shows a TGridHtml model in an HTML view with a white background. LoadTable and SetRefresh both
 * end in Refresh, which rebuilds the lines from the model and loads them, centred or not, but only
 * while refresh_ is on. Changes made directly through Model() show up only at the next Refresh.
 */
#include "strips/HtmlGrid.h"

#include "archive/Archive.h"
#include "platform/html/HtmlViewer.h"

namespace zv {

TskHtmlGrid::TskHtmlGrid(QWidget* parent) : TSkHtml(parent) { Viewer()->setDefaultBackground(Qt::white); }

void TskHtmlGrid::SetRefresh(bool on) {
    refresh_ = on;
    Refresh();
}

void TskHtmlGrid::LoadTable(const QString& file) {
    model_.LoadBytes(OpenMember(file)->data());
    Refresh();
}

void TskHtmlGrid::Refresh() {
    if (!refresh_) return;
    const QStringList lines = model_.Build();
    if (centered)
        ShowCentered(lines.join(QStringLiteral("\r\n")), QStringLiteral("center"));
    else
        LoadLines(lines);
}

}  // namespace zv
