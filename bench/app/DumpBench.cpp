// --dump of a window whose contents tree holds 100,000 nodes (a tree list file
// of 100,000 lines, tab-nested up to four levels), against the same nodes
// built as QJsonObject/QJsonArray and written by QJsonDocument, as the dump
// once did. The printed ratio below 1 is what writing the node list as text
// saves; the text is the same (the app tests pin it byte for byte).
//
// Run: build/bin/dump_bench (offscreen unless QT_QPA_PLATFORM says otherwise).
#include "app/Dump.h"
#include "controls/FrmForm.h"
#include "controls/Registration.h"
#include "controls/SkTreeView.h"
#include "engine/Stract.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"
#include "support/TimeReporter.h"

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

constexpr int kNodes = 100000;

struct TreeWindow {
    TfrmFORM form;
    std::unique_ptr<TSkStract> engine;
    TSkTree* tree = nullptr;
};

QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& text) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(codec::encode(text));
    return fs::toWindows(dir.filePath(name));
}

// Made once, and gone before the application: filling the tree is not what is measured.
std::unique_ptr<TreeWindow> g_window;

TreeWindow& treeWindow() {
    static QTemporaryDir dir;
    if (!g_window) {
        g_window = std::make_unique<TreeWindow>();
        TreeWindow& window = *g_window;
        QString lines;
        for (int i = 0; i < kNodes; ++i)
            lines += QString(i % 4, u'\t') + QStringLiteral("Узел \"%1\";info\\%2.htm\r\n").arg(i).arg(i % 14 + 1, 2, 10, QChar(u'0'));
        const QString list = writeFile(dir, "toc.txt", lines);
        window.engine = std::make_unique<TSkStract>(
            WindowOf(window.form), writeFile(dir, "struct.txt", "[main]\ntype=form\n[toc]\ntype=tree\nload=" + list + "\n"));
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
        benchmark::DoNotOptimize(QJsonDocument(object).toJson(QJsonDocument::Indented).size());
    }
}
BENCHMARK(BM_QJsonObjectsOfTheSameNodes)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterControlTypes();
    benchmark::Initialize(&argc, argv);
    bench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_window.reset();
    const double base = reporter.times["BM_QJsonObjectsOfTheSameNodes"];
    if (base > 0)
        std::printf("dump of a 100,000-node tree / the same nodes as QJson objects: %.2fx\n",
                    reporter.times["BM_DumpTreeOf100000Nodes"] / base);
    return 0;
}
