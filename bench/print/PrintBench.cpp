// The print preview of a 40-page page against what it is built on, in the same run:
//  (a) opening the preview until its first page is painted, against printToPdf
//      of the same page in a bare web view and rendering its first page
//      (target: at most 1.3);
//  (b) turning a page (render and paint), against QPdfDocument::render of that
//      page at the same size (target: at most 1.2).
//
// Run: build/bin/print_bench (offscreen by default).
#include "archive/Archive.h"
#include "archive/Paths.h"
#include "controls/Registration.h"
#include "engine/Stract.h"
#include "platform/html/HtmlViewer.h"
#include "print/PreviewForm.h"
#include "print/PrintDocument.h"
#include "support/Measure.h"

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using zv::bench::median;
using zv::bench::secondsOf;

constexpr int kPages = 40;

const char* const kDescription =
    "[frm_print]\ntype=form\nwidth=1000\nheight=760\n"
    "[bar]\ntype=panel\nalign=top\nheight=40\n"
    "[first_page]\ntype=sp_button\nmaster=bar\nleft=0\naction=first_page\n"
    "[next_page]\ntype=sp_button\nmaster=bar\nleft=40\naction=next_page\n"
    "[zoom]\ntype=combo_box\nmaster=bar\nleft=80\nwidth=150\naction=zoom\nread_only=1\n"
    "[label_number]\ntype=label\nmaster=bar\nleft=240\ncaption=%d / %d\n"
    "[ScrollBox]\ntype=scroll_box\nalign=client\n";

// Forty printed pages of text, headings and tables.
QString page() {
    QString html = QStringLiteral("<html><head><style>body{font-family:'DejaVu Sans';font-size:12pt}"
                                  "td{border:1px solid #889;padding:4px}</style></head><body>");
    for (int p = 0; p < kPages; ++p) {
        html += QStringLiteral("<h2>Раздел %1</h2>").arg(p + 1);
        for (int i = 0; i < 8; ++i)
            html += QStringLiteral("<p>Звёзды так далеки, что кажутся расположенными на поверхности огромной "
                                   "сферы, в центре которой находится наблюдатель. Абзац %1.</p>")
                        .arg(i + 1);
        html += QStringLiteral("<table><tr><td>Созвездие</td><td>Звезда</td></tr><tr><td>Лира</td><td>Вега"
                               "</td></tr></table>");
        if (p + 1 < kPages) html += QStringLiteral("<div style='page-break-after:always'></div>");
    }
    return html + QStringLiteral("</body></html>");
}

struct Fixture {
    QTemporaryDir folder;
    zv::HtmlViewer ours;
    QWebEngineView bare;
    QString html = page();
    double openRatio = 0;
    double turnRatio = 0;

    Fixture() {
        QFile description(folder.filePath("struct_print.txt"));
        if (description.open(QIODevice::WriteOnly)) description.write(kDescription);
        description.close();
        zv::SetProgramFolder(folder.path());
        zv::RegisterControlTypes();
        for (QWebEngineView* view : {static_cast<QWebEngineView*>(&ours), &bare}) view->resize(1000, 700);
        ours.loadHtml(html);
        QEventLoop loop;
        QObject::connect(bare.page(), &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
        bare.setHtml(html);
        loop.exec();
    }

    // The bare path: the engine's PDF, loaded and its first page drawn.
    QImage bareFirstPage(QSize size) {
        QByteArray pdf;
        QEventLoop loop;
        bare.page()->printToPdf(
            [&](const QByteArray& bytes) {
                pdf = bytes;
                loop.quit();
            },
            zv::PrinterPageLayout());
        loop.exec();
        QTemporaryFile file;
        file.open();
        file.write(pdf);
        file.flush();
        QPdfDocument document;
        document.load(file.fileName());
        return document.render(0, size);
    }
};

Fixture* fixture = nullptr;

// Opening: the preview is made (its layout pass included), shown and its first
// page painted; against the bare PDF of the same page and its first page drawn
// at the size the preview showed it.
void BM_OpenPreview(benchmark::State& state) {
    auto open = [] {
        bool cancelled = false;
        zv::TfrmPreviewForm preview(nullptr, fixture->ours, cancelled);
        preview.show();
        QCoreApplication::processEvents();
        preview.Surface(0)->repaint();
        return preview.Surface(0)->size();
    };
    const QSize shown = open();  // the engine's first start is not what we measure
    fixture->bareFirstPage(shown);
    std::vector<double> oursTimes, bareTimes;
    for (auto _ : state) {
        bareTimes.push_back(secondsOf([&] { benchmark::DoNotOptimize(fixture->bareFirstPage(shown)); }));
        oursTimes.push_back(secondsOf(open));
    }
    fixture->openRatio = median(oursTimes) / median(bareTimes);
    state.counters["ours_ms"] = median(oursTimes) * 1000;
    state.counters["bare_ms"] = median(bareTimes) * 1000;
    state.counters["ratio"] = fixture->openRatio;
}

// Turning: "next_page" and the repaint of the new page, through all forty pages
// so no picture is reused; against QPdfDocument::render of the same page at the
// same size from the same PDF.
void BM_TurnPage(benchmark::State& state) {
    bool cancelled = false;
    zv::TfrmPreviewForm preview(nullptr, fixture->ours, cancelled);
    preview.show();
    QCoreApplication::processEvents();
    QPdfDocument pdf;
    QTemporaryFile file;
    file.open();
    file.write(preview.Document().PdfData());
    file.flush();
    pdf.load(file.fileName());
    const QSize size = preview.Surface(0)->size() * preview.devicePixelRatioF();
    std::vector<double> oursTimes, bareTimes;
    for (auto _ : state) {
        const int next = (preview.PageIndex() + 1) % preview.PageCount();
        bareTimes.push_back(secondsOf([&] { benchmark::DoNotOptimize(pdf.render(next, size)); }));
        oursTimes.push_back(secondsOf([&] {
            preview.engine().RunAction(next == 0 ? QStringLiteral("first_page") : QStringLiteral("next_page"));
            preview.Surface(0)->repaint();
        }));
    }
    fixture->turnRatio = median(oursTimes) / median(bareTimes);
    state.counters["ours_ms"] = median(oursTimes) * 1000;
    state.counters["bare_ms"] = median(bareTimes) * 1000;
    state.counters["ratio"] = fixture->turnRatio;
}

BENCHMARK(BM_OpenPreview)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_TurnPage)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

int main(int argc, char** argv) {
    zv::bench::prepareOffscreenWebEngine();
    QApplication app(argc, argv);
    Fixture f;
    fixture = &f;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (f.openRatio > 0)
        std::printf("opening the preview / bare printToPdf + first page: %.2fx (target <= 1.30)\n", f.openRatio);
    if (f.turnRatio > 0)
        std::printf("turning a page / QPdfDocument::render of it: %.2fx (target <= 1.20)\n", f.turnRatio);
    return 0;
}
