#pragma once
// The base of every window: a frameless top-level widget skinned by a TTeForm,
// with hot keys (per page of its page book or for every page), an action
// callback, a size callback and the window-level switches the description sets:
// close on Esc, moving by dragging, dialog mode, fixed size, a title-bar help
// button and an opening animation.
#include "engine/Action.h"
#include "engine/ActionTargets.h"
#include "engine/HotKey.h"

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>

class QMenu;

namespace zv {

class TTeForm;
class TTeNotebook;

class TSkForm : public QWidget, public WindowCommands {
    Q_OBJECT
public:
    using SizeCallback = std::function<void(int width, int height)>;

    explicit TSkForm(QWidget* owner = nullptr);
    ~TSkForm() override;

    // Fields set by the engine.
    QString effectName;
    bool closeOnEsc = false;
    bool moveByDragging = false;
    QString descriptionFile;
    QString startAction;
    bool helpButton = false;
    QString helpTopic;
    ActionCallback OnAction;
    SizeCallback OnSizeChanged;
    QFont messageFont;
    QColor messageFontColor;
    QString maximizedOnlyButtons;  // "name;name;"
    QString normalOnlyButtons;
    QColor pageColor;  // invalid: none
    // Set by form_close with a result; read by whoever showed the window.
    int modalResult = 0;

    TTeForm* frame() const { return frame_; }
    TSkHotKey& hotKeys() { return hotKeys_; }
    const TSkHotKey& hotKeys() const { return hotKeys_; }

    // The system menu: owned and empty at start; the engine may link a described
    // menu instead (the form does not own that one).
    QMenu* systemMenu() const;
    void setSystemMenu(QMenu* menu);

    // Null until the engine creates it; the new book fills the client area and
    // starts with its page "Default".
    TTeNotebook* pageBook() const { return pageBook_; }
    TTeNotebook* createPageBook();

    void SetSizeable(bool value);
    void SetDialog(bool value);
    void SetHelpButton(bool value);
    void AddHotKey(const QString& text);
    // The dispatcher's form_close, form_mini and form_maxi.
    void SetModalResult(int result) override { modalResult = result; }
    void Minimize() override;
    void ToggleMaximized() override;
    // Starts moving the window when move by dragging is on, the button is the left
    // one and the window is not maximized. The engine installs it on controls.
    virtual void MoveMouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                               int x, int y);

    // Ctrl+Alt+Q starts the program anew and ends this run; tests replace it.
    static void setRestartHandler(std::function<void()> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void raiseHelp();

    TSkHotKey hotKeys_;
    QMenu* ownSystemMenu_;
    TTeForm* frame_;
    TTeNotebook* pageBook_ = nullptr;
    bool shownOnce_ = false;
};

}  // namespace zv
