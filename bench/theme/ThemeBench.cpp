// 20,000 themed buttons in one window, shown and painted once, as a description
// of 20,000 objects puts them on a page. Measured: the buttons drawn from the
// looks the theme scope resolves (the built-in theme and a course theme over it),
// against the baseline of the same buttons under the same two sheets set on the
// window, drawn by Qt's style-sheet style. Besides time, each side reports the
// heap its window holds once painted ("heapMB").
//
// Run: build/bin/theme_bench (offscreen unless QT_QPA_PLATFORM says otherwise).
#include "platform/theme/DefaultTheme.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/ThemeFile.h"
#include "platform/theme/ThemeScope.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <QApplication>
#include <functional>

using namespace zv;

namespace {

constexpr int kButtons = 20000;
double g_heapFromLooks = 0, g_heapUnderSheets = 0;

const char* kCourseTheme = R"(
TTeButton { background: #ffffff; color: #173a7a; border: 1px solid #c3cfe6; border-radius: 6px; padding: 4px 14px; }
TTeButton:hover { background: #eef4ff; border-color: #8fb0e6; }
TTeButton[themeObject="big"] { background: #2a4d8f; color: #ffffff; font-size: 13pt; font-weight: 600; }
TTePanel[themeObject="card"] { background: #2a3551; border: 1px solid #3d5384; border-radius: 16px; }
)";

size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Builds the window, shows it and paints it once; `dress` puts the theme on it.
void showButtons(benchmark::State& state, double& heapOut,
                 const std::function<void(QWidget&)>& dress) {
    double heap = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        {
            TTePanel window(nullptr);
            window.resize(800, 600);
            dress(window);
            for (int i = 0; i < kButtons; ++i) {
                auto* button = new TTeButton(&window);
                button->setText(QString::number(i));
                button->setGeometry(i % 40 * 20, i / 40 % 560, 75, 25);
            }
            window.show();
            QApplication::processEvents();  // as the event loop would, before the window is painted
            benchmark::DoNotOptimize(window.grab().cacheKey());
            heap = double(heapInUse() - before) / (1024 * 1024);
        }
        QApplication::processEvents();  // deferred deletes
    }
    state.counters["heapMB"] = heapOut = heap;
}

void BM_ButtonsDrawnFromLooks(benchmark::State& state) {
    theme::ThemeScope::install(theme::defaultStyleSheet());
    const QString course = qualifyClassNames(QString::fromUtf8(kCourseTheme));
    showButtons(state, g_heapFromLooks,
                [&](QWidget& window) { theme::ThemeScope::active()->link(&window, course); });
    theme::ThemeScope::uninstall();
}
BENCHMARK(BM_ButtonsDrawnFromLooks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ButtonsUnderQtSheets(benchmark::State& state) {
    const QString sheets =
        theme::defaultStyleSheet() + qualifyClassNames(QString::fromUtf8(kCourseTheme));
    showButtons(state, g_heapUnderSheets, [&](QWidget& window) { window.setStyleSheet(sheets); });
}
BENCHMARK(BM_ButtonsUnderQtSheets)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double base = reporter.times["BM_ButtonsUnderQtSheets/iterations:3"];
    if (base > 0 && g_heapUnderSheets > 0)
        std::printf(
            "20,000 themed buttons shown and painted, drawn from looks / under Qt's sheets: time "
            "%.2fx, heap %.2fx\n",
            reporter.times["BM_ButtonsDrawnFromLooks/iterations:3"] / base,
            g_heapFromLooks / g_heapUnderSheets);
    benchmark::Shutdown();
    return 0;
}
