// What --dump reports for the strip, the grids and the bar chart: a script
// checks a gallery, a table or a chart through these fields alone.
#include "app/Dump.h"
#include "engine/EngineFixture.h"
#include "strips/StripRegistration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

}  // namespace
}  // namespace zv::test
