#pragma once
// The object types of description files, one row each: what building does with
// the section, the typed list, whether objects may name it as their master, who
// owns the object and which of its events reaches the dispatcher. Creating,
// listing and checking types all read this table.
//
// The control classes live above the engine; each registers its factory, its
// event wiring and its key table against its row (RegisterControlClass). A row
// without a registered class reports a clear error when a file uses it.
#include "engine/KeyTable.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace zv {

class TSkStract;

// One typed list per type that creates an object.
// clang-format off
enum class ObjectKind {
    Button, SpButton, Panel, ParentPanel, Html, Split, Label, TrackBar, Tree, TreeEx,
    Flash, Media, ListBox, ScrollBox, Image, PopMenu, Gif, EditBox, CheckBox, RButton,
    ProgressBar, ComboBox, ListImg, Pic, Grid, HtmlGrid, SpinEdit, Diagram,
};
// clang-format on
inline constexpr int kObjectKindCount = static_cast<int>(ObjectKind::Diagram) + 1;

enum class TypeRole {
    Form,     // the keys apply to the engine's window
    Control,  // a control is created
    HotKeys,  // the section's entries become hot keys of the window
    Nothing,  // a section kept for other uses
};

enum class ObjectOwner { Parent, Window };

// The event of a control that the engine hands to its dispatcher.
enum class WiredEvent {
    None,
    Click,        // ControlClick
    DoubleClick,  // ControlClick
    Change,       // ControlClick
    OwnAction,    // the control's own action callback -> ExecAction
    TreeEx,       // click -> ControlClick, selection -> TreeExSelected, key down -> ControlKey
    KeyUp,        // ControlKey
};

struct TypeRow {
    QLatin1StringView name;
    TypeRole role;
    ObjectKind kind;  // meaningful for controls only
    bool container;
    ObjectOwner owner;
    WiredEvent event;
    bool movesWindow;  // pressing it drags the window while the window's `moving` is on
};

// The row of a type name in any letter case; none for an unknown name.
const TypeRow* FindType(const QString& name);
const TypeRow& RowOf(ObjectKind kind);
// Every row, in table order (for the course checker and the reference).
QList<const TypeRow*> TypeRows();

// What the layer above the engine supplies for one control type.
struct ControlClass {
    // Creates the control: `parent` holds it; `window` owns window-owned types
    // (their display surface is `parent`). Gives the initial settings of the row.
    std::function<QObject*(QWidget* parent, QWidget* window, const QString& name)> create;
    // The created object as the class its typed finder returns.
    void* (*typed)(QObject*) = nullptr;
    // Connects the row's event to the engine.
    std::function<void(QObject*, TSkStract&)> wire;
    KeyTable keys;
    // Replaces the key walk for types built otherwise (pop-up menus: MakeMenu).
    std::function<void(QObject*, const QString& section, TSkStract&)> build;
    // Runs after the keys (a grid refreshes once here).
    std::function<void(QObject*)> finish;
    // For containers: where children go, when not on the control itself.
    std::function<QWidget*(QObject*)> childArea;
    // The window's size changed (centring, percent sizes); the frame was resized
    // by the user (sizes a splitter changed are kept).
    std::function<void(QObject*)> windowResized;
    std::function<void(QObject*)> frameResized;
};

void RegisterControlClass(ObjectKind kind, ControlClass cls);
const ControlClass* FindControlClass(ObjectKind kind);

// The keys of the `form` section, applied to the window after the layout keys.
void RegisterFormKeys(KeyTable keys);
const KeyTable& FormKeys();

// The keys every object reads (position, size, enabled, visible, cursor, align)
// and the `form` keys the engine keeps for itself.
const KeyTable& CommonKeys();
const KeyTable& EngineFormKeys();

}  // namespace zv
