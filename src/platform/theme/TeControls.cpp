/*
 * Themed controls that share one pattern. Each constructor tags its widget with a theme object
 * name and joins the layout routine. Painting asks the active ThemeScope for a Look and falls back
 * to the Qt style when there is none. Free functions set the theme object, colours and a
 * mouse-down handler on any widget. Speed buttons keep one down button per group among their
 * siblings. The splitter resizes the aligned neighbour before it through layout setters. The
 * scroll box grows its client widget to cover its unaligned children.
 */
#include "platform/theme/TeControls.h"

#include "platform/theme/Layout.h"
#include "platform/theme/ThemeScope.h"

#include <QChildEvent>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>

namespace zv {
namespace {

// The dynamic property that holds a widget's theme object name; setThemeObject writes it and
// themeObject reads it back.
constexpr char kThemeObject[] = "themeObject";

// Forwards presses on the widget itself to a handler; lives as the widget's child.
class MouseDownFilter : public QObject {
public:
    // As a child of w it is deleted with w; its object name lets setMouseDownHandler find and
    // replace it.
    MouseDownFilter(QWidget* w, MouseDownHandler handler) : QObject(w), handler_(std::move(handler)) {
        setObjectName(QStringLiteral("zvMouseDown"));
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            // The cast holds because the filter is installed only on a widget. Returning false
            // still delivers the press to the widget.
            handler_(static_cast<QWidget*>(watched), me->button(), me->modifiers(), me->position().toPoint());
        }
        return false;
    }

private:
    MouseDownHandler handler_;
};

// Aligning to None creates the widget's layout item without moving anything, so the parent's
// routine takes it in.
void joinLayout(QWidget* w) { layout::setAlign(w, Align::None); }

// Re-polishing restores the font and palette a widget had at its first polish,
// so it is done only for widgets already polished: a control being built keeps
// the font and colours its keys give it, and takes the theme when first shown.
void repolish(QWidget* w) {
    if (!w->testAttribute(Qt::WA_WState_Polished)) return;
    // A widget the scope has a look for is restyled by the scope instead of the Qt style.
    if (theme::ThemeScope* scope = theme::ThemeScope::active(); scope && scope->look(w, 0)) {
        scope->restyle(w);
        return;
    }
    // Unpolish then polish re-evaluates the widget against the style, so selectors that depend on
    // the changed property apply.
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}


}  // namespace

void setThemeObject(QWidget* w, const QString& name) {
    // An unchanged name skips the costly repolish.
    if (w->property(kThemeObject).toString() == name) return;
    w->setProperty(kThemeObject, name);
    repolish(w);
}

QString themeObject(const QWidget* w) { return w->property(kThemeObject).toString(); }

void setFontColor(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    // All three text roles are set, so labels, buttons and editors each pick up the colour from
    // the role they draw with.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) p.setColor(role, color);
    w->setPalette(p);
}

// Reads the role this widget draws its text with.
QColor fontColor(const QWidget* w) { return w->palette().color(w->foregroundRole()); }

void setBackgroundColor(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    // Without auto-fill the Window colour is not painted behind the widget.
    w->setAutoFillBackground(true);
}

void setMouseDownHandler(QWidget* w, MouseDownHandler handler) {
    // At most one filter exists: the old one is deleted first, and an empty handler only removes
    // it.
    delete w->findChild<MouseDownFilter*>(QStringLiteral("zvMouseDown"), Qt::FindDirectChildrenOnly);
    if (handler) new MouseDownFilter(w, std::move(handler));
}

// ---------------------------------------------------------------- TTeButton

TTeButton::TTeButton(QWidget* parent) : QPushButton(parent) {
    setThemeObject(this, kDefaultThemeObject);
    // Hover events let the theme choose a hover look.
    setAttribute(Qt::WA_Hover);
    joinLayout(this);
}

void TTeButton::setTextAlignment(Qt::Alignment alignment) {
    textAlign_ = alignment;
    update();
}

void TTeButton::setWordWrap(bool on) {
    wordWrap_ = on;
    update();
}

// Qt's push button answers its first polish with a layout request to its holder;
// a holder without a layout (the described windows) has nothing to redo, and
// Qt looks for a request to merge with through every event waiting, so the
// requests of a page of buttons cost time quadratic in their number.
bool TTeButton::event(QEvent* event) {
    // The shortcut applies only without a holder layout; under a layout the normal path still
    // posts the request.
    if (event->type() == QEvent::PolishRequest && parentWidget() && !parentWidget()->layout()) {
        ensurePolished();
        return true;
    }
    return QPushButton::event(event);
}

// The face comes from the theme's look, or from the style when a sheet draws the
// button; the caption is ours so it can be aligned and wrapped.
void TTeButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    theme::ThemeScope* scope = theme::ThemeScope::active();
    // The look is picked for the button's current states, so the face changes with them.
    if (const theme::Look* look = scope ? scope->look(this, theme::currentStates(this)) : nullptr) {
        paintFromLook(p, *look);
        return;
    }
    QStyleOptionButton opt;
    initStyleOption(&opt);
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this).adjusted(4, 0, -4, 0);
    const int flags = captionFlags();
    // Without wrapping the caption is cut with a trailing ellipsis to the area's width; with
    // wrapping the full text is drawn and wrapped by the caption flags.
    const QString shown = wordWrap_ ? text() : fontMetrics().elidedText(text(), Qt::ElideRight, area.width(), Qt::TextShowMnemonic);
    style()->drawItemText(&p, area, flags, opt.palette, isEnabled(), shown, QPalette::ButtonText);
}

// Sized as the theme's box around the caption, as Qt's sheet sized it.
QSize TTeButton::sizeHint() const {
    theme::ThemeScope* scope = theme::ThemeScope::active();
    // The hint uses state 0, so the size does not change with hover or press.
    const theme::Look* look = scope ? scope->look(this, 0) : nullptr;
    if (!look) return QPushButton::sizeHint();
    const QFontMetrics metrics(look->font.resolve(font()));
    return look->sizeFor(metrics.size(Qt::TextShowMnemonic, text()));
}

int TTeButton::captionFlags() const {
    // The horizontal part comes from textAlign_; vertical centring and mnemonic underlines are
    // always added.
    return int(textAlign_ | Qt::AlignVCenter) | (wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine) |
           Qt::TextShowMnemonic;
}

void TTeButton::paintFromLook(QPainter& p, const theme::Look& look) {
    theme::paintBox(p, QRectF(rect()), look);
    const QFont shownFont = look.font.resolve(font());
    p.setFont(shownFont);
    p.setPen(look.captionColor(this));
    const QRect area = look.contentRect(rect()).adjusted(4, 0, -4, 0);
    const QString shown = wordWrap_ ? text()
                                    : QFontMetrics(shownFont).elidedText(text(), Qt::ElideRight, area.width(),
                                                                         Qt::TextShowMnemonic);
    p.drawText(area, captionFlags(), shown);
}

// ---------------------------------------------------------------- TTeSpeedButton

TTeSpeedButton::TTeSpeedButton(QWidget* parent) : QToolButton(parent) {
    setThemeObject(this, kDefaultThemeObject);
    // The checked state holds the down state that groups switch.
    setCheckable(true);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);
    joinLayout(this);
}

void TTeSpeedButton::paintEvent(QPaintEvent* event) {
    theme::ThemeScope* scope = theme::ThemeScope::active();
    const theme::Look* look = scope ? scope->look(this, theme::currentStates(this)) : nullptr;
    if (!look) {
        QToolButton::paintEvent(event);
        return;
    }
    QPainter p(this);
    theme::paintBox(p, QRectF(rect()), *look);
    QRect area = look->contentRect(rect());
    if (!icon().isNull()) {
        const QSize size = iconSize().boundedTo(area.size());
        // The icon is centred when there is no caption, otherwise placed at the left with the text
        // in the area to its right, 4 pixels away.
        const Qt::Alignment side = text().isEmpty() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        const QRect place = QStyle::alignedRect(layoutDirection(), side, size, area);
        icon().paint(&p, place, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        area.setLeft(place.right() + 4);
    }
    p.setFont(look->font.resolve(font()));
    p.setPen(look->captionColor(this));
    p.drawText(area, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void TTeSpeedButton::setDownState(bool down) {
    setChecked(down);
    // Going down releases the other buttons of the same group.
    if (down) releaseOthers();
}

void TTeSpeedButton::setGroupIndex(int group) {
    group_ = group;
    // Moving a down button into a group releases that group's others.
    if (downState()) releaseOthers();
}

void TTeSpeedButton::setChevronMenu(QMenu* menu) {
    setMenu(menu);
    setPopupMode(menu ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    repolish(this);  // the theme sizes the chevron by popup mode
}

// A click moves the down state only inside a group, and never lifts the button of
// a group that is down: one of the group stays chosen.
void TTeSpeedButton::nextCheckState() {
    // Replaces the default toggle on click. In group 0 a click leaves the state alone; in any
    // other group the click presses the button down and lifts its siblings.
    if (group_ != 0) setDownState(true);
}

void TTeSpeedButton::releaseOthers() {
    if (group_ == 0 || !parentWidget()) return;
    // Only direct siblings with the same group number are released.
    for (auto* other : parentWidget()->findChildren<TTeSpeedButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != this && other->group_ == group_) other->setChecked(false);
}

// ---------------------------------------------------------------- TTePanel

TTePanel::TTePanel(QWidget* parent) : QFrame(parent) {
    setThemeObject(this, kDefaultThemeObject);
    joinLayout(this);
}

void TTePanel::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (!theme::paintThemedBox(this, p)) QFrame::paintEvent(event);
}

void TTePanel::mouseDoubleClickEvent(QMouseEvent* event) {
    QFrame::mouseDoubleClickEvent(event);
    // Emitted after the base handling of the double click.
    emit doubleClicked();
}

// ---------------------------------------------------------------- TTeLabel

TTeLabel::TTeLabel(QWidget* parent) : QLabel(parent) {
    setThemeObject(this, kDefaultThemeObject);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    joinLayout(this);
}

void TTeLabel::setAutoSize(bool on) {
    autoSize_ = on;
    fitToText();
}

void TTeLabel::setShownText(const QString& text) {
    setText(text);
    fitToText();
}

void TTeLabel::fitToText() {
    if (!autoSize_) return;
    // A wrapped label keeps its width and takes the height its text needs; an unwrapped one takes
    // its size hint. setBounds records the result as the anchor origin.
    const QSize hint = wordWrap() ? QSize(width(), heightForWidth(width())) : sizeHint();
    layout::setBounds(this, QRect(pos(), hint));
}

void TTeLabel::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        // The painter lives in its own scope so it is gone before QLabel opens its own painter on
        // the same widget.
        theme::paintThemedBox(this, p);
    }
    QLabel::paintEvent(event);
}

void TTeLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new font changes the text's extent, so an auto-sized label refits.
    if (event->type() == QEvent::FontChange) fitToText();
}

// ---------------------------------------------------------------- TTeSplitter

TTeSplitter::TTeSplitter(QWidget* parent) : QWidget(parent) {
    setThemeObject(this, kDefaultThemeObject);
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_Hover);
    // A 5x100 bar aligned Left; moving to Top or Bottom swaps it to 100x5 through setAlign.
    resize(5, 100);
    layout::setAlign(this, Align::Left);
}

bool TTeSplitter::vertical() const {
    const Align a = layout::align(this);
    // Vertical means a standing bar between left and right neighbours that is dragged sideways.
    return a == Align::Left || a == Align::Right;
}

bool TTeSplitter::event(QEvent* event) {
    // The cursor is set again whenever the alignment may have changed: on polish, reparenting and
    // show.
    if (event->type() == QEvent::Polish || event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        setCursor(vertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
    return QWidget::event(event);
}

void TTeSplitter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    if (!theme::paintThemedBox(this, p)) style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
    // A short grip of three dots in the middle.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(opt.palette.color(QPalette::Mid));
    const QPointF c = QRectF(rect()).center();
    for (int i = -1; i <= 1; ++i) {
        // Dots of radius 1.2, 5 pixels apart along the bar's length.
        const QPointF dot = vertical() ? QPointF(c.x(), c.y() + i * 5) : QPointF(c.x() + i * 5, c.y());
        p.drawEllipse(dot, 1.2, 1.2);
    }
}

void TTeSplitter::mousePressEvent(QMouseEvent* event) {
    // Only a left press starts a drag, and only when a visible neighbour is aligned to the same
    // edge before the splitter.
    neighbour_ = event->button() == Qt::LeftButton ? layout::precedingAligned(this) : nullptr;
    if (!neighbour_) return;
    setCursor(vertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
    const QPoint global = event->globalPosition().toPoint();
    pressPos_ = vertical() ? global.x() : global.y();
    startExtent_ = vertical() ? neighbour_->width() : neighbour_->height();
    const QRect free = layout::freeArea(parentWidget());
    // room_ is how far the neighbour may grow: the free area left by the edge-aligned children,
    // less minSize_.
    room_ = (vertical() ? free.width() : free.height()) - minSize_;
}

void TTeSplitter::mouseMoveEvent(QMouseEvent* event) {
    if (!neighbour_) return;
    const QPoint global = event->globalPosition().toPoint();
    const Align a = layout::align(this);
    int delta = (vertical() ? global.x() : global.y()) - pressPos_;
    if (a == Align::Right || a == Align::Bottom) delta = -delta;  // growing the neighbour means moving away from it
    const int lowest = qMax(minSize_, vertical() ? neighbour_->minimumWidth() : neighbour_->minimumHeight());
    // With a start of 120, a lowest of 30 and room_ of 200 the extent stays within 30..320. A
    // start below the lowest keeps the start as the floor, and a negative room_ stops growth.
    const int extent = qBound(qMin(lowest, startExtent_), startExtent_ + delta, startExtent_ + qMax(0, room_));
    if (extent == (vertical() ? neighbour_->width() : neighbour_->height())) return;
    // The setter re-lays out the parent, so the splitter and the client child follow the
    // neighbour's new extent.
    vertical() ? layout::setWidth(neighbour_, extent) : layout::setHeight(neighbour_, extent);
    emit moved();
}

void TTeSplitter::mouseReleaseEvent(QMouseEvent*) { neighbour_ = nullptr; }

// ---------------------------------------------------------------- TTeScrollBox

TTeScrollBox::TTeScrollBox(QWidget* parent) : QScrollArea(parent) {
    setThemeObject(this, kDefaultThemeObject);
    setFrameShape(QFrame::NoFrame);
    // The parentless client is taken over by the scroll area through setWidget.
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    client->setAutoFillBackground(false);
    setWidget(client);
    // The client keeps its own size; fitClient sets it instead of the scroll area.
    setWidgetResizable(false);
    client->installEventFilter(this);
    viewport()->setAutoFillBackground(false);
    joinLayout(this);
}

void TTeScrollBox::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fitClient();
}

bool TTeScrollBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded:
            // Child widgets added to the client get the filter too, so their moves, resizes and
            // visibility changes refit the client.
            if (watched == widget())
                if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                    child->installEventFilter(this);
            fitClient();
            break;
        case QEvent::ChildRemoved:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            // The client's own events are skipped, since fitClient resizing the client would
            // otherwise refit it again.
            if (watched != widget()) fitClient();
            break;
        default:
            break;
    }
    return QScrollArea::eventFilter(watched, event);
}

// The client covers the view and reaches past its farthest child, so the bars
// appear exactly when children lie outside.
void TTeScrollBox::fitClient() {
    // With a 300x200 view and a child at (250,150) sized 100x80, the union gives a 350x230 client.
    // Aligned children are left out because they follow the client's size.
    QRect extent(QPoint(0, 0), viewport()->size());
    for (QWidget* child : widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isHidden() && layout::align(child) == Align::None) extent |= child->geometry();
    widget()->resize(extent.size());
}

}  // namespace zv
