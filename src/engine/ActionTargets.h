#pragma once
// What the dispatcher asks of the controls and windows it drives. The classes one
// layer up implement these beside their Qt base class; the dispatcher reaches
// them with dynamic_cast from the QObject that the engine's lookups return, so
// the engine never includes a control header.
#include <QString>
#include <QStringList>

namespace zv {

// A control whose use raises an action string: buttons, speed buttons, panels,
// images, check boxes, combo and list boxes, trees, edit boxes, menu items.
class ActionHolder {
public:
    virtual ~ActionHolder() = default;
    virtual QString Action() const = 0;
};

// The *_show_or_hide commands: buttons flip their visibility; panels, parent
// panels and splitters also put themselves back where they were.
class VisibilityToggle {
public:
    virtual ~VisibilityToggle() = default;
    virtual void ToggleVisible() = 0;
};

// A speed button's down state with its latched copy.
class DownState {
public:
    virtual ~DownState() = default;
    // spbutton_down: sets the down state and copies it into latched; the hint stays.
    virtual void SetDown(bool down) = 0;
    // sbutton_down: flips latched and the down state, then updates the hint.
    virtual void ToggleDown() = 0;
};

// A check box: its state and the names of the controls that follow it
// (the enable_control key).
class CheckState {
public:
    virtual ~CheckState() = default;
    virtual bool Checked() const = 0;
    virtual QStringList ControlledNames() const = 0;
};

// The HTML view operations behind the html_* commands.
class HtmlCommands {
public:
    virtual ~HtmlCommands() = default;
    virtual void HistoryBack() = 0;        // only while visible; then SyncLinkedTree
    virtual void HistoryForward() = 0;
    virtual void CopySelection() = 0;      // only while visible
    virtual void SelectAllText() = 0;      // only while visible
    virtual void SyncLinkedTree(const QString& page) = 0;
    virtual void LoadFile(const QString& page) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void SetHistoryIndex(int index) = 0;
};

// A described window (TSkForm and its dialogs).
class WindowCommands {
public:
    virtual ~WindowCommands() = default;
    // form_close with a result; the dispatcher then closes the window.
    virtual void SetModalResult(int result) = 0;
    // form_mini, through the theme frame.
    virtual void Minimize() = 0;
    // form_maxi: through the theme frame, so its maximize event (the state
    // buttons) runs first; the frame is repainted after.
    virtual void ToggleMaximized() = 0;
};

}  // namespace zv
