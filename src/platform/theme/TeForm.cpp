/*
 * Turns an ordinary top-level widget into a frameless window that draws its own title bar, border
 * and resize band. TTeTitleBar is a row of glyph buttons and a caption that only emits signals;
 * TTeForm, parented to the window, owns the bar, acts on those signals and watches three event
 * sources: the window itself, the bar, and the window's native QWindow. Its state (border,
 * sizeable, icons, maximized flag, drag) feeds updateFrame, which recomputes the content margins
 * and the bar's place after every change. Moves and resizes go to the system first and fall back
 * to a manual drag driven from pointerEvent.
 */
#include "platform/theme/TeForm.h"

#include "platform/theme/DefaultTheme.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/ThemeLink.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyleOption>
#include <QToolButton>
#include <QWindow>

namespace zv {
namespace {

// The bar's fixed height; a bordered window keeps this much, plus the border, as its top content
// margin.
constexpr int kTitleHeight = 32;
constexpr int kBorder = 1;
// A point counts as in the band when it lies within this many pixels of an edge, checked in
// edgesAt.
constexpr int kGrip = 5;  // resize band along a sizeable window's edges

// One opening animation: the window always fades in, and also slides from `from` to its position
// when `from` is not the null point.
struct Effect {
    const char* name;
    QPoint from;  // offset the window slides in from
};
// The offsets are added to the window's position to give the slide's starting point, so slide_down
// begins 48 pixels above and moves down into place.
const Effect kEffects[] = {
    {"fade", {0, 0}},          {"slide_down", {0, -48}}, {"slide_up", {0, 48}},
    {"slide_left", {48, 0}},   {"slide_right", {-48, 0}},
};

// Case-insensitive lookup by name; an unknown name gives null, which playOpening treats as no
// animation.
const Effect* findEffect(const QString& name) {
    for (const Effect& e : kEffects)
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

enum class Glyph { Menu, Help, Minimize, Maximize, Restore, Close };

// Title-bar buttons draw their glyphs as thin lines in the theme's text colour.
class TitleButton : public QToolButton {
public:
    TitleButton(QWidget* parent, Glyph glyph) : QToolButton(parent), glyph_(glyph) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
    }
    void setGlyph(Glyph glyph) {
        glyph_ = glyph;
        update();
    }

protected:
    // Draws the style's tool-button panel first, so hover and press shading stay themed, then the
    // glyph on top inside a 10 by 10 box centred on the button.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &opt, &p, this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = opt.palette.color(QPalette::ButtonText);
        p.setPen(QPen(ink, 1.2));
        const QPointF c = QRectF(rect()).center();
        const QRectF box(c.x() - 5, c.y() - 5, 10, 10);
        switch (glyph_) {
            case Glyph::Minimize: p.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y())); break;
            case Glyph::Maximize: p.drawRect(box); break;
            // The front window is the box shrunk by 2 at the top and right; the polyline draws
            // only the visible top and right edges of the window behind it.
            case Glyph::Restore:
                p.drawRect(box.adjusted(0, 2, -2, 0));
                p.drawPolyline(QPolygonF({QPointF(box.left() + 2, box.top() + 2), QPointF(box.left() + 2, box.top()),
                                          box.topRight(), QPointF(box.right(), box.bottom() - 2),
                                          QPointF(box.right() - 2, box.bottom() - 2)}));
                break;
            case Glyph::Close:
                p.drawLine(box.topLeft(), box.bottomRight());
                p.drawLine(box.bottomLeft(), box.topRight());
                break;
            case Glyph::Help: {
                QFont f = font();
                f.setBold(true);
                f.setPixelSize(14);
                p.setFont(f);
                p.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
                break;
            }
            case Glyph::Menu: paintMenuGlyph(p, c, ink); break;
        }
    }

private:
    // Uses the top-level window's icon at 16 by 16 when it has one, so the system-menu button
    // shows that icon; TTeForm repaints the bar when the icon changes.
    void paintMenuGlyph(QPainter& p, QPointF c, const QColor& ink) {
        const QIcon icon = window()->windowIcon();
        if (!icon.isNull()) {
            icon.paint(&p, QRect(int(c.x()) - 8, int(c.y()) - 8, 16, 16));
            return;
        }
        // No icon of the course's own: a small open book.
        p.setPen(QPen(ink, 1.3));
        // Two mirrored pages meeting at a spine down the centre, traced as one path that ends by
        // drawing the spine line.
        QPainterPath book;
        book.moveTo(c.x(), c.y() - 4);
        book.cubicTo(c.x() - 3, c.y() - 6, c.x() - 6, c.y() - 6, c.x() - 7, c.y() - 5);
        book.lineTo(c.x() - 7, c.y() + 5);
        book.cubicTo(c.x() - 6, c.y() + 4, c.x() - 3, c.y() + 4, c.x(), c.y() + 6);
        book.cubicTo(c.x() + 3, c.y() + 4, c.x() + 6, c.y() + 4, c.x() + 7, c.y() + 5);
        book.lineTo(c.x() + 7, c.y() - 5);
        book.cubicTo(c.x() + 6, c.y() - 6, c.x() + 3, c.y() - 6, c.x(), c.y() - 4);
        book.lineTo(c.x(), c.y() + 6);
        p.drawPath(book);
    }
    Glyph glyph_;
};

}  // namespace

// Lets callers check an effect name before handing it to the form, using the same case-insensitive
// match as playOpening.
bool isKnownEffect(const QString& name) { return findEffect(name) != nullptr; }

// ---------------------------------------------------------------- title bar

TTeTitleBar::TTeTitleBar(QWidget* parent) : QWidget(parent) {
    // A QWidget subclass only paints style-sheet backgrounds with this attribute, which paintEvent
    // below relies on.
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(kTitleHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    systemMenu_ = makeButton(BorderIcon::SystemMenu, "systemMenu", QStringLiteral("Меню окна"));
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("caption"));
    // Clicks pass through the caption to the bar itself, so TTeForm's filter on the bar can start
    // a move or toggle maximizing from there.
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption_->setMinimumWidth(0);
    // Ignored width lets a long caption be cut instead of pushing the buttons off the bar.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    help_ = makeButton(BorderIcon::Help, "help", QStringLiteral("Справка"));
    minimize_ = makeButton(BorderIcon::Minimize, "minimize", QStringLiteral("Свернуть"));
    maximize_ = makeButton(BorderIcon::Maximize, "maximize", QStringLiteral("Развернуть"));
    close_ = makeButton(BorderIcon::Close, "close", QStringLiteral("Закрыть"));
    row->addWidget(systemMenu_);
    row->addWidget(caption_, 1);
    for (QToolButton* b : {help_, minimize_, maximize_, close_}) row->addWidget(b);
    connect(systemMenu_, &QToolButton::clicked, this,
            [this] { emit systemMenuRequested(systemMenu_->mapToGlobal(QPoint(0, systemMenu_->height()))); });
    connect(help_, &QToolButton::clicked, this, &TTeTitleBar::helpClicked);
    connect(minimize_, &QToolButton::clicked, this, &TTeTitleBar::minimizeClicked);
    connect(maximize_, &QToolButton::clicked, this, &TTeTitleBar::maximizeClicked);
    connect(close_, &QToolButton::clicked, this, &TTeTitleBar::closeClicked);
}

// Each button gets an object name so theme rules can address it, and the tip doubles as its
// accessible name.
QToolButton* TTeTitleBar::makeButton(BorderIcon icon, const char* objectName, const QString& tip) {
    static const QHash<BorderIcon, Glyph> glyphs = {{BorderIcon::SystemMenu, Glyph::Menu},
                                                    {BorderIcon::Help, Glyph::Help},
                                                    {BorderIcon::Minimize, Glyph::Minimize},
                                                    {BorderIcon::Maximize, Glyph::Maximize},
                                                    {BorderIcon::Close, Glyph::Close}};
    auto* b = new TitleButton(this, glyphs.value(icon));
    b->setObjectName(QString::fromLatin1(objectName));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setFixedHeight(kTitleHeight);
    return b;
}

void TTeTitleBar::setCaption(const QString& caption) {
    caption_->setText(caption);
    caption_->setToolTip(caption);
}

QString TTeTitleBar::caption() const { return caption_->text(); }

void TTeTitleBar::setIcons(BorderIcons icons, bool maximized) {
    systemMenu_->setVisible(icons & BorderIcon::SystemMenu);
    help_->setVisible(icons & BorderIcon::Help);
    minimize_->setVisible(icons & BorderIcon::Minimize);
    maximize_->setVisible(icons & BorderIcon::Maximize);
    close_->setVisible(icons & BorderIcon::Close);
    // Every button built by makeButton is a TitleButton, which makes this cast valid for
    // maximize_.
    static_cast<TitleButton*>(maximize_)->setGlyph(maximized ? Glyph::Restore : Glyph::Maximize);
    maximize_->setToolTip(maximized ? QStringLiteral("Восстановить") : QStringLiteral("Развернуть"));
    // Keep the caption clear of the left edge when there is no icon.
    caption_->setIndent(icons & BorderIcon::SystemMenu ? 0 : 10);
}

// Values outside the five handled cases give null.
QToolButton* TTeTitleBar::button(BorderIcon icon) const {
    switch (icon) {
        case BorderIcon::SystemMenu: return systemMenu_;
        case BorderIcon::Help: return help_;
        case BorderIcon::Minimize: return minimize_;
        case BorderIcon::Maximize: return maximize_;
        case BorderIcon::Close: return close_;
    }
    return nullptr;
}

void TTeTitleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    // PE_Widget paints the themed background that WA_StyledBackground enables.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

// ---------------------------------------------------------------- frame

TTeForm::TTeForm(QWidget* window) : QObject(window), window_(window) {
    // Installs the default theme before any themed part is built, so the bar is polished under it.
    theme::installDefaultTheme();
    // Keeps the window's existing flags and adds frameless top-level ones; the form draws all
    // decoration itself.
    window_->setWindowFlags(window_->windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    titleBar_ = new TTeTitleBar(window_);
    titleBar_->setCaption(window_->windowTitle());
    // The bar and the window are filtered here; the native window is added later, in windowEvent,
    // once it exists.
    titleBar_->installEventFilter(this);
    window_->installEventFilter(this);
    connect(titleBar_, &TTeTitleBar::closeClicked, window_, &QWidget::close);
    connect(titleBar_, &TTeTitleBar::minimizeClicked, this, &TTeForm::minimize);
    connect(titleBar_, &TTeTitleBar::maximizeClicked, this, &TTeForm::toggleMaximized);
    connect(titleBar_, &TTeTitleBar::helpClicked, this, &TTeForm::helpRequested);
    connect(titleBar_, &TTeTitleBar::systemMenuRequested, this, &TTeForm::showSystemMenu);
    updateFrame();
}

// Pops the override cursor if the form dies while the mouse is in the band, so the application
// cursor is not left changed.
TTeForm::~TTeForm() { restoreCursor(); }

void TTeForm::setBorderIcons(BorderIcons icons) {
    icons_ = icons;
    updateFrame();
}

// Adds or clears one flag and goes through setBorderIcons, so the bar is updated too.
void TTeForm::setBorderIcon(BorderIcon icon, bool on) { setBorderIcons(on ? icons_ | icon : icons_ & ~BorderIcons(icon)); }

void TTeForm::setBorder(bool on) {
    bordered_ = on;
    updateFrame();
}

void TTeForm::setSizeable(bool on) {
    sizeable_ = on;
    updateFrame();
}

bool TTeForm::stayOnTop() const { return window_->windowFlags() & Qt::WindowStaysOnTopHint; }

void TTeForm::setStayOnTop(bool on) {
    // Returns early when nothing changes, because setting the flag hides the window and would make
    // it flicker.
    if (on == stayOnTop()) return;
    const bool wasVisible = window_->isVisible();
    window_->setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides the window
    if (wasVisible) window_->show();
}

void TTeForm::setMinWidth(int width) { window_->setMinimumWidth(qMax(0, width)); }
void TTeForm::setMinHeight(int height) { window_->setMinimumHeight(qMax(0, height)); }
// Zero or a negative value lifts the limit.
void TTeForm::setMaxWidth(int width) { window_->setMaximumWidth(width > 0 ? width : QWIDGETSIZE_MAX); }
void TTeForm::setMaxHeight(int height) { window_->setMaximumHeight(height > 0 ? height : QWIDGETSIZE_MAX); }

// Minimized wins: maximized_ stays set while a maximized window is minimized, so restoring brings
// it back maximized.
WindowState TTeForm::windowState() const {
    if (window_->isMinimized()) return WindowState::Minimized;
    return maximized_ ? WindowState::Maximized : WindowState::Normal;
}

// Maximizing is ours, not the window manager's: a frameless window is then laid
// out the same on every desktop, and where there is no window manager at all.
void TTeForm::maximize() {
    // Geometry is saved before the flag changes so restore can return to it; updateFrame runs
    // first so the margins drop the side border before the window fills the screen.
    if (maximized_) return;
    emit maximizing();
    normalGeometry_ = window_->geometry();
    maximized_ = true;
    updateFrame();
    // Falls back to the primary screen; with no screen at all the flag is set but the geometry is
    // left as it was.
    const QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (screen) window_->setGeometry(screen->availableGeometry());
}

void TTeForm::restore() {
    // Un-minimizes first, so a minimized window that was not maximized is still restored by this
    // call.
    if (window_->isMinimized()) window_->showNormal();
    if (!maximized_) return;
    emit maximizing();
    maximized_ = false;
    updateFrame();
    window_->setGeometry(normalGeometry_);
}

void TTeForm::minimize() { window_->showMinimized(); }

void TTeForm::toggleMaximized() { maximized_ ? restore() : maximize(); }

void TTeForm::setSystemMenu(QMenu* menu) { systemMenu_ = menu; }

// A null link is ignored.
void TTeForm::setThemeLink(TTeThemeLink* link) {
    if (link) link->linkTo(window_);
}

void TTeForm::setThemeObject(const QString& name) { zv::setThemeObject(window_, name); }

// Runs only with animation enabled, a known effect name and a positive duration. The slide ends at
// the window's position at call time, so the window should already be placed.
void TTeForm::playOpening() {
    const Effect* effect = animationEnabled_ ? findEffect(effect_) : nullptr;
    if (!effect || animationMs_ <= 0) return;
    // The group is parented to the window and deletes itself once stopped, so nothing has to hold
    // it.
    auto* group = new QParallelAnimationGroup(window_);
    auto* fade = new QPropertyAnimation(window_, "windowOpacity", group);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(animationMs_);
    if (!effect->from.isNull()) {
        auto* slide = new QPropertyAnimation(window_, "pos", group);
        slide->setStartValue(window_->pos() + effect->from);
        slide->setEndValue(window_->pos());
        slide->setDuration(animationMs_);
        slide->setEasingCurve(QEasingCurve::OutCubic);
    }
    // Opacity drops to zero before the group starts, so the window is not first seen at full
    // opacity.
    window_->setWindowOpacity(0.0);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void TTeForm::suspendPainting() { window_->setUpdatesEnabled(false); }
void TTeForm::resumePainting() { window_->setUpdatesEnabled(true); }

// Side margins are kBorder only when bordered and not maximized; the top adds the bar's height.
// Example: a bordered normal window gets margins 1, 33, 1, 1; maximized, 0, 32, 0, 0; unbordered,
// all zero with the bar hidden.
void TTeForm::updateFrame() {
    const int side = bordered_ && !maximized_ ? kBorder : 0;
    const int top = bordered_ ? side + kTitleHeight : 0;
    window_->setContentsMargins(side, top, side, side);
    titleBar_->setVisible(bordered_);
    const int edge = maximized_ ? 0 : kBorder;
    // The bar is inset by the border line and spans the width between the lines; raise keeps it
    // above content widgets created later.
    titleBar_->setGeometry(edge, edge, window_->width() - 2 * edge, kTitleHeight);
    titleBar_->raise();
    titleBar_->setIcons(icons_, maximized_);
    // Themes drop the border line of a maximized window by this property.
    if (window_->property("frameMaximized").toBool() != maximized_) {
        window_->setProperty("frameMaximized", maximized_);
        if (window_->testAttribute(Qt::WA_WState_Polished)) {
            window_->style()->unpolish(window_);
            window_->style()->polish(window_);
        }
        window_->update();
    }
}

Qt::Edges TTeForm::edgesAt(QPoint pos) const {
    Qt::Edges edges;
    if (!bordered_ || !sizeable_ || maximized_) return edges;
    if (pos.x() < kGrip) edges |= Qt::LeftEdge;
    if (pos.x() >= window_->width() - kGrip) edges |= Qt::RightEdge;
    if (pos.y() < kGrip) edges |= Qt::TopEdge;
    if (pos.y() >= window_->height() - kGrip) edges |= Qt::BottomEdge;
    return edges;
}

// The band's cursor overrides the cursors of the widgets under it while the
// mouse is in the band.
void TTeForm::updateCursor(QPoint pos) {
    // Keys are edge combinations as edgesAt returns them, so a corner picks a diagonal cursor.
    // Example: in an 800 by 600 window, point (797, 2) gives right and top, and so
    // SizeBDiagCursor.
    static const QHash<int, Qt::CursorShape> shapes = {
        {int(Qt::LeftEdge), Qt::SizeHorCursor},
        {int(Qt::RightEdge), Qt::SizeHorCursor},
        {int(Qt::TopEdge), Qt::SizeVerCursor},
        {int(Qt::BottomEdge), Qt::SizeVerCursor},
        {int(Qt::LeftEdge | Qt::TopEdge), Qt::SizeFDiagCursor},
        {int(Qt::RightEdge | Qt::BottomEdge), Qt::SizeFDiagCursor},
        {int(Qt::RightEdge | Qt::TopEdge), Qt::SizeBDiagCursor},
        {int(Qt::LeftEdge | Qt::BottomEdge), Qt::SizeBDiagCursor},
    };
    const auto shape = shapes.find(int(edgesAt(pos)));
    if (shape == shapes.end()) return restoreCursor();
    // At most one override cursor is pushed: while in the band the top cursor is replaced, so
    // restoreCursor has to pop exactly once.
    if (overridingCursor_) QGuiApplication::changeOverrideCursor(*shape);
    else QGuiApplication::setOverrideCursor(*shape);
    overridingCursor_ = true;
}

void TTeForm::restoreCursor() {
    if (overridingCursor_) QGuiApplication::restoreOverrideCursor();
    overridingCursor_ = false;
}

// A maximized window cannot be dragged. The system move is tried first; when the platform refuses,
// the window grabs the mouse and pointerEvent moves it through dragTo until release.
void TTeForm::startMove(QPoint globalPos) {
    if (maximized_) return;
    if (QWindow* handle = window_->windowHandle(); handle && handle->startSystemMove()) return;
    drag_ = Drag::Move;
    dragStart_ = globalPos;
    dragGeometry_ = window_->geometry();
    window_->grabMouse();
}

void TTeForm::startResize(Qt::Edges edges, QPoint globalPos) {
    // No maximized check is needed here: edgesAt reports no edges while maximized, so pointerEvent
    // never calls this then.
    if (QWindow* handle = window_->windowHandle(); handle && handle->startSystemResize(edges)) return;
    drag_ = Drag::Resize;
    dragEdges_ = edges;
    dragStart_ = globalPos;
    dragGeometry_ = window_->geometry();
    window_->grabMouse();
}

// All sizes are computed from the geometry and mouse position saved at the start of the drag, so
// errors do not pile up over many moves.
void TTeForm::dragTo(QPoint globalPos) {
    const QPoint d = globalPos - dragStart_;
    if (drag_ == Drag::Move) {
        window_->move(dragGeometry_.topLeft() + d);
        return;
    }
    QRect g = dragGeometry_;
    // The minimum is at least 120 wide and tall enough for the bar plus two grip bands (32 + 10 =
    // 42), whatever the window's own minimum is.
    const QSize minSize = window_->minimumSize().expandedTo(QSize(120, kTitleHeight + 2 * kGrip));
    const QSize maxSize = window_->maximumSize();
    // Moving the left edge is clamped so the right edge stays put: with right at 499 and a minimum
    // width of 120, left can go no further right than 380.
    if (dragEdges_ & Qt::LeftEdge) g.setLeft(qBound(g.right() - maxSize.width() + 1, g.left() + d.x(), g.right() - minSize.width() + 1));
    if (dragEdges_ & Qt::RightEdge) g.setRight(g.right() + d.x());
    if (dragEdges_ & Qt::TopEdge) g.setTop(qBound(g.bottom() - maxSize.height() + 1, g.top() + d.y(), g.bottom() - minSize.height() + 1));
    if (dragEdges_ & Qt::BottomEdge) g.setBottom(g.bottom() + d.y());
    // The right and bottom edges are left free above; setSize keeps the top-left corner, so
    // clamping the size here moves only those edges.
    g.setSize(g.size().expandedTo(minSize).boundedTo(maxSize));
    window_->setGeometry(g);
}

// The menu is local and exec blocks until it closes. Items are enabled from the current state, and
// the actions of the menu given to setSystemMenu are added between the window items and Close.
void TTeForm::showSystemMenu(QPoint globalPos) {
    QMenu menu(window_);
    const bool minimized = window_->isMinimized();
    QAction* restoreItem = menu.addAction(QStringLiteral("Восстановить"), this, &TTeForm::restore);
    restoreItem->setEnabled(maximized_ || minimized);
    QAction* minimizeItem = menu.addAction(QStringLiteral("Свернуть"), this, &TTeForm::minimize);
    minimizeItem->setEnabled(icons_ & BorderIcon::Minimize);
    QAction* maximizeItem = menu.addAction(QStringLiteral("Развернуть"), this, &TTeForm::maximize);
    maximizeItem->setEnabled(!maximized_ && (icons_ & BorderIcon::Maximize));
    if (systemMenu_ && !systemMenu_->actions().isEmpty()) {
        menu.addSeparator();
        menu.addActions(systemMenu_->actions());
    }
    menu.addSeparator();
    QAction* closeItem = menu.addAction(QStringLiteral("Закрыть"), window_, &QWidget::close);
    closeItem->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));
    menu.exec(globalPos);
}

// The native window is compared at call time, since windowHandle may be created or replaced after
// construction.
bool TTeForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) return windowEvent(event);
    if (watched == titleBar_) return titleEvent(event);
    if (watched == window_->windowHandle()) return pointerEvent(event);
    return false;
}

// Always returns false: the window still gets every event, the form only follows along.
bool TTeForm::windowEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
            // A resize moves the bar to the new width through updateFrame before listeners are
            // told.
            updateFrame();
            emit resized();
            break;
        case QEvent::WindowTitleChange:
            titleBar_->setCaption(window_->windowTitle());
            break;
        case QEvent::WindowIconChange:
            titleBar_->update();
            break;
        case QEvent::Show:
        case QEvent::WinIdChange:
            // Edges are watched on the native window, ahead of the widgets under them.
            if (QWindow* handle = window_->windowHandle()) handle->installEventFilter(this);
            break;
        default:
            break;
    }
    return false;
}

bool TTeForm::titleEvent(QEvent* event) {
    // Only left presses and double-clicks are taken, and they are always consumed; other events
    // and buttons reach the bar as normal.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() != Qt::LeftButton) return false;
    if (event->type() == QEvent::MouseButtonPress) {
        startMove(me->globalPosition().toPoint());
    } else if (icons_ & BorderIcon::Maximize) {
        toggleMaximized();
    }
    return true;
}

// Mouse events of the whole window before any widget sees them: the resize band
// along the edges lies over the window's content, so the content can reach the
// border line.
bool TTeForm::pointerEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (drag_ != Drag::None) {
                dragTo(me->globalPosition().toPoint());
                return true;
            }
            // The cursor only follows the band while no button is held, so a press inside the
            // content keeps its own cursor during its drag.
            if (me->buttons() == Qt::NoButton) updateCursor(me->position().toPoint());
            return false;
        }
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            // Only a left press inside the band starts a resize; the press is consumed, so the
            // widget under the band never sees it.
            const Qt::Edges edges = me->button() == Qt::LeftButton ? edgesAt(me->position().toPoint()) : Qt::Edges();
            if (!edges) return false;
            startResize(edges, me->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease:
            // Releases not ending a manual drag pass on untouched; ending one drops the grab taken
            // in startMove or startResize.
            if (drag_ == Drag::None) return false;
            drag_ = Drag::None;
            window_->releaseMouse();
            return true;
        case QEvent::Leave:
            // Leaving the window pops the band cursor, since no further move event arrives to
            // clear it.
            restoreCursor();
            return false;
        default:
            return false;
    }
}

}  // namespace zv
