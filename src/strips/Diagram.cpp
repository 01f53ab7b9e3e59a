/*
 * Builds a horizontal bar chart from "caption=value" lines. Load reads and decodes the file and
 * hands its lines to Build. Build parses each non-blank line, sets the shared maximum from all
 * values, then creates one bar per line carrying the chart's colours and fonts. placeBars lays the
 * bars out again whenever the width or bar height changes.
 */
#include "strips/Diagram.h"

#include "archive/Archive.h"
#include "archive/Paths.h"
#include "archive/Readers.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Services.h"

#include <algorithm>

namespace zv {

DiagramLine ReadDiagramLine(const QString& line) {
    const qsizetype equals = line.indexOf(u'=');
    // With no '=', the whole line is the caption and the empty number reads as 0.
    DiagramLine read{equals < 0 ? line : line.left(equals), 0};
    const QString number = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
    bool ok = false;
    // The system locale is tried first, so "1,5" reads where a comma is the decimal sign; "1.5"
    // then falls back to the C locale.
    read.value = services().locale().toDouble(number, &ok);
    // Data files made on a system that writes a point read the same everywhere.
    if (!ok) read.value = QLocale::c().toDouble(number, &ok);
    if (!ok) read.value = 0;
    return read;
}

TskDiagram::TskDiagram(QWidget* parent) : QWidget(parent) {
    resize(300, 200);
    captionFont.setFamily(QStringLiteral("Verdana"));
    valueFont.setFamily(QStringLiteral("Verdana"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

void TskDiagram::Clear() {
    for (TPoloska* bar : bars_) delete bar;
    bars_.clear();
    maximum_ = 0;
}

void TskDiagram::RaiseMaximum(double x) {
    // The maximum starts at 0 and only rises, so values 3, -1, 7 give 7 and all-negative data
    // keeps 0.
    if (x < maximum_) return;
    maximum_ = x;
    for (TPoloska* bar : bars_) bar->maximum = x;
}

void TskDiagram::SetBarHeight(int height) {
    barHeight = height;
    placeBars();
}

void TskDiagram::Load(const QString& file) {
    const QString path = AbsolutePath(file);
    const auto bytes = fs::readFile(path);
    if (!bytes) {
        services().message(kMsgFileNotFound + QStringLiteral("\r\n") + file);
        return;
    }
    Build(SplitLines(codec::decode(*bytes)));
}

void TskDiagram::Build(const QStringList& lines) {
    hide();
    Clear();
    std::vector<DiagramLine> read;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty()) read.push_back(ReadDiagramLine(line));
    // The maximum is found before any bar exists, so every bar is created with the final maximum.
    for (const DiagramLine& line : read) RaiseMaximum(line.value);
    for (const DiagramLine& line : read) {
        RaiseMaximum(line.value);
        auto* bar = new TPoloska(this);
        bar->background = background;
        bar->maximum = maximum_;
        bar->value = line.value;
        bar->caption = line.caption;
        bar->barColor = barColor;
        bar->stripColor = stripColor;
        bar->captionFont = captionFont;
        bar->captionColor = captionColor;
        bar->valueFont = valueFont;
        bar->valueColor = valueColor;
        bar->stripHeight = stripHeight;
        bar->margin = margin;
        bars_.push_back(bar);
    }
    // The chart's height follows the bar count, e.g. 5 bars at 20 pixels give 100.
    resize(width(), int(bars_.size()) * barHeight);
    placeBars();
    if (parentWidget()) parentWidget()->update();
    show();
}

// Bars stack from the top in file order, each the width of the chart.
void TskDiagram::placeBars() {
    for (size_t i = 0; i < bars_.size(); ++i) {
        bars_[i]->setGeometry(0, int(i) * barHeight, width(), barHeight);
        bars_[i]->Refresh();
        bars_[i]->show();
    }
}

void TskDiagram::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBars();
}

}  // namespace zv
