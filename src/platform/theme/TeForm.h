#pragma once
// The skinned frame of a top-level window: makes the window frameless and draws
// its own title bar (system-menu icon, caption, help, minimize, maximize/restore,
// close) and border. The window moves by the title bar, resizes by its borders
// when sizeable, and plays an opening animation by effect name. The frame's look
// comes from the theme (TTeForm, TTeTitleBar and its buttons' object names).
//
// The window's client area is its contentsRect(): the frame sets the window's
// contents margins to its title bar and border, so the layout routine places the
// window's children inside the frame.
#include <QFlags>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QLabel;
#include <QMenu>

#include "platform/theme/ThemeLink.h"
class QToolButton;
class QPropertyAnimation;
class QParallelAnimationGroup;

namespace zv {



enum class BorderIcon { SystemMenu = 1, Minimize = 2, Maximize = 4, Help = 8, Close = 16 };
Q_DECLARE_FLAGS(BorderIcons, BorderIcon)
Q_DECLARE_OPERATORS_FOR_FLAGS(BorderIcons)

enum class WindowState { Normal, Minimized, Maximized };

// Opening effects by name, in any letter case: "fade", "slide_down" (from above),
// "slide_up", "slide_left", "slide_right". Any other name plays none.
bool isKnownEffect(const QString& name);

class TTeTitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TTeTitleBar(QWidget* parent);
    void setCaption(const QString& caption);
    QString caption() const;
    void setIcons(BorderIcons icons, bool maximized);
    QToolButton* button(BorderIcon icon) const;

signals:
    void systemMenuRequested(QPoint globalPos);
    void minimizeClicked();
    void maximizeClicked();
    void helpClicked();
    void closeClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* makeButton(BorderIcon icon, const char* objectName, const QString& tip);
    QToolButton* systemMenu_;
    QLabel* caption_;
    QToolButton* help_;
    QToolButton* minimize_;
    QToolButton* maximize_;
    QToolButton* close_;
};

class TTeForm : public QObject {
    Q_OBJECT
public:
    // `window` must be a top-level widget; the frame is its child object.
    explicit TTeForm(QWidget* window);
    ~TTeForm() override;

    QWidget* window() const { return window_; }
    TTeTitleBar* titleBar() const { return titleBar_; }

    BorderIcons borderIcons() const { return icons_; }
    void setBorderIcons(BorderIcons icons);
    void setBorderIcon(BorderIcon icon, bool on);

    // Border style none: no title bar and no border.
    bool hasBorder() const { return bordered_; }
    void setBorder(bool on);

    bool isSizeable() const { return sizeable_; }
    void setSizeable(bool on);

    bool stayOnTop() const;
    void setStayOnTop(bool on);

    // 0 means no limit. Applies to the whole window, frame included.
    void setMinWidth(int width);
    void setMinHeight(int height);
    void setMaxWidth(int width);
    void setMaxHeight(int height);

    WindowState windowState() const;
    void maximize();
    void restore();
    void minimize();
    // Maximize when normal, restore when maximized; emits maximizing() first.
    void toggleMaximized();

    void setSystemMenu(QMenu* menu);
    QMenu* systemMenu() const { return systemMenu_; }

    void setThemeLink(TTeThemeLink* link);
    void setThemeObject(const QString& name);

    // Opening animation, played by playOpening() when enabled and the name is known.
    void setAnimationEnabled(bool on) { animationEnabled_ = on; }
    bool animationEnabled() const { return animationEnabled_; }
    void setAnimationDuration(int ms) { animationMs_ = ms; }
    int animationDuration() const { return animationMs_; }
    void setAnimationEffect(const QString& name) { effect_ = name; }
    QString animationEffect() const { return effect_; }
    void playOpening();

    // Moves the window with the mouse from a press at `globalPos` until release.
    void startMove(QPoint globalPos);

    // Painting held back while a pass changes many controls (not nested: one
    // resume ends any number of suspends).
    void suspendPainting();
    void resumePainting();

signals:
    // Raised before the window toggles between maximized and normal.
    void maximizing();
    void resized();
    void helpRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool windowEvent(QEvent* event);
    bool titleEvent(QEvent* event);
    bool pointerEvent(QEvent* event);
    Qt::Edges edgesAt(QPoint pos) const;
    void updateCursor(QPoint pos);
    void restoreCursor();
    void startResize(Qt::Edges edges, QPoint globalPos);
    void dragTo(QPoint globalPos);
    void updateFrame();
    void showSystemMenu(QPoint globalPos);

    QWidget* window_;
    TTeTitleBar* titleBar_;
    QPointer<QMenu> systemMenu_;
    BorderIcons icons_ = BorderIcons(BorderIcon::Close) | BorderIcon::SystemMenu |
                         BorderIcon::Minimize | BorderIcon::Maximize;
    bool bordered_ = true;
    bool sizeable_ = true;
    bool maximized_ = false;
    QRect normalGeometry_;
    bool animationEnabled_ = false;
    int animationMs_ = 500;
    QString effect_;
    // A drag in progress when the window system cannot move or resize for us.
    enum class Drag { None, Move, Resize } drag_ = Drag::None;
    bool overridingCursor_ = false;
    Qt::Edges dragEdges_;
    QPoint dragStart_;
    QRect dragGeometry_;
};

}  // namespace zv
