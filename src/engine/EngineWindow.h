#pragma once
// What the description engine needs of the window it builds on (TSkForm). The
// window class lives above the engine and implements this; the engine never
// sees the class itself.
#include "engine/Action.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace zv {

class TTeNotebook;

class EngineWindow {
public:
    virtual ~EngineWindow() = default;

    virtual QWidget* Widget() = 0;

    // The description file the window was built from; used in error messages.
    virtual QString DescriptionFile() const = 0;
    virtual void SetDescriptionFile(const QString& name) = 0;
    // Run once by the engine when it has built the window (`action` key).
    virtual QString StartAction() const = 0;

    // The page book: absent until the engine creates it; a new book fills the
    // window's client area and has one page, "Default".
    virtual TTeNotebook* PageBook() const = 0;
    virtual TTeNotebook* CreatePageBook() = 0;
    // Background of the pages the engine builds (`color` of the form section).
    virtual std::optional<QColor> PageColor() const = 0;
    virtual void SetPageColor(const QColor& color) = 0;

    // `moving`: a left press on the window, or on a control installed here,
    // drags the window (MoveMouseDown).
    virtual bool MoveByDragging() const = 0;
    virtual void InstallMoveHandler(QWidget* control) = 0;

    // A hot key text bound to the page book's current page (every page when there
    // is no page book).
    virtual void AddHotKey(const QString& text) = 0;

    // Speed button names each followed by ";", shown only while maximized /
    // only while not maximized.
    virtual QString MaximizedOnlyButtons() const = 0;
    virtual QString NormalOnlyButtons() const = 0;

    // Callbacks the engine installs; the window never calls an unset one.
    virtual void SetOnAction(ActionCallback callback) = 0;
    virtual void SetOnSizeChanged(std::function<void(int width, int height)> callback) = 0;

    // The theme frame: its painting can be held while many controls change; it
    // reports a maximize/restore request before it toggles, and its own resizes.
    virtual void SuspendPainting() = 0;
    virtual void ResumePainting() = 0;
    virtual void SetOnMaximizeToggle(std::function<void()> callback) = 0;
    virtual void SetOnFrameResized(std::function<void()> callback) = 0;
    virtual bool IsMaximized() const = 0;
    virtual bool IsMinimized() const = 0;
};

}  // namespace zv
