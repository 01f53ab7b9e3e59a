// Courses far larger than any real one, as a damaged or generated course may be:
// 20,000 objects in one description, a chain of 5,000 containers each the master
// of the next, a tree list of 100,000 lines, a topic.xml of 100,000 topics. Each
// is measured against a baseline that does the least the result needs with
// plain Qt (the same widgets made by hand; the same tree items added at once;
// the same XML parsed), so the printed ratios show the engine's own overhead.
//
// Run: build/bin/scale_bench (offscreen unless QT_QPA_PLATFORM says otherwise).
#include "archive/IniFile.h"
#include "controls/FrmForm.h"
#include "controls/Registration.h"
#include "controls/SkButton.h"
#include "controls/SkTreeView.h"
#include "course/Topics.h"
#include "engine/Stract.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Xml.h"
#include "support/TimeReporter.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <map>

using namespace zv;

namespace {

// kObjects also sets the key count of the description benchmarks: 3 × 20,000 = 60,000.
constexpr int kObjects = 20000;
constexpr int kChain = 5000;
constexpr int kTreeLines = 100000;
constexpr int kTopics = 100000;

// Set in main to a directory that lives for the whole run; writeDescription writes into it.
QTemporaryDir* g_dir = nullptr;

// Writes the encoded text and returns its path in Windows form, as TSkStract is given it; it is
// called before the timed loop starts.
QString writeDescription(const QString& name, const QString& text) {
    QFile file(g_dir->filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(codec::encode(text));
    return fs::toWindows(g_dir->filePath(name));
}

// Each iteration builds a fresh form and engine from the same file, so reading and parsing the
// description are timed along with creating the objects; the object count goes to DoNotOptimize so
// the build is kept.
void buildDescription(benchmark::State& state, const QString& file) {
    for (auto _ : state) {
        TfrmFORM form;
        TSkStract engine(WindowOf(form), file);
        engine.Build();
        benchmark::DoNotOptimize(engine.AllObjects().size());
    }
}

void BM_Build20000Objects(benchmark::State& state) {
    QString text = "[main]\ntype=form\nwidth=800\nheight=600\n";
    // Buttons go 40 to a row: left = i % 40 × 20, top = i / 40, so b85 gets left 100 and top 2,
    // the same geometry the baseline sets by hand.
    for (int i = 0; i < kObjects; ++i)
        text += QStringLiteral("[b%1]\ntype=button\nleft=%2\ntop=%3\ncaption=%1\n").arg(i).arg(i % 40 * 20).arg(i / 40);
    buildDescription(state, writeDescription("flat.txt", text));
}
BENCHMARK(BM_Build20000Objects)->Unit(benchmark::kMillisecond);

void BM_Plain20000Buttons(benchmark::State& state) {
    for (auto _ : state) {
        TfrmFORM form;
        QWidget page(&form);
        for (int i = 0; i < kObjects; ++i) {
            auto* button = new TSkButton(&page);
            button->setObjectName(QStringLiteral("b%1").arg(i));
            // Each button is given a fixed 75×25 size.
            button->setGeometry(i % 40 * 20, i / 40, 75, 25);
            button->setText(QString::number(i));
        }
        benchmark::DoNotOptimize(page.children().size());
    }
}
BENCHMARK(BM_Plain20000Buttons)->Unit(benchmark::kMillisecond);

// Cut at 100 levels with one report; the baseline makes the 100 panels it keeps.
void BM_BuildChainOf5000(benchmark::State& state) {
    QString text = "[main]\ntype=form\n";
    for (int i = 0; i < kChain; ++i)
        text += QStringLiteral("[p%1]\ntype=panel\n%2").arg(i).arg(i ? QStringLiteral("master=p%1\n").arg(i - 1) : QString());
    buildDescription(state, writeDescription("chain.txt", text));
}
BENCHMARK(BM_BuildChainOf5000)->Unit(benchmark::kMillisecond);

void BM_Plain100NestedWidgets(benchmark::State& state) {
    for (auto _ : state) {
        TfrmFORM form;
        QWidget* parent = new QWidget(&form);
        // One plain widget under the form plus 100 nested below it; all of them are deleted with
        // form at the end of each iteration.
        for (int i = 0; i < 100; ++i) parent = new QWidget(parent);
        benchmark::DoNotOptimize(parent);
    }
}
BENCHMARK(BM_Plain100NestedWidgets)->Unit(benchmark::kMillisecond);

QStringList treeLines() {
    QStringList lines;
    for (int i = 0; i < kTreeLines; ++i)
        lines << QString(i % 4, u'\t') + QStringLiteral("Узел %1;info\\p%1.htm").arg(i);
    return lines;
}

// Filling the tree and finding every node by its address, as a dump or a
// check of every node does.
void BM_TreeOf100000Lines(benchmark::State& state) {
    const QStringList lines = treeLines();
    for (auto _ : state) {
        TSkTree tree(nullptr);
        tree.LoadTreeLines(lines);
        // Each address string is built inside the timed loop, and 100,000 nodes are looked up per
        // iteration.
        for (int i = 0; i < kTreeLines; i += 1) benchmark::DoNotOptimize(tree.FindNode(QStringLiteral("info\\p%1.htm").arg(i)));
    }
}
BENCHMARK(BM_TreeOf100000Lines)->Unit(benchmark::kMillisecond);

void BM_PlainTreeItemsAddedAtOnce(benchmark::State& state) {
    const QStringList lines = treeLines();
    for (auto _ : state) {
        QTreeWidget tree;
        QList<QTreeWidgetItem*> top;
        // path[l] holds the last item made at level l; because levels rise by one line by line,
        // path[level - 1] is always the previous line's item when level > 0.
        QTreeWidgetItem* path[4] = {};
        for (int i = 0; i < kTreeLines; ++i) {
            const int level = i % 4;
            // Child items attach to their parent when constructed; only the top-level items wait
            // for the single addTopLevelItems call.
            auto* item = level ? new QTreeWidgetItem(path[level - 1]) : new QTreeWidgetItem();
            // The caption is the trimmed text before ';'; the address is not stored.
            item->setText(0, lines[i].trimmed().section(u';', 0, 0));
            if (!level) top << item;
            path[level] = item;
        }
        tree.addTopLevelItems(top);
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
}
BENCHMARK(BM_PlainTreeItemsAddedAtOnce)->Unit(benchmark::kMillisecond);

class MemoryFiles : public CourseFiles {
public:
    QMap<QString, QByteArray> files;
    QByteArray open(const QString& name) override { return files.value(name); }
    // Appends CRLF to every decoded text.
    QString readText(const QString& name) override { return codec::decode(files.value(name)) + "\r\n"; }
};

// topic.xml holds 100,000 topics, each a name and an html file; header, footer and item are stored
// as raw bytes without codec::encode.
MemoryFiles topicFiles() {
    MemoryFiles files;
    QString xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><root>";
    for (int i = 0; i < kTopics; ++i)
        xml += QStringLiteral("<topic><name>Тема %1</name><html file=\"t%1.htm\"/></topic>").arg(i);
    files.files.insert("info\\topic.xml", codec::encode(xml + "</root>"));
    files.files.insert("info\\header.html", "<ul>");
    files.files.insert("info\\footer.html", "</ul>");
    files.files.insert("info\\item.html", "<li><a href=\"%s*%d\">%s</a></li>");
    return files;
}

// The theory list shown three times, as a learner going back and forth does.
void BM_TopicListOf100000Shown3Times(benchmark::State& state) {
    // The files are built once, outside the loop; each iteration makes a new TopicBook and asks
    // for the Info list three times.
    MemoryFiles files = topicFiles();
    for (auto _ : state) {
        TopicBook book(files, "info\\");
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(book.BuildList(PageKind::Info).size());
    }
}
BENCHMARK(BM_TopicListOf100000Shown3Times)->Unit(benchmark::kMillisecond);

void BM_PlainTopicXmlParsed(benchmark::State& state) {
    MemoryFiles files = topicFiles();
    for (auto _ : state) {
        XmlDocument document;
        document.load(files.files.value("info\\topic.xml"));
        // Only parsing and counting the root's children are timed.
        benchmark::DoNotOptimize(document.root().children().size());
    }
}
BENCHMARK(BM_PlainTopicXmlParsed)->Unit(benchmark::kMillisecond);

// Reading every key of a description, in other case than written: one huge
// section (an index past a few keys), many small ones (searched in order), and
// the baseline, the same lines put in one hash by hand and looked up.
QString iniText(int sections, int keysEach) {
    QString text;
    for (int s = 0; s < sections; ++s) {
        text += QStringLiteral("[s%1]\n").arg(s);
        for (int k = 0; k < keysEach; ++k) text += QStringLiteral("Key%1=%2\n").arg(k).arg(s);
    }
    return text;
}

void readEveryKey(benchmark::State& state, int sections, int keysEach) {
    const QString text = iniText(sections, keysEach);
    for (auto _ : state) {
        // Parsing sits inside the loop, so both description benchmarks time reading the text as
        // well as the lookups.
        const TPakIniFile ini = TPakIniFile::fromText(text);
        for (int s = 0; s < sections; ++s)
            for (int k = 0; k < keysEach; ++k)
                benchmark::DoNotOptimize(ini.ReadString(QStringLiteral("S%1").arg(s), QStringLiteral("KEY%1").arg(k), {}));
    }
}

// Both 1 × 60,000 and 20,000 × 3 give 60,000 keys, the number the baseline hashes.
void BM_IniOneSectionOf60000Keys(benchmark::State& state) { readEveryKey(state, 1, 3 * kObjects); }
BENCHMARK(BM_IniOneSectionOf60000Keys)->Unit(benchmark::kMillisecond);

void BM_Ini20000SectionsOf3Keys(benchmark::State& state) { readEveryKey(state, kObjects, 3); }
BENCHMARK(BM_Ini20000SectionsOf3Keys)->Unit(benchmark::kMillisecond);

void BM_PlainHashOf60000Keys(benchmark::State& state) {
    const QString text = iniText(kObjects, 3);
    for (auto _ : state) {
        QHash<QString, QString> values;
        QString section;
        // SkipEmptyParts drops the empty piece after the final "\n".
        for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u'[')) {
                // "[s7]" becomes "s7": mid drops the first and last characters.
                section = line.mid(1, line.size() - 2).toString().toLower();
                continue;
            }
            const qsizetype equals = line.indexOf(u'=');
            // "Key2=7" under s7 is stored as "s7/key2" with the value "7".
            const QString key = section + u'/' + line.left(equals).toString().toLower();
            // For a repeated key the first value is kept.
            if (!values.contains(key)) values.insert(key, line.mid(equals + 1).toString());
        }
        for (int s = 0; s < kObjects; ++s)
            for (int k = 0; k < 3; ++k)
                benchmark::DoNotOptimize(values.value(QStringLiteral("S%1/KEY%2").arg(s).arg(k).toLower()));
    }
}
BENCHMARK(BM_PlainHashOf60000Keys)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    // Set only when the variable is unset, and before the QApplication is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    // Set before any benchmark runs, so the report made when the chain is cut goes into the
    // temporary directory.
    qputenv("ZORVAN_MESSAGE_LOG", dir.filePath("messages.log").toLocal8Bit());  // the chain's one report
    // Control types are registered before any description is built.
    RegisterControlTypes();
    benchmark::Initialize(&argc, argv);
    bench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // reporter.times[] inserts 0 for a benchmark that did not run, so that ratio is not printed.
    auto ratio = [&](const char* what, const std::string& measured, const std::string& baseline) {
        const double base = reporter.times[baseline];
        if (base > 0) std::printf("%s: %.2fx\n", what, reporter.times[measured] / base);
    };
    ratio("20,000 described objects / the same buttons by hand", "BM_Build20000Objects", "BM_Plain20000Buttons");
    ratio("chain of 5,000 (cut at 100) / 100 nested widgets", "BM_BuildChainOf5000", "BM_Plain100NestedWidgets");
    ratio("tree of 100,000 lines, every node found / items added at once", "BM_TreeOf100000Lines",
          "BM_PlainTreeItemsAddedAtOnce");
    ratio("topic list of 100,000 shown 3 times / topic.xml parsed", "BM_TopicListOf100000Shown3Times",
          "BM_PlainTopicXmlParsed");
    // Both description ratios are taken against the same hashed baseline of 60,000 keys.
    ratio("description, one section of 60,000 keys read / the keys hashed by hand", "BM_IniOneSectionOf60000Keys",
          "BM_PlainHashOf60000Keys");
    ratio("description, 20,000 sections of 3 keys read / the keys hashed by hand", "BM_Ini20000SectionsOf3Keys",
          "BM_PlainHashOf60000Keys");
    benchmark::Shutdown();
    return 0;
}
