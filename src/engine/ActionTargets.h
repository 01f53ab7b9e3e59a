#pragma once
// What the dispatcher asks of the controls and windows it drives. The classes one
// layer up implement these beside their Qt base class; the dispatcher reaches
// them with dynamic_cast from the QObject that the engine's lookups return, so
// the engine never includes a control header.
#include <QString>
#include <QStringList>

class QObject;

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

// A tree an HTML view keeps on the page it shows (SyncLinkedTree): both trees.
class PageTree {
public:
    virtual ~PageTree() = default;
    // The chosen node's address; empty when none is chosen.
    virtual QString SelectedAddress() const = 0;
    // `address` is the page below the program folder. Unless the chosen node
    // already has it (any case), the first node that has it is chosen, or none.
    virtual void SyncToPage(const QString& address) = 0;
};

// An HTML view that keeps trees on its page: the link_tree, link_tree_ex and
// link_html keys hand it the tree (a TSkTree or a TSkTreeEx).
class TreeLinkHost {
public:
    virtual ~TreeLinkHost() = default;
    virtual void SetLinkedTree(QObject* tree) = 0;
    virtual void SetLinkedTreeEx(QObject* tree) = 0;
};

// The tree_* commands (history menus read SelectionHistory, InputTargets.h).
class TreeCommands {
public:
    virtual ~TreeCommands() = default;
    // tree_go: focus, then choose the node of the address (or none); raises nothing.
    virtual void GoToAddress(const QString& address) = 0;
    virtual void GoHistory(int n) = 0;
    virtual void HistoryBack() = 0;     // tree_back: one entry older
    virtual void HistoryForward() = 0;  // tree_forward: one entry newer
    virtual void SelectNext() = 0;
    virtual void SelectPrev() = 0;
    virtual void ExpandEverything() = 0;    // tree_expand
    virtual void CollapseEverything() = 0;  // tree_collapse
    // Favourites: the chosen node's caption and its index counted over the whole
    // tree from the top; -1 when no node is chosen.
    virtual QString SelectedCaption() const = 0;
    virtual int SelectedAbsoluteIndex() const = 0;
};

// The treeex_* commands and the Space key of the extended tree.
class TreeExCommands {
public:
    virtual ~TreeExCommands() = default;
    // treeex_go: focus, then scroll to and focus the item of the address (or none).
    virtual void GoToAddress(const QString& address) = 0;
    virtual void SelectNext() = 0;
    virtual void SelectPrev() = 0;
    virtual void CheckAll() = 0;
    virtual void UncheckAll() = 0;
    // Space: the focused item's check box, when it has one, flips.
    virtual void ToggleItemChecked() = 0;
    // Favourites: the focused item's caption.
    virtual QString FocusedCaption() const = 0;
};

// The img_* commands, and the scaling that form_close and form_maxi hold back
// while a window changes size.
// grid_print: the grid's cells go to the print preview.
class GridCommands {
public:
    virtual ~GridCommands() = default;
    virtual void PrintGrid() = 0;
};

class PictureCommands {
public:
    virtual ~PictureCommands() = default;
    virtual void LoadPicture(const QString& name) = 0;  // may throw PictureError
    virtual void SaveAsJpeg() = 0;
    virtual void SetAsWallpaper() = 0;
    virtual void PrintPicture() = 0;
    virtual void SuspendScale() = 0;
    virtual void ResumeScale() = 0;
};

// The flash_* commands of a Flash player.
class FlashCommands {
public:
    virtual ~FlashCommands() = default;
    virtual void LoadAndPlay(const QString& name) = 0;  // flash_load: the name as written
    virtual void Play() = 0;                             // flash_play
    virtual void StopAndRewind() = 0;                    // flash_stop: stop at the first frame
    virtual void PauseOrResume() = 0;                    // flash_pause
};

// The media_* commands of a media player.
class MediaCommands {
public:
    virtual ~MediaCommands() = default;
    virtual void LoadMedia(const QString& name) = 0;  // media_load: the name as written
    virtual void Pause() = 0;                         // pauses when playing, resumes when paused
    virtual void Stop() = 0;                          // position 0
    virtual void Play() = 0;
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
