// What --dump reports for the strip, the grids and the bar chart: a script
// checks a gallery, a table or a chart through these fields alone.
#include "app/Dump.h"
#include "controls/SkTreeView.h"
#include "engine/EngineFixture.h"
#include "strips/StripRegistration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace zv::test {
namespace {

class DumpTest : public DescribedWindow {
protected:
    static void SetUpTestSuite() {
        DescribedWindow::SetUpTestSuite();
        RegisterStripTypes();
    }

    // The dumped objects of the one window, by name.
    QJsonObject dumpedObjects(TSkStract& engine) {
        const QJsonObject dump =
            QJsonDocument::fromJson(DumpWindows({{form.get(), {&engine}, {QStringLiteral("struct.txt")}}})).object();
        QJsonObject byName;
        for (const QJsonValue o : dump["windows"].toArray().first()["objects"].toArray())
            byName[o["name"].toString()] = o;
        return byName;
    }
};

TEST_F(DumpTest, StripGridsAndChartReportWhatTheyShow) {
    const QString list = write("list.txt", "t1.jpg=big1.jpg;Первая\r\nt2.jpg=big2.jpg;Вторая\r\n");
    const QString table = write("table.txt", "2#3\r\nПланета\r\nМасса\r\nСпутники\r\nЗемля\r\n1\r\n1\r\n");
    const QString data = write("data.txt", "Марс=1.5\r\nЗемля=1\r\n");
    TSkStract& engine = build("[main]\ntype=form\n"
                              "[strip]\ntype=list_img\nwidth=300\nheight=60\nload=" + list + "\n"
                              "[cells]\ntype=grid\nwidth=400\nheight=200\nload=" + table + "\nwidth_fix=90\nwidth_cell=70\n"
                              "[table]\ntype=html_grid\nwidth=300\nheight=100\nload=" + table + "\n"
                              "[chart]\ntype=diagram\nwidth=200\nload=" + data + "\n");
    ASSERT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    const QJsonObject objects = dumpedObjects(engine);

    const QJsonObject strip = objects["strip"].toObject();
    ASSERT_EQ(strip["items"].toArray().size(), 2);
    EXPECT_TRUE(strip["items"][1]["target"].toString().endsWith("big2.jpg"));
    EXPECT_TRUE(strip["items"][1]["picture"].toString().endsWith("t2.jpg"));
    EXPECT_EQ(strip["items"][1]["hint"].toString(), "Вторая");
    EXPECT_EQ(strip["index"].toInt(), 0);
    EXPECT_EQ(strip["target"].toString(), "") << "nothing is chosen right after loading";

    const QJsonObject cells = objects["cells"].toObject();
    EXPECT_EQ(cells["cells"], QJsonArray({QJsonArray{"Планета", "Масса", "Спутники"}, QJsonArray{"Земля", "1", "1"}}));
    EXPECT_EQ(cells["columnWidths"], QJsonArray({90, 70, 70}));

    const QJsonObject tableDump = objects["table"].toObject();
    EXPECT_EQ(tableDump["rows"].toInt(), 2);
    EXPECT_EQ(tableDump["columns"].toInt(), 3);

    const QJsonObject chart = objects["chart"].toObject();
    ASSERT_EQ(chart["bars"].toArray().size(), 2);
    EXPECT_EQ(chart["bars"][0]["caption"].toString(), "Марс");
    EXPECT_DOUBLE_EQ(chart["bars"][0]["value"].toDouble(), 1.5);
    EXPECT_GT(chart["bars"][0]["length"].toInt(), chart["bars"][1]["length"].toInt());
}

// A tree's nodes are written as text, not built as JSON objects: the text must
// read exactly as before, nested, with every caption and address escaped.
TEST_F(DumpTest, TreeListsEveryNodeNestedWithCaptionAndAddress) {
    const QString list = write("toc.txt", "Глава \"1\";info\\a.htm\r\n"
                                          "\tC:\\путь\\к;info\\b.htm\r\n"
                                          "\t\tтаб\tвнутри;c.htm;\r\n"
                                          "Без адреса\r\n");
    TSkStract& engine = build("[main]\ntype=form\n[toc]\ntype=tree\nload=" + list + "\nwidth=200\nheight=200\n"
                              "[empty]\ntype=tree\nwidth=100\nheight=100\n"
                              "[note]\ntype=label\ncaption=zv-spliced-00000000000000000000000000000000-0\n");
    ASSERT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    TSkTree* tree = engine.GetTree("toc");
    ASSERT_NE(tree, nullptr);
    // What a list file cannot hold: line breaks, control characters, text
    // outside the course's code page.
    tree->AddNode(tree->topLevelItem(1), QString::fromUtf16(u"две\nстроки\u0001 \U0001F642"), "x\\y.htm");
    tree->Select(tree->topLevelItem(0)->child(0));

    const QByteArray text = DumpWindows({{form.get(), {&engine}, {QStringLiteral("struct.txt")}}});
    QJsonParseError error;
    const QJsonObject dump = QJsonDocument::fromJson(text, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    QJsonObject byName;
    for (const QJsonValue o : dump["windows"].toArray().first()["objects"].toArray())
        byName[o["name"].toString()] = o;

    const QJsonArray expected{
        QJsonObject{{"caption", "Глава \"1\""},
                    {"data", "info\\a.htm"},
                    {"children", QJsonArray{QJsonObject{
                                     {"caption", "C:\\путь\\к"},
                                     {"data", "info\\b.htm"},
                                     {"children", QJsonArray{QJsonObject{{"caption", "таб\tвнутри"}, {"data", "c.htm"}}}}}}}},
        QJsonObject{{"caption", "Без адреса"},
                    {"data", ""},
                    {"children", QJsonArray{QJsonObject{{"caption", QString::fromUtf16(u"две\nстроки\u0001 \U0001F642")},
                                                        {"data", "x\\y.htm"}}}}}};
    const QJsonObject toc = byName["toc"].toObject();
    EXPECT_EQ(toc["nodes"], expected);
    EXPECT_EQ(toc["selected"], "info\\b.htm");
    EXPECT_EQ(toc["history"], QJsonArray{"C:\\путь\\к"});
    EXPECT_EQ(byName["empty"].toObject()["nodes"], QJsonArray());
    EXPECT_EQ(byName["note"].toObject()["caption"], "zv-spliced-00000000000000000000000000000000-0");
    // Byte for byte what QJsonDocument writes for the same nodes.
    EXPECT_TRUE(text.contains(QJsonDocument(expected).toJson(QJsonDocument::Compact)));
}

// Reading a page's form fields waits in an event loop, where a second --dump
// may be answered: the first dump must still put its own tree's nodes in.
TEST_F(DumpTest, ADumpAnsweredWhileAnotherWaitsOnAPageLeavesBothWhole) {
    const QString list = write("toc.txt", "Первый;a.htm\r\n\tВторой;b.htm\r\n");
    TSkStract& engine = build("[main]\ntype=form\n[page]\ntype=html\nwidth=200\nheight=200\n"
                              "[toc]\ntype=tree\nload=" + list + "\nwidth=200\nheight=200\n");
    const QList<DumpedWindow> windows{{form.get(), {&engine}, {QStringLiteral("struct.txt")}}};
    QByteArray inner;
    QTimer::singleShot(0, [&] { inner = DumpWindows(windows); });
    const QByteArray outer = DumpWindows(windows);
    ASSERT_FALSE(inner.isEmpty()) << "the page's wait runs other events";

    const QJsonArray expected{QJsonObject{{"caption", "Первый"}, {"data", "a.htm"},
                                          {"children", QJsonArray{QJsonObject{{"caption", "Второй"}, {"data", "b.htm"}}}}}};
    for (const QByteArray& text : {inner, outer}) {
        const QJsonObject dump = QJsonDocument::fromJson(text).object();
        QJsonObject toc;
        for (const QJsonValue o : dump["windows"].toArray().first()["objects"].toArray())
            if (o["name"] == "toc") toc = o.toObject();
        EXPECT_EQ(toc["nodes"], expected);
    }
}

}  // namespace
}  // namespace zv::test
