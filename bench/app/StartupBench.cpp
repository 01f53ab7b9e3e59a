// Start-up: Zorvan on the demo course (packed into a temporary copy) until its
// main window first paints, against a bare Qt window with one web view showing
// one page, launched in turns in the same run. Both end at the same point: the
// first paint of the window after its page has loaded. Prints the ratio of the medians
// (target: at most 1.5) and the memory of both once started.
//
// Run: build/bin/startup_bench (offscreen unless QT_QPA_PLATFORM says otherwise;
// under Xvfb: xvfb-run -a env QT_QPA_PLATFORM=xcb build/bin/startup_bench).

#include "support/Measure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using zv::bench::median;

constexpr int kLaunchTimeoutMs = 60000;

struct Launch {
    double seconds = 0;
    double mainRssMb = 0;  // the program's own process
    double treePssMb = 0;  // with the web engine's helper processes, shared pages split
};

QProcessEnvironment environment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
    if (!env.contains("QTWEBENGINE_CHROMIUM_FLAGS")) env.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    env.insert("ZORVAN_REPORT_PAINTED", "1");
    env.insert("ZORVAN_MESSAGE_LOG", home + "/messages.log");
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_CONFIG_HOME", home + "/config");
    return env;
}

double kbField(const QString& file, const QByteArray& field) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').first().toDouble();
    return 0;
}

// The process and every process below it.
std::vector<qint64> processTree(qint64 root) {
    std::vector<qint64> tree{root};
    for (size_t i = 0; i < tree.size(); ++i) {
        QDirIterator it("/proc", QDir::Dirs | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            const QString dir = it.next();
            bool numeric = false;
            const qint64 pid = QFileInfo(dir).fileName().toLongLong(&numeric);
            if (!numeric) continue;
            QFile stat(dir + "/stat");
            if (!stat.open(QIODevice::ReadOnly)) continue;
            const QByteArray text = stat.readAll();
            const QList<QByteArray> rest = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (rest.size() > 1 && rest[1].toLongLong() == tree[i]) tree.push_back(pid);
        }
    }
    return tree;
}

// Starts the program, waits for "painted", measures, and ends it.
std::optional<Launch> launch(const QString& program, const QStringList& arguments, const QString& home) {
    QProcess process;
    process.setProcessEnvironment(environment(home));
    QByteArray err;
    const auto start = std::chrono::steady_clock::now();
    process.start(program, arguments);
    if (!process.waitForStarted(kLaunchTimeoutMs)) return std::nullopt;
    process.setReadChannel(QProcess::StandardError);  // the marker comes there; waits wake on it
    QDeadlineTimer deadline(kLaunchTimeoutMs);
    while (!err.contains("painted\n") && !deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(20);
        err += process.readAllStandardError();
    }
    Launch result;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool painted = err.contains("painted\n");
    if (painted) {
        const qint64 pid = process.processId();
        result.mainRssMb = kbField(QString("/proc/%1/status").arg(pid), "VmRSS:") / 1024;
        for (qint64 p : processTree(pid)) result.treePssMb += kbField(QString("/proc/%1/smaps_rollup").arg(p), "Pss:") / 1024;
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(10000);
    }
    if (!painted) std::fprintf(stderr, "%s did not paint:\n%s\n", qPrintable(program), err.constData());
    return painted ? std::optional<Launch>(result) : std::nullopt;
}

struct Fixture {
    QTemporaryDir course;  // the demo course's loose files and its packed archive
    QTemporaryDir home;
    QString page;          // one page of the course, for the bare view
    bool ready = false;

    Fixture() {
        const QString demo = QStringLiteral(ZORVAN_DEMO_COURSE);
        QDirIterator it(demo, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = QDir(demo).relativeFilePath(file);
            if (relative.startsWith("archive/") || relative == "interface.dat") continue;
            QDir().mkpath(QFileInfo(course.filePath(relative)).path());
            QFile::copy(file, course.filePath(relative));
        }
        const int packed = QProcess::execute(ZORVAN_PACK, {"create", course.filePath("interface.dat"), demo + "/archive",
                                                           "--scramble", "*.htm", "--scramble", "*.html"});
        page = demo + "/archive/info/t01.htm";
        ready = packed == 0 && QFile::exists(page);
    }
};

Fixture* fixture = nullptr;
double ratio = 0;

void BM_StartupAgainstBareWebView(benchmark::State& state) {
    if (!fixture->ready) return state.SkipWithError("the demo course could not be packed");
    std::vector<double> ours, bare, oursRss, bareRss, oursPss, barePss;
    for (auto _ : state) {
        const auto b = launch(BARE_WEBVIEW, {fixture->page}, fixture->home.path());
        const auto o = launch(ZORVAN_BINARY, {fixture->course.path()}, fixture->home.path());
        if (!b || !o) return state.SkipWithError("a program did not paint");
        state.SetIterationTime(b->seconds + o->seconds);
        bare.push_back(b->seconds);
        ours.push_back(o->seconds);
        bareRss.push_back(b->mainRssMb);
        oursRss.push_back(o->mainRssMb);
        barePss.push_back(b->treePssMb);
        oursPss.push_back(o->treePssMb);
    }
    ratio = median(ours) / median(bare);
    state.counters["zorvan_ms"] = median(ours) * 1000;
    state.counters["bare_ms"] = median(bare) * 1000;
    state.counters["ratio"] = ratio;
    state.counters["zorvan_rss_mb"] = median(oursRss);
    state.counters["bare_rss_mb"] = median(bareRss);
    state.counters["zorvan_tree_pss_mb"] = median(oursPss);
    state.counters["bare_tree_pss_mb"] = median(barePss);
    std::printf("start-up to the first painted window: Zorvan %.0f ms, bare web view %.0f ms\n",
                median(ours) * 1000, median(bare) * 1000);
    const auto list = [](const std::vector<double>& seconds) {
        QStringList text;
        for (double s : seconds) text << QString::number(s * 1000, 'f', 0);
        return text.join(' ');
    };
    std::printf("each launch (ms): Zorvan %s; bare %s\n", qPrintable(list(ours)), qPrintable(list(bare)));
    std::printf("memory after start: Zorvan %.0f MB RSS (%.0f MB PSS with helpers), bare %.0f MB RSS (%.0f MB PSS)\n",
                median(oursRss), median(oursPss), median(bareRss), median(barePss));
}
// Launches take turns, so a busy machine slows both alike.
BENCHMARK(BM_StartupAgainstBareWebView)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Fixture made;
    fixture = &made;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (ratio > 0) std::printf("start-up, Zorvan / bare web view: %.2fx (target <= 1.50)\n", ratio);
    return 0;
}
