/*
 * Shows a Flash movie in a web view over a pooled player page, or a message label in its place
 * when the player files are missing or a movie fails. A movie is read from disk, prepared with the
 * helper movie's URL, then handed to the page. With a linked track bar, a timer copies the current
 * frame into the bar; pressing the bar stops the movie, and releasing it seeks and resumes. The
 * page's commands and the movie's end come out as actions through OnAction.
 */
#include "media/SkFlash.h"

#include "archive/Paths.h"
#include "controls/SkTrackBar.h"
#include "media/FlashPage.h"
#include "media/PlayerScheme.h"
#include "media/swf/MovieEditor.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Services.h"
#include "platform/theme/ThemeScope.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QWebEngineView>

namespace zv {
namespace {

const QString kNotFound = QStringLiteral("Не найден файл ");
const QString kNoPlayer =
    QStringLiteral("Проигрыватель роликов Flash не установлен: нет его файлов в папке %1");
const QString kNotMovie = QStringLiteral("Не удалось открыть ролик %1: %2");
const QString kEndAction = QStringLiteral("end_run_flash");

}  // namespace

TSkFlash::TSkFlash(QWidget* parent) : QWidget(parent) {
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("flashMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setMargin(12);
    theme::setOwnStyleSheet(message_, QStringLiteral("background:#1b2236; color:#f0e6c8;"));
    stack_->addWidget(message_);
    timer_.setInterval(kTimerInterval);
    connect(&timer_, &QTimer::timeout, this, &TSkFlash::tick);
    // Without the player files page_ stays null, and every later call on the movie does nothing.
    if (!media::FlashPlayerPresent()) {
        showMessage(kNoPlayer.arg(QDir::toNativeSeparators(media::FlashPlayerFolder())));
        return;
    }
    page_ = media::FlashPage::take();
    view_ = new QWebEngineView(this);
    view_->setContextMenuPolicy(Qt::NoContextMenu);  // the player's menu is off too
    view_->setPage(page_);
    // The view owns the page while it shows; the destructor takes it back out before returning it
    // to the pool.
    page_->setParent(view_);
    stack_->addWidget(view_);
    stack_->setCurrentWidget(view_);
    // A movie's command and argument become one action, joined by "*": "quit" and "1", for
    // example, raise "quit*1".
    connect(page_, &media::FlashPage::fsCommand, this,
            [this](const QString& command, const QString& argument) { raise(command + u'*' + argument); });
    connect(page_, &media::FlashPage::movieLoaded, this, [this](int total) {
        // The count the player reports replaces the header's count only when it is positive and
        // different.
        if (trackBar_ && total > 0 && total != headerFrames_) trackBar_->setMaximum(total);
        emit movieLoaded();
    });
    connect(page_, &media::FlashPage::movieFailed, this, [this](const QString& reason) {
        services().message(kNotMovie.arg(movieName_, reason));
    });
}

TSkFlash::~TSkFlash() {
    if (page_) {
        // The page is detached from the view, then given a new parent by giveBack, so deleting the
        // view after this body leaves the pooled page alive.
        view_->setPage(nullptr);
        media::FlashPage::giveBack(page_);
    }
}

void TSkFlash::showMessage(const QString& text) {
    message_->setText(text);
    stack_->setCurrentWidget(message_);
}

QString TSkFlash::Message() const { return stack_->currentWidget() == message_ ? message_->text() : QString(); }

void TSkFlash::raise(const QString& action) {
    if (OnAction) OnAction(RHelpAction{action});
}

void TSkFlash::LoadMovie(const QString& name) {
    if (name.isEmpty()) return;
    if (!fs::fileExists(name)) return services().message(kNotFound + name);
    if (!page_) return;  // the missing player is already said in the control
    const QString path = AbsolutePath(name);
    const std::optional<QByteArray> bytes = fs::readFile(path);
    QString error;
    // A file that cannot be read is not prepared, and the message then gives an empty reason.
    const std::optional<swf::PreparedMovie> movie =
        bytes ? swf::PrepareMovie(*bytes, media::HelperMovieUrl(), &error) : std::nullopt;
    if (!movie) return services().message(kNotMovie.arg(name, error));
    movieName_ = name;
    headerFrames_ = movie->frameCount;
    page_->loadMovie(movie->bytes, movie->controllable);
    // The stored loop flag is sent again with each new movie.
    page_->setLoop(loop_);
    stack_->setCurrentWidget(view_);
    if (trackBar_) {
        trackBar_->setMaximum(movie->frameCount);
        timer_.start();
    }
}

// A bar linked after the movie was loaded takes it up at once.
void TSkFlash::LinkTrackBar(TSkTrackBar* bar) {
    if (trackBar_) trackBar_->removeEventFilter(this);
    trackBar_ = bar;
    if (!bar) return;
    bar->installEventFilter(this);
    if (movieName_.isEmpty()) return;
    bar->setMaximum(TotalFrames());
    timer_.start();
}

bool TSkFlash::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // The event's type first: the bar being destroyed still sends events here,
    // and reading the guarded pointer then would look at a half-destroyed bar.
    if ((press || release) && watched == trackBar_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (press) barPressed();
        // The bar settles its position on release first; the seek follows.
        if (release) QTimer::singleShot(0, this, &TSkFlash::barReleased);
    }
    return QWidget::eventFilter(watched, event);
}

void TSkFlash::barPressed() {
    // Remembers whether the movie was running so the release can resume it; the timer stops so it
    // does not move the bar under the mouse.
    wasPlaying_ = Playing();
    timer_.stop();
    Stop();
}

void TSkFlash::barReleased() {
    if (!trackBar_) return;
    GotoFrame(trackBar_->value());
    timer_.start();
    // GotoFrame leaves the movie stopped, so it runs again only if it was running before the
    // press.
    if (wasPlaying_) Play();
}

void TSkFlash::tick() {
    if (!trackBar_) return;
    trackBar_->setValue(CurrentFrame());
    // Raised on every tick while the movie stands at its end.
    if (trackBar_->value() == trackBar_->maximum() && trackBar_->maximum() > 0) raise(kEndAction);
}

void TSkFlash::SetLoop(bool on) {
    loop_ = on;
    if (page_) page_->setLoop(on);
}

void TSkFlash::Play() {
    if (page_) page_->play();
}

void TSkFlash::Stop() {
    if (page_) page_->stop();
}

void TSkFlash::GotoFrame(int frame) {
    if (page_) page_->gotoFrame(frame);
}

bool TSkFlash::Playing() const { return page_ && page_->playing(); }
int TSkFlash::CurrentFrame() const { return page_ ? page_->frame() : 0; }
int TSkFlash::TotalFrames() const { return page_ && page_->totalFrames() > 0 ? page_->totalFrames() : headerFrames_; }

void TSkFlash::LoadAndPlay(const QString& name) {
    LoadMovie(name);
    Play();
}

void TSkFlash::StopAndRewind() {
    Stop();
    GotoFrame(1);
}

// Paused: back to the frame before the current one, and on from there.
void TSkFlash::PauseOrResume() {
    if (Playing()) return Stop();
    // The page raises frames below 1 to 1; for example, an unknown current frame of 0 gives -1,
    // which is sent as 1.
    GotoFrame(CurrentFrame() - 1);
    Play();
}

}  // namespace zv
