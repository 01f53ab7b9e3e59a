/*
 * A print preview window built from the description struct_print.txt by TSkStract, which supplies
 * its scroll box, speed buttons, zoom list, print menu and labels; the form looks these up by
 * name. Actions from the description arrive through HostAction, which dispatches on the first word
 * through kCommands. The down states of the speed buttons hold the view state (one or two pages,
 * fit mode, click mode, print zoom). ArrangeSurfaces turns those states, plus the zoom list
 * position, into panel sizes via LayOutSurfaces. Two PageSurface widgets paint pages pageIndex_
 * and pageIndex_ + 1 of document_. Mouse input on the first surface zooms the screen, changes the
 * print scale, or drags the view.
 */
#include "print/PreviewForm.h"

#include "controls/Registration.h"
#include "controls/SkComboBox.h"
#include "controls/SkLabel.h"
#include "controls/SkPopMenu.h"
#include "controls/SkSpeedButton.h"
#include "engine/Command.h"
#include "engine/Cursors.h"
#include "engine/Stract.h"
#include "platform/core/Services.h"
#include "platform/html/HtmlViewer.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/TeNotebook.h"
#include "print/GoPageForm.h"
#include "print/PreviewGeometry.h"
#include "print/PrintOutput.h"
#include "print/PrintStatusForm.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace zv {
namespace {

// Groups of the view buttons, apart from any group a description may use.
constexpr int kGroupPages = 9101;
constexpr int kGroupFit = 9102;
constexpr int kGroupClick = 9103;
// The highest page the print dialog offers; the whole document is printed up to it.
constexpr int kLastPage = 9999;

// Looked up through the engine in findControls; a name the description lacks is stored as null,
// and button, isDown and setDown all treat that as absent.
const char* const kButtonNames[] = {"first_page", "prev_page", "next_page", "last_page", "goto_page",
                                    "one_page",   "two_page",  "fit_page",  "fit_width_page",
                                    "zoom_page",  "move_page", "print_zoom", "num_page", "orient_page"};

// Registry of live preview windows: the constructor appends, the destructor removes, and
// OpenWindows hands out a copy.
QList<TfrmPreviewForm*>& openWindows() {
    static QList<TfrmPreviewForm*> windows;
    return windows;
}

}  // namespace

// A page of the preview: it paints what the window gives it and hands presses,
// moves and releases of surface 1 to the window.
class TfrmPreviewForm::PageSurface : public QWidget {
public:
    PageSurface(QWidget* parent, std::function<void(QPainter&, QSize)> paint)
        : QWidget(parent), paint_(std::move(paint)) {
        // paintEvent fills the whole rect with white first, so Qt need not erase the background
        // beforehand.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // The size passed is in logical pixels; the callback scales it for rendering.
        paint_(painter, size());
    }

private:
    std::function<void(QPainter&, QSize)> paint_;
};

// One dispatch row: the first word of an action's text, and a captureless function run on the
// window with the full action record.
struct TfrmPreviewForm::Command {
    const char* name;
    void (*run)(TfrmPreviewForm& w, const RHelpAction& record);
};

// HostAction takes the first row whose name matches exactly. "resize_form" is accepted and does
// nothing. print_event passes parity 0 (even pages) and print_no_event passes parity 1 (odd
// pages). prev and next may pass -1 or PageCount(); Navigate clamps both.
const TfrmPreviewForm::Command TfrmPreviewForm::kCommands[] = {
    {"resize_form", [](TfrmPreviewForm&, const RHelpAction&) {}},
    {"zoom", [](TfrmPreviewForm& w, const RHelpAction&) { w.Zoom(); }},
    {"print", [](TfrmPreviewForm& w, const RHelpAction& r) { w.Print(r); }},
    {"print_select", [](TfrmPreviewForm& w, const RHelpAction&) { w.PrintSelect(); }},
    {"print_event", [](TfrmPreviewForm& w, const RHelpAction&) { w.PrintEveryOther(0); }},
    {"print_no_event", [](TfrmPreviewForm& w, const RHelpAction&) { w.PrintEveryOther(1); }},
    {"orient_page", [](TfrmPreviewForm& w, const RHelpAction&) { w.Orientation(); }},
    {"first_page", [](TfrmPreviewForm& w, const RHelpAction&) { w.Navigate(0); }},
    {"prev_page", [](TfrmPreviewForm& w, const RHelpAction&) { w.Navigate(w.pageIndex_ - 1); }},
    {"next_page", [](TfrmPreviewForm& w, const RHelpAction&) { w.Navigate(w.pageIndex_ + 1); }},
    {"last_page", [](TfrmPreviewForm& w, const RHelpAction&) { w.Navigate(w.PageCount() - 1); }},
    {"goto_page", [](TfrmPreviewForm& w, const RHelpAction&) { w.GoToPage(); }},
    {"zoom_page", [](TfrmPreviewForm& w, const RHelpAction&) { w.ClickMode(true); }},
    {"move_page", [](TfrmPreviewForm& w, const RHelpAction&) { w.ClickMode(false); }},
    {"one_page", [](TfrmPreviewForm& w, const RHelpAction&) { w.PageView(false); }},
    {"two_page", [](TfrmPreviewForm& w, const RHelpAction&) { w.PageView(true); }},
    {"fit_page", [](TfrmPreviewForm& w, const RHelpAction&) { w.Fit(false); }},
    {"fit_width_page", [](TfrmPreviewForm& w, const RHelpAction&) { w.Fit(true); }},
    {"print_zoom", [](TfrmPreviewForm& w, const RHelpAction&) { w.PrintZoom(); }},
    {"num_page", [](TfrmPreviewForm& w, const RHelpAction&) { w.PageNumbers(); }},
};

// One CommandInfo per row of kCommands, in table order, carrying only the name; the other fields
// stay empty, false or 0.
QList<CommandInfo> TfrmPreviewForm::HostCommands() {
    QList<CommandInfo> all;
    for (const Command& row : kCommands) all.append({QString::fromLatin1(row.name), {}, false, 0, {}});
    return all;
}

// ---- creation ------------------------------------------------------------------

TfrmPreviewForm::TfrmPreviewForm(QWidget* owner, HtmlViewer& view, bool& cancelled)
    : TSkForm(owner), view_(&view) {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(kPreviewCaption);
    resize(800, 600);
    openWindows().append(this);

    // The engine builds this window's controls from the description file; the form only looks them
    // up afterwards.
    engine_ = std::make_unique<TSkStract>(WindowOf(*this), QStringLiteral("struct_print.txt"));
    // Without its description there is no window to show; the engine has said why.
    if (!engine_->Build()) {
        cancelled = true;
        return;
    }
    engine_->Activate();
    engine_->SetHostCallback([this](const RHelpAction& record) { HostAction(record); });
    setWindowTitle(kPreviewCaption);

    setUpSurfaces();
    // A failed or cancelled layout sets cancelled, yet the controls are still found and set up, so
    // the window stays complete either way.
    cancelled = !layOutPages();
    findControls();
    setUpButtons();
    // ShowPage runs here and again in showEvent, once the viewport has its final size.
    ShowPage(0);
    UpdateNavigation();
    RefreshPrintZoomLabel();
}

TfrmPreviewForm::~TfrmPreviewForm() {
    openWindows().removeAll(this);
    // The engine deletes the scroll box after this body: the events of its
    // teardown must not reach this window's filter.
    if (scrollBox_) scrollBox_->viewport()->removeEventFilter(this);
    scrollBox_ = nullptr;
    // The surfaces paint from the document: they go before it.
    delete background_;
}

QList<TfrmPreviewForm*> TfrmPreviewForm::OpenWindows() { return openWindows(); }

void TfrmPreviewForm::setUpSurfaces() {
    scrollBox_ = engine_->GetScrollBox(QStringLiteral("ScrollBox"));
    if (!scrollBox_) {
        // Reported by the engine; the pages still need a place.
        scrollBox_ = new TTeScrollBox(pageBook() ? pageBook()->currentWidget() : this);
        scrollBox_->setGeometry(0, 0, width(), height());
        scrollBox_->show();
    }
    // Viewport resizes reach eventFilter, which re-arranges the pages.
    scrollBox_->viewport()->installEventFilter(this);
    background_ = new TTePanel(scrollBox_->clientWidget());
    background_->setObjectName(QStringLiteral("preview_background"));
    setThemeObject(background_, QStringLiteral("preview_desk"));
    // Starting sizes only; ArrangeSurfaces replaces them on the first arrangement.
    background_->setGeometry(0, 0, 553, 353);
    background_->setFrameShape(QFrame::NoFrame);
    background_->setAutoFillBackground(true);
    QPalette shadow = background_->palette();
    // The desk around the pages takes the window palette's Dark colour, and autoFill paints it.
    shadow.setColor(QPalette::Window, palette().color(QPalette::Dark));
    background_->setPalette(shadow);
    // Two page slots side by side; the second stays hidden until the two-page view asks for it.
    const QPoint places[2] = {{44, 32}, {260, 32}};
    for (int n = 0; n < 2; ++n) {
        panels_[n] = new TTePanel(background_);
        panels_[n]->setObjectName(QStringLiteral("preview_page%1").arg(n + 1));
        panels_[n]->setGeometry(QRect(places[n], QSize(209, 265)));
        panels_[n]->setFrameShape(QFrame::NoFrame);
        setThemeObject(panels_[n], QStringLiteral("preview_page"));
        // Each surface captures its index n, so PaintSurface draws page pageIndex_ + n on it.
        surfaces_[n] = new PageSurface(panels_[n], [this, n](QPainter& p, QSize s) { PaintSurface(n, p, s); });
        surfaces_[n]->setGeometry(panels_[n]->rect());
    }
    // Only the first surface is filtered, so zoom, print-scale and drag clicks work on the left
    // page alone.
    surfaces_[0]->installEventFilter(this);
    panels_[1]->hide();
    background_->show();
}

bool TfrmPreviewForm::layOutPages() {
    // Rebuilds document_'s pages from the viewer under a status window. It returns false without a
    // viewer, or when LayOut returns true; callers read false as a layout that did not go through.
    if (!view_) return false;
    TPrnStatusForm status(this, font());
    return !status.LayOut(*view_, document_);
}

void TfrmPreviewForm::findControls() {
    // Error reporting is off during the lookups, so optional controls missing from the description
    // raise no message; the previous setting is then restored.
    const bool reporting = engine_->ShowErrors();
    engine_->SetShowErrors(false);
    for (const char* name : kButtonNames) buttons_.insert(QLatin1String(name), engine_->GetSpButton(QLatin1String(name)));
    zoomList_ = engine_->GetComboBox(QStringLiteral("zoom"));
    printMenu_ = engine_->GetPopMenu(QStringLiteral("menu_double"));
    labelNumber_ = engine_->GetLabel(QStringLiteral("label_number"));
    labelZoom_ = engine_->GetLabel(QStringLiteral("label_zoom"));
    labelZoomPrint_ = engine_->GetLabel(QStringLiteral("label_zoom_print"));
    engine_->SetShowErrors(reporting);
    // The captions in the description serve as templates for FormatCaption; they must be saved
    // before the first SetFullCaption overwrites them.
    if (labelNumber_) numberFormat_ = labelNumber_->fullCaption();
    if (labelZoom_) zoomFormat_ = labelZoom_->fullCaption();
    if (labelZoomPrint_) zoomPrintFormat_ = labelZoomPrint_->fullCaption();
}

void TfrmPreviewForm::setUpButtons() {
    // Three pairs share a group index: one/two pages, fit page/fit width, and zoom/move. The three
    // toggles below get group 0.
    const std::pair<const char*, int> groups[] = {{"one_page", kGroupPages},  {"two_page", kGroupPages},
                                                  {"fit_page", kGroupFit},    {"fit_width_page", kGroupFit},
                                                  {"zoom_page", kGroupClick}, {"move_page", kGroupClick}};
    for (const auto& [name, group] : groups)
        if (TSkSpeedButton* b = button(name)) b->setGroupIndex(group);
    for (const char* alone : {"print_zoom", "num_page", "orient_page"})
        if (TSkSpeedButton* b = button(alone)) b->setGroupIndex(0);
    setDown("one_page", true);
    setDown("zoom_page", true);
    setDown("print_zoom", false);
    setDown("num_page", false);
    // The orientation button's "tag" property holds 0 for portrait or 1 for landscape; Orientation
    // reads it to decide which way to switch.
    const bool landscape = document_.Orientation() == QPageLayout::Landscape;
    if (TSkSpeedButton* b = button("orient_page")) {
        b->setProperty("tag", landscape ? 1 : 0);
        b->SetDown(landscape);
    }
    SetSurfaceCursor(kCursorZoom);
    if (zoomList_) {
        // Signals are blocked while the list is refilled, so no handler reacts to the passing
        // changes. Each item's data is its index as text.
        const QSignalBlocker quiet(zoomList_.data());
        zoomList_->ClearItems();
        const QStringList items = ZoomListItems();
        for (int i = 0; i < items.size(); ++i) zoomList_->AddItem(items[i], QString::number(i));
        zoomList_->SetReadOnly(true);
        zoomList_->setCurrentIndex(kZoomFitPage);
    }
    moveByDragging = true;
}

void TfrmPreviewForm::showEvent(QShowEvent* event) {
    // Arranges again now that the viewport has its shown size, then repaints the buttons so their
    // down states show.
    TSkForm::showEvent(event);
    ArrangeTwice();
    ShowPage(0);
    UpdateNavigation();
    RefreshPrintZoomLabel();
    for (const auto& b : std::as_const(buttons_))
        if (b) b->update();
}

void TfrmPreviewForm::closeEvent(QCloseEvent* event) {
    // The printer keeps its orientation for other jobs: it goes back to portrait.
    if (document_.Orientation() == QPageLayout::Landscape) SetPrinterOrientation(QPageLayout::Portrait);
    TSkForm::closeEvent(event);
}

// ---- actions ---------------------------------------------------------------------

void TfrmPreviewForm::HostAction(const RHelpAction& record) {
    // An empty action is ignored. An action whose first word is not in kCommands is shown as its
    // full text through the services message.
    const TSkCommand parsed(record.action);
    if (parsed.Count() == 0) return;
    const QString name = parsed.At(0).name;
    for (const Command& command : kCommands) {
        if (name == QLatin1String(command.name)) return command.run(*this, record);
    }
    services().message(record.action);
}

// Triggered when the zoom list changes; arranging reads the new position.
void TfrmPreviewForm::Zoom() { ArrangeTwice(); }

void TfrmPreviewForm::Print(const RHelpAction& record) {
    // Without the menu flag or the popup menu, printing goes straight to the print dialog.
    if (!menuFlag_ || !printMenu_) return PrintSelect();
    QPoint at(record.anchorLeft, record.anchorTop + record.anchorHeight);
    // An all-zero anchor means none was supplied. The menu then opens under the button bound to
    // "print". Otherwise it opens under the anchor: left 100, top 20, height 24 gives (100, 44).
    if (record.anchorLeft == 0 && record.anchorTop == 0 && record.anchorHeight == 0) {
        if (auto* source = qobject_cast<QWidget*>(engine_->FindSpButtonByAction(QStringLiteral("print"), {})))
            at = source->mapToGlobal(QPoint(0, source->height()));
    }
    printMenu_->popup(at);
}

void TfrmPreviewForm::PrintSelect() {
    QPrinter printer;
    PreparePrinter(printer, document_);
    PageRange range;
    // Cancelling the dialog prints nothing; otherwise the chosen range goes out as one job.
    if (!AskPrintRange(this, printer, PageCount(), kLastPage, PageCount(), range)) return;
    runPrintJob(printer, range.first, range.last);
}

void TfrmPreviewForm::PrintEveryOther(int parity) {
    // Parity 1 with 5 pages prints pages 1, 3 and 5 as three jobs. When the user picked a printer,
    // each job is prepared from that choice.
    QPrinter chosen;
    bool asked = false;
    if (!ChooseSeriesPrinter(this, document_, chosen, asked)) return;
    // Each page is a job of its own, so a printer feeding both sides gets them in order.
    for (int page = 1; page <= PageCount(); ++page) {
        if (page % 2 != parity) continue;
        QPrinter printer;
        PrepareSeriesPrinter(printer, document_, asked ? &chosen : nullptr, page);
        runPrintJob(printer, page, page);
    }
}

bool TfrmPreviewForm::runPrintJob(QPrinter& printer, int first, int last) {
    // Returns the negation of Status::Run. If PrintPages returns false (it reports each page to
    // the status window), the status window is cancelled.
    TPrnStatusForm status(this, font());
    return !status.Run([&](TPrnStatusForm& s) {
        if (!PrintPages(document_, printer, first, last, [&s](int page) { return s.Progress(page); }))
            s.Cancel();
    });
}

void TfrmPreviewForm::Orientation() {
    TSkSpeedButton* orient = button("orient_page");
    // A missing button, or tag 0, means switching to landscape.
    const bool toLandscape = !orient || orient->property("tag").toInt() == 0;
    SetPrinterOrientation(toLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Reads back what the printer actually took, so the button shows the printer's real
    // orientation rather than the one requested.
    const bool landscape = PrinterPageLayout().orientation() == QPageLayout::Landscape;
    if (orient) {
        orient->setProperty("tag", landscape ? 1 : 0);
        orient->SetDown(landscape);
    }
    // If the new layout does not go through, the old arrangement stays.
    if (!layOutPages()) return;
    ArrangeSurfaces();
    // Keeps the current page within the new count: index 7 with 5 pages becomes 4.
    ShowPage(std::min(pageIndex_, std::max(0, PageCount() - 1)));
    UpdateNavigation();
}

void TfrmPreviewForm::Navigate(int index) {
    // From the first page, prev passes -1 and lands on 0. An empty document also gives 0.
    ShowPage(std::clamp(index, 0, std::max(0, PageCount() - 1)));
    UpdateNavigation();
}

void TfrmPreviewForm::GoToPage() {
    // The dialog counts from 1 and the window from 0; cancelling leaves the page as it is.
    if (const auto page = TGoPageForm::Ask(this, font(), pageIndex_ + 1, PageCount())) Navigate(*page - 1);
}

void TfrmPreviewForm::ClickMode(bool zoom) {
    SetSurfaceCursor(zoom ? kCursorZoom : kCursorHandOpened);
    setDown("zoom_page", zoom);
    setDown("move_page", !zoom);
    // Choosing a click mode leaves print-zoom mode, which otherwise takes clicks first in
    // SurfaceMouseDown.
    setDown("print_zoom", false);
}

void TfrmPreviewForm::PageView(bool two) {
    // A manual position makes ArrangeSurfaces keep zoomFactor_ and allow the two-page view. The
    // button states are set after these passes, so one more ArrangeSurfaces follows to apply them.
    setZoomPosition(kZoomManual);
    ArrangeTwice();
    setDown("fit_page", false);
    setDown("fit_width_page", false);
    setDown(two ? "one_page" : "two_page", false);
    setDown(two ? "two_page" : "one_page", true);
    ArrangeSurfaces();
}

void TfrmPreviewForm::Fit(bool width) {
    setDown("fit_page", !width);
    setDown("fit_width_page", width);
    // Fit positions force a single page in ArrangeSurfaces anyway; clearing two_page keeps the
    // buttons consistent before that.
    setDown("two_page", false);
    setZoomPosition(width ? kZoomFitWidth : kZoomFitPage);
    ArrangeTwice();
}

void TfrmPreviewForm::PrintZoom() {
    // Toggles print-zoom mode; while it is on, clicks on the page change the print scale instead
    // of the screen zoom.
    const bool on = !isDown("print_zoom");
    setDown("print_zoom", on);
    setDown("zoom_page", true);
    SetSurfaceCursor(kCursorZoom);
}

void TfrmPreviewForm::PageNumbers() {
    document_.SetPageNumbers(!document_.PageNumbers());
    setDown("num_page", document_.PageNumbers());
    // The layout's result is not checked here; the page index is still clamped to whatever count
    // results.
    layOutPages();
    ShowPage(std::min(pageIndex_, std::max(0, PageCount() - 1)));
}

// ---- pages and surfaces ------------------------------------------------------------

void TfrmPreviewForm::ShowPage(int index) {
    // Out-of-range indices are clamped: index 5 with 3 pages shows index 2, and any index with 0
    // pages shows 0.
    pageIndex_ = std::max(0, index);
    if (PageCount() < pageIndex_ + 1) {
        pageIndex_ = std::max(0, PageCount() - 1);
        UpdateNavigation();
    }
    if (labelNumber_) labelNumber_->SetFullCaption(FormatCaption(numberFormat_, {pageIndex_ + 1, PageCount()}));
    for (PageSurface* surface : surfaces_) surface->update();
    // The page after those on view is drawn while the learner reads, so the
    // next turn only shows it.
    QTimer::singleShot(0, this, [this] {
        // In two-page view, pageIndex_ + 1 is already on screen, so the page ahead is pageIndex_ +
        // 2. It is rendered at the same pixel size that PaintSurface requests.
        const int ahead = pageIndex_ + (isDown("two_page") ? 2 : 1);
        if (ahead < PageCount()) document_.RenderPage(ahead, surfaces_[0]->size() * devicePixelRatioF());
    });
}

void TfrmPreviewForm::UpdateNavigation() {
    const bool hasNext = pageIndex_ + 1 < PageCount();
    const bool hasPrevious = pageIndex_ > 0;
    const std::pair<const char*, bool> states[] = {{"next_page", hasNext},
                                                   {"last_page", hasNext},
                                                   {"prev_page", hasPrevious},
                                                   {"first_page", hasPrevious},
                                                   {"goto_page", PageCount() > 1}};
    for (const auto& [name, enabled] : states)
        if (TSkSpeedButton* b = button(name)) b->setEnabled(enabled);
}

void TfrmPreviewForm::ArrangeTwice() {
    // The first pass may change the buttons the second one reads.
    ArrangeSurfaces();
    ArrangeSurfaces();
}

void TfrmPreviewForm::ArrangeSurfaces() {
    // Falls back to the one-page view when neither view button is down.
    if (!isDown("one_page") && !isDown("two_page")) setDown("one_page", true);
    // A zoom list with no selection is reset to fit page.
    if (zoomList_ && zoomList_->currentIndex() < 0) setZoomPosition(kZoomFitPage);
    const int position = zoomPosition();
    // In one-page view, the fit buttons mirror the zoom list position.
    if (!isDown("two_page")) {
        setDown("fit_page", position == kZoomFitPage);
        setDown("fit_width_page", position == kZoomFitWidth);
    }
    // Fit positions always show a single page.
    if (position == kZoomFitPage || position == kZoomFitWidth) {
        setDown("one_page", true);
        setDown("two_page", false);
    }
    SurfaceInput in;
    // One pixel less than the view: a page that fits exactly brings up no scroll bar.
    in.client = scrollBox_->viewport()->size() - QSize(1, 1);
    in.screenDpi = logicalDpiX();
    in.paper = document_.Paper();
    in.zoomPosition = position;
    // The last factor is passed in, so a manual position keeps the current zoom.
    in.keptFactor = zoomFactor_;
    in.twoPages = isDown("two_page");
    const SurfaceLayout out = LayOutSurfaces(in);

    background_->resize(out.background);
    for (int n = 0; n < 2; ++n) {
        panels_[n]->resize(out.panel);
        surfaces_[n]->setGeometry(QRect(QPoint(0, 0), out.panel));
    }
    panels_[0]->move(out.panel1);
    panels_[1]->move(out.panel2);
    panels_[1]->setVisible(out.panel2Visible);
    zoomFactor_ = out.factor;
    // The factor is a fraction: 0.75 shows as 75 followed by "%".
    if (labelZoom_) labelZoom_->SetFullCaption(FormatCaption(zoomFormat_, {out.factor * 100}) + u'%');
}

void TfrmPreviewForm::RefreshPrintZoomLabel() {
    if (labelZoomPrint_)
        labelZoomPrint_->SetFullCaption(FormatCaption(zoomPrintFormat_, {100 / document_.PrintScale()}) + u'%');
}

void TfrmPreviewForm::PaintSurface(int n, QPainter& painter, QSize size) {
    // Outside the two-page view, the second surface keeps PageSurface's white fill.
    if (n == 1 && !isDown("two_page")) return;
    // The page is rendered in device pixels and drawn into the logical rect: 209×265 at a ratio of
    // 2 asks for 418×530. A page past the end comes back null and leaves white.
    const QImage page = document_.RenderPage(pageIndex_ + n, size * devicePixelRatioF());
    if (!page.isNull()) painter.drawImage(QRect(QPoint(0, 0), size), page);
}

void TfrmPreviewForm::SetSurfaceCursor(int id) {
    for (PageSurface* surface : surfaces_) surface->setCursor(EngineCursor(id));
}

bool TfrmPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    // Viewport resizes re-arrange the pages but are not consumed.
    if (scrollBox_ && watched == scrollBox_->viewport() && event->type() == QEvent::Resize) {
        ArrangeSurfaces();
    } else if (watched && watched == surfaces_[0]) {
        // Cast only mouse events: the filter sees every event of the surface.
        const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            SurfaceMouseDown(mouse());
            return true;
        // Moves are consumed only while dragging; otherwise they go on.
        case QEvent::MouseMove:
            if (dragging_) {
                const QPoint now = mouse()->globalPosition().toPoint();
                QScrollBar* bars[2] = {scrollBox_->horizontalScrollBar(), scrollBox_->verticalScrollBar()};
                // The scroll bars move opposite to the mouse: dragging 10 pixels right lowers the
                // horizontal value by 10, so the page follows the pointer.
                bars[0]->setValue(bars[0]->value() + dragLast_.x() - now.x());
                bars[1]->setValue(bars[1]->value() + dragLast_.y() - now.y());
                dragLast_ = now;
            }
            return dragging_;
        case QEvent::MouseButtonRelease:
            if (dragging_) {
                dragging_ = false;
                SetSurfaceCursor(kCursorHandOpened);
            }
            // Releases are always consumed; ending a drag switches back to the open-hand cursor.
            return true;
        default:
            break;
        }
    }
    return TSkForm::eventFilter(watched, event);
}

void TfrmPreviewForm::SurfaceMouseDown(QMouseEvent* event) {
    const Qt::MouseButton pressed = event->button();
    // Print zoom takes precedence over screen zoom, which takes precedence over moving.
    if (isDown("print_zoom")) {
        const double scale = NextPrintScale(document_.PrintScale(), pressed);
        if (scale != document_.PrintScale()) {
            document_.SetPrintScale(scale);
            // A new print scale changes the pages, so they are laid out again and the page index
            // is clamped through ShowPage.
            layOutPages();
            surfaces_[0]->update();
            UpdateNavigation();
            ShowPage(pageIndex_);
        }
        // The label is refreshed even when the scale stayed the same.
        RefreshPrintZoomLabel();
        return;
    }
    if (isDown("zoom_page")) {
        const double factor = NextScreenZoom(zoomFactor_, pressed);
        // At a zoom limit the next factor is unchanged, and the view stays put.
        if (factor == zoomFactor_) return;
        const QPointF at = event->position();
        const QSize before = panels_[0]->size();
        zoomFactor_ = factor;
        setZoomPosition(kZoomManual);
        ArrangeSurfaces();
        // The point clicked comes to the middle of the scroll box.
        const QSize after = panels_[0]->size();
        const QPoint origin = panels_[0]->pos();
        const QSize box = scrollBox_->viewport()->size();
        // Example: a click at x 50 on a panel 200 wide that grows to 400, with origin 10 and a
        // viewport 300 wide, gives 10 + 100 − 150 = −40. QScrollBar clamps that to its minimum.
        if (before.width() > 0)
            scrollBox_->horizontalScrollBar()->setValue(origin.x() + int(after.width() * (at.x() / before.width())) -
                                                        box.width() / 2);
        if (before.height() > 0)
            scrollBox_->verticalScrollBar()->setValue(origin.y() + int(after.height() * (at.y() / before.height())) -
                                                      box.height() / 2);
        return;
    }
    if (isDown("move_page")) {
        // Dragging continues in eventFilter through the following moves and ends on release.
        dragging_ = true;
        dragLast_ = event->globalPosition().toPoint();
        SetSurfaceCursor(kCursorHandClosed);
    }
}

// ---- helpers ---------------------------------------------------------------------------

TSkSpeedButton* TfrmPreviewForm::button(const char* name) const {
    // Returns null both for a name the description lacks and for a button already deleted.
    return buttons_.value(QLatin1String(name)).data();
}

bool TfrmPreviewForm::isDown(const char* name) const {
    const TSkSpeedButton* b = button(name);
    return b && b->downState();
}

void TfrmPreviewForm::setDown(const char* name, bool down) const {
    if (TSkSpeedButton* b = button(name)) b->SetDown(down);
}

void TfrmPreviewForm::setZoomPosition(int position) {
    if (!zoomList_) return;
    // Blocked so that setting the position from code does not run the zoom list's own action.
    const QSignalBlocker quiet(zoomList_.data());
    zoomList_->setCurrentIndex(position);
}

// -1 without a zoom list, which matches no zoom position.
int TfrmPreviewForm::zoomPosition() const { return zoomList_ ? zoomList_->currentIndex() : -1; }

QWidget* TfrmPreviewForm::Surface(int n) const { return surfaces_[n]; }
QWidget* TfrmPreviewForm::PagePanel(int n) const { return panels_[n]; }
QWidget* TfrmPreviewForm::Background() const { return background_; }

QVariantMap TfrmPreviewForm::DumpState() const {
    // A snapshot of the view state as a variant map; only buttons that exist appear under
    // "buttons", with their down and enabled states.
    QVariantMap buttons;
    for (auto it = buttons_.constBegin(); it != buttons_.constEnd(); ++it)
        if (it.value())
            buttons.insert(it.key(), QVariantMap{{"down", it.value()->downState()}, {"enabled", it.value()->isEnabled()}});
    auto caption = [](const QPointer<TSkLabel>& label) { return label ? label->fullCaption() : QString(); };
    return {{"pageIndex", pageIndex_},
            {"pageCount", PageCount()},
            {"zoomFactor", zoomFactor_},
            {"printScale", document_.PrintScale()},
            {"landscape", document_.Orientation() == QPageLayout::Landscape},
            {"pageNumbers", document_.PageNumbers()},
            {"menuFlag", menuFlag_},
            {"label_number", caption(labelNumber_)},
            {"label_zoom", caption(labelZoom_)},
            {"label_zoom_print", caption(labelZoomPrint_)},
            {"buttons", buttons}};
}

}  // namespace zv
