// Pictures against Qt's own path to the same result, measured in the same run
// (process CPU time, so work Qt spreads over threads is counted too):
//   fit:   a 4000x3000 JPEG from the archive into a 1000x700 parent: read,
//          decode (libjpeg-turbo at a reduced size) and resample (triangle filter)
//          vs reading the same member, QImage::fromData and
//          QImage::scaled(Qt::SmoothTransformation) to the same 934x700  (target <= 1.0x)
//   refit: a full-HD picture refitted as its parent is resized         (target <= 16 ms)
#include "archive/Archive.h"
#include "archive/ArchiveWriter.h"
#include "archive/Paths.h"
#include "controls/SkImage.h"
#include "platform/core/FileSystem.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

using namespace zv;

namespace {

const QString kBig = QStringLiteral("pics\\big.jpg");
const QString kFullHd = QStringLiteral("pics\\fullhd.jpg");
const QSize kParent(1000, 700);
const QSize kFitted(934, 700);  // 4000x3000 at 1000/4000, then the height rule: 933.33 -> 934

// Something like a photograph, so the JPEG has real detail to decode.
QByteArray photoJpeg(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(20, 40, 110));
    sky.setColorAt(1, QColor(230, 180, 120));
    p.fillRect(image.rect(), sky);
    for (int i = 0; i < 400; ++i) {
        const int x = (i * 7919) % size.width(), y = (i * 104729) % size.height();
        QRadialGradient glow(x, y, 20 + i % 60);
        glow.setColorAt(0, QColor(255, 255 - i % 128, 200, 220));
        glow.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRect(x - 80, y - 80, 160, 160), glow);
    }
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

void openCourse() {
    static bool done = false;
    if (done) return;
    done = true;
    SetProgramFolder(folder().path());
    const QString path = folder().filePath(QStringLiteral("interface.dat"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    ArchiveWriter writer(out);
    writer.add("pics\\big.jpg", photoJpeg({4000, 3000}));
    writer.add("pics\\fullhd.jpg", photoJpeg({1920, 1080}));
    writer.finish();
    out.close();
    OpenArchive(fs::toWindows(path));
}

void BM_FitFromArchive(benchmark::State& state) {
    openCourse();
    QWidget parent;
    parent.resize(kParent);
    for (auto _ : state) {
        TSkImage image(&parent);
        image.scale = true;
        image.LoadPicture(kBig);
        if (image.Picture().size() != kFitted) state.SkipWithError("wrong size");
    }
}

void BM_QtDecodeAndSmoothScale(benchmark::State& state) {
    openCourse();
    for (auto _ : state) {
        const QImage full = QImage::fromData(OpenMember(kBig)->data(), "JPG");
        const QImage scaled = full.scaled(kFitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (scaled.size() != kFitted) state.SkipWithError("wrong size");
    }
}

// Each iteration is one resize of the parent by a few pixels and the refit it causes.
void BM_RefitFullHdOnResize(benchmark::State& state) {
    openCourse();
    QWidget parent;
    parent.resize(kParent);
    parent.show();
    TSkImage image(&parent);
    image.show();
    image.scale = true;
    image.LoadPicture(kFullHd);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 20;
        parent.resize(kParent.width() + step * 3, kParent.height() + step * 2);
        if (image.Picture().width() != image.width()) state.SkipWithError("not refitted");
    }
}

BENCHMARK(BM_QtDecodeAndSmoothScale)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FitFromArchive)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RefitFullHdOnResize)->Unit(benchmark::kMillisecond)->UseRealTime();

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                cpu_[run.run_name.function_name] = run.GetAdjustedCPUTime();
                real_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* what, const std::string& subject, const std::string& baseline, const char* target) {
        if (!cpu_.count(subject) || !cpu_.count(baseline)) return;
        std::printf("%-40s %8.2fx   (target %s)\n", what, cpu_[subject] / cpu_[baseline], target);
    }
    void printTime(const char* what, const std::string& subject, const char* target) {
        if (!real_.count(subject)) return;
        std::printf("%-40s %8.2f ms (target %s)\n", what, real_[subject], target);
    }

private:
    std::map<std::string, double> cpu_, real_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printRatio("fit from archive vs Qt decode + smooth", "BM_FitFromArchive", "BM_QtDecodeAndSmoothScale",
                        "<= 1.0");
    reporter.printTime("refit of a full-HD picture on resize", "BM_RefitFullHdOnResize", "<= 16");
    benchmark::Shutdown();
    return 0;
}
