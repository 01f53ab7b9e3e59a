// Loading a 200-frame movie until Ruffle shows it (its "loadedmetadata": the
// header is read and the first frame is on the stage), in the same run:
//   ours:  TSkFlash::LoadMovie: read the file, edit it (helper and end guard),
//          hand the bytes to the player page, load;
//   bare:  the same Ruffle page, shown in a plain web view, given the movie's own
//          bytes: no editing, no helper movie, no track bar.
// Cold: a new page each time (Ruffle's WebAssembly compiled again); warm: the
// page kept, a further movie loaded. Target: ours / bare <= 1.2 for both.
// Also the editing alone on a 1 MB movie, against copying its bytes.
//
// Run: build/bin/flash_bench (offscreen by default).
#include "archive/Paths.h"
#include "media/FlashPage.h"
#include "media/PlayerScheme.h"
#include "media/SkFlash.h"
#include "media/swf/MovieEditor.h"
#include "media/swf/SampleMovie.h"
#include "platform/core/FileSystem.h"
#include "support/Measure.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using zv::bench::median;

QTemporaryDir* folder = nullptr;
QString moviePath;
QByteArray movieBytes;
std::map<std::string, double> ratios;

// Runs the event loop until `signal` of `sender` fires; false after 30 s.
template <class Sender, class Signal, class Start>
double timeUntil(Sender* sender, Signal signal, Start start) {
    QEventLoop loop;
    bool fired = false;
    auto c = QObject::connect(sender, signal, &loop, [&] {
        fired = true;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    const auto t0 = std::chrono::steady_clock::now();
    start();
    if (!fired) loop.exec();
    QObject::disconnect(c);
    return fired ? std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() : -1;
}

double oursOnce(zv::TSkFlash& flash) {
    return timeUntil(&flash, &zv::TSkFlash::movieLoaded, [&] { flash.LoadMovie(moviePath); });
}

double bareOnce(zv::media::FlashPage& page) {
    return timeUntil(&page, &zv::media::FlashPage::movieLoaded, [&] { page.loadMovie(movieBytes, false); });
}

void report(benchmark::State& state, const std::string& name, const std::vector<double>& ours,
            const std::vector<double>& bare) {
    const double ratio = median(ours) / median(bare);
    ratios[name] = ratio;
    state.counters["ours_ms"] = median(ours) * 1000;
    state.counters["bare_ms"] = median(bare) * 1000;
    state.counters["ratio"] = ratio;
}

// The two sides take turns, so a busy machine slows both alike.
void BM_FlashCold(benchmark::State& state) {
    std::vector<double> ours, bare;
    for (auto _ : state) {
        zv::media::FlashPage::clearPool();
        {
            QWidget window;
            window.resize(640, 480);
            auto* flash = new zv::TSkFlash(&window);
            flash->resize(640, 480);
            window.show();
            ours.push_back(oursOnce(*flash));
        }
        zv::media::FlashPage::clearPool();
        QWebEngineView view;  // shown as ours is: a hidden page is throttled
        view.resize(640, 480);
        std::unique_ptr<zv::media::FlashPage> page(zv::media::FlashPage::take());
        view.setPage(page.get());
        view.show();
        bare.push_back(bareOnce(*page));
        view.setPage(nullptr);
        if (ours.back() < 0 || bare.back() < 0) return state.SkipWithError("a movie did not load");
    }
    report(state, "cold", ours, bare);
}

void BM_FlashWarm(benchmark::State& state) {
    QWidget window;
    window.resize(640, 480);
    auto* flash = new zv::TSkFlash(&window);
    flash->resize(640, 480);
    window.show();
    QWebEngineView view;
    view.resize(640, 480);
    std::unique_ptr<zv::media::FlashPage> page(zv::media::FlashPage::take());
    view.setPage(page.get());
    view.show();
    oursOnce(*flash);  // Ruffle compiled in both pages first
    bareOnce(*page);
    std::vector<double> ours, bare;
    for (auto _ : state) {
        ours.push_back(oursOnce(*flash));
        bare.push_back(bareOnce(*page));
        if (ours.back() < 0 || bare.back() < 0) return state.SkipWithError("a movie did not load");
    }
    report(state, "warm", ours, bare);
    view.setPage(nullptr);
}

// The editor on a 1 MB movie (uncompressed), against a plain copy of its bytes.
void BM_EditMegabyte(benchmark::State& state) {
    zv::swf::SampleMovieRecipe recipe;
    recipe.frames = 200;
    recipe.padding = 1024 * 1024;
    const QByteArray big = zv::swf::MakeMoonMovie(recipe);
    std::vector<double> edit, copy;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto prepared = zv::swf::PrepareMovie(big, "zvplayer://player/helper.swf");
        benchmark::DoNotOptimize(prepared);
        auto t1 = std::chrono::steady_clock::now();
        QByteArray copied(big.constData(), big.size());
        benchmark::DoNotOptimize(copied);
        auto t2 = std::chrono::steady_clock::now();
        edit.push_back(std::chrono::duration<double>(t1 - t0).count());
        copy.push_back(std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["edit_ms"] = median(edit) * 1000;
    state.counters["copy_ms"] = median(copy) * 1000;
    ratios["edit 1 MB (ms)"] = median(edit) * 1000;
}

BENCHMARK(BM_FlashCold)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FlashWarm)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_EditMegabyte)->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    zv::bench::prepareOffscreenWebEngine();
    zv::media::registerPlayerScheme();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    zv::swf::SampleMovieRecipe recipe;
    recipe.version = 8;
    recipe.frames = 200;
    movieBytes = zv::swf::MakeMoonMovie(recipe);
    QFile f(dir.filePath("movie200.swf"));
    f.open(QIODevice::WriteOnly);
    f.write(movieBytes);
    f.close();
    moviePath = zv::fs::toWindows(f.fileName());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, value] : ratios)
        std::printf(name.find("ms") != std::string::npos ? "%s: %.3f (target < 1 ms)\n"
                                                          : "ours / bare, %s: %.2fx (target <= 1.20)\n",
                    name.c_str(), value);
    zv::media::FlashPage::clearPool();
    return 0;
}
