// The preview window on a real view: page turning and its buttons, one and two
// pages, the zoom list and clicks, the print scale, page numbers, orientation,
// odd and even pages as print jobs, the go-to-page and status dialogs, and the
// html_preview command of a described window.
#include "controls/FrmForm.h"
#include "controls/Registration.h"
#include "controls/SkHtml.h"
#include "controls/SkComboBox.h"
#include "controls/SkLabel.h"
#include "controls/SkPopMenu.h"
#include "controls/SkSpeedButton.h"
#include "engine/Stract.h"
#include "html/CourseFolder.h"
#include "platform/core/Codec.h"
#include "platform/html/HtmlViewer.h"
#include "print/GoPageForm.h"
#include "print/PreviewForm.h"
#include "print/PrintHelpers.h"
#include "print/PrintStatusForm.h"
#include "support/ScopedEnv.h"

#include <QApplication>
#include <QDir>
#include <QPdfDocument>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

namespace zv {
namespace {

using test::CourseFolder;

// The window description the preview form is built from, stored in the course folder as
// struct_print.txt. The control and action names here are the ones the tests look up. The label
// captions are format strings filled with page numbers and zoom percentages.
const char* const kDescription = R"(
[frm_print]
type=form
caption=Предварительный просмотр
width=900
height=760

[menu_double]
type=pop_menu
caption=Все;Нечётные;Чётные
action=print_select;print_no_event;print_event

[bar]
type=panel
align=top
height=40

[first_page]
type=sp_button
master=bar
left=0
action=first_page
[prev_page]
type=sp_button
master=bar
left=30
action=prev_page
[next_page]
type=sp_button
master=bar
left=60
action=next_page
[last_page]
type=sp_button
master=bar
left=90
action=last_page
[goto_page]
type=sp_button
master=bar
left=120
action=goto_page
[one_page]
type=sp_button
master=bar
left=150
action=one_page
[two_page]
type=sp_button
master=bar
left=180
action=two_page
[fit_page]
type=sp_button
master=bar
left=210
action=fit_page
[fit_width_page]
type=sp_button
master=bar
left=240
action=fit_width_page
[zoom_page]
type=sp_button
master=bar
left=270
action=zoom_page
[move_page]
type=sp_button
master=bar
left=300
action=move_page
[print_zoom]
type=sp_button
master=bar
left=330
action=print_zoom
[num_page]
type=sp_button
master=bar
left=360
action=num_page
[orient_page]
type=sp_button
master=bar
left=390
action=orient_page
[zoom]
type=combo_box
master=bar
left=420
width=150
action=zoom
read_only=1
[label_number]
type=label
master=bar
left=580
caption=Стр. %d из %d
[label_zoom]
type=label
master=bar
left=680
caption=%.0f
[label_zoom_print]
type=label
master=bar
left=740
caption=%.2f

[ScrollBox]
type=scroll_box
align=client
)";

// Page k of n: a wide border in a colour of its own, so a printed page tells
// which page it is even as a picture.
const char* const kColours[] = {"#ff0000", "#00c000", "#0000ff", "#ff00ff", "#00c0c0"};

// Each page is a 600px-tall div with an 80px border in colour k mod 5, and a page break follows
// every page but the last; pages 1 and 6 are both red.
QString pagesHtml(int count) {
    QString html = QStringLiteral("<html><body style='margin:0'>");
    for (int k = 0; k < count; ++k)
        html += QStringLiteral("<div style='border:80px solid %1;height:600px;%2'>Страница %3</div>")
                    .arg(QLatin1String(kColours[k % 5]),
                         k + 1 < count ? QStringLiteral("page-break-after:always") : QString())
                    .arg(k + 1);
    return html + QStringLiteral("</body></html>");
}

// The colour that covers most of a picture: 0 red, 1 green, 2 blue, 3 magenta, 4 cyan.
int dominantColour(const QImage& image) {
    // Sums channels of strongly coloured pixels only, sampling every second pixel in each
    // direction to keep the loop short.
    qint64 r = 0, g = 0, b = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            // Only strongly coloured pixels count; white paper and black text do not.
            if (c.saturation() < 150) continue;
            r += c.red();
            g += c.green();
            b += c.blue();
        }
    // Adding 1 keeps the division defined when no pixel counts; the result is then -1, which tests
    // use for a blank surface.
    const double total = double(r + g + b) + 1;
    // A channel is present when it holds over a quarter of the total; magenta is about half red
    // and half blue, so the mixed cases are checked before the single ones.
    const bool red = r / total > 0.25, green = g / total > 0.25, blue = b / total > 0.25;
    if (red && blue) return 3;
    if (green && blue) return 4;
    if (red) return 0;
    if (green) return 1;
    return blue ? 2 : -1;
}

// Runs `step` on the first top-level widget of type T once it is shown, from
// inside whatever modal loop is then running.
template <typename T>
void whenShown(std::function<void(T&)> step) {
    // Polls every 10 ms, so the check runs from inside the nested event loop of a dialog that
    // blocks the caller.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<T*>(w); form && form->isVisible()) {
                // Stopped and scheduled for deletion before the step runs, so a step that spins
                // events or opens a loop cannot trigger it twice.
                timer->stop();
                timer->deleteLater();
                step(*form);
                return;
            }
    });
    timer->start();
}

class PreviewFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Control types and printing are registered once for the suite; each test then gets its
        // own folder, view and print target.
        RegisterControlTypes();
        InstallPrinting();
    }
    void SetUp() override {
        // Stored through codec::encode, the single-byte encoding the Codec tests check.
        course.writeFile(QStringLiteral("struct_print.txt"), codec::encode(QString::fromUtf8(kDescription)));
        // Printer orientation is shared process state, reset here so one test's landscape setting
        // cannot carry over into the next.
        SetPrinterOrientation(QPageLayout::Portrait);
        view.resize(800, 600);
        // Print jobs land as numbered PDFs in jobs. It is held in an optional so TearDown can
        // restore the variable at the end of each test.
        printTo.emplace("ZORVAN_PRINT_TO", jobs.path().toLocal8Bit());
    }
    void TearDown() override { printTo.reset(); }

    std::unique_ptr<TfrmPreviewForm> open(int pages) { return open(pagesHtml(pages)); }
    std::unique_ptr<TfrmPreviewForm> open(const QString& html) {
        view.loadHtml(html);
        bool cancelled = true;
        // The constructor lays out the pages and reports through cancelled. Presetting true makes
        // the check prove that the constructor cleared it.
        auto preview = std::make_unique<TfrmPreviewForm>(nullptr, view, cancelled);
        EXPECT_FALSE(cancelled);
        preview->show();
        // Lets the shown window finish layout before tests read sizes, pages and labels.
        QCoreApplication::processEvents();
        return preview;
    }
    static TSkSpeedButton* button(TfrmPreviewForm& p, const char* name) {
        return p.engine().GetSpButton(QLatin1String(name));
    }
    static QString label(TfrmPreviewForm& p, const char* name) {
        return p.engine().GetLabel(QLatin1String(name))->fullCaption();
    }
    static void act(TfrmPreviewForm& p, const QString& action) { p.engine().RunAction(action); }
    // The printed jobs, in order: each as the dominant colour of its pages.
    QList<QList<int>> printedJobs() const {
        QList<QList<int>> result;
        // Numbering starts at job-1 and stops at the first missing file, so the folder is emptied
        // between print actions that are checked separately.
        for (int n = 1; QFileInfo::exists(jobs.filePath(QStringLiteral("job-%1.pdf").arg(n))); ++n) {
            QPdfDocument pdf;
            pdf.load(jobs.filePath(QStringLiteral("job-%1.pdf").arg(n)));
            QList<int> pages;
            // Rendered small, since only the dominant colour of each page matters.
            for (int i = 0; i < pdf.pageCount(); ++i) pages << dominantColour(pdf.render(i, QSize(120, 170)));
            result << pages;
        }
        return result;
    }
    static QSizeF jobPageSize(const QString& file) {
        QPdfDocument pdf;
        pdf.load(file);
        // The size of the first page in points; a wider than tall result means landscape paper.
        return pdf.pagePointSize(0);
    }

    CourseFolder course;
    QTemporaryDir jobs;
    std::optional<test::ScopedEnv> printTo;
    HtmlViewer view;
};

TEST_F(PreviewFormTest, NavigationFollowsThePage) {
    const char* const names[] = {"first_page", "prev_page", "next_page", "last_page", "goto_page"};
    auto enabled = [&](TfrmPreviewForm& p) {
        std::vector<bool> states;
        for (const char* name : names) states.push_back(button(p, name)->isEnabled());
        return states;
    };
    auto five = open(5);
    ASSERT_EQ(five->PageCount(), 5);
    EXPECT_EQ(label(*five, "label_number"), QStringLiteral("Стр. 1 из 5"));
    // On the first page only moving forward and go-to are enabled.
    EXPECT_EQ(enabled(*five), (std::vector<bool>{false, false, true, true, true}));
    act(*five, "last_page");
    EXPECT_EQ(five->PageIndex(), 4);
    EXPECT_EQ(label(*five, "label_number"), QStringLiteral("Стр. 5 из 5"));
    EXPECT_EQ(enabled(*five), (std::vector<bool>{true, true, false, false, true}));
    // Past the ends by another route the page stays within the document.
    act(*five, "next_page");
    // next_page on the last page leaves the index at 4 rather than running past the end.
    EXPECT_EQ(five->PageIndex(), 4);
    act(*five, "prev_page");
    act(*five, "prev_page");
    EXPECT_EQ(five->PageIndex(), 2);
    act(*five, "first_page");
    act(*five, "prev_page");
    EXPECT_EQ(five->PageIndex(), 0);
    // The first preview is destroyed before the second is opened on the same view.
    five.reset();

    auto one = open(1);
    EXPECT_EQ(one->PageCount(), 1);
    // With a single page every navigation button, go-to included, is disabled.
    EXPECT_EQ(enabled(*one), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(PreviewFormTest, LastPageThenTwoPagesLeavesTheRightSurfaceBlank) {
    auto preview = open(3);
    act(*preview, "last_page");
    act(*preview, "two_page");
    // Two-page mode keeps the last page on the left; with no page after it, the right surface
    // stays blank (-1) while the left shows blue.
    EXPECT_EQ(preview->PageIndex(), 2);
    EXPECT_TRUE(button(*preview, "two_page")->downState());
    EXPECT_FALSE(button(*preview, "one_page")->downState());
    EXPECT_FALSE(button(*preview, "fit_page")->downState());
    // The zoom list follows the two-page mode as well as the buttons.
    EXPECT_EQ(preview->engine().GetComboBox("zoom")->currentIndex(), 2);
    ASSERT_TRUE(preview->PagePanel(1)->isVisible());
    EXPECT_EQ(preview->PagePanel(1)->pos().x(),
              preview->PagePanel(0)->pos().x() + preview->PagePanel(0)->width() + 20);
    EXPECT_EQ(dominantColour(preview->Surface(0)->grab().toImage()), 2);
    EXPECT_EQ(dominantColour(preview->Surface(1)->grab().toImage()), -1);
    act(*preview, "first_page");
    // From the first page the pair is pages 1 and 2, so the right surface now shows green.
    EXPECT_EQ(dominantColour(preview->Surface(1)->grab().toImage()), 1);
    // Back to one page, the right panel is hidden.
    act(*preview, "one_page");
    EXPECT_FALSE(preview->PagePanel(1)->isVisible());
}

TEST_F(PreviewFormTest, ZoomListAndFitButtons) {
    auto preview = open(2);
    TSkComboBox* zoom = preview->engine().GetComboBox("zoom");
    // Fit page is entry 0, fit width is 1, and 100% is 6.
    ASSERT_EQ(zoom->count(), 12);
    EXPECT_EQ(zoom->currentIndex(), 0);
    EXPECT_TRUE(button(*preview, "fit_page")->downState());
    zoom->setCurrentIndex(6);  // "100%", as the learner chooses it
    // Page panel width at zoom 1.0 in portrait.
    EXPECT_EQ(preview->PagePanel(0)->width(), 793);
    EXPECT_DOUBLE_EQ(preview->ZoomFactor(), 1.0);
    EXPECT_EQ(label(*preview, "label_zoom"), QStringLiteral("100%"));
    // Choosing a zoom from the list releases the fit button.
    EXPECT_FALSE(button(*preview, "fit_page")->downState());
    act(*preview, "fit_width_page");
    EXPECT_EQ(zoom->currentIndex(), 1);
    EXPECT_TRUE(button(*preview, "fit_width_page")->downState());
    // The width less 20, truncated after the arithmetic: within a pixel.
    EXPECT_NEAR(preview->PagePanel(0)->width(), preview->ScrollBox()->viewport()->width() - 1 - 20, 1);
}

TEST_F(PreviewFormTest, ZoomClicksKeepTheClickedPointInTheMiddle) {
    auto preview = open(1);
    preview->engine().GetComboBox("zoom")->setCurrentIndex(6);
    QWidget* surface = preview->Surface(0);
    const double before = preview->ZoomFactor();
    const QPoint middle(surface->width() / 2, surface->height() / 2);
    QTest::mouseClick(surface, Qt::LeftButton, {}, middle);
    // A left click zooms in by 1.25 and a right click zooms out by the same factor; from 1.0 that
    // gives 1.25, then 1.0 again.
    EXPECT_DOUBLE_EQ(preview->ZoomFactor(), before * 1.25);
    EXPECT_EQ(preview->engine().GetComboBox("zoom")->currentIndex(), 2);
    // The surface centre is mapped into viewport coordinates: after a click at the middle, that
    // point must still be at the middle of the visible box.
    const QPoint centre = surface->mapTo(preview->ScrollBox()->viewport(), QPoint(surface->width() / 2, surface->height() / 2));
    const QSize box = preview->ScrollBox()->viewport()->size();
    EXPECT_NEAR(centre.x(), box.width() / 2, 2);
    EXPECT_NEAR(centre.y(), box.height() / 2, 2);
    QTest::mouseClick(surface, Qt::RightButton, {}, middle);
    EXPECT_DOUBLE_EQ(preview->ZoomFactor(), before);
}

TEST_F(PreviewFormTest, PrintZoomClicksScaleThePrintedContent) {
    auto preview = open(1);
    EXPECT_EQ(label(*preview, "label_zoom_print"), QStringLiteral("100.00%"));
    act(*preview, "print_zoom");
    EXPECT_TRUE(button(*preview, "print_zoom")->downState());
    QWidget* surface = preview->Surface(0);
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        // While print_zoom is down, clicks change the print scale instead of the view zoom.
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(20, 20));
        shown << label(*preview, "label_zoom_print");
    }
    // Each click multiplies by 1.25: 100 to 125 to 156.25, and the third click does not go past
    // 156.25.
    EXPECT_EQ(shown, (QStringList{"125.00%", "156.25%", "156.25%"}));
    // Larger content takes more paper.
    EXPECT_GT(preview->PageCount(), 1);
    act(*preview, "print_zoom");
    EXPECT_FALSE(button(*preview, "print_zoom")->downState());
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(20, 20));
    // With print_zoom up again, a click goes back to the view zoom and leaves the print scale
    // unchanged.
    EXPECT_EQ(label(*preview, "label_zoom_print"), QStringLiteral("156.25%"));
}

TEST_F(PreviewFormTest, OddAndEvenPagesAreJobsOfTheirOwn) {
    auto preview = open(3);
    act(*preview, "print_event");
    // Of three pages, only page 2 (green) is even, giving one job.
    EXPECT_EQ(printedJobs(), (QList<QList<int>>{{1}}));
    // Emptied because printedJobs counts from job-1 on.
    QDir(jobs.path()).removeRecursively();
    act(*preview, "print_no_event");
    // The odd pages 1 and 3 come out as two jobs of one page each.
    EXPECT_EQ(printedJobs(), (QList<QList<int>>{{0}, {2}}));
    QDir(jobs.path()).removeRecursively();
    act(*preview, "print_select");
    // print_select prints all pages in order as a single job.
    EXPECT_EQ(printedJobs(), (QList<QList<int>>{{0, 1, 2}}));
}

TEST_F(PreviewFormTest, PrintButtonOpensTheMenuOnlyWithTheFlag) {
    auto preview = open(2);
    auto* menu = preview->engine().GetPopMenu("menu_double");
    // Without the menu flag, print goes straight to a job.
    act(*preview, "print");
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(printedJobs().size(), 1);
    preview->SetMenuFlag(true);
    // With the flag set and passed through HostAction, print pops up the menu, here at (100, 120),
    // instead of printing.
    preview->HostAction({"print", 20, 100, 100});
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), QPoint(100, 120));
    menu->hide();
    // Hiding the menu chooses nothing, so no second job appears.
    EXPECT_EQ(printedJobs().size(), 1);
}

TEST_F(PreviewFormTest, OrientationPrintsLandscapeAndCloseResetsIt) {
    auto preview = open(2);
    act(*preview, "orient_page");
    EXPECT_TRUE(button(*preview, "orient_page")->downState());
    // The button's tag records the orientation: 1 after switching to landscape.
    EXPECT_EQ(button(*preview, "orient_page")->property("tag").toInt(), 1);
    EXPECT_EQ(PrinterPageLayout().orientation(), QPageLayout::Landscape);
    // The page panels are laid out again wider than tall.
    EXPECT_GT(preview->PagePanel(0)->width(), preview->PagePanel(0)->height());
    act(*preview, "print_select");
    const QSizeF paper = jobPageSize(jobs.filePath("job-1.pdf"));
    EXPECT_GT(paper.width(), paper.height());
    EXPECT_TRUE(preview->DumpState().value("landscape").toBool());
    preview->close();
    // Closing the preview puts the shared printer layout back to portrait.
    EXPECT_EQ(PrinterPageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PreviewFormTest, PageNumbersAreDrawnOnThePages) {
    auto preview = open(QStringLiteral("<p>Текст страницы</p>"));
    const QSize size(400, 566);
    // The top margin at the right, where the number goes.
    auto corner = [&] { return preview->Document().RenderPage(0, size).copy(300, 0, 100, 27); };
    auto darkPixels = [](const QImage& image) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // The page is drawn on white paper: clear pixels are paper.
                const QRgb pixel = image.pixel(x, y);
                // A pixel counts as ink only when mostly opaque and darker than mid grey.
                dark += qAlpha(pixel) > 128 && qGray(pixel) < 128;
            }
        return dark;
    };
    // Before num_page that corner holds no ink.
    EXPECT_EQ(darkPixels(corner()), 0);
    act(*preview, "num_page");
    EXPECT_TRUE(button(*preview, "num_page")->downState());
    EXPECT_GT(darkPixels(corner()), 0);
    act(*preview, "num_page");
    // Releasing num_page takes the number off again.
    EXPECT_EQ(darkPixels(corner()), 0);
}

TEST_F(PreviewFormTest, GoToPageIsBoundedAndEscLeavesThePage) {
    auto preview = open(4);
    int shownMax = 0;
    // The go-to dialog runs inside goto_page, so its steps are queued before the action is run.
    whenShown<TGoPageForm>([&](TGoPageForm& form) {
        shownMax = form.PageNum()->maximum();
        EXPECT_EQ(form.PageNum()->minimum(), 1);
        EXPECT_EQ(form.PageNum()->value(), 1);
        form.PageNum()->setValue(9);  // beyond the count: held at 4
        form.PageNum()->setValue(3);
        form.OkButton()->click();
    });
    act(*preview, "goto_page");
    // The spin box maximum is the page count.
    EXPECT_EQ(shownMax, 4);
    // Page 3 becomes index 2, since the dialog counts pages from 1.
    EXPECT_EQ(preview->PageIndex(), 2);

    whenShown<TGoPageForm>([](TGoPageForm& form) {
        form.PageNum()->setValue(1);
        // Escape closes the dialog without applying the 1 just set, so the page stays at index 2.
        QTest::keyRelease(form.PageNum(), Qt::Key_Escape);
    });
    act(*preview, "goto_page");
    EXPECT_EQ(preview->PageIndex(), 2);
}

TEST_F(PreviewFormTest, CancelledLayoutLeavesThePreviewUnshown) {
    view.loadHtml(pagesHtml(2));
    QString status;
    whenShown<TPrnStatusForm>([&](TPrnStatusForm& form) {
        // Laying out the pages shows the status window first; pressing its only button cancels the
        // layout.
        status = form.StatusText();
        form.findChild<QPushButton*>()->click();
    });
    // Preset false, so the check proves the constructor set it.
    bool cancelled = false;
    TfrmPreviewForm preview(nullptr, view, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(preview.isVisible());

    // Through the helper nothing is shown at all.
    whenShown<TPrnStatusForm>([](TPrnStatusForm& form) { form.findChild<QPushButton*>()->click(); });
    bool previewShown = false;
    // Queued to run once the helper's own event loop starts; it records whether any open preview
    // became visible.
    QTimer::singleShot(0, [&] {
        for (TfrmPreviewForm* p : TfrmPreviewForm::OpenWindows()) previewShown |= p->isVisible();
    });
    PreviewHtmlView(nullptr, view, false);
    EXPECT_FALSE(previewShown);
    // The helper's cancelled preview is already gone; only the one constructed above is still
    // open.
    EXPECT_TRUE(TfrmPreviewForm::OpenWindows().size() == 1);  // the one above
}

TEST_F(PreviewFormTest, StatusWindowShowsThePageAtWork) {
    TPrnStatusForm status(nullptr, QFont());
    QStringList seen;
    // Run shows the window, runs the work and returns whether it was cancelled. Progress returns
    // false once cancel has been pressed, so the loop stops at page 3.
    const bool cancelled = status.Run([&](TPrnStatusForm& s) {
        for (int page = 0; page <= 3; ++page) {
            if (!s.Progress(page)) break;
            seen << s.StatusText();
            if (page == 2) s.findChild<QPushButton*>()->click();
        }
    });
    EXPECT_TRUE(cancelled);
    // Page 0 shows the formatting status; later pages show their number.
    EXPECT_EQ(seen, (QStringList{"Форматирование", "Номер страницы 1", "Номер страницы 2"}));
    EXPECT_FALSE(status.isVisible());
}

TEST_F(PreviewFormTest, HtmlCommandsPreviewAndPrintTheView) {
    course.writeFile("struct_test.txt", codec::encode(QStringLiteral(
                                            "[frm]\ntype=form\nwidth=500\nheight=400\n"
                                            "[html]\ntype=html\nalign=client\n")));
    TfrmFORM window;
    // Builds a window from a minimal description with one html control, so the commands have a
    // named view to act on.
    TSkStract engine(WindowOf(window), "struct_test.txt");
    engine.Build();
    engine.GetHtml("html")->Viewer()->loadHtml(pagesHtml(2));
    int pages = 0;
    bool menuFlag = true;
    whenShown<TfrmPreviewForm>([&](TfrmPreviewForm& preview) {
        pages = preview.PageCount();
        menuFlag = preview.MenuFlag();
        preview.close();
    });
    // The preview opened by the command blocks until closed, so it is inspected and closed from
    // within.
    engine.RunAction("html_preview*html");
    EXPECT_EQ(pages, 2);
    // A preview opened this way has the menu flag off.
    EXPECT_FALSE(menuFlag);
    // Closing it removes it from the list of open previews.
    EXPECT_TRUE(TfrmPreviewForm::OpenWindows().isEmpty());

    engine.RunAction("html_print*html");
    // html_print prints both pages of the control's view as one job, without opening a preview.
    EXPECT_EQ(printedJobs(), (QList<QList<int>>{{0, 1}}));
}

}  // namespace
}  // namespace zv
