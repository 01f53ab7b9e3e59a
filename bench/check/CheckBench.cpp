// zorvan-check against the floor it stands on, measured in the same run:
//   read:  every file of a generated 2,000-topic course read once through the
//          program's lookup and decoded (what any check must at least do)
//   check: the whole check of that course (target: under 5 s, printed per 1,000 files)
//   demo:  the whole check of the demo course (target: well under 1 s)
#include "Catalogue.h"
#include "Course.h"
#include "CourseSource.h"
#include "archive/ArchiveWriter.h"
#include "platform/core/Codec.h"
#include "platform/core/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace zv;

namespace {

constexpr int kTopics = 2000;
constexpr int kPictures = 100;

// Turns every message box into nothing; `main` installs it before any benchmark, so a check's
// messages cannot stop the run.
class QuietServices : public Services {
protected:
    void showMessageBox(const QString&) override {}
};

QTemporaryDir& tempDir() {
    static QTemporaryDir dir;
    return dir;
}

struct Generated {
    QString folder;
    int files = 0;
};

// A course shaped like the demo, with many topics: two pages a topic, each with
// a topic link, a link to the next page and a picture.
const Generated& generatedCourse() {
    // Built once, on the first call, and kept for the program's life; every benchmark reads the
    // same archive.
    static const Generated course = [] {
        std::vector<ArchiveWriter::Member> m;
        auto add = [&m](const QString& name, const QString& text) { m.push_back({codec::encode(name), codec::encode(text), 0}); };
        // The options name files the course must contain (`test\t.xml`, `test\before.htm`); both
        // are added further down.
        add("options.txt", "dir_info=info\\\r\ndir_test=test\\\r\ndir_journal=J\r\ncolor_true=#00FF00\r\n"
                           "color_false=#FF0000\r\ncolor_text=#000000\r\ntimer=10\r\ncount_test=10\r\n"
                           "file_test=test\\t.xml\r\ntype_test=1\r\nbefore_test=test\\before.htm\r\n");
        QString show = "[frm]\r\ntype=form\r\ncaption=Курс\r\n[menu_html]\r\ntype=pop_menu\r\ncaption=А;Б\r\n"
                       "action=html_copy*html;html_sel_all*html\r\nkey=Ctrl+C;Ctrl+A\r\n[hk]\r\ntype=hot_key\r\n"
                       "k1=F3*go_to_find\r\n[panel_top]\r\ntype=panel\r\nalign=top\r\nheight=58\r\n"
                       "[label_title]\r\ntype=label\r\nmaster=panel_top\r\nfont=Arial*12*$000000*b\r\n"
                       "[html]\r\ntype=html\r\nalign=client\r\nlabel_title=label_title\r\nmenu=menu_html\r\n";
        // Twenty buttons on the top panel, at left 0, 40, …, 760.
        for (int b = 0; b < 20; ++b)
            show += QStringLiteral("[but_%1]\r\ntype=sp_button\r\nmaster=panel_top\r\nleft=%2\r\ncaption=Кнопка\r\n"
                                   "action=goto*1\r\nanchor=* 11 12 *\r\n")
                        .arg(b)
                        .arg(b * 40);
        add("struct_show.txt", show);
        add("struct_main.txt", "[frm]\r\ntype=form\r\n[but]\r\ntype=button\r\naction=goto*1\r\n");
        add("struct_other.txt", "[frm]\r\ntype=form\r\n");
        QString topics = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n";
        // Each topic entry names both of its pages, `t<n>.htm` and `m<n>.htm`, which the inner
        // loop then adds under `info\`.
        for (int t = 0; t < kTopics; ++t) {
            topics += QStringLiteral("<topic><name>Тема %1</name><html file=\"t%1.htm\"/><memra_name>Тема %1</memra_name>"
                                     "<memra html=\"m%1.htm\"/></topic>\r\n")
                          .arg(t);
            // The next-page link wraps with `(t + 1) % kTopics`, so topic 1999 links to page 0.
            // The picture is `t % kPictures`: topic 250 shows `p50.png`, which the picture loop
            // adds.
            for (const char* kind : {"t", "m"})
                add(QStringLiteral("info\\%1%2.htm").arg(QLatin1String(kind)).arg(t),
                    QStringLiteral("<html><body><h1>Тема %1</h1><p>Текст темы.</p><a href=\"$info*%1\">теория</a>"
                                   "<a href=\"%2%3.htm\">дальше</a><img src=\"img/p%4.png\"></body></html>")
                        .arg(t)
                        .arg(QLatin1String(kind))
                        .arg((t + 1) % kTopics)
                        .arg(t % kPictures));
        }
        add("info\\topic.xml", topics + "</root>\r\n");
        // Fixed pages that the options and the test's templates refer to, each with a bare
        // paragraph.
        for (const char* name : {"info\\header.html", "info\\item.html", "info\\footer.html", "test\\header.htm",
                                 "test\\footer.htm", "test\\before.htm", "test\\q.htm", "content\\journal.htm"})
            add(QString::fromLatin1(name), "<p></p>");
        // Pictures are stored under `info\img\`, matching the pages' relative `img/p<n>.png` links
        // from `info\`.
        for (int p = 0; p < kPictures; ++p) m.push_back({codec::encode(QStringLiteral("info\\img\\p%1.png").arg(p)), "PNG", 0});
        // The test's title and template attributes all name `q.htm`, which the fixed pages above
        // include.
        QString test = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<LISTDATA title=\"q.htm\" template=\"q.htm\" "
                       "rep_title=\"q.htm\" rep_body=\"q.htm\">\r\n";
        for (int q = 0; q < 100; ++q)
            test += "<q><QUESTBLOCK1><TEXT>Вопрос</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>да</text><text>нет</text>"
                    "</QUESTBLOCK2><RIGHTANSWER>$1a,b#c</RIGHTANSWER></q>\r\n";
        add("test\\t.xml", test + "</LISTDATA>\r\n");
        // The archive is written as `interface.dat` in the temporary folder, and that folder is
        // the course given to the checks.
        QFile out(tempDir().filePath("interface.dat"));
        out.open(QIODevice::WriteOnly);
        out.write(ArchiveWriter::build(m));
        // Counts every member added: 4 description files, 4,000 pages, the topic list, 8 fixed
        // pages, 100 pictures and the test, so 4,114.
        return Generated{tempDir().path(), int(m.size())};
    }();
    return course;
}

void BM_ReadEveryFile(benchmark::State& state) {
    const Generated& course = generatedCourse();
    for (auto _ : state) {
        QString error;
        // Opening the source is inside the loop, as a check has to open it too.
        auto source = check::CourseSource::open(course.folder, error);
        qsizetype characters = 0;
        // Every member is read by its stored name and decoded, and only the character total is
        // kept.
        for (const check::Member& member : source->members()) characters += codec::decode(source->open(member.stored)).size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["files"] = course.files;
}

void BM_CheckGeneratedCourse(benchmark::State& state) {
    const Generated& course = generatedCourse();
    int errors = 0;
    for (auto _ : state) {
        check::Findings findings;
        QString error;
        check::CheckCourse(course.folder, findings, error);
        // Kept from the last iteration only; a generated course that checks with any error or
        // warning makes the case fail rather than time a check off its usual path.
        errors = findings.errors() + findings.warnings();
    }
    if (errors != 0) state.SkipWithError("the generated course does not check clean");
    state.counters["files"] = course.files;
}

void BM_CheckDemoCourse(benchmark::State& state) {
    for (auto _ : state) {
        check::Findings findings;
        QString error;
        check::CheckCourse(QStringLiteral(ZORVAN_SOURCE_DIR "/courses/demo"), findings, error);
        benchmark::DoNotOptimize(findings.errors());
    }
}

// Real time for all three cases, which the reporter below depends on.
BENCHMARK(BM_ReadEveryFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckGeneratedCourse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckDemoCourse)->Unit(benchmark::kMillisecond)->UseRealTime();

// Wall time, as the targets are what an author waits for.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // The adjusted time is in the run's unit, milliseconds here, so 2,300 ms becomes
                // 2.3 s.
                seconds_[run.run_name.function_name] = run.GetAdjustedRealTime() / 1000.0;
                const auto files = run.counters.find("files");
                // Only the generated-course cases set `files`, both to the same value, so the demo
                // leaves it untouched.
                if (files != run.counters.end()) files_ = files->second.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // Missing results read as 0 and suppress the summary. For 2.3 s over 4,114 files, the
    // per-1,000 figure is 2300 / 4.114 ≈ 559 ms.
    void summary() {
        const double read = seconds_["BM_ReadEveryFile"], checked = seconds_["BM_CheckGeneratedCourse"];
        if (read <= 0 || checked <= 0 || files_ <= 0) return;
        std::printf("\n%d topics, %.0f files: check %.2f s (target < 5 s), %.0f ms per 1,000 files\n", kTopics, files_,
                    checked, checked * 1000.0 / (files_ / 1000.0));
        std::printf("check vs reading every file once: %.2fx\n", checked / read);
        if (seconds_.count("BM_CheckDemoCourse"))
            std::printf("demo course: %.0f ms (target well under 1 s)\n", seconds_["BM_CheckDemoCourse"] * 1000.0);
    }

private:
    std::map<std::string, double> seconds_;
    double files_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Services and the check tables are set before `Initialize`, so no benchmark runs without
    // them.
    setServices(std::make_unique<QuietServices>());
    check::LoadTables();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.summary();
    benchmark::Shutdown();
    return 0;
}
