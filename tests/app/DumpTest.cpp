// What --dump reports for the strip, the grids and the bar chart: a script
// checks a gallery, a table or a chart through these fields alone.
#include "app/Dump.h"
#include "controls/SkGif.h"
#include "controls/SkHtml.h"
#include "controls/SkImage.h"
#include "controls/SkSpeedButton.h"
#include "controls/SkTreeView.h"
#include "controls/SkTreeViewEx.h"
#include "engine/EngineFixture.h"
#include "media/MediaRegistration.h"
#include "media/SkFlash.h"
#include "media/SkMedia.h"
#include "platform/html/HtmlViewer.h"
#include "strips/Diagram.h"
#include "strips/HtmlGrid.h"
#include "strips/ListImg.h"
#include "strips/Poloska.h"
#include "strips/SkGrid.h"
#include "strips/StripRegistration.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QTreeWidgetItemIterator>

namespace zv::test {
namespace {

class DumpTest : public DescribedWindow {
protected:
    static void SetUpTestSuite() {
        DescribedWindow::SetUpTestSuite();
        // Both registrations run once for the suite, after the base setup and before any test
        // builds an engine, so that sections of type list_img, grid, html_grid, diagram, flash and
        // media can be built. The strip header requires this order.
        RegisterStripTypes();
        RegisterMediaTypes();
    }

    // The dumped objects of the one window, by name.
    QJsonObject dumpedObjects(TSkStract& engine) {
        // DumpWindows takes the form, its engine and the description it came from, and returns the
        // whole dump as JSON text. Only the first window is read here, because the list holds just
        // one.
        const QJsonObject dump =
            QJsonDocument::fromJson(DumpWindows({{form.get(), {&engine}, {QStringLiteral("struct.txt")}}})).object();
        QJsonObject byName;
        // Objects are keyed by their "name" field. Two objects with the same name would keep only
        // the later one, so each test gives every section a distinct name.
        for (const QJsonValue o : dump["windows"].toArray().first()["objects"].toArray())
            byName[o["name"].toString()] = o;
        return byName;
    }
};

TEST_F(DumpTest, StripGridsAndChartReportWhatTheyShow) {
    // Each line of the strip's list is "picture=target;hint". The second line gives picture
    // t2.jpg, target big2.jpg and hint "Вторая", which the checks on item 1 read back.
    const QString list = write("list.txt", "t1.jpg=big1.jpg;Первая\r\nt2.jpg=big2.jpg;Вторая\r\n");
    // "2#3" gives two rows and three columns, and the header captions count as the first row. The
    // grid shows them as row 0, and the html_grid reports 2 rows.
    const QString table = write("table.txt", "2#3\r\nПланета\r\nМасса\r\nСпутники\r\nЗемля\r\n1\r\n1\r\n");
    const QString data = write("data.txt", "Марс=1.5\r\nЗемля=1\r\n");
    // Sections have the form [name] followed by key=value lines. The list and table paths are
    // spliced in from the files just written.
    TSkStract& engine = build("[main]\ntype=form\n"
                              "[strip]\ntype=list_img\nwidth=300\nheight=60\nload=" + list + "\n"
                              "[cells]\ntype=grid\nwidth=400\nheight=200\nload=" + table + "\nwidth_fix=90\nwidth_cell=70\n"
                              "[table]\ntype=html_grid\nwidth=300\nheight=100\nload=" + table + "\n"
                              "[chart]\ntype=diagram\nwidth=200\nload=" + data + "\n");
    // Any message from building means a section failed, and every later check would then be
    // meaningless, so the test stops here.
    ASSERT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    const QJsonObject objects = dumpedObjects(engine);

    const QJsonObject strip = objects["strip"].toObject();
    // ASSERT rather than EXPECT, so that the checks below never read a second item that is not
    // there.
    ASSERT_EQ(strip["items"].toArray().size(), 2);
    EXPECT_TRUE(strip["items"][1]["target"].toString().endsWith("big2.jpg"));
    EXPECT_TRUE(strip["items"][1]["picture"].toString().endsWith("t2.jpg"));
    EXPECT_EQ(strip["items"][1]["hint"].toString(), "Вторая");
    EXPECT_EQ(strip["index"].toInt(), 0);
    // The index is 0 but the target is empty. The dump keeps the position and the chosen target
    // apart, and only choosing fills the target.
    EXPECT_EQ(strip["target"].toString(), "") << "nothing is chosen right after loading";

    const QJsonObject cells = objects["cells"].toObject();
    EXPECT_EQ(cells["cells"], QJsonArray({QJsonArray{"Планета", "Масса", "Спутники"}, QJsonArray{"Земля", "1", "1"}}));
    // width_fix=90 sizes the first column and width_cell=70 sizes the other two, which gives 90,
    // 70, 70.
    EXPECT_EQ(cells["columnWidths"], QJsonArray({90, 70, 70}));

    const QJsonObject tableDump = objects["table"].toObject();
    EXPECT_EQ(tableDump["rows"].toInt(), 2);
    EXPECT_EQ(tableDump["columns"].toInt(), 3);

    const QJsonObject chart = objects["chart"].toObject();
    ASSERT_EQ(chart["bars"].toArray().size(), 2);
    EXPECT_EQ(chart["bars"][0]["caption"].toString(), "Марс");
    EXPECT_DOUBLE_EQ(chart["bars"][0]["value"].toDouble(), 1.5);
    // Bar lengths follow the values. Марс=1.5 against Земля=1 must give the first bar the longer
    // length.
    EXPECT_GT(chart["bars"][0]["length"].toInt(), chart["bars"][1]["length"].toInt());
}

// A tree's nodes are written as text, not built as JSON objects: the text must
// read exactly as before, nested, with every caption and address escaped.
TEST_F(DumpTest, TreeListsEveryNodeNestedWithCaptionAndAddress) {
    // A leading tab nests a line under the line above, and the text before ";" is the caption. The
    // third line keeps its inner tab in the caption and drops the trailing ";". "Без адреса" has
    // no address, so its data is "".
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
    // Selecting the nested node sets "selected" to its address and puts its caption in the
    // history, as the checks at 144 and 145 show.
    tree->Select(tree->topLevelItem(0)->child(0));

    // The raw text is kept, not just the parsed object, for the byte comparison at the end of the
    // test.
    const QByteArray text = DumpWindows({{form.get(), {&engine}, {QStringLiteral("struct.txt")}}});
    QJsonParseError error;
    const QJsonObject dump = QJsonDocument::fromJson(text, &error).object();
    // An escaping error in the written text would show up here as a parse error, before any field
    // is compared.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    QJsonObject byName;
    for (const QJsonValue o : dump["windows"].toArray().first()["objects"].toArray())
        byName[o["name"].toString()] = o;

    // Leaf nodes carry no "children" key at all, the same as referenceNodes, which adds the key
    // only when a node has children.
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
    // A tree built without a load still reports "nodes" as an empty array, not as a missing key.
    EXPECT_EQ(byName["empty"].toObject()["nodes"], QJsonArray());
    EXPECT_EQ(byName["note"].toObject()["caption"], "zv-spliced-00000000000000000000000000000000-0");
    // Byte for byte what QJsonDocument writes for the same nodes.
    // Byte for byte, the key order too (up to the pages' form fields).
    QByteArray withoutForms = text;
    // A page's form fields may come out as [] or as null. Both spellings are cut out so that the
    // rest of the text can be searched for directly.
    withoutForms.replace(",\"forms\":[]", "").replace(",\"forms\":null", "");
    // QJsonObject keeps its keys sorted, so the compact text puts caption, children and data in
    // that order. The dump's own text must contain exactly those bytes.
    EXPECT_TRUE(withoutForms.contains(QJsonDocument(expected).toJson(QJsonDocument::Compact)));
}

// Reading a page's form fields waits in an event loop, where a second --dump
// may be answered: the first dump must still put its own tree's nodes in.
TEST_F(DumpTest, ADumpAnsweredWhileAnotherWaitsOnAPageLeavesBothWhole) {
    const QString list = write("toc.txt", "Первый;a.htm\r\n\tВторой;b.htm\r\n");
    TSkStract& engine = build("[main]\ntype=form\n[page]\ntype=html\nwidth=200\nheight=200\n"
                              "[toc]\ntype=tree\nload=" + list + "\nwidth=200\nheight=200\n");
    // Both dumps read the same window list, so their results can be checked against the same
    // expected nodes.
    const QList<DumpedWindow> windows{{form.get(), {&engine}, {QStringLiteral("struct.txt")}}};
    QByteArray inner;
    // This zero-delay call can only run while the outer dump is waiting in an event loop on the
    // html page. That makes it a second dump answered in the middle of the first.
    QTimer::singleShot(0, [&] { inner = DumpWindows(windows); });
    const QByteArray outer = DumpWindows(windows);
    // An empty inner result would mean the outer dump never ran other events. The interleaving
    // this test is about would then not have happened.
    ASSERT_FALSE(inner.isEmpty()) << "the page's wait runs other events";

    const QJsonArray expected{QJsonObject{{"caption", "Первый"}, {"data", "a.htm"},
                                          {"children", QJsonArray{QJsonObject{{"caption", "Второй"}, {"data", "b.htm"}}}}}};
    // Both results must hold the whole tree. The outer one is written after the inner dump has run
    // inside it.
    for (const QByteArray& text : {inner, outer}) {
        const QJsonObject dump = QJsonDocument::fromJson(text).object();
        QJsonObject toc;
        for (const QJsonValue o : dump["windows"].toArray().first()["objects"].toArray())
            if (o["name"] == "toc") toc = o.toObject();
        EXPECT_EQ(toc["nodes"], expected);
    }
}

// An object as the dump once built it, a QJsonObject with QJsonArrays (the
// kinds the window below holds): what the text the dump writes now must read as.
QJsonArray referenceNodes(const TSkTree& tree, QTreeWidgetItem* parent) {
    QJsonArray nodes;
    // A null parent stands for the tree's top level, so the first call passes nullptr and each
    // recursive call passes the node whose children it lists.
    const int count = parent ? parent->childCount() : tree.topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* node = parent ? parent->child(i) : tree.topLevelItem(i);
        QJsonObject entry{{"caption", node->text(0)}, {"data", tree.AddressOf(node)}};
        if (node->childCount() > 0) entry["children"] = referenceNodes(tree, node);
        nodes.append(entry);
    }
    return nodes;
}

// A page's fields but its form fields: reading those waits on the page, and
// what they are by then is the page's affair (the test compares the rest).
void referencePageFields(TSkHtml& view, QJsonObject& o) {
    HtmlViewer* viewer = view.Viewer();
    QJsonArray history;
    // The history lists the files in the viewer's own order, from index 0 up to historyCount()
    // minus one.
    for (int i = 0; i < viewer->historyCount(); ++i) history.append(viewer->historyFile(i));
    o["file"] = viewer->currentFile();
    o["title"] = viewer->documentTitle();
    o["history"] = history;
    o["position"] = viewer->position();
}

// The first matching qobject_cast wins, so the more derived kinds must come before their bases.
// The html_grid branch also calls referencePageFields with a TSkHtml, and moving the page branch
// above it would drop "rows" and "columns". Check and radio buttons likewise sit above the plain
// QAbstractButton branch.
void referenceFields(QObject* object, QJsonObject& o) {
    if (auto* flash = qobject_cast<TSkFlash*>(object)) {
        o["movie"] = flash->MovieName();
        o["frame"] = flash->CurrentFrame();
        o["total_frames"] = flash->TotalFrames();
        o["playing"] = flash->Playing();
        o["loop"] = flash->Loop();
        if (!flash->Message().isEmpty()) o["message"] = flash->Message();
    } else if (auto* media = qobject_cast<TSkMedia*>(object)) {
        o["file"] = media->MediaName();
        o["position"] = media->Position();
        o["length"] = media->Length();
        o["state"] = media->State();
    } else if (auto* diagram = qobject_cast<TskDiagram*>(object)) {
        QJsonArray bars;
        for (const TPoloska* bar : diagram->Bars())
            bars.append(QJsonObject{{"caption", bar->caption},
                                    {"value", bar->value},
                                    {"length", bar->value != 0 ? qMax(0, bar->BarRect().width()) : 0}});
        o["maximum"] = diagram->Maximum();
        o["bars"] = bars;
    } else if (auto* table = qobject_cast<TskHtmlGrid*>(object)) {
        o["rows"] = table->Model().RowCount();
        o["columns"] = table->Model().ColumnCount();
        referencePageFields(*table, o);
    } else if (auto* strip = qobject_cast<TListImg*>(object)) {
        QJsonArray items;
        for (const TListImg::Item& item : strip->Items())
            items.append(QJsonObject{{"picture", item.picture}, {"target", item.target}, {"hint", item.hint}});
        o["items"] = items;
        o["index"] = strip->CurrentIndex();
        o["target"] = strip->CurrentTarget();
    } else if (auto* grid = qobject_cast<TSkGrid*>(object)) {
        QJsonArray cells, widths;
        // Cells are listed for at most the first 50 rows, while "rows" below still gives the full
        // count.
        for (int row = 0; row < qMin(grid->rowCount(), 50); ++row) {
            QJsonArray line;
            for (int column = 0; column < grid->columnCount(); ++column) line.append(grid->Cell(row, column));
            cells.append(line);
        }
        for (int column = 0; column < grid->columnCount(); ++column) widths.append(grid->columnWidth(column));
        o["rows"] = grid->rowCount();
        o["columns"] = grid->columnCount();
        o["cells"] = cells;
        o["columnWidths"] = widths;
    } else if (auto* page = qobject_cast<TSkHtml*>(object)) {
        referencePageFields(*page, o);
    } else if (auto* image = qobject_cast<TSkImage*>(object)) {
        o["picture"] = image->pictureName;
        o["naturalWidth"] = image->naturalWidth;
        o["naturalHeight"] = image->naturalHeight;
        // The natural size comes from the fields read with the picture. The shown size is that of
        // the picture the control holds now.
        o["shownWidth"] = image->Picture().width();
        o["shownHeight"] = image->Picture().height();
        o["scale"] = image->scale;
    } else if (auto* gif = qobject_cast<TSkGif*>(object)) {
        o["picture"] = gif->gifName;
        o["frames"] = gif->FrameCount();
        o["running"] = gif->Running();
    } else if (auto* tree = qobject_cast<TSkTree*>(object)) {
        QJsonArray history;
        for (int n = 0; n < tree->HistoryCount(); ++n) history.append(tree->HistoryCaption(n));
        o["nodes"] = referenceNodes(*tree, nullptr);
        o["selected"] = tree->SelectedAddress();
        o["history"] = history;
        o["historyPosition"] = tree->HistoryPosition();
    } else if (auto* treeEx = qobject_cast<TSkTreeEx*>(object)) {
        QJsonArray checked;
        // The iterator walks every item at every depth, and only the checked ones are listed, by
        // address.
        for (QTreeWidgetItemIterator it(treeEx); *it; ++it)
            if (treeEx->IsChecked(*it)) checked.append(treeEx->AddressOf(*it));
        o["selected"] = treeEx->SelectedAddress();
        o["checked"] = checked;
    } else if (auto* speed = qobject_cast<TSkSpeedButton*>(object)) {
        o["caption"] = speed->text();
        o["down"] = speed->downState();
    } else if (qobject_cast<QCheckBox*>(object) || qobject_cast<QRadioButton*>(object)) {
        // Both casts above succeed, because QCheckBox and QRadioButton are both QAbstractButtons.
        o["caption"] = qobject_cast<QAbstractButton*>(object)->text();
        o["checked"] = qobject_cast<QAbstractButton*>(object)->isChecked();
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        o["caption"] = button->text();
    } else if (auto* label = qobject_cast<QLabel*>(object)) {
        o["caption"] = label->text();
    } else if (auto* edit = qobject_cast<QLineEdit*>(object)) {
        o["text"] = edit->text();
    } else if (auto* box = qobject_cast<QComboBox*>(object)) {
        QJsonArray items;
        for (int i = 0; i < box->count(); ++i) items.append(box->itemText(i));
        o["items"] = items;
        o["index"] = box->currentIndex();
    } else if (auto* list = qobject_cast<QListWidget*>(object)) {
        QJsonArray items;
        for (int i = 0; i < list->count(); ++i) items.append(list->item(i)->text());
        o["items"] = items;
        o["index"] = list->currentRow();
    } else if (auto* bar = qobject_cast<QProgressBar*>(object)) {
        o["position"] = bar->value();
        o["max"] = bar->maximum();
    } else if (auto* slider = qobject_cast<QSlider*>(object)) {
        o["position"] = slider->value();
        o["max"] = slider->maximum();
    }
}

QJsonObject referenceObject(TSkStract& engine, QObject* object) {
    // Every object gets its name and its type as the engine knows it. Widgets add state and
    // geometry, actions add only state, and any other QObject adds neither.
    QJsonObject o{{"name", object->objectName()}, {"type", engine.TypeOf(object)}};
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        // isHidden is true only for a widget hidden explicitly, so a control of a window not yet
        // on screen still reports "visible": true.
        o["visible"] = !widget->isHidden();
        o["enabled"] = widget->isEnabled();
        o["left"] = widget->x();
        o["top"] = widget->y();
        o["width"] = widget->width();
        o["height"] = widget->height();
    } else if (auto* action = qobject_cast<QAction*>(object)) {
        o["visible"] = action->isVisible();
        o["enabled"] = action->isEnabled();
    }
    referenceFields(object, o);
    return o;
}

// A window's objects are written as text, not built as JSON objects: every
// kind must read exactly as before, field for field, with its types, and
// byte for byte as QJsonDocument wrote them (the keys in the same order).
TEST_F(DumpTest, ObjectsOfEveryKindReadAsTheirJsonObjectsDid) {
    // The string holds a quote, backslashes, a tab, a newline, the control characters U+0001 and
    // U+001F, a character outside the BMP (a surrogate pair in UTF-16) and a slash. Each of these
    // must survive the dump's escaping.
    const QString strange = QString::fromUtf16(u"\"Глава\" C:\\путь\\ \t\n\u0001\u001f \U0001F642 / конец");
    const QString list = write("list.txt", "t1.jpg=big1.jpg;Первая\r\n");
    const QString table = write("table.txt", "1#2\r\nПланета\r\nМасса\r\nМарс\r\n0.1\r\n");
    // Луна=0 exercises the zero-value branch, where the bar length must be 0.
    const QString data = write("data.txt", "Марс=2\r\nЗемля=2.5\r\nЛуна=0\r\n");
    const QString toc = write("toc.txt", "Глава;a.htm\r\n\tРаздел;b.htm\r\n");
    TSkStract& engine = build("[main]\ntype=form\n"
                              "[ok]\ntype=button\ncaption=Далее\nleft=10\ntop=20\nwidth=80\nheight=25\n"
                              "[off]\ntype=button\ncaption=Нет\nvisible=0\nenabled=0\n"
                              "[hold]\ntype=sp_button\ncaption=Держать\ndown=1\n"
                              "[box]\ntype=panel\nwidth=300\nheight=200\n"
                              "[title]\ntype=label\ncaption=Заголовок\nmaster=box\n"
                              "[answer]\ntype=edit_box\n"
                              "[agree]\ntype=check_box\ncaption=Согласен\n"
                              "[one]\ntype=r_button\ncaption=Один\n"
                              "[done]\ntype=progress_bar\n"
                              "[speed]\ntype=track_bar\n"
                              "[choice]\ntype=combo_box\n"
                              "[names]\ntype=list_box\n"
                              "[count]\ntype=spin_edit\n"
                              "[photo]\ntype=image\n"
                              "[anim]\ntype=gif\n"
                              "[page]\ntype=html\nwidth=200\nheight=100\n"
                              "[table]\ntype=html_grid\nwidth=300\nheight=100\nload=" + table + "\n"
                              "[movie]\ntype=flash\n"
                              "[sound]\ntype=media\n"
                              "[strip]\ntype=list_img\nwidth=300\nheight=60\nload=" + list + "\n"
                              "[cells]\ntype=grid\nwidth=400\nheight=200\nload=" + table + "\n"
                              "[chart]\ntype=diagram\nwidth=200\nload=" + data + "\n"
                              "[toc]\ntype=tree\nload=" + toc + "\nwidth=200\nheight=200\n"
                              "[marks]\ntype=tree_ex\nload=" + toc + "\nwidth=200\nheight=200\n"
                              "[menu]\ntype=pop_menu\ncaption=Копировать;Печать\naction=copy;print\n");
    ASSERT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    // What a description cannot hold: quotes, line breaks, control characters, text outside its code page.
    qobject_cast<QAbstractButton*>(engine.GetControl("ok"))->setText(strange);
    qobject_cast<QLabel*>(engine.GetControl("title"))->setText(strange);
    qobject_cast<QLineEdit*>(engine.GetControl("answer"))->setText(strange);
    qobject_cast<QCheckBox*>(engine.GetControl("agree"))->setChecked(true);
    qobject_cast<QComboBox*>(engine.GetControl("choice"))->addItems({strange, "второй"});
    qobject_cast<QListWidget*>(engine.GetControl("names"))->addItems({"", strange});
    qobject_cast<QProgressBar*>(engine.GetControl("done"))->setValue(42);
    TSkTree* tree = engine.GetTree("toc");
    tree->AddNode(tree->topLevelItem(0), strange, "x\\y.htm");
    // Renaming an object makes the "name" field carry the strange text too.
    engine.GetControl("count")->setObjectName(strange);

    const QByteArray text = DumpWindows({{form.get(), {&engine}, {QStringLiteral("struct.txt")}}});
    QJsonParseError error;
    QJsonArray objects = QJsonDocument::fromJson(text, &error).object()["windows"][0]["objects"].toArray();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // A page's form fields: a list (of none here) or null when the page keeps them too long.
    for (qsizetype i = 0; i < objects.size(); ++i) {
        QJsonObject object = objects[i].toObject();
        if (!object.contains("forms")) continue;
        EXPECT_TRUE(object["forms"] == QJsonArray() || object["forms"].isNull()) << object["name"].toString().toStdString();
        object.remove("forms");
        objects[i] = object;
    }

    QJsonArray expected;
    // AllObjects gives the order the reference follows. The dump must list its objects in the same
    // order, because the comparison below goes index by index.
    for (QObject* object : engine.AllObjects()) expected.append(referenceObject(engine, object));
    ASSERT_EQ(objects.size(), expected.size());
    QStringList types;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        types << expected[i].toObject()["type"].toString();
        // The comparison is made as compact text. A field written with another JSON type, such as
        // a number as a string, then differs, and a failure prints both objects in full.
        EXPECT_EQ(QJsonDocument(objects[i].toObject()).toJson(QJsonDocument::Compact).toStdString(),
                  QJsonDocument(expected[i].toObject()).toJson(QJsonDocument::Compact).toStdString());
    }
    // These are the kinds the window must contain, so that the field-by-field comparison actually
    // reaches each of their branches.
    for (const char* type : {"button", "sp_button", "panel", "label", "edit_box", "check_box", "r_button", "progress_bar",
                             "track_bar", "combo_box", "list_box", "spin_edit", "image", "list_img", "grid", "diagram",
                             "tree", "tree_ex", "pop_menu", "gif", "html", "html_grid", "flash", "media"})
        EXPECT_TRUE(types.contains(type)) << type << " is not in the window: " << types.join(' ').toStdString();
    // Byte for byte, the key order too (up to the pages' form fields).
    QByteArray withoutForms = text;
    withoutForms.replace(",\"forms\":[]", "").replace(",\"forms\":null", "");
    // The whole reference array, serialized by QJsonDocument, must appear byte for byte in the
    // dump's text. This checks object order, key order and escaping at once.
    EXPECT_TRUE(withoutForms.contains(QJsonDocument(expected).toJson(QJsonDocument::Compact)));
}

}  // namespace
}  // namespace zv::test
