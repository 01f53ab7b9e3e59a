/*
 * Builds the type-table entries for the two tree controls and registers them. Each ControlClass
 * pairs a creation function with a wiring step and a key table. The wiring step connects the
 * control's signals to the engine. The key table maps each script key to a reader for its value
 * and a setter that applies it to the control. The helpers here produce setters for keys that need
 * more than one call, such as a colour kept inside a TreeColours set or a link to an HTML view.
 */
#include "controls/TreeRegistration.h"

#include "controls/SkSpeedButton.h"
#include "controls/SkTreeView.h"
#include "controls/SkTreeViewEx.h"
#include "engine/KeySetters.h"

namespace zv {
namespace {

// The HTML view keeps the tree on its page.
template <void (TreeLinkHost::*link)(QObject*)>
auto linkHtml() {
    // The member to call is fixed at compile time, so one helper serves both SetLinkedTree and
    // SetLinkedTreeEx. An object that is not a TreeLinkHost is ignored.
    return [](QWidget& tree, QObject* html) {
        if (auto* host = dynamic_cast<TreeLinkHost*>(html))
            (host->*link)(&tree);
    };
}

template <class Tree>
auto colour(std::optional<QColor> TreeColours::*part) {
    return [part](Tree& tree, const QColor& value) {
        // The setter reads the whole colour set, changes one part and writes it back, so the other
        // parts keep their values.
        TreeColours colours = tree.Colours();
        colours.*part = value;
        tree.SetColours(colours);
    };
}

// The font's colour must beat the theme's rule for trees, so it joins the tree's
// own style sheet too.
void treeFont(TSkTree& tree, const FontSpec& wanted) {
    ApplyFont(tree, wanted);
    // Only a font that names a colour changes the text colour; otherwise the tree's colour set is
    // left alone.
    if (wanted.colour)
        colour<TSkTree>(&TreeColours::text)(tree, toQColor(*wanted.colour));
}

void selectedFont(TSkTree& tree, const FontSpec& wanted) {
    // This fills the tree's own selectedFont and selectedFontColor fields, and the viewport is
    // then repainted so items already shown use them.
    ParseFont(tree.selectedFont, tree.selectedFontColor, wanted);
    tree.viewport()->update();
}

using Html = read::ObjectAs<ObjectKind::Html, QObject>;

ControlClass treeClass() {
    ControlClass cls = ControlOf<ObjectKind::Tree>(createOn<TSkTree>);
    // The tree has only its picked signal wired, through WireClick; TreeEx wires three signals
    // itself in wireTreeEx.
    cls.wire = WireClick<TSkTree>(&TSkTree::picked);
    // Tree accepts all four size limits, while TreeEx below takes only the minimums. Tree's load
    // also goes through loadQuietly, where TreeEx calls LoadTreeFile directly.
    cls.keys = KeysOf<TSkTree>()
                   .add("min_width", read::Integer{}, setConstraint<&SizeConstraints::minWidth>)
                   .add("min_height", read::Integer{}, setConstraint<&SizeConstraints::minHeight>)
                   .add("max_width", read::Integer{}, setConstraint<&SizeConstraints::maxWidth>)
                   .add("max_height", read::Integer{}, setConstraint<&SizeConstraints::maxHeight>)
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("action", read::Text{}, setActionText<TSkTree>)
                   .add("load", read::FileName{}, loadQuietly<TSkTree, &TSkTree::LoadTreeFile>)
                   .add("bordur", read::Boolean{true}, &TSkTree::SetBorder)
                   .add("open_block", read::Boolean{false}, &TSkTree::SetOpenBlock)
                   .add("link_html", Html{}, linkHtml<&TreeLinkHost::SetLinkedTree>())
                   .add("color", read::Colour{}, colour<TSkTree>(&TreeColours::background))
                   .add("font", read::Font{}, treeFont)
                   .add("color_select", read::Colour{}, &TSkTree::SetSelectedColor)
                   .add("font_select", read::Font{}, selectedFont)
                   .add("but_next", read::Object<ObjectKind::SpButton>{},
                        [](TSkTree& t, TSkSpeedButton* b) { t.SetNextButton(b); })
                   .add("but_prev", read::Object<ObjectKind::SpButton>{},
                        [](TSkTree& t, TSkSpeedButton* b) { t.SetPrevButton(b); })
                   .add("skin", read::Skin{}, themeObjectOnly)
                   .table();
    return cls;
}

// Clicks, selection changes and key presses each reach their own entry.
void wireTreeEx(QObject* object, TSkStract& engine) {
    // The cast relies on this wire being set only in treeExClass, whose objects are made by
    // createOn<TSkTreeEx>.
    auto* tree = static_cast<TSkTreeEx*>(object);
    // Each connection has the engine as its context, so it ends when either the engine or the tree
    // is destroyed. Each lambda passes the tree itself, so the engine knows which control fired.
    QObject::connect(tree, &TSkTreeEx::itemPicked, &engine, [tree, &engine] { engine.ControlClick(tree); });
    QObject::connect(tree, &TSkTreeEx::selectionMoved, &engine,
                     [tree, &engine](QTreeWidgetItem* item) { engine.TreeExSelected(tree, item); });
    QObject::connect(tree, &TSkTreeEx::keyDown, &engine, [tree, &engine](int key) { engine.ControlKey(tree, key); });
}

// A skin key is read and has no effect on this type: it is not listed.
ControlClass treeExClass() {
    ControlClass cls = ControlOf<ObjectKind::TreeEx>(createOn<TSkTreeEx>);
    cls.wire = wireTreeEx;
    cls.keys = KeysOf<TSkTreeEx>()
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("action", read::Text{}, setActionText<TSkTreeEx>)
                   .add("load", read::FileName{}, &TSkTreeEx::LoadTreeFile)
                   .add("min_width", read::Integer{}, setConstraint<&SizeConstraints::minWidth>)
                   .add("min_height", read::Integer{}, setConstraint<&SizeConstraints::minHeight>)
                   .add("color_bg", read::Colour{}, colour<TSkTreeEx>(&TreeColours::background))
                   .add("color_bg_select", read::Colour{}, colour<TSkTreeEx>(&TreeColours::selectedBackground))
                   .add("color_text", read::Colour{}, colour<TSkTreeEx>(&TreeColours::text))
                   .add("color_text_select", read::Colour{}, colour<TSkTreeEx>(&TreeColours::selectedText))
                   .add("color_track", read::Colour{}, colour<TSkTreeEx>(&TreeColours::hover))
                   .add("color_scroll", read::Colour{}, colour<TSkTreeEx>(&TreeColours::scrollBars))
                   .add("check", read::Boolean{true}, &TSkTreeEx::SetShowCheckBoxes)
                   .add("bordur", read::Boolean{true}, &TSkTreeEx::SetBorder)
                   .add("link_html", Html{}, linkHtml<&TreeLinkHost::SetLinkedTreeEx>())
                   .table();
    return cls;
}

}  // namespace

void RegisterTreeTypes() {
    RegisterControlClass(ObjectKind::Tree, treeClass());
    RegisterControlClass(ObjectKind::TreeEx, treeExClass());
}

}  // namespace zv
