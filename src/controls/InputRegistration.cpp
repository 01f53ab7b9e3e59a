/*
 * Builds the type-table entries for the input controls and the pop-up menu, then registers them
 * all in one call. Each entry has a factory, in some cases a wire step that connects one of the
 * control's signals to the engine, and a key table mapping description keys to value readers and
 * setters. The list box and the track bar are made through createThemed, so they carry the default
 * theme object. The check box takes its name as text. The pop-up menu is parented to the window
 * and filled by MakeMenu rather than key by key.
 */
#include "controls/InputRegistration.h"

#include "controls/MenuBuilder.h"
#include "controls/SkCheckBox.h"
#include "controls/SkComboBox.h"
#include "controls/SkEditBox.h"
#include "controls/SkListBox.h"
#include "controls/SkPopMenu.h"
#include "controls/SkProgressBar.h"
#include "controls/SkRadioButton.h"
#include "controls/SkSpinEdit.h"
#include "controls/SkTrackBar.h"
#include "engine/KeySetters.h"
#include "platform/theme/TeControls.h"

namespace zv {
namespace {

// Takes the QAbstractButton base, so one function serves the check box and radio button tables.
void setChecked(QAbstractButton& button, bool checked) { button.setChecked(checked); }

// Created as `T(parent)`, then given the default theme object.
template <class T>
T* createThemed(QWidget* parent, QWidget*, const QString&) {
    auto* control = new T(parent);
    setThemeObject(control, kDefaultThemeObject);
    return control;
}

ControlClass editBoxClass() {
    ControlClass cls = ControlOf<ObjectKind::EditBox>(createOn<TSkEditBox>);
    // Edit boxes are wired to key releases rather than to clicks.
    cls.wire = WireKey<TSkEditBox>(&TSkEditBox::keyReleased);
    cls.keys = KeysOf<TSkEditBox>()
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("action", read::Text{}, setActionText<TSkEditBox>)
                   .add("hint", read::Text{}, setHint)
                   .add("only_number", read::Boolean{false}, [](TSkEditBox& b, bool on) { b.onlyNumbers = on; })
                   .add("min_link", read::Object<ObjectKind::EditBox>{}, &TSkEditBox::SetPartner)
                   .table();
    return cls;
}

ControlClass comboBoxClass() {
    ControlClass cls = ControlOf<ObjectKind::ComboBox>(createOn<TSkComboBox>);
    // currentIndexChanged also fires when code changes the index, not only when the user picks an
    // item.
    cls.wire = WireClick<TSkComboBox>(&QComboBox::currentIndexChanged);
    cls.keys = KeysOf<TSkComboBox>()
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("action", read::Text{}, setActionText<TSkComboBox>)
                   .add("count_line", read::Integer{}, &QComboBox::setMaxVisibleItems)
                   .add("load", read::FileName{},
                        [](TSkComboBox& box, const QString& file) {
                            box.LoadItemsFile(file);
                            // After loading, the first item is selected; an empty file leaves no
                            // selection at index -1.
                            box.setCurrentIndex(box.count() > 0 ? 0 : -1);
                        })
                   .add("read_only", read::Boolean{false}, &TSkComboBox::SetReadOnly)
                   .add("skin", read::Skin{}, skinWithFile)
                   .table();
    return cls;
}

ControlClass listBoxClass() {
    ControlClass cls = ControlOf<ObjectKind::ListBox>(createThemed<TSkListBox>);
    // Only a double click on the list box is wired, not a change of selection.
    cls.wire = WireClick<TSkListBox>(&TSkListBox::doubleClickedBox);
    cls.keys = KeysOf<TSkListBox>()
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("action", read::Text{}, setActionText<TSkListBox>)
                   .add("load", read::FileName{}, &TSkListBox::LoadItemsFile)
                   .add("multiselect", read::Boolean{false},
                        [](TSkListBox& box, bool on) {
                            // ExtendedSelection lets Ctrl and Shift clicks pick several rows;
                            // otherwise one row is selected at a time.
                            box.setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
                        })
                   .add("skin", read::Skin{}, themeObjectOnly)
                   .table();
    return cls;
}

ControlClass checkBoxClass() {
    // The name passed to the factory becomes the starting text, and a caption key can replace it
    // later.
    ControlClass cls = ControlOf<ObjectKind::CheckBox>([](QWidget* parent, QWidget*, const QString& name) {
        auto* box = new TSkCheckBox(parent);
        box->setText(name);
        return box;
    });
    // clicked, unlike toggled, is not emitted by setChecked, so the check key setting the state
    // raises no action.
    cls.wire = WireClick<TSkCheckBox>(&QAbstractButton::clicked);
    cls.keys = KeysOf<TSkCheckBox>()
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("action", read::Text{}, setActionText<TSkCheckBox>)
                   .add("hint", read::Text{}, setHint)
                   .add("caption", read::Text{}, setCaption)
                   .add("check", read::Boolean{false}, setChecked)
                   .add("enable_control", read::Text{}, &TSkCheckBox::AddControlled)
                   .table();
    return cls;
}

ControlClass radioButtonClass() {
    ControlClass cls = ControlOf<ObjectKind::RButton>(createOn<TSkRadioButton>);
    cls.keys = KeysOf<TSkRadioButton>()
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("action", read::Text{}, setActionText<TSkRadioButton>)
                   .add("hint", read::Text{}, setHint)
                   .add("caption", read::Text{}, setCaption)
                   .add("check", read::Boolean{false}, setChecked)
                   .table();
    return cls;
}

ControlClass spinEditClass() {
    ControlClass cls = ControlOf<ObjectKind::SpinEdit>(createOn<TSkSpinEdit>);
    cls.keys = KeysOf<TSkSpinEdit>()
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("hint", read::Text{}, setHint)
                   .add("max", read::Integer{}, [](TSkSpinEdit& s, int v) { s.SetMaximum(v); })
                   .add("min", read::Integer{}, [](TSkSpinEdit& s, int v) { s.SetMinimum(v); })
                   .table();
    return cls;
}

ControlClass trackBarClass() {
    // Created themed, so the track bar starts with the default theme object like the list box.
    ControlClass cls = ControlOf<ObjectKind::TrackBar>(createThemed<TSkTrackBar>);
    cls.keys = KeysOf<TSkTrackBar>()
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("action", read::Text{}, setActionText<TSkTrackBar>)
                   .add("hint", read::Text{}, setHint)
                   .add("skin", read::Skin{}, themeObjectOnly)
                   .table();
    return cls;
}

ControlClass progressBarClass() {
    ControlClass cls = ControlOf<ObjectKind::ProgressBar>(createOn<TSkProgressBar>);
    cls.keys = KeysOf<TSkProgressBar>()
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("hint", read::Text{}, setHint)
                   .table();
    return cls;
}

// Owned by the window; built from its section by MakeMenu, not by a key table.
ControlClass popMenuClass() {
    // Parented to the window rather than to the container the menu is declared in, so the whole
    // window owns it.
    ControlClass cls = ControlOf<ObjectKind::PopMenu>([](QWidget*, QWidget* window, const QString&) {
        return new TSkPopMenu(window);
    });
    cls.wire = [](QObject* object, TSkStract& engine) {
        // Each clicked item is passed on to the engine's ControlClick.
        QObject::connect(static_cast<TSkPopMenu*>(object), &TSkPopMenu::itemClicked, &engine,
                         [&engine](TSkItem* item) { engine.ControlClick(item); });
    };
    // Menus are filled from their whole section after they are created, by MakeMenu, instead of by
    // applying keys one at a time.
    cls.build = [](QObject* object, const QString& section, TSkStract& engine) {
        MakeMenu(*static_cast<TSkPopMenu*>(object), section, engine);
    };
    // MenuKeys only describes the key names and kinds for the table; MakeMenu reads the values.
    cls.keys = MenuKeys();
    return cls;
}

}  // namespace

// Each kind gets exactly one entry here.
void RegisterInputTypes() {
    RegisterControlClass(ObjectKind::EditBox, editBoxClass());
    RegisterControlClass(ObjectKind::ComboBox, comboBoxClass());
    RegisterControlClass(ObjectKind::ListBox, listBoxClass());
    RegisterControlClass(ObjectKind::CheckBox, checkBoxClass());
    RegisterControlClass(ObjectKind::RButton, radioButtonClass());
    RegisterControlClass(ObjectKind::SpinEdit, spinEditClass());
    RegisterControlClass(ObjectKind::TrackBar, trackBarClass());
    RegisterControlClass(ObjectKind::ProgressBar, progressBarClass());
    RegisterControlClass(ObjectKind::PopMenu, popMenuClass());
}

}  // namespace zv
