#include "controls/SkForm.h"

#include "controls/ArchiveThemes.h"
#include "platform/theme/Layout.h"
#include "platform/theme/ScreenFit.h"
#include "platform/theme/TeForm.h"
#include "platform/theme/TeNotebook.h"
#include "platform/theme/ThemeScope.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStyleOption>
#include <algorithm>
#include <iterator>

namespace zv {
namespace {

constexpr int kOpeningMs = 500;

// Starts the program again with the arguments it had (the course folder among
// them) and leaves the event loop, so windows close and save their state.
void restartProgram() {
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    QCoreApplication::exit(0);
}

std::function<void()>& restartHandler() {
    static std::function<void()> handler = restartProgram;
    return handler;
}

bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

// Keys an editable field uses for editing: while one has the focus they are
// the field's and not the window's hot keys, so a word move in a typed answer
// cannot leave the test.
bool isEditingKey(int key, Qt::KeyboardModifiers modifiers, bool multiLine) {
    static constexpr int kMovesAndErasures[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,  Qt::Key_Down,
                                                Qt::Key_Home, Qt::Key_End,   Qt::Key_Backspace, Qt::Key_Delete};
    static constexpr int kClipboardAndUndo[] = {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z};
    const auto chord = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (std::ranges::find(kMovesAndErasures, key) != std::end(kMovesAndErasures))
        return (chord & ~Qt::ControlModifier) == 0;  // with or without Ctrl, with or without Shift
    if (std::ranges::find(kClipboardAndUndo, key) != std::end(kClipboardAndUndo)) return chord == Qt::ControlModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return multiLine && chord == 0;
    return false;
}

// A text field has the keyboard: a Qt edit control, or a field in a page (the
// web view turns input methods on for its focused editable element).
bool editsText(const QWidget& widget, bool& multiLine) {
    if (!widget.testAttribute(Qt::WA_InputMethodEnabled) && !widget.inputMethodQuery(Qt::ImEnabled).toBool())
        return false;
    if (widget.inputMethodQuery(Qt::ImReadOnly).toBool()) return false;
    multiLine = Qt::InputMethodHints(widget.inputMethodQuery(Qt::ImHints).toInt()).testFlag(Qt::ImhMultiLine);
    return true;
}

}  // namespace

TSkForm::TSkForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    useArchiveForThemes();
    static const bool drawnFromLook = (theme::ThemeScope::addSelfDrawn(&staticMetaObject), true);
    Q_UNUSED(drawnFromLook);
    messageFont = QApplication::font();
    qApp->installEventFilter(this);  // key preview: the form sees keys before its controls
    ownSystemMenu_ = new QMenu(this);
    frame_ = new TTeForm(this);
    frame_->setBorderIcons(BorderIcons(BorderIcon::Close) | BorderIcon::SystemMenu | BorderIcon::Minimize |
                           BorderIcon::Maximize);
    frame_->setSystemMenu(ownSystemMenu_);
    connect(frame_, &TTeForm::helpRequested, this, &TSkForm::raiseHelp);
}

TSkForm::~TSkForm() { qApp->removeEventFilter(this); }

QMenu* TSkForm::systemMenu() const { return frame_->systemMenu(); }

void TSkForm::Minimize() { frame_->minimize(); }

// Through the frame, so its maximize event runs first; the title bar repaints.
void TSkForm::ToggleMaximized() {
    frame_->toggleMaximized();
    update();
}

void TSkForm::setSystemMenu(QMenu* menu) { frame_->setSystemMenu(menu ? menu : ownSystemMenu_); }

TTeNotebook* TSkForm::createPageBook() {
    if (pageBook_) return pageBook_;
    pageBook_ = new TTeNotebook(this);
    layout::setAlign(pageBook_, Align::Client);
    return pageBook_;
}

void TSkForm::SetSizeable(bool value) {
    frame_->setSizeable(value);
    frame_->setBorderIcon(BorderIcon::Maximize, value);
}

void TSkForm::SetDialog(bool value) {
    frame_->setSizeable(!value);
    frame_->setBorderIcon(BorderIcon::Maximize, !value);
    frame_->setBorderIcon(BorderIcon::Minimize, !value);
    closeOnEsc = value;
}

void TSkForm::SetHelpButton(bool value) {
    frame_->setBorderIcon(BorderIcon::Help, value);
    helpButton = value;
}

void TSkForm::AddHotKey(const QString& text) { hotKeys_.Add(text, pageBook_ ? pageBook_->currentIndex() : -1); }

void TSkForm::MoveMouseDown(QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
    if (frame_->windowState() == WindowState::Maximized || !moveByDragging || button != Qt::LeftButton) return;
    frame_->startMove(QCursor::pos());
}

void TSkForm::setRestartHandler(std::function<void()> handler) {
    restartHandler() = handler ? std::move(handler) : restartProgram;
}

bool TSkForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto& widget = *static_cast<QWidget*>(watched);
    if (widget.window() != this) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    bool multiLine = false;
    if (editsText(widget, multiLine) && isEditingKey(key->key(), key->modifiers(), multiLine)) return false;
    return handleKey(key->key(), key->modifiers());
}

// Hot key first (page-bound or for every page), then Esc, then the restart
// chord; a key that did something goes no further.
bool TSkForm::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    if (isModifierKey(key)) return false;
    QPointer<TSkForm> alive(this);
    bool handled = false;
    const ShortCut pressed = ShortCutFromKey(key, modifiers);
    const int page = pageBook_ ? pageBook_->currentIndex() : -1;
    for (int i = 0; pressed != 0 && i < hotKeys_.Count(); ++i) {
        if (hotKeys_.ShortCutAt(i) != pressed || (hotKeys_.PageAt(i) != -1 && hotKeys_.PageAt(i) != page)) continue;
        handled = true;
        if (OnAction) OnAction(RHelpAction{hotKeys_.ActionAt(i)});
        if (!alive) return true;  // the action closed and freed the window
        break;
    }
    if (key == Qt::Key_Escape && closeOnEsc) {
        close();
        return true;
    }
    const auto chord = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_Q && chord == (Qt::ControlModifier | Qt::AltModifier) &&
        QGuiApplication::mouseButtons() == Qt::NoButton) {
        restartHandler()();
        return true;
    }
    return handled;
}

void TSkForm::raiseHelp() {
    if (!helpButton) return;
    const QPoint at = QCursor::pos();
    QPointer<TSkForm> alive(this);
    QCoreApplication::processEvents();
    if (alive && OnAction) OnAction(RHelpAction{helpTopic, 0, at.x(), at.y()});
}

void TSkForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);  // the layout routine has run by now (it watches resizes)
    if (OnSizeChanged) OnSizeChanged(contentsRect().width(), contentsRect().height());
}

void TSkForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownOnce_ && pos() == QPoint(0, 0)) {
        // Centred on the screen unless the description (or a saved position)
        // placed the window; sizing alone does not count as placing.
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (screen) move(screen->availableGeometry().center() - rect().center());
    }
    shownOnce_ = true;
    // A described or saved geometry may not fit this screen (a smaller or
    // scaled one); the window must still be reachable.
    if (frame_->windowState() != WindowState::Maximized) KeepOnScreen(*this);
    if (effectName.isEmpty()) return;
    frame_->setAnimationEnabled(true);
    frame_->setAnimationDuration(kOpeningMs);
    frame_->setAnimationEffect(effectName);
    frame_->playOpening();
}

void TSkForm::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    MoveMouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
}

void TSkForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    if (!theme::paintThemedBox(this, p)) style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

}  // namespace zv
