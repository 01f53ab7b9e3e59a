/*
 * Registers the four strip controls as ControlClass entries. Each entry has a factory and a keys
 * table that binds each key name to how its value is read and which setter receives it. list_img
 * and html_grid also get a wire step that sends their OnAction to the engine's ExecAction, and
 * html_grid gets a finish step that shows its table once all keys are applied.
 */
#include "strips/StripRegistration.h"

#include "engine/KeySetters.h"
#include "platform/html/HtmlViewer.h"
#include "strips/Diagram.h"
#include "strips/HtmlGrid.h"
#include "strips/ListImg.h"
#include "strips/SkGrid.h"

#include <QAbstractButton>

namespace zv {
namespace {

// Colours, fonts, margins and the strip go to each bar as it is made, so they
// act only when written before `load`.
ControlClass diagramClass() {
    ControlClass cls = ControlOf<ObjectKind::Diagram>(createOn<TskDiagram>);
    cls.keys = KeysOf<TskDiagram>()
                   .add("hint", read::Text{}, setHint)
                   .add("max", read::Integer{}, [](TskDiagram& d, int v) { d.RaiseMaximum(v); })
                   .add("height_line", read::Integer{}, &TskDiagram::SetBarHeight)
                   .add("color_separat", read::Colour{}, [](TskDiagram& d, const QColor& c) { d.stripColor = c; })
                   .add("color_polosa", read::Colour{}, [](TskDiagram& d, const QColor& c) { d.barColor = c; })
                   .add("font_caption", read::Font{},
                        [](TskDiagram& d, const FontSpec& f) { ParseFont(d.captionFont, d.captionColor, f); })
                   .add("font_number", read::Font{},
                        [](TskDiagram& d, const FontSpec& f) { ParseFont(d.valueFont, d.valueColor, f); })
                   .add("margin", read::Integer{}, [](TskDiagram& d, int v) { d.margin = v; })
                   .add("separate", read::Integer{}, [](TskDiagram& d, int v) { d.stripHeight = v; })
                   .add("load", read::Text{}, &TskDiagram::Load)
                   .add("anchor", read::Placement{}, placeOnly)
                   .table();
    return cls;
}

// Refreshing is off while the keys are applied and on after the last one, so
// the table is shown once, whatever order the keys come in.
ControlClass htmlGridClass() {
    ControlClass cls = ControlOf<ObjectKind::HtmlGrid>([](QWidget* parent, QWidget*, const QString&) {
        auto* grid = new TskHtmlGrid(parent);
        // Refreshing starts off so that keys such as load, line and row do not each rebuild the
        // table.
        grid->SetRefresh(false);
        return grid;
    });
    cls.wire = [](QObject* object, TSkStract& engine) {
        // The engine is captured by reference, so it must outlive the control.
        static_cast<TskHtmlGrid*>(object)->OnAction = [&engine](const RHelpAction& record) {
            engine.ExecAction(record);
        };
    };
    // model turns a TGridHtml member pointer into a setter that writes the key's value into that
    // field of the grid's model. It does not refresh; the finish step shows the result.
    const auto model = [](auto field) {
        return [field](TskHtmlGrid& g, const auto& v) { g.Model().*field = v; };
    };
    cls.keys =
        KeysOf<TskHtmlGrid>()
            .add("width_table", read::Integer{}, model(&TGridHtml::width))
            .add("height_table", read::Integer{}, model(&TGridHtml::height))
            .add("center", read::Boolean{false}, [](TskHtmlGrid& g, bool v) { g.centered = v; })
            .add("load", read::Text{}, &TskHtmlGrid::LoadTable)
            .add("line", read::Integer{}, [](TskHtmlGrid& g, int v) { g.Model().SetRowCount(v); })
            .add("row", read::Integer{}, [](TskHtmlGrid& g, int v) { g.Model().SetColumnCount(v); })
            .add("color_even", read::Text{}, model(&TGridHtml::evenColor))
            .add("color_noteven", read::Text{}, model(&TGridHtml::oddColor))
            .add("color_line", read::Boolean{true},
                 [](TskHtmlGrid& g, bool v) { g.Model().stripes = v ? TGridHtml::ByRows : TGridHtml::ByColumns; })
            .add("size_bordur", read::Integer{}, model(&TGridHtml::cellSpacing))
            .add("width_one_row", read::Integer{}, model(&TGridHtml::firstColumnWidth))
            .add("width_row", read::Integer{}, model(&TGridHtml::columnWidth))
            .add("font_name", read::Text{}, [](TskHtmlGrid& g, const QString& v) { g.Viewer()->setDefaultFont(v, 0); })
            .add("font_size", read::Integer{}, [](TskHtmlGrid& g, int v) { g.Viewer()->setDefaultFont({}, v); })
            .add("anchor", read::Placement{}, placeOnly)
            .table();
    // SetRefresh(true) calls Refresh, so the table is built and shown exactly once here.
    cls.finish = [](QObject* object) { static_cast<TskHtmlGrid*>(object)->SetRefresh(true); };
    return cls;
}

ControlClass gridClass() {
    ControlClass cls = ControlOf<ObjectKind::Grid>(createOn<TSkGrid>);
    // Each colour setter repaints the viewport, and the first colour set switches the grid to
    // painting its cells itself.
    const auto colour = [](QColor TSkGrid::*field) {
        return [field](TSkGrid& g, const QColor& c) {
            g.*field = c;
            g.viewport()->update();
        };
    };
    cls.keys = KeysOf<TSkGrid>()
                   .add("font_fix", read::Font{},
                        [](TSkGrid& g, const FontSpec& f) { ParseFont(g.fixedFont, g.fixedFontColor, f); })
                   .add("font_cell", read::Font{},
                        [](TSkGrid& g, const FontSpec& f) { ParseFont(g.cellFont, g.cellFontColor, f); })
                   .add("color_noteven", read::Colour{}, colour(&TSkGrid::oddColor))
                   .add("color_even", read::Colour{}, colour(&TSkGrid::evenColor))
                   .add("color_fix", read::Colour{}, colour(&TSkGrid::fixedColor))
                   .add("draw_line", read::Boolean{false}, [](TSkGrid& g, bool v) { g.stripeByRows = v; })
                   .add("width_fix", read::Integer{}, &TSkGrid::SetFirstColumnWidth)
                   .add("width_cell", read::Integer{}, &TSkGrid::SetDefaultColumnWidth)
                   .add("print_column", read::Integer{}, [](TSkGrid& g, int v) { g.columnsPerPage = v; })
                   .add("load", read::Text{}, &TSkGrid::LoadTable)
                   .add("skin", read::Skin{}, themeObjectOnly)
                   .add("anchor", read::Placement{}, placeOnly)
                   .table();
    return cls;
}

ControlClass listImgClass() {
    ControlClass cls = ControlOf<ObjectKind::ListImg>(createOn<TListImg>);
    cls.wire = [](QObject* object, TSkStract& engine) {
        static_cast<TListImg*>(object)->OnAction = [&engine](const RHelpAction& record) { engine.ExecAction(record); };
    };
    // NthField(v, 1) becomes the arrow picture and NthField(v, 2) the picture shown at that end of
    // the strip.
    const auto pictures = [](QString TListImg::*picture, QString TListImg::*endPicture) {
        return [picture, endPicture](TListImg& strip, const QString& v) {
            strip.*picture = NthField(v, 1);
            strip.*endPicture = NthField(v, 2);
        };
    };
    cls.keys = KeysOf<TListImg>()
                   .add("action", read::Text{}, [](TListImg& s, const QString& v) { s.actionPrefix = v; })
                   .add("color", read::Colour{}, &TListImg::SetBackground)
                   .add("center", read::Boolean{false}, [](TListImg& s, bool v) { s.centered = v; })
                   .add("scroll", read::Boolean{false}, &TListImg::SetScrollAllowed)
                   .add("load", read::Text{}, &TListImg::LoadList)
                   .add("next_button", read::ObjectAs<ObjectKind::Button, QAbstractButton>{}, &TListImg::BindNextButton)
                   .add("prev_button", read::ObjectAs<ObjectKind::Button, QAbstractButton>{}, &TListImg::BindPrevButton)
                   .add("next_gif", read::Text{}, pictures(&TListImg::nextPicture, &TListImg::nextEndPicture))
                   .add("prev_gif", read::Text{}, pictures(&TListImg::prevPicture, &TListImg::prevEndPicture))
                   .add("anchor", read::Placement{}, placeOnly)
                   .table();
    return cls;
}

}  // namespace

void RegisterStripTypes() {
    RegisterControlClass(ObjectKind::ListImg, listImgClass());
    RegisterControlClass(ObjectKind::Grid, gridClass());
    RegisterControlClass(ObjectKind::Diagram, diagramClass());
    RegisterControlClass(ObjectKind::HtmlGrid, htmlGridClass());
}

}  // namespace zv
