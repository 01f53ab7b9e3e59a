/*
 * Builds the JSON description of the open course windows and their controls for a client that asks
 * for it again and again. DumpWindows writes each given window, then any other visible top-level
 * window that is either the picture viewer or carries an active engine. A window's objects come
 * from its engines and are written as text through json::ObjectText; the first writer in
 * kFieldWriters that recognises an object adds the fields of its kind. That objects text enters
 * the document as a placeholder from SplicedTexts and is substituted into the final indented JSON
 * by splice.
 */
#include "app/Dump.h"

#include "app/JsonText.h"

#include "controls/SkLabel.h"  // before SkHtml.h, which keeps a pointer to one
#include "controls/SkHtml.h"
#include "controls/SkGif.h"
#include "controls/SkImage.h"
#include "controls/SkSpeedButton.h"
#include "controls/SkTreeView.h"
#include "controls/SkTreeViewEx.h"
#include "controls/ViewPic.h"
#include "engine/Registry.h"
#include "engine/Stract.h"
#include "media/SkFlash.h"
#include "media/SkMedia.h"
#include "platform/html/HtmlViewer.h"
#include "platform/theme/TeNotebook.h"
#include "strips/Diagram.h"
#include "strips/HtmlGrid.h"
#include "strips/ListImg.h"
#include "strips/SkGrid.h"

#include <QAbstractButton>
#include <QApplication>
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
#include <QStackedWidget>
#include <QTreeWidgetItemIterator>

namespace zv {
namespace {

// Each row adds the fields of the controls of one kind; the first row that
// knows the object wins, so more specific classes stand first.
using FieldWriter = bool (*)(QObject*, json::ObjectText&);

// Writes the viewer's current file, title, history and position, then the page's form controls. It
// returns false for anything that is not a TSkHtml, so the next writer is tried.
bool htmlFields(QObject* object, json::ObjectText& o) {
    auto* view = qobject_cast<TSkHtml*>(object);
    if (!view) return false;
    HtmlViewer* viewer = view->Viewer();
    QJsonArray history;
    for (int i = 0; i < viewer->historyCount(); ++i) history.append(viewer->historyFile(i));
    o.add("file", viewer->currentFile());
    o.add("title", viewer->documentTitle());
    o.add("history", history);
    o.add("position", viewer->position());
    // The page's form fields, so a script can read a graded report. A page too
    // big to answer at once gives null: the dump answers within its client's time.
    static const char* const kKindNames[] = {"edit", "check", "combo", "radio", "other"};
    constexpr int kFormsWaitMs = 1000;
    const auto fields = viewer->formControls().readWithin(kFormsWaitMs);
    // readWithin gives no value when the fields cannot be read within 1000 ms. The object is still
    // recognised, so true is returned and no later writer runs.
    if (!fields) {
        o.add("forms", nullptr);
        return true;
    }
    QJsonArray forms;
    // control.kind is used directly as an index into kKindNames, so the names must stay in the
    // order of FormControl's kind values.
    for (const FormControl& control : *fields)
        forms.append(QJsonObject{{"id", control.id},
                                 {"type", kKindNames[static_cast<int>(control.kind)]},
                                 {"checked", control.checked},
                                 {"text", control.text},
                                 {"color", control.color}});
    o.add("forms", forms);
    return true;
}

// Gives both the natural size of the picture and the size of the picture currently held, alongside
// the scale.
bool imageFields(QObject* object, json::ObjectText& o) {
    auto* image = qobject_cast<TSkImage*>(object);
    if (!image) return false;
    o.add("picture", image->pictureName);
    o.add("naturalWidth", image->naturalWidth);
    o.add("naturalHeight", image->naturalHeight);
    o.add("shownWidth", image->Picture().width());
    o.add("shownHeight", image->Picture().height());
    o.add("scale", image->scale);
    return true;
}

bool gifFields(QObject* object, json::ObjectText& o) {
    auto* gif = qobject_cast<TSkGif*>(object);
    if (!gif) return false;
    o.add("picture", gif->gifName);
    o.add("frames", gif->FrameCount());
    o.add("running", gif->Running());
    return true;
}

bool speedButtonFields(QObject* object, json::ObjectText& o) {
    auto* button = qobject_cast<TSkSpeedButton*>(object);
    if (!button) return false;
    o.add("caption", button->text());
    o.add("down", button->downState());
    return true;
}

// Only check boxes and radio buttons pass. Any other QAbstractButton falls through to
// buttonFields, which writes the caption without a checked state.
bool checkableFields(QObject* object, json::ObjectText& o) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (!button || !(qobject_cast<QCheckBox*>(object) || qobject_cast<QRadioButton*>(object))) return false;
    o.add("caption", button->text());
    o.add("checked", button->isChecked());
    return true;
}

bool buttonFields(QObject* object, json::ObjectText& o) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (!button) return false;
    o.add("caption", button->text());
    return true;
}

bool labelFields(QObject* object, json::ObjectText& o) {
    auto* label = qobject_cast<QLabel*>(object);
    if (!label) return false;
    o.add("caption", label->text());
    return true;
}

bool editFields(QObject* object, json::ObjectText& o) {
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (!edit) return false;
    o.add("text", edit->text());
    return true;
}

bool comboFields(QObject* object, json::ObjectText& o) {
    auto* box = qobject_cast<QComboBox*>(object);
    if (!box) return false;
    QJsonArray items;
    for (int i = 0; i < box->count(); ++i) items.append(box->itemText(i));
    o.add("items", items);
    o.add("index", box->currentIndex());
    return true;
}

bool listFields(QObject* object, json::ObjectText& o) {
    auto* list = qobject_cast<QListWidget*>(object);
    if (!list) return false;
    QJsonArray items;
    for (int i = 0; i < list->count(); ++i) items.append(list->item(i)->text());
    o.add("items", items);
    o.add("index", list->currentRow());
    return true;
}

// Progress bars and sliders share the same two keys, so a client reads either one as a position
// out of max.
bool progressFields(QObject* object, json::ObjectText& o) {
    if (auto* bar = qobject_cast<QProgressBar*>(object)) {
        o.add("position", bar->value());
        o.add("max", bar->maximum());
        return true;
    }
    if (auto* slider = qobject_cast<QSlider*>(object)) {
        o.add("position", slider->value());
        o.add("max", slider->maximum());
        return true;
    }
    return false;
}

// A tree's nodes with their captions and data, children nested, written as
// text: a QJsonObject per node would cost a tree of 100,000 nodes seconds
// and hundreds of megabytes.
void writeTreeNodes(QByteArray& out, const TSkTree& tree, QTreeWidgetItem* parent) {
    // Emits one array per level, with a comma before every node but the first. Keys come in the
    // order caption, children, data; for example, two top-level leaves give
    // [{"caption":…,"data":…},{"caption":…,"data":…}].
    out.append('[');
    // A null parent stands for the tree's top level.
    const int count = parent ? parent->childCount() : tree.topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* node = parent ? parent->child(i) : tree.topLevelItem(i);
        out.append(i ? ",{\"caption\":" : "{\"caption\":");
        json::appendString(out, node->text(0));
        // The children key appears only on nodes that have children; leaves carry just caption and
        // data.
        if (node->childCount() > 0) {
            out.append(",\"children\":");
            writeTreeNodes(out, tree, node);
        }
        out.append(",\"data\":");
        json::appendString(out, tree.AddressOf(node));
        out.append('}');
    }
    out.append(']');
}

// writeTreeNodes already produces JSON text, so nodes goes in through addText rather than as a
// QJsonArray.
bool treeFields(QObject* object, json::ObjectText& o) {
    auto* tree = qobject_cast<TSkTree*>(object);
    if (!tree) return false;
    QByteArray nodes;
    writeTreeNodes(nodes, *tree, nullptr);
    o.addText("nodes", nodes);
    QJsonArray history;
    for (int n = 0; n < tree->HistoryCount(); ++n) history.append(tree->HistoryCaption(n));
    o.add("selected", tree->SelectedAddress());
    o.add("history", history);
    o.add("historyPosition", tree->HistoryPosition());
    return true;
}

// The item iterator visits every node, collapsed branches included. Only the addresses of the
// checked nodes are listed.
bool treeExFields(QObject* object, json::ObjectText& o) {
    auto* tree = qobject_cast<TSkTreeEx*>(object);
    if (!tree) return false;
    QJsonArray checked;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (tree->IsChecked(*it)) checked.append(tree->AddressOf(*it));
    o.add("selected", tree->SelectedAddress());
    o.add("checked", checked);
    return true;
}

// Each bar's caption, value and the length of its filled bar in pixels.
bool diagramFields(QObject* object, json::ObjectText& o) {
    auto* diagram = qobject_cast<TskDiagram*>(object);
    if (!diagram) return false;
    QJsonArray bars;
    // A bar whose value is 0 reports length 0 whatever its rectangle, and a negative rectangle
    // width is reported as 0.
    for (const TPoloska* bar : diagram->Bars())
        bars.append(QJsonObject{{"caption", bar->caption},
                                {"value", bar->value},
                                {"length", bar->value != 0 ? qMax(0, bar->BarRect().width()) : 0}});
    o.add("maximum", diagram->Maximum());
    o.add("bars", bars);
    return true;
}

// Adds the model's size, then the viewer fields written by htmlFields; htmlFields' result becomes
// this writer's result.
bool htmlGridFields(QObject* object, json::ObjectText& o) {
    auto* grid = qobject_cast<TskHtmlGrid*>(object);
    if (!grid) return false;
    o.add("rows", grid->Model().RowCount());
    o.add("columns", grid->Model().ColumnCount());
    return htmlFields(object, o);
}

bool listImgFields(QObject* object, json::ObjectText& o) {
    auto* strip = qobject_cast<TListImg*>(object);
    if (!strip) return false;
    QJsonArray items;
    for (const TListImg::Item& item : strip->Items())
        items.append(QJsonObject{{"picture", item.picture}, {"target", item.target}, {"hint", item.hint}});
    o.add("items", items);
    o.add("index", strip->CurrentIndex());
    o.add("target", strip->CurrentTarget());
    return true;
}

// Cells row by row (the first rows only: a dump answers quickly whatever the table).
bool gridFields(QObject* object, json::ObjectText& o) {
    auto* grid = qobject_cast<TSkGrid*>(object);
    if (!grid) return false;
    // Only the first 50 rows go into cells, while rows, columns and columnWidths describe the
    // whole grid. For example, a 200-row grid reports rows 200 with 50 lines in cells.
    constexpr int kDumpedRows = 50;
    QJsonArray cells, widths;
    for (int row = 0; row < qMin(grid->rowCount(), kDumpedRows); ++row) {
        QJsonArray line;
        for (int column = 0; column < grid->columnCount(); ++column) line.append(grid->Cell(row, column));
        cells.append(line);
    }
    for (int column = 0; column < grid->columnCount(); ++column) widths.append(grid->columnWidth(column));
    o.add("rows", grid->rowCount());
    o.add("columns", grid->columnCount());
    o.add("cells", cells);
    o.add("columnWidths", widths);
    return true;
}

bool flashFields(QObject* object, json::ObjectText& o) {
    auto* flash = qobject_cast<TSkFlash*>(object);
    if (!flash) return false;
    o.add("movie", flash->MovieName());
    o.add("frame", flash->CurrentFrame());
    o.add("total_frames", flash->TotalFrames());
    o.add("playing", flash->Playing());
    o.add("loop", flash->Loop());
    if (!flash->Message().isEmpty()) o.add("message", flash->Message());
    return true;
}

bool mediaFields(QObject* object, json::ObjectText& o) {
    auto* media = qobject_cast<TSkMedia*>(object);
    if (!media) return false;
    o.add("file", media->MediaName());
    o.add("position", media->Position());
    o.add("length", media->Length());
    o.add("state", media->State());
    return true;
}

// Order decides which writer handles an object, because the first one that returns true ends the
// search. checkableFields stands before buttonFields so that a check box also gets its checked
// state.
constexpr FieldWriter kFieldWriters[] = {
    flashFields,    mediaFields,
    diagramFields,  htmlGridFields,    listImgFields,   gridFields,   htmlFields,  imageFields,
    gifFields,      treeFields,        treeExFields,    speedButtonFields, checkableFields, buttonFields,
    labelFields,    editFields,        comboFields,     listFields,   progressFields};

// Written as text: a window may hold 20,000 objects, and a QJsonObject for
// each costs far more than the text (the dump is asked for again and again).
void writeObject(QByteArray& out, json::ObjectText& o, TSkStract& engine, QObject* object) {
    o.add("name", object->objectName());
    o.add("type", engine.TypeOf(object));
    // Widgets add visibility, enabled state, position and size; actions add only visibility and
    // enabled state. visible is !isHidden, the widget's own flag, so a control that is not hidden
    // itself but sits on a hidden page still counts as visible.
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        o.add("visible", !widget->isHidden());
        o.add("enabled", widget->isEnabled());
        o.add("left", widget->x());
        o.add("top", widget->y());
        o.add("width", widget->width());
        o.add("height", widget->height());
    } else if (auto* action = qobject_cast<QAction*>(object)) {
        o.add("visible", action->isVisible());
        o.add("enabled", action->isEnabled());
    }
    for (FieldWriter write : kFieldWriters)
        if (write(object, o)) break;
    o.writeTo(out);
}

// The window's objects go in as one text, put into the document by `spliced`.
QJsonObject dumpWindow(const DumpedWindow& dumped, json::SplicedTexts& spliced) {
    QWidget* window = dumped.window;
    QByteArray objects("[");
    // A single ObjectText serves every object of the window, and writeTo appends each object's
    // text to objects.
    json::ObjectText fields;
    for (TSkStract* engine : dumped.engines) {
        if (!engine) continue;
        for (QObject* object : engine->AllObjects()) {
            // A size above 1 means something follows the opening bracket, so a comma separates
            // this object from the previous one.
            if (objects.size() > 1) objects.append(',');
            writeObject(objects, fields, *engine, object);
        }
    }
    objects.append(']');
    // The page index comes from the page book of the first engine's window. With no engines, a
    // null first engine or no book, page is 0.
    const TTeNotebook* book = dumped.engines.isEmpty() || !dumped.engines.first()
                                  ? nullptr
                                  : dumped.engines.first()->window().PageBook();
    // objects holds only a placeholder from spliced; the real text replaces it when DumpWindows
    // calls splice on the finished document.
    QJsonObject o{{"name", WindowName(*window)},
                  {"description", dumped.descriptions.join(';')},
                  {"caption", window->windowTitle()},
                  {"visible", window->isVisible()},
                  {"page", book ? book->currentIndex() : 0},
                  {"objects", spliced.placeholder(std::move(objects))}};
    // A window with a state of its own beyond its controls (the print preview) offers it.
    if (const QVariant state = window->property("dumpState"); state.isValid())
        o["state"] = QJsonObject::fromVariantMap(state.toMap());
    return o;
}

// The enlarged-picture window is built in code, not described: its own fields.
QJsonObject dumpPictureWindow(const TfrmViewPic& window) {
    return {{"name", window.objectName()},
            {"caption", window.windowTitle()},
            {"visible", window.isVisible()},
            {"fullScreen", window.IsFullScreen()},
            {"picture", window.PictureFile()}};
}

}  // namespace

QByteArray DumpWindows(const QList<DumpedWindow>& windows) {
    // Each dump keeps its own texts: a page's form fields are read in an event
    // loop, where another dump may run.
    json::SplicedTexts spliced;
    QJsonArray list;
    // listed holds the given windows, so the pass over top-level widgets does not dump them a
    // second time.
    QList<QWidget*> listed;
    for (const DumpedWindow& window : windows) {
        list.append(dumpWindow(window, spliced));
        listed.append(window.window);
    }
    // Other open windows: dialogs that form_show built (their engine is the
    // window's active one) and the enlarged-picture window.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Hidden top-level widgets are skipped. A visible one that is neither the picture window
        // nor has a zvActiveEngine property holding a TSkStract is left out.
        if (!top->isVisible() || listed.contains(top)) continue;
        // A dialog is dumped with its active engine and that engine's window description file.
        if (auto* pictures = qobject_cast<TfrmViewPic*>(top))
            list.append(dumpPictureWindow(*pictures));
        else if (auto* engine = qobject_cast<TSkStract*>(top->property("zvActiveEngine").value<QObject*>()))
            list.append(dumpWindow({top, {engine}, {engine->window().DescriptionFile()}}, spliced));
    }
    // toJson yields indented text holding the placeholders. splice swaps in each window's objects
    // text, so no QJsonArray of objects is ever built.
    return spliced.splice(QJsonDocument(QJsonObject{{"windows", list}}).toJson(QJsonDocument::Indented));
}

}  // namespace zv
