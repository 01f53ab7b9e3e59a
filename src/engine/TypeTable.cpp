/*
 * Holds the table of description-file types and the registries filled from above the engine. kRows
 * is the single source: FindType looks rows up by name through a lazily built hash, RowOf finds
 * the control row of a typed list, and TypeRows lists them in table order. RegisterControlClass
 * stores one ControlClass per ObjectKind after checking it against its row, and FindControlClass
 * returns it or null. The form key table is a separate registry that RegisterFormKeys replaces
 * wholesale.
 */
#include "engine/TypeTable.h"

#include <QHash>
#include <array>

namespace zv {
namespace {

using enum TypeRole;
using enum WiredEvent;
using K = ObjectKind;
// Short owner names keep each table row on one line; P means the parent holds the object, W means
// the window does.
constexpr ObjectOwner P = ObjectOwner::Parent;
constexpr ObjectOwner W = ObjectOwner::Window;
// Named flags so the container and window-dragging columns read as words rather than bare true
// values.
constexpr bool kContainer = true;
constexpr bool kMoves = true;

// name, role, typed list, container, owner, event wired, drags the window
const std::array<TypeRow, 31> kRows{{
    {QLatin1StringView("form"), Form, K::Button, kContainer, P, None, false},
    {QLatin1StringView("button"), Control, K::Button, false, P, Click, false},
    {QLatin1StringView("sp_button"), Control, K::SpButton, false, P, Click, false},
    {QLatin1StringView("panel"), Control, K::Panel, kContainer, P, DoubleClick, kMoves},
    {QLatin1StringView("parent_panel"), Control, K::ParentPanel, kContainer, P, None, kMoves},
    {QLatin1StringView("html"), Control, K::Html, false, P, OwnAction, false},
    {QLatin1StringView("split"), Control, K::Split, false, P, None, false},
    {QLatin1StringView("label"), Control, K::Label, false, P, None, kMoves},
    {QLatin1StringView("track_bar"), Control, K::TrackBar, false, P, None, false},
    {QLatin1StringView("tree"), Control, K::Tree, false, P, Click, false},
    {QLatin1StringView("tree_ex"), Control, K::TreeEx, false, P, TreeEx, false},
    {QLatin1StringView("flash"), Control, K::Flash, kContainer, P, OwnAction, false},
    {QLatin1StringView("media"), Control, K::Media, false, W, OwnAction, false},
    {QLatin1StringView("list_box"), Control, K::ListBox, false, P, DoubleClick, false},
    {QLatin1StringView("scroll_box"), Control, K::ScrollBox, kContainer, P, None, false},
    {QLatin1StringView("image"), Control, K::Image, false, P, Click, false},
    {QLatin1StringView("pop_menu"), Control, K::PopMenu, false, W, Click, false},
    {QLatin1StringView("gif"), Control, K::Gif, false, P, None, kMoves},
    {QLatin1StringView("edit_box"), Control, K::EditBox, false, P, KeyUp, false},
    {QLatin1StringView("check_box"), Control, K::CheckBox, false, P, Click, false},
    {QLatin1StringView("r_button"), Control, K::RButton, false, P, None, false},
    {QLatin1StringView("progress_bar"), Control, K::ProgressBar, false, P, None, false},
    {QLatin1StringView("combo_box"), Control, K::ComboBox, false, P, Change, false},
    {QLatin1StringView("list_img"), Control, K::ListImg, false, P, None, false},
    {QLatin1StringView("pic"), Control, K::Pic, false, P, None, kMoves},
    {QLatin1StringView("grid"), Control, K::Grid, false, P, None, false},
    {QLatin1StringView("html_grid"), Control, K::HtmlGrid, false, P, None, false},
    {QLatin1StringView("spin_edit"), Control, K::SpinEdit, false, P, None, false},
    {QLatin1StringView("diagram"), Control, K::Diagram, false, P, None, false},
    {QLatin1StringView("hot_key"), HotKeys, K::Button, false, P, None, false},
    {QLatin1StringView("none"), Nothing, K::Button, false, P, None, false},
}};

// Built once on first use; keys are the rows' lower-case names, so FindType lowers its argument
// before looking up.
const QHash<QString, const TypeRow*>& rowsByName() {
    static const QHash<QString, const TypeRow*> rows = [] {
        QHash<QString, const TypeRow*> byName;
        for (const TypeRow& row : kRows) byName.insert(QString(row.name), &row);
        return byName;
    }();
    return rows;
}

// One slot per ObjectKind, indexed by the enum's value; a slot stays empty until its class
// registers.
std::array<std::optional<ControlClass>, kObjectKindCount>& classes() {
    static std::array<std::optional<ControlClass>, kObjectKindCount> registered;
    return registered;
}

KeyTable& formKeys() {
    static KeyTable keys;
    return keys;
}

}  // namespace

const TypeRow* FindType(const QString& name) {
    return rowsByName().value(name.toLower(), nullptr);
}

QList<const TypeRow*> TypeRows() {
    QList<const TypeRow*> rows;
    for (const TypeRow& row : kRows) rows.append(&row);
    return rows;
}

// Only Control rows are searched, so K::Button resolves to the "button" row, not to "form",
// "hot_key" or "none", which also carry K::Button. Each of the 28 kinds has exactly one control
// row.
const TypeRow& RowOf(ObjectKind kind) {
    for (const TypeRow& row : kRows)
        if (row.role == Control && row.kind == kind) return row;
    Q_UNREACHABLE();
}

// For example, "button" wires Click and so needs a wire function, while "split" wires None and
// must have none. Registering a kind again replaces its class.
void RegisterControlClass(ObjectKind kind, ControlClass cls) {
    // The table says which event reaches the dispatcher; the class must wire exactly that.
    Q_ASSERT((RowOf(kind).event == None) == !cls.wire);
    classes()[static_cast<size_t>(kind)] = std::move(cls);
}

const ControlClass* FindControlClass(ObjectKind kind) {
    const auto& cls = classes()[static_cast<size_t>(kind)];
    return cls ? &*cls : nullptr;
}

// Replaces the whole table rather than merging keys into it.
void RegisterFormKeys(KeyTable keys) {
    formKeys() = std::move(keys);
}
const KeyTable& FormKeys() {
    return formKeys();
}

}  // namespace zv
