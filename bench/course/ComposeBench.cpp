// Composing a 200-question test from 4 files and grading it in the HTML view,
// against loading the same finished pages into the view without composition:
// the learner's wait for a composed test against a ready-made one.
#include "course/TestComposer.h"
#include "course/TestSession.h"
#include "platform/core/Codec.h"
#include "platform/core/Services.h"
#include "platform/html/HtmlViewer.h"
#include "support/Measure.h"
#include "support/TimeReporter.h"

#include <QApplication>
#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>

using namespace zv;

namespace {

// Set in main before any benchmark runs; showPage and BenchHost both reach the one 1000×800 view
// through it, so every benchmark loads into the same window.
HtmlViewer* g_view = nullptr;

// Loads the page and waits until it is laid out, as the window shows a test.
void showPage(const QString& html) { g_view->loadHtml(html); }

// Each question file holds kQuestionsInFile (60) questions and each entry asks for
// kQuestionsPerFile (50) of them, so a composed test has 4 × 50 = 200 questions.
constexpr int kFiles = 4;
constexpr int kQuestionsPerFile = 50;
constexpr int kQuestionsInFile = 60;
// Backslash-separated prefix: the templates are stored under it (for example "test\\header.htm"),
// while the question files are stored under bare names such as "test0.xml".
const QString kFolder = QStringLiteral("test\\");

// Serves course files from memory; a name not in the map gives an empty QByteArray.
class MemoryFiles : public CourseFiles {
public:
    QMap<QString, QByteArray> files;
    QByteArray open(const QString& name) override { return files.value(name); }
    // Decodes with the same codec that Course uses to encode every file it stores.
    QString readText(const QString& name) override { return codec::decode(files.value(name)); }
};

// Repeats pattern six times, with every capital K in each copy replaced by the slot number:
// "<ansK>" gives "<ans1>" through "<ans6>". The copy is needed because QString::replace works in
// place and pattern is const.
QString slots6(const QString& pattern) {
    QString out;
    for (int k = 1; k <= 6; ++k) out += QString(pattern).replace("K", QString::number(k));
    return out;
}

struct Course {
    MemoryFiles files;
    TArrayInt entries;

    Course() {
        // Every file is stored as codec::encode bytes, the form that readText decodes.
        auto put = [this](const QString& name, const QString& text) { files.files.insert(name, codec::encode(text)); };
        put(kFolder + "header.htm", "<html><body><form>");
        put(kFolder + "footer.htm", "</form></body></html>");
        put(kFolder + "title.htm", "<h2>Раздел</h2>");
        // The question template offers six answer slots, each a radio input carrying id and need
        // attributes, while the generated questions have four answers each.
        put(kFolder + "page.htm", "<p><b><num>.</b> <quest> <hrefText></p><table>" +
                                      slots6("<ansK><tr><td><input type=\"radio\" name=\"q<idK>\" id=\"<idK>\" "
                                             "need=\"<needK>\"></td><td><answerK></td></tr></ansK>") +
                                      "</table>");
        put(kFolder + "report.htm",
            "<p><b><num>.</b> <quest></p><table>" + slots6("<ansK><tr><td tdparamK><answerK></td></tr></ansK>") +
                "</table>");
        // The XML of every file names title.htm, page.htm and report.htm, which were stored above
        // under kFolder.
        for (int f = 0; f < kFiles; ++f) {
            QString xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<LISTDATA title=\"title.htm\" "
                          "template=\"page.htm\" rep_title=\"title.htm\" rep_body=\"report.htm\">\n";
            for (int q = 0; q < kQuestionsInFile; ++q) {
                xml += QStringLiteral("<QUEST><QUESTBLOCK1><TEXT>Вопрос %1 о природе родного края?</TEXT>"
                                      "</QUESTBLOCK1><TEXTFN>text%1.htm</TEXTFN><QUESTBLOCK2>")
                           .arg(q);
                for (int a = 0; a < 4; ++a) xml += QStringLiteral("<text>Ответ %1 на вопрос %2</text>").arg(a).arg(q);
                xml += "</QUESTBLOCK2></QUEST>\n";
            }
            const QString name = QStringLiteral("test%1.xml").arg(f);
            put(name, xml + "</LISTDATA>");
            // Entry f asks for 50 questions and is named after the file just stored, so entry
            // index and file number match.
            entries.Add(kQuestionsPerFile);
            entries.SetName(f, name);
        }
    }
};

// Built once, on the first call, and shared by every benchmark; the first caller pays for building
// the 240 questions.
Course& course() {
    static Course c;
    return c;
}

void BM_ShowFinishedPage(benchmark::State& state) {
    // Fixed seed, so the finished page is the same composition on every run.
    QRandomGenerator random(1);
    TestComposer composer(course().files, kFolder, random);
    const ComposedTest finished = composer.Compose(course().entries);
    // Only loading is timed here; the composition was done once above.
    for (auto _ : state) showPage(finished.pageParts.JoinLines());
}
BENCHMARK(BM_ShowFinishedPage)->Unit(benchmark::kMillisecond);

// Baseline of grading: the test page and its report, both finished.
void BM_ShowFinishedPageAndReport(benchmark::State& state) {
    QRandomGenerator random(1);
    TestComposer composer(course().files, kFolder, random);
    const ComposedTest finished = composer.Compose(course().entries);
    for (auto _ : state) {
        showPage(finished.pageParts.JoinLines());
        // The report follows the page, the same pair that the grading benchmark shows in each
        // iteration.
        showPage(finished.reportParts.JoinLines());
    }
}
BENCHMARK(BM_ShowFinishedPageAndReport)->Unit(benchmark::kMillisecond);

void BM_ComposeAndShow(benchmark::State& state) {
    // The generator is made once and advanced by every Compose, so iterations may draw different
    // questions; the composer is rebuilt each iteration, so its setup is timed as well.
    QRandomGenerator random(1);
    for (auto _ : state) {
        TestComposer composer(course().files, kFolder, random);
        showPage(composer.Compose(course().entries).pageParts.JoinLines());
    }
}
BENCHMARK(BM_ComposeAndShow)->Unit(benchmark::kMillisecond);

// The window side of a test for the benchmark: pages and their form controls
// are the view's.
class BenchHost : public TestHost {
public:
    // Every window call except showDocument and formControls does nothing, so only the session's
    // own work and the view are timed.
    void showProgress(bool) override {}
    void setBeforeTestView(const QString&) override {}
    void setTestView() override {}
    void setTimerText(const QString&) override {}
    void setTimerVisible(bool) override {}
    void showDocument(const QString& html) override { showPage(html); }
    void showTestButtons() override {}
    void hideTestButtons() override {}
    void dropFocus() override {}
    void relayout() override {}
    void setReportView() override {}
    FormControls& formControls() override { return g_view->formControls(); }
};

// Keeps the journal the grading writes out of the user's data folder.
class BenchServices : public Services {
public:
    QString folder;
    // Every kind of special folder maps to the temporary directory.
    QString specialFolder(SpecialFolder) const override { return folder; }
};

TestOptions benchOptions() {
    TestOptions o;
    o.testFolder = kFolder;
    o.rightColor = QStringLiteral("#00FF00");
    o.wrongColor = QStringLiteral("#FF0000");
    o.answerTextColor = Qt::black;
    // The options carry a copy of the course's entries: 4 entries of 50 questions.
    o.entries = course().entries;
    return o;
}

// A learner who picks the first answer of every question, then checks.
void BM_ComposeGradeAndShow(benchmark::State& state) {
    QTemporaryDir dir;
    auto services = std::make_unique<BenchServices>();
    services->folder = dir.path();
    // The previous services are kept and put back after the loop; dir is declared first, so it is
    // removed only after they are restored.
    auto previous = setServices(std::move(services));
    BenchHost host;
    Journal journal(QStringLiteral("bench"), [] { return QStringLiteral("<table><insert></table>"); });
    TestSession session(host, course().files, journal, benchOptions(), 1);
    for (auto _ : state) {
        // StartTest shows its page through host.showDocument, so the controls read next belong to
        // the new test.
        session.StartTest();
        FormControls& form = g_view->formControls();
        const QList<FormControl> controls = form.read();
        QList<FormEdit> answers;
        for (int i = 0; i < controls.size(); ++i)
            answers.append({.index = i, .checked = controls[i].attribute("need") == u"1"});
        form.apply(answers);
        session.GradeTest();
    }
    setServices(std::move(previous));
}
BENCHMARK(BM_ComposeGradeAndShow)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    // Called before the QApplication is constructed.
    zv::bench::prepareOffscreenWebEngine();
    QApplication app(argc, argv);
    HtmlViewer view;
    view.resize(1000, 800);
    view.show();
    // The view lives until main returns, outliving every benchmark.
    g_view = &view;
    benchmark::Initialize(&argc, argv);
    bench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // reporter.times[] inserts 0 for a name that did not run (for example one filtered out), so
    // that ratio is skipped; 300 against 120 prints 2.50x.
    auto ratio = [&](const char* what, const std::string& measured, const std::string& baseline) {
        const double base = reporter.times[baseline];
        if (base > 0) std::printf("%s: %.2fx\n", what, reporter.times[measured] / base);
    };
    ratio("compose and show / show the finished page", "BM_ComposeAndShow", "BM_ShowFinishedPage");
    ratio("compose, grade and show both / show both finished (target <= 1.5x)", "BM_ComposeGradeAndShow",
          "BM_ShowFinishedPageAndReport");
    benchmark::Shutdown();
    return 0;
}
