// Opening a 100 KB course page with 20 pictures: our view reading everything
// from interface.dat (the page scrambled, as courses are packed), against a
// bare web view reading the same files loose from disk, in the same run. Each
// iteration opens a copy of the lesson under names not asked before, so both
// sides really read the page and its pictures again (no engine cache can
// answer). Prints the ratio (target: at most 1.2).
//
// Run: build/bin/html_bench (offscreen by default).
#include "archive/Archive.h"
#include "archive/ArchiveWriter.h"
#include "archive/Paths.h"
#include "controls/ArchivePages.h"
#include "platform/core/FileSystem.h"
#include "platform/html/HtmlViewer.h"
#include "support/Measure.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <vector>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using zv::bench::median;
using zv::bench::secondsOf;

constexpr int kPictures = 20;
constexpr int kPageBytes = 100 * 1024;
constexpr int kLessons = 24;  // one fresh copy per measured load, one for the warm-up

QByteArray picture(int seed) {
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 320, 240);
    gradient.setColorAt(0, QColor::fromHsv(seed * 17 % 360, 160, 230));
    gradient.setColorAt(1, QColor::fromHsv(seed * 53 % 360, 200, 120));
    painter.fillRect(image.rect(), gradient);
    painter.drawText(20, 40, QStringLiteral("Рисунок %1").arg(seed));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Windows-1251 text of about 100 KB with the pictures spread through it.
QByteArray page() {
    QByteArray html = "<html><head><meta charset=\"windows-1251\"><title>Lesson</title></head><body>";
    const QByteArray paragraph =
        "<p>\xD2\xE5\xEE\xF0\xE8\xFF \xEF\xF0\xEE\xE4\xEE\xEB\xE6\xE0\xE5\xF2\xF1\xFF: "
        "lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor.</p>\n";
    for (int i = 0; html.size() < kPageBytes; ++i) {
        html += paragraph;
        if (i % 12 == 0 && i / 12 < kPictures) html += "<img src=\"pics/p" + QByteArray::number(i / 12) + ".png\">\n";
    }
    return html + "</body></html>";
}

struct Course {
    QTemporaryDir archived;  // interface.dat only
    QTemporaryDir loose;     // the same files on disk

    Course() {
        std::vector<zv::ArchiveWriter::Member> members;
        const QByteArray html = page();
        std::vector<QByteArray> pictures;
        for (int i = 0; i < kPictures; ++i) pictures.push_back(picture(i));
        for (int lesson = 0; lesson < kLessons; ++lesson) {
            const QByteArray folder = "lesson" + QByteArray::number(lesson);
            members.push_back({folder + "\\page.htm", html, 1});  // scrambled, as packed courses store pages
            QDir(loose.path()).mkpath(QString::fromLatin1(folder + "/pics"));
            writeFile(loose.filePath(QString::fromLatin1(folder + "/page.htm")), html);
            for (int i = 0; i < kPictures; ++i) {
                members.push_back({folder + "\\pics\\p" + QByteArray::number(i) + ".png", pictures[size_t(i)], 0});
                writeFile(loose.filePath(QStringLiteral("%1/pics/p%2.png").arg(QString::fromLatin1(folder)).arg(i)),
                          pictures[size_t(i)]);
            }
        }
        writeFile(archived.filePath(QStringLiteral("interface.dat")), zv::ArchiveWriter::build(members));
        zv::SetProgramFolder(archived.path());
        zv::OpenArchive(zv::AbsolutePath(QStringLiteral("interface.dat")));
        zv::useArchiveForPages();
    }
    static QString pageName(int lesson) { return QStringLiteral("lesson%1\\page.htm").arg(lesson); }
    QUrl looseUrl(int lesson) const {
        return QUrl::fromLocalFile(loose.filePath(QStringLiteral("lesson%1/page.htm").arg(lesson)));
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
};

Course* course = nullptr;
double medianRatio = 0;

bool loadBare(QWebEngineView& view, const QUrl& url) {
    QEventLoop loop;
    bool ok = false;
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, &loop, [&](bool result) {
        ok = result;
        loop.quit();
    });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    view.load(url);
    loop.exec();
    return ok;
}

// The two loads take turns, so a busy machine slows both alike; the ratio is
// of the medians.
void BM_ArchivePageAgainstLooseFiles(benchmark::State& state) {
    zv::HtmlViewer ours;
    QWebEngineView bare;
    for (QWidget* view : {static_cast<QWidget*>(&ours), static_cast<QWidget*>(&bare)}) {
        view->resize(1000, 700);
        view->show();
    }
    // The engine's first start is not what we measure.
    ours.loadFile(Course::pageName(0));
    loadBare(bare, course->looseUrl(0));
    std::vector<double> oursTimes, bareTimes;
    int lesson = 0;
    for (auto _ : state) {
        ++lesson;
        const double b = secondsOf([&] { return loadBare(bare, course->looseUrl(lesson)); });
        const double o = secondsOf([&] { return ours.loadFile(Course::pageName(lesson)); });
        if (b < 0 || o < 0) return state.SkipWithError("a page did not load");
        bareTimes.push_back(b);
        oursTimes.push_back(o);
    }
    medianRatio = median(oursTimes) / median(bareTimes);
    state.counters["ours_ms"] = median(oursTimes) * 1000;
    state.counters["bare_ms"] = median(bareTimes) * 1000;
    state.counters["ratio"] = medianRatio;
}

BENCHMARK(BM_ArchivePageAgainstLooseFiles)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(kLessons - 1);

}  // namespace

int main(int argc, char** argv) {
    zv::bench::prepareOffscreenWebEngine();
    QApplication app(argc, argv);
    Course fixture;
    course = &fixture;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (medianRatio > 0)
        std::printf("archive page in our view / loose files in a bare view: %.2fx (target <= 1.20)\n", medianRatio);
    zv::CloseArchive();
    return 0;
}
