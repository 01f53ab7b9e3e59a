/*
 * Describes the HTML view to the engine's type table. It sets how the view is created, how its
 * link actions reach the engine, and which description keys set which properties. Each key is
 * paired with the reader that parses its value and with a setter.
 */
#include "controls/HtmlRegistration.h"

#include "controls/SkHtml.h"
#include "controls/SkLabel.h"
#include "engine/KeySetters.h"

#include <QMenu>

namespace zv {
namespace {

// The window is moved by pressing on the page instead of scrolling or selecting.
void moveWindowFromView(TSkHtml& html, bool on, TSkStract& engine) {
    // Only a true value changes anything; move=0 leaves the view scrolling and selecting as
    // before.
    if (!on) return;
    html.SetMovesWindow(true);
    engine.window().InstallMoveHandler(&html);
}

ControlClass htmlClass() {
    ControlClass cls = ControlOf<ObjectKind::Html>(createOn<TSkHtml>);
    // Links raise their actions through the view's own callback.
    cls.wire = [](QObject* object, TSkStract& engine) {
        // The engine is captured by reference, so it must outlive the view for link actions to
        // keep reaching it.
        static_cast<TSkHtml*>(object)->OnAction = [&engine](const RHelpAction& record) {
            engine.ExecAction(record);
        };
    };
    // Each row pairs a key with a value reader and a setter. font_name calls setDefaultFont with
    // size 0, and font_size calls it with an empty name.
    cls.keys =
        KeysOf<TSkHtml>()
            .add("anchor", read::Placement{}, placeOnly)
            .add("action", read::Text{}, [](TSkHtml& h, const QString& v) { h.actionPrefix = v; })
            .add("move_cursor", read::Boolean{false}, &TSkHtml::SetMoveCursor)
            .add("load", read::FileName{}, [](TSkHtml& h, const QString& v) { h.LoadFile(v); })
            .add("menu", read::ObjectAs<ObjectKind::PopMenu, QMenu>{}, &TSkHtml::SetPopupMenu)
            .add("color", read::Colour{}, [](TSkHtml& h, const QColor& c) { h.Viewer()->setDefaultBackground(c); })
            .add("link_tree_ex", read::ObjectAs<ObjectKind::TreeEx, QObject>{}, &TSkHtml::SetLinkedTreeEx)
            .add("link_tree", read::ObjectAs<ObjectKind::Tree, QObject>{}, &TSkHtml::SetLinkedTree)
            .add("label_title", read::Object<ObjectKind::Label>{}, &TSkHtml::SetTitleLabel)
            .add("font_name", read::Text{}, [](TSkHtml& h, const QString& v) { h.Viewer()->setDefaultFont(v, 0); })
            .add("font_size", read::Integer{}, [](TSkHtml& h, int v) { h.Viewer()->setDefaultFont({}, v); })
            .add("min_width", read::Integer{}, [](TSkHtml& h, int v) { h.minWidth = v; })
            .add("min_height", read::Integer{}, [](TSkHtml& h, int v) { h.minHeight = v; })
            .add("move", read::Boolean{false}, moveWindowFromView)
            .table();
    return cls;
}

}  // namespace

void RegisterHtmlType() { RegisterControlClass(ObjectKind::Html, htmlClass()); }

}  // namespace zv
