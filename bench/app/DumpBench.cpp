// --dump of a window whose contents tree holds 100,000 nodes (a tree list file
// of 100,000 lines, tab-nested up to four levels), and of a window of 20,000
// buttons, each against the same nodes or objects built as
// QJsonObject/QJsonArray and written by QJsonDocument, as the dump once did.
// The printed ratios below 1 are what writing them as text saves; the text
// reads the same (the app tests pin it byte for byte).
//
// Run: build/bin/dump_bench (offscreen unless QT_QPA_PLATFORM says otherwise).
#include "app/Dump.h"
#include "controls/FrmForm.h"
#include "controls/Registration.h"
#include "controls/SkTreeView.h"
#include "engine/Stract.h"
#include "platform/theme/TeNotebook.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"
#include "support/TimeReporter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace zv;

namespace {

// With `i % 4` leading tabs a line, the list's depths cycle 0, 1, 2, 3, so each fourth line starts
// a new top-level node holding a chain three deep.
constexpr int kNodes = 100000;
constexpr int kButtons = 20000;

// The form is declared before the engine, so the engine is destroyed first. `tree` points into
// what the engine built and is valid only while the engine lives.
struct TreeWindow {
    TfrmFORM form;
    std::unique_ptr<TSkStract> engine;
    TSkTree* tree = nullptr;
};

// Writes the text through `codec::encode` and returns the file's path in Windows form, the form
// the description's `load=` key and the engine's constructor are given.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& text) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(codec::encode(text));
    return fs::toWindows(dir.filePath(name));
}

// Made once, and gone before the application: filling the tree is not what is measured.
std::unique_ptr<TreeWindow> g_window;

// Builds the window on the first call only; later calls, and every benchmark after the first,
// reuse it. The static folder outlives `g_window`, which `main` resets, so the files stay on disk
// while the window exists.
TreeWindow& treeWindow() {
    static QTemporaryDir dir;
    if (!g_window) {
        g_window = std::make_unique<TreeWindow>();
        TreeWindow& window = *g_window;
        QString lines;
        for (int i = 0; i < kNodes; ++i)
            lines += QString(i % 4, u'\t') + QStringLiteral("Узел \"%1\";info\\%2.htm\r\n").arg(i).arg(i % 14 + 1, 2, 10, QChar(u'0'));
        const QString list = writeFile(dir, "toc.txt", lines);
        // The description names the list file written just above through `load=`, so the list must
        // be on disk before the engine reads it.
        window.engine = std::make_unique<TSkStract>(
            WindowOf(window.form), writeFile(dir, "struct.txt", "[main]\ntype=form\n[toc]\ntype=tree\nload=" + list + "\n"));
        // `GetTree` is asked only after `Build`, as the tree section exists only once built.
        window.engine->Build();
        window.tree = window.engine->GetTree("toc");
    }
    return *g_window;
}

void BM_DumpTreeOf100000Nodes(benchmark::State& state) {
    TreeWindow& window = treeWindow();
    for (auto _ : state)
        benchmark::DoNotOptimize(DumpWindows({{&window.form, {window.engine.get()}, {QStringLiteral("struct.txt")}}}).size());
}
BENCHMARK(BM_DumpTreeOf100000Nodes)->Unit(benchmark::kMillisecond);

// Walks the same tree depth first: a null parent stands for the top level. A `children` array is
// added only to nodes that have children, so leaves carry just caption and data.
QJsonArray jsonNodes(const TSkTree& tree, QTreeWidgetItem* parent) {
    QJsonArray nodes;
    const int count = parent ? parent->childCount() : tree.topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* node = parent ? parent->child(i) : tree.topLevelItem(i);
        QJsonObject entry{{"caption", node->text(0)}, {"data", tree.AddressOf(node)}};
        if (node->childCount() > 0) entry["children"] = jsonNodes(tree, node);
        nodes.append(entry);
    }
    return nodes;
}

void BM_QJsonObjectsOfTheSameNodes(benchmark::State& state) {
    TreeWindow& window = treeWindow();
    for (auto _ : state) {
        const QJsonObject object{{"nodes", jsonNodes(*window.tree, nullptr)}};
        // Indented output, the same form of JSON the dump is set against.
        benchmark::DoNotOptimize(QJsonDocument(object).toJson(QJsonDocument::Indented).size());
    }
}
BENCHMARK(BM_QJsonObjectsOfTheSameNodes)->Unit(benchmark::kMillisecond);

struct ButtonWindow {
    TfrmFORM form;
    std::unique_ptr<TSkStract> engine;
};
std::unique_ptr<ButtonWindow> g_buttons;

// A description of 20,000 buttons, each with its own caption.
ButtonWindow& buttonWindow() {
    static QTemporaryDir dir;
    if (!g_buttons) {
        g_buttons = std::make_unique<ButtonWindow>();
        QString description = QStringLiteral("[main]\ntype=form\n");
        for (int i = 0; i < kButtons; ++i)
            description += QStringLiteral("[b%1]\ntype=button\ncaption=Кнопка \"%1\"\n").arg(i);
        g_buttons->engine = std::make_unique<TSkStract>(WindowOf(g_buttons->form), writeFile(dir, "struct.txt", description));
        g_buttons->engine->Build();
    }
    return *g_buttons;
}

void BM_DumpWindowOf20000Buttons(benchmark::State& state) {
    ButtonWindow& window = buttonWindow();
    for (auto _ : state)
        benchmark::DoNotOptimize(DumpWindows({{&window.form, {window.engine.get()}, {QStringLiteral("struct.txt")}}}).size());
}
BENCHMARK(BM_DumpWindowOf20000Buttons)->Unit(benchmark::kMillisecond);

// The same window's fields, read the same way, built as a QJsonObject per
// button inside the window's object and written indented, as the dump once did.
void BM_QJsonObjectsOfTheSameButtons(benchmark::State& state) {
    ButtonWindow& window = buttonWindow();
    TSkStract& engine = *window.engine;
    for (auto _ : state) {
        QJsonArray objects;
        // Widget fields are added only for widgets and the caption only for buttons, so other
        // objects carry just name and type.
        for (QObject* object : engine.AllObjects()) {
            QJsonObject o{{"name", object->objectName()}, {"type", engine.TypeOf(object)}};
            if (auto* widget = qobject_cast<QWidget*>(object)) {
                o["visible"] = !widget->isHidden();
                o["enabled"] = widget->isEnabled();
                o["left"] = widget->x();
                o["top"] = widget->y();
                o["width"] = widget->width();
                o["height"] = widget->height();
            }
            if (auto* button = qobject_cast<QAbstractButton*>(object)) o["caption"] = button->text();
            objects.append(o);
        }
        // A window without a page book reports page 0.
        const TTeNotebook* book = engine.window().PageBook();
        const QJsonObject dumped{{"name", window.form.objectName()},
                                 {"description", "struct.txt"},
                                 {"caption", window.form.windowTitle()},
                                 {"visible", window.form.isVisible()},
                                 {"page", book ? book->currentIndex() : 0},
                                 {"objects", objects}};
        benchmark::DoNotOptimize(
            QJsonDocument(QJsonObject{{"windows", QJsonArray{dumped}}}).toJson(QJsonDocument::Indented).size());
    }
}
BENCHMARK(BM_QJsonObjectsOfTheSameButtons)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    // Offscreen is set only when the variable is unset or empty, and before the application reads
    // it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Control types are registered before any benchmark, as each window is built lazily inside its
    // first benchmark.
    RegisterControlTypes();
    benchmark::Initialize(&argc, argv);
    bench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both windows are destroyed here, while `app` still exists; their widgets cannot outlive the
    // `QApplication`.
    g_window.reset();
    g_buttons.reset();
    const struct {
        const char* what;
        const char* measured;
        const char* baseline;
    } ratios[] = {
        {"dump of a 100,000-node tree / the same nodes as QJson objects", "BM_DumpTreeOf100000Nodes",
         "BM_QJsonObjectsOfTheSameNodes"},
        {"dump of a window of 20,000 buttons / the same objects as QJson objects", "BM_DumpWindowOf20000Buttons",
         "BM_QJsonObjectsOfTheSameButtons"},
    };
    // A ratio is printed only when its baseline has a positive time; 40 ms dumped against 80 ms of
    // JSON prints 0.50x.
    for (const auto& ratio : ratios)
        if (const double base = reporter.times[ratio.baseline]; base > 0)
            std::printf("%s: %.2fx\n", ratio.what, reporter.times[ratio.measured] / base);
    return 0;
}
