// The search over a whole course against grep over the same bytes, measured in
// the same run.
//
// The course: 2,000 topics, each with a theory and a summary page of about
// 20 KB of Russian text in Windows-1251 with CR LF line ends (paragraphs wrapped
// as editors wrap them, tables, lists, links, character references, a script
// block and comments), packed into an archive with the pages scrambled.
//
//   search: every page opened through the archive (read, unscrambled), its runs
//           of text tokenized, decoded, collapsed, lower-cased and tested for a
//           word that occurs on no page, so every page is read to its end.
//   grep:   grep -F -c of the same word (its Windows-1251 bytes, LC_ALL=C) over
//           the same page bytes written as 4,000 loose files in a folder.
//
// Both sides are timed in CPU time (grep's from its rusage, fork and exec
// included), as wall time on a shared machine measures the neighbours; wall
// times are printed beside. Targets: search at >= 0.5x grep's throughput
// (time ratio <= 2) and under 100 ms for the 4,000 pages.
#include "archive/Archive.h"
#include "archive/ArchiveWriter.h"
#include "archive/Paths.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"
#include "search/PageSearch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace zv;

namespace {

constexpr int kTopics = 2000;
constexpr qsizetype kPageSize = 20 * 1024;
const QString kAbsentWord = QStringLiteral("синхрофазотрон");

const char* const kWords[] = {
    "звезда", "планета", "орбита", "Солнце", "Луна", "Земля", "галактика", "излучение", "спектр", "масса",
    "расстояние", "скорость", "движение", "наблюдение", "телескоп", "свет", "температура", "вещество",
    "притяжение", "система", "небесный", "яркий", "далёкий", "горячий", "холодный", "огромный", "малый",
    "который", "это", "в", "на", "и", "с", "по", "от", "до", "при", "из", "за", "для", "также", "однако",
    "поэтому", "всегда", "около", "более", "менее", "очень", "каждый", "весь", "один", "два", "три",
    "вращается", "светит", "находится", "называют", "измеряют", "наблюдают", "образуется", "происходит",
    "состоит", "меняется", "зависит", "определяет", "показывает", "объясняет", "учёные", "астрономы",
    "ядро", "атмосфера", "поверхность", "кольца", "спутник", "комета", "астероид", "метеор", "туманность",
    "созвездие", "эклиптика", "экватор", "полюс", "горизонт", "зенит", "сутки", "год", "месяц", "фаза",
    "затмение", "прилив", "гравитация", "энергия", "водород", "гелий", "реакция", "давление", "плотность",
    "Юпитер", "Сатурн", "Марс", "Венера", "Меркурий", "Нептун", "Уран", "Плутон", "Кеплер", "Ньютон",
    "Галилей", "Коперник", "закон", "эллипс", "период", "радиус", "диаметр", "километр", "миллион",
    "миллиард", "световой", "параллакс", "величина", "блеск", "цвет", "класс", "карлик", "гигант",
};
constexpr int kWordCount = int(sizeof kWords / sizeof *kWords);

// One page of a course as an editor of the day would have saved it.
class PageWriter {
public:
    PageWriter(int topic, bool summary) : random_(quint32(topic * 2 + summary + 1)), topic_(topic) {}

    QByteArray write() {
        const QString title = QStringLiteral("Тема %1. %2").arg(topic_ + 1).arg(sentence(3, 6));
        out_ += QStringLiteral(
                    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\n"
                    "<title>%1</title>\n<link rel=\"stylesheet\" href=\"style.css\" type=\"text/css\">\n"
                    "<script language=\"JavaScript\">\n<!--\nfunction show(id) {\n"
                    "  var e = document.getElementById(id);\n  if (e && e.style.display == 'none') e.style.display = '';\n"
                    "}\n//-->\n</script>\n</head>\n<body bgcolor=\"#FFFFFF\">\n<h1 align=\"center\">%1</h1>\n")
                    .arg(title);
        while (out_.size() < kPageSize - 600) {
            const int kind = pick(20);
            if (kind < 13)
                paragraph();
            else if (kind < 15)
                table();
            else if (kind < 17)
                list();
            else if (kind < 19)
                out_ += QStringLiteral("<h2>%1</h2>\n").arg(sentence(2, 5));
            else
                out_ += QStringLiteral("<!-- %1 -->\n").arg(sentence(3, 8));
        }
        out_ += QStringLiteral("<p align=\"right\"><a href=\"javascript:show('more')\">Подробнее&nbsp;&raquo;</a></p>\n"
                               "</body>\n</html>\n");
        return codec::encode(out_.replace(u'\n', QStringLiteral("\r\n")));
    }

private:
    int pick(int n) { return int(random_.bounded(n)); }
    QString word() { return QString::fromUtf8(kWords[pick(kWordCount)]); }
    QString sentence(int from, int to) {
        QStringList words;
        for (int i = from + pick(to - from + 1); i > 0; --i) words << word();
        return words.join(u' ');
    }

    // Sentences with marked-up words and references, wrapped near 100 characters.
    void paragraph() {
        QString text = QStringLiteral("<p class=\"text\">");
        qsizetype lineStart = out_.size();
        for (int s = 3 + pick(5); s > 0; --s) {
            for (int w = 6 + pick(10); w > 0; --w) {
                const int style = pick(40);
                if (style == 0)
                    text += QStringLiteral("<b>%1</b>").arg(word());
                else if (style == 1)
                    text += QStringLiteral("<i>%1</i>").arg(word());
                else if (style == 2)
                    text += QStringLiteral("<a href=\"t%1.htm\">%2</a>").arg(pick(kTopics), 4, 10, QChar(u'0')).arg(word());
                else if (style == 3)
                    text += QStringLiteral("&laquo;%1&raquo;").arg(word());
                else if (style == 4)
                    text += QStringLiteral("%1&nbsp;км").arg(pick(100000));
                else
                    text += word();
                text += w > 1 ? (pick(30) == 0 ? QStringLiteral(" &#8212; ") : QStringLiteral(" ")) : QStringLiteral(". ");
                if (out_.size() + text.size() - lineStart > 100) {
                    text += u'\n';
                    lineStart = out_.size() + text.size();
                }
            }
        }
        out_ += text + QStringLiteral("</p>\n");
    }
    void table() {
        out_ += QStringLiteral("<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\" width=\"90%\">\n<tr><th>%1</th><th>%2</th><th>%3</th></tr>\n")
                    .arg(word(), word(), word());
        for (int r = 3 + pick(6); r > 0; --r)
            out_ += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2&nbsp;000</td><td>%3 &amp; %4</td></tr>\n")
                        .arg(sentence(1, 3))
                        .arg(pick(1000))
                        .arg(word(), word());
        out_ += QStringLiteral("</table>\n");
    }
    void list() {
        out_ += QStringLiteral("<ul>\n");
        for (int i = 2 + pick(5); i > 0; --i) out_ += QStringLiteral("  <li>%1;</li>\n").arg(sentence(4, 10));
        out_ += QStringLiteral("</ul>\n");
    }

    QRandomGenerator random_;
    int topic_;
    QString out_;
};

QString pageName(int topic, bool summary) {
    return QStringLiteral("info\\%1%2.htm").arg(summary ? u'm' : u't').arg(topic, 4, 10, QChar(u'0'));
}

struct Course {
    QTemporaryDir dir;
    QStringList pages;    // names as topic.xml gives them, below the program folder
    QString looseFolder;  // the same bytes as loose files, for grep
    qint64 bytes = 0;

    Course() {
        QDir().mkpath(dir.filePath("loose"));
        looseFolder = dir.filePath("loose");
        QFile archive(dir.filePath("interface.dat"));
        archive.open(QIODevice::WriteOnly);
        ArchiveWriter writer(archive);
        for (int topic = 0; topic < kTopics; ++topic) {
            for (const bool summary : {false, true}) {
                const QByteArray page = PageWriter(topic, summary).write();
                const QString name = pageName(topic, summary);
                writer.add(codec::encode(name), page, 1);
                QFile loose(looseFolder + u'/' + name.mid(5));
                loose.open(QIODevice::WriteOnly);
                loose.write(page);
                pages << name;
                bytes += page.size();
            }
        }
        writer.finish();
        archive.close();
        SetProgramFolder(dir.path());
        OpenArchive(fs::toWindows(dir.filePath("interface.dat")));
    }
};

Course& course() {
    static Course c;
    return c;
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The search window's loop without its window: open, scan, next page.
int searchCourse(const QStringList& pages) {
    PageSearch search(kAbsentWord);
    int found = 0;
    for (const QString& page : pages) found += search.PageContains(OpenMember(page)->data());
    return found;
}

void BM_SearchWholeCourse(benchmark::State& state) {
    const Course& c = course();
    QElapsedTimer wall;
    double wallSeconds = 0;
    for (auto _ : state) {
        wall.start();
        const double cpu = processCpuSeconds();
        const int found = searchCourse(c.pages);
        state.SetIterationTime(processCpuSeconds() - cpu);
        wallSeconds += double(wall.nsecsElapsed()) * 1e-9;
        if (found != 0) state.SkipWithError("the absent word was found");
    }
    state.SetBytesProcessed(state.iterations() * c.bytes);
    state.counters["wall_ms"] = wallSeconds * 1e3 / double(state.iterations());
}

// grep -F -c WORD over the loose pages; the child's CPU time from its rusage.
void BM_GrepBaseline(benchmark::State& state) {
    const Course& c = course();
    const QByteArray word = codec::encode(kAbsentWord);
    const QByteArray folder = QFile::encodeName(c.looseFolder);
    QElapsedTimer wall;
    double wallSeconds = 0;
    for (auto _ : state) {
        wall.start();
        const pid_t child = fork();
        if (child == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            setenv("LC_ALL", "C", 1);
            execlp("grep", "grep", "-r", "-F", "-c", word.constData(), folder.constData(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        wallSeconds += double(wall.nsecsElapsed()) * 1e-9;
        // Exit status 1: no line matched, which is what the word is for.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) state.SkipWithError("grep did not run as expected");
        state.SetIterationTime(double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6);
    }
    state.SetBytesProcessed(state.iterations() * c.bytes);
    state.counters["wall_ms"] = wallSeconds * 1e3 / double(state.iterations());
}

BENCHMARK(BM_GrepBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SearchWholeCourse)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each case's time per iteration so the ratio and the absolute time can
// be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds_[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    void printSummary() {
        const auto search = seconds_.find("BM_SearchWholeCourse");
        const auto grep = seconds_.find("BM_GrepBaseline");
        if (search == seconds_.end() || grep == seconds_.end()) return;
        std::printf("\n%d pages, %.1f MB\n", 2 * kTopics, double(course().bytes) / 1e6);
        std::printf("search vs grep, time                 %8.2fx   (target <= 2, i.e. >= 0.5x grep's throughput)\n",
                    search->second / grep->second);
        std::printf("search throughput vs grep            %8.2fx   (target >= 0.5)\n", grep->second / search->second);
        std::printf("search over the whole course         %8.1f ms (target < 100)\n", search->second * 1e3);
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    course();  // built before the clocks start
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    CloseArchive();
    benchmark::Shutdown();
    return 0;
}
