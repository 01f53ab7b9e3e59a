#include "controls/TreeRegistration.h"

#include "archive/Readers.h"
#include "controls/SkSpeedButton.h"
#include "controls/SkTreeView.h"
#include "controls/SkTreeViewEx.h"
#include "engine/KeyReaders.h"
#include "platform/core/Services.h"
#include "platform/theme/Layout.h"

namespace zv {
namespace {

template <class T>
T* createOn(QWidget* parent, QWidget*, const QString&) {
    return new T(parent);
}

template <int SizeConstraints::*Field>
void setConstraint(QWidget& control, int value) {
    SizeConstraints limits = layout::constraints(&control);
    limits.*Field = value;
    layout::setConstraints(&control, limits);
}

void placeOnly(QWidget& control, const AnchorSpec& anchor) { ApplyAnchor(control, anchor); }

// A picture that cannot be read is shown and ends the loading; the window is
// still built, with the nodes read so far.
void loadTree(TSkTree& tree, const QString& file) {
    try {
        tree.LoadTreeFile(file);
    } catch (const PictureError& error) {
        services().message(error.text);
    }
}

// The HTML view keeps the tree on its page.
template <void (TreeLinkHost::*link)(QObject*)>
auto linkHtml() {
    return [](QWidget& tree, QObject* html) {
        if (auto* host = dynamic_cast<TreeLinkHost*>(html))
            (host->*link)(&tree);
    };
}

template <class Tree>
auto colour(std::optional<QColor> TreeColours::*part) {
    return [part](Tree& tree, const QColor& value) {
        TreeColours colours = tree.Colours();
        colours.*part = value;
        tree.SetColours(colours);
    };
}

// The font's colour must beat the theme's rule for trees, so it joins the tree's
// own style sheet too.
void treeFont(TSkTree& tree, const FontSpec& wanted) {
    ApplyFont(tree, wanted);
    if (wanted.colour)
        colour<TSkTree>(&TreeColours::text)(tree, toQColor(*wanted.colour));
}

void selectedFont(TSkTree& tree, const FontSpec& wanted) {
    ParseFont(tree.selectedFont, tree.selectedFontColor, wanted);
    tree.viewport()->update();
}

using Html = read::ObjectAs<ObjectKind::Html, QObject>;

ControlClass treeClass() {
    ControlClass cls = ControlOf<ObjectKind::Tree>(createOn<TSkTree>);
    cls.wire = WireClick<TSkTree>(&TSkTree::picked);
    cls.keys = KeysOf<TSkTree>()
                   .add("min_width", read::Integer{}, setConstraint<&SizeConstraints::minWidth>)
                   .add("min_height", read::Integer{}, setConstraint<&SizeConstraints::minHeight>)
                   .add("max_width", read::Integer{}, setConstraint<&SizeConstraints::maxWidth>)
                   .add("max_height", read::Integer{}, setConstraint<&SizeConstraints::maxHeight>)
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("action", read::Text{}, [](TSkTree& t, const QString& v) { t.actionText = v; })
                   .add("load", read::FileName{}, loadTree)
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
                   .add("skin", read::Skin{},
                        [](TSkTree& t, const SkinSpec& s, TSkStract& e) { ApplySkin(t, s, e, false); })
                   .table();
    return cls;
}

// Clicks, selection changes and key presses each reach their own entry.
void wireTreeEx(QObject* object, TSkStract& engine) {
    auto* tree = static_cast<TSkTreeEx*>(object);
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
                   .add("action", read::Text{}, [](TSkTreeEx& t, const QString& v) { t.actionText = v; })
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

// but_next_tree / but_prev_tree on a speed button: the named tree's buttons.
void addTreeButtonKeys() {
    const ControlClass* registered = FindControlClass(ObjectKind::SpButton);
    if (!registered)
        return;
    ControlClass cls = *registered;
    const KeyTable extra = KeysOf<TSkSpeedButton>()
                               .add("but_next_tree", read::Object<ObjectKind::Tree>{},
                                    [](TSkSpeedButton& b, TSkTree* t) { t->SetNextButton(&b); })
                               .add("but_prev_tree", read::Object<ObjectKind::Tree>{},
                                    [](TSkSpeedButton& b, TSkTree* t) { t->SetPrevButton(&b); })
                               .table();
    for (const QString& name : extra.names())
        cls.keys.add(name, *extra.find(name), *extra.info(name));
    RegisterControlClass(ObjectKind::SpButton, std::move(cls));
}

}  // namespace

void RegisterTreeTypes() {
    RegisterControlClass(ObjectKind::Tree, treeClass());
    RegisterControlClass(ObjectKind::TreeEx, treeExClass());
    addTreeButtonKeys();
}

}  // namespace zv
