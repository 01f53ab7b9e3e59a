/*
 * Builds and runs the window that shows one enlarged picture in an HTML view. The constructor lays
 * out a caption panel with close, full-screen and print buttons, plus a hidden tool bar whose
 * buttons share the same handlers. It also sets up a one-shot timer and a Ctrl+P action, and
 * FormCreate then adds the view. OpenPicture loads the picture, takes the window title from the
 * caption file beside it, and either grows and centres the window or switches to full screen. The
 * full-screen state is kept only as the frame having no border, which IsFullScreen reads and the
 * toggle handlers change.
 */
#include "controls/ViewPic.h"

#include "archive/Archive.h"
#include "archive/Paths.h"
#include "archive/Readers.h"
#include "controls/PictureHelpers.h"
#include "controls/SkHtml.h"
#include "platform/theme/Layout.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/TeForm.h"
#include "platform/theme/ThemeScope.h"

#include <QAction>
#include <QImageReader>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace zv {
namespace {

constexpr QSize kDesignedClient(234, 156);
constexpr int kCaptionHeight = 25;
constexpr int kButtonSize = 23;
constexpr int kMinWidth = 250;
constexpr int kMinHeight = 200;
constexpr int kPageMargin = 8;  // the page body's margin on each side

const QString kHintPrint = QStringLiteral("Печать");
const QString kHintClose = QStringLiteral("Закрыть");

// A small drawn glyph, so the buttons read well before a theme dresses them.
enum class Glyph { Print, Maximize, Restore, Close };

QIcon glyphIcon(Glyph glyph) {
    // Glyphs are drawn at 32 by 32 and shown at 15 by 15 by captionButton, so the strokes are
    // scaled down.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x23, 0x37, 0x6b), 2.5));
    switch (glyph) {
        case Glyph::Print:
            p.drawRect(9, 5, 14, 8);
            p.drawRoundedRect(5, 13, 22, 10, 2, 2);
            p.drawRect(9, 20, 14, 7);
            break;
        case Glyph::Maximize:
            p.drawRect(7, 7, 18, 18);
            break;
        case Glyph::Restore:
            p.drawRect(6, 11, 14, 14);
            p.drawPolyline(QPolygon({QPoint(11, 11), QPoint(11, 6), QPoint(25, 6), QPoint(25, 20), QPoint(20, 20)}));
            break;
        case Glyph::Close:
            p.drawLine(8, 8, 24, 24);
            p.drawLine(24, 8, 8, 24);
            break;
    }
    return QIcon(pixmap);
}

// "pics\a.jpg" -> "pics\a.cap"; a name without an extension gains one.
QString captionFileOf(const QString& picture) {
    // Only a dot after the last slash counts as an extension. For "dir.v2\pic", the dot at 3 comes
    // before the slash at 6, which gives "dir.v2\pic.cap".
    const int dot = picture.lastIndexOf(u'.');
    const int slash = std::max(picture.lastIndexOf(u'\\'), picture.lastIndexOf(u'/'));
    return (dot > slash ? picture.left(dot) : picture) + QStringLiteral(".cap");
}

// A themed button face with its glyph drawn in the middle.
class GlyphButton : public TTeButton {
public:
    using TTeButton::TTeButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        TTeButton::paintEvent(event);
        QRect area(QPoint(), iconSize());
        area.moveCenter(rect().center());
        // The temporary painter lives only for this statement, after the base face is painted, so
        // the glyph lands on top of it.
        icon().paint(std::make_unique<QPainter>(this).get(), area, Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
};

TTeButton* captionButton(QWidget* panel, const QString& hint, const QString& themeName, Glyph glyph) {
    auto* button = new GlyphButton(panel);
    button->setToolTip(hint);
    setThemeObject(button, themeName);
    button->setIcon(glyphIcon(glyph));
    button->setIconSize(QSize(15, 15));
    // NoFocus stops a click on a caption button from taking keyboard focus away from the view.
    button->setFocusPolicy(Qt::NoFocus);
    layout::setBounds(button, QRect(1, 1, kButtonSize, kButtonSize));
    return button;
}

}  // namespace

TfrmViewPic::TfrmViewPic(QWidget* owner) : TSkForm(owner) {
    setObjectName(QStringLiteral("frmViewPic"));
    setWindowTitle(kCaption);
    // With delete-on-close off, closing only hides the window, and the object stays usable for
    // later calls.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Dressed like the window it was opened from (the course's theme).
    if (theme::ThemeScope* scope = theme::ThemeScope::active(); scope && owner) scope->linkLike(this, owner->window());

    // The hidden tool bar of the design: its buttons share the handlers.
    ToolBar = new QWidget(this);
    ToolBar->hide();
    sbPrint = new TTeSpeedButton(ToolBar);
    sbPrint->setToolTip(kHintPrint);
    sbFullScrin = new TTeSpeedButton(ToolBar);
    sbFullScrin->setToolTip(kHintFullScreen);

    panelCaption = new TTePanel(this);
    panelCaption->setObjectName(QStringLiteral("panelCaption"));
    setThemeObject(panelCaption, QStringLiteral("caption"));
    layout::setAlign(panelCaption, Align::Top);
    layout::setHeight(panelCaption, kCaptionHeight);
    // Created right to left: the first right-aligned button takes the far right.
    butClose = captionButton(panelCaption, kHintClose, QStringLiteral("ButtonClose"), Glyph::Close);
    layout::setAlign(butClose, Align::Right);
    butFullScrin = captionButton(panelCaption, kHintFullScreen, QStringLiteral("ButtonMax"), Glyph::Maximize);
    layout::setAlign(butFullScrin, Align::Right);
    butPrint = captionButton(panelCaption, kHintPrint, QStringLiteral("ButtonPrint"), Glyph::Print);

    Timer = new QTimer(this);
    // The timer counts from construction, and TimerTimer stops it, so closeOnEsc is set once,
    // kEscDelayMs after the window is made.
    Timer->setInterval(kEscDelayMs);
    connect(Timer, &QTimer::timeout, this, &TfrmViewPic::TimerTimer);
    Timer->start();

    // The hidden menu item; its Ctrl+P goes through the window's key preview
    // (eventFilter), which sees keys before any control.
    mnuPRINT = new QAction(QStringLiteral("PRINT"), this);
    connect(mnuPRINT, &QAction::triggered, this, &TfrmViewPic::mnuPRINTClick);

    // Both the tool bar buttons and the caption buttons reach sbFullScrinClick and sbPrintClick,
    // so state changed there covers both sets.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(sbFullScrin), static_cast<QAbstractButton*>(butFullScrin)})
        connect(button, &QAbstractButton::clicked, this, &TfrmViewPic::sbFullScrinClick);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(sbPrint), static_cast<QAbstractButton*>(butPrint)})
        connect(button, &QAbstractButton::clicked, this, &TfrmViewPic::sbPrintClick);
    connect(butClose, &QAbstractButton::clicked, this, &TfrmViewPic::butCloseClick);
    // The panel reports positions in its own coordinates; they are mapped to screen coordinates
    // for startMove.
    setMouseDownHandler(panelCaption, [this](QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
        panelCaptionMouseDown(button, panelCaption->mapToGlobal(pos));
    });

    FormCreate();
    // The size is the designed client area plus the frame's margins, so the client area starts at
    // 234 by 156 whatever the frame's thickness.
    const QMargins frame = contentsMargins();
    resize(kDesignedClient.width() + frame.left() + frame.right(),
           kDesignedClient.height() + frame.top() + frame.bottom());
}

void TfrmViewPic::FormCreate() {
    frame()->setBorderIcons(BorderIcons(BorderIcon::Close) | BorderIcon::Maximize);
    frame()->setSizeable(true);
    view_ = new TSkHtml(this);
    view_->setObjectName(QStringLiteral("View"));
    layout::setAlign(view_, Align::Client);
    view_->Viewer()->setDefaultBackground(QColor(Qt::white));  // the system's window colour
    view_->SetMoveCursor(true);
    frame()->setMinHeight(kMinHeight);
    frame()->setMinWidth(kMinWidth);
}

void TfrmViewPic::OpenPicture(const QString& baseFile, const QString& pictureName) {
    const QString base = baseFile.isEmpty() ? ProgramFolder() : baseFile;
    // ShowPicture returns the picture's resolved name, which the caption file, NeededSize and
    // PictureFile all use.
    picture_ = view_->ShowPicture(base, pictureName);
    const QString captionFile = captionFileOf(picture_);
    // Without a caption file, or with an empty one, the title stays as it was: kCaption, or the
    // title a previous OpenPicture on this window set.
    if (ResourceExists(captionFile)) {
        const QStringList lines = ReadMemberList(captionFile);
        if (!lines.isEmpty()) setWindowTitle(lines.first());
    }
    const QSize needed = NeededSize();
    // With no screen at all the work area is empty. Since NeededSize is at least 1 by 1, the
    // window then goes full screen.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect();
    if (work.width() >= needed.width() && work.height() >= needed.height()) {
        frame()->suspendPainting();
        frame()->restore();
        // The minimum becomes the needed size, so the window cannot be shrunk below the whole
        // page; the resize can only grow it.
        frame()->setMinHeight(needed.height());
        frame()->setMinWidth(needed.width());
        resize(size().expandedTo(needed));
        // rect() is in local coordinates, so this puts the window's centre on the work area's
        // centre.
        move(work.center() - rect().center());
        frame()->resumePainting();
    } else {
        GoFullScreen();
    }
}

bool TfrmViewPic::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses aimed at widgets inside this window are checked; everything else goes to
    // the base class.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is ignored, but any other modifier besides Ctrl keeps the key from
        // printing.
        if (key->key() == Qt::Key_P && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            mnuPRINT->trigger();
            return true;
        }
    }
    return TSkForm::eventFilter(watched, event);
}

// The page's size plus what the window has around the view (frame and caption
// panel), plus one. A view not shown yet has laid nothing out: the page is then
// the picture with the page's margins around it.
QSize TfrmViewPic::NeededSize() const {
    // The view's scroll range is the laid-out page, and below it can only grow.
    QSizeF page = view_->Viewer()->scrollRange();
    const QMargins frame = contentsMargins();
    const QSize around(frame.left() + frame.right(), frame.top() + frame.bottom() + kCaptionHeight);
    if (ResourceExists(picture_))
        if (const QSize picture = QImageReader(OpenMember(picture_).get()).size(); picture.isValid()) page = page.expandedTo(QSizeF(picture + QSize(2 * kPageMargin, 2 * kPageMargin)));
    // For a 400 by 300 picture the page is at least 416 by 316. With frame margins of 4 on each
    // side, the result is 425 by 350.
    return QSize(qCeil(page.width()) + around.width() + 1, qCeil(page.height()) + around.height() + 1);
}

// A missing border is the only mark of full screen, so GoFullScreen and sbFullScrinClick change
// the border together with the look.
bool TfrmViewPic::IsFullScreen() const { return !frame()->hasBorder(); }

void TfrmViewPic::SetFullScreenLook(bool fullScreen) {
    const QString hint = fullScreen ? kHintWindowed : kHintFullScreen;
    sbFullScrin->setToolTip(hint);
    butFullScrin->setToolTip(hint);
    setThemeObject(butFullScrin, fullScreen ? QStringLiteral("ButtonRes") : QStringLiteral("ButtonMax"));
    butFullScrin->setIcon(glyphIcon(fullScreen ? Glyph::Restore : Glyph::Maximize));
}

void TfrmViewPic::GoFullScreen() {
    frame()->restore();
    frame()->setStayOnTop(true);
    frame()->setBorder(false);
    SetFullScreenLook(true);
    frame()->maximize();
}

void TfrmViewPic::sbFullScrinClick() {
    if (!IsFullScreen()) {
        GoFullScreen();
        return;
    }
    // Leaving full screen undoes GoFullScreen's steps: the border comes back, stay-on-top is
    // cleared, the look is reset, and then the window is restored.
    frame()->setBorder(true);
    frame()->setStayOnTop(false);
    SetFullScreenLook(false);
    frame()->restore();
}

void TfrmViewPic::sbPrintClick() {
    // This clears stay-on-top before previewing and does not set it again. The Ctrl+P path through
    // mnuPRINTClick leaves stay-on-top unchanged.
    frame()->setStayOnTop(false);
    PreviewPictureView(this, view_);
}

void TfrmViewPic::mnuPRINTClick() { PreviewPictureView(this, view_); }

void TfrmViewPic::TimerTimer() {
    closeOnEsc = true;
    Timer->stop();
}

void TfrmViewPic::panelCaptionMouseDown(Qt::MouseButton button, QPoint globalPos) {
    // Dragging is refused while the window is maximized, and other mouse buttons are ignored.
    if (button == Qt::LeftButton && frame()->windowState() != WindowState::Maximized) frame()->startMove(globalPos);
}

}  // namespace zv
