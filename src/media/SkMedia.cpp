/*
 * Plays a sound or video file through QMediaPlayer for a window, showing video in a widget made
 * inside the display holder when the file has video. Without decoders no player is built, and
 * loading only reports that. Player errors set failed_, which blocks play and pause, and each file
 * reports at most one message. A linked track bar works in player positions (milliseconds): a
 * timer copies the position into it, and pressing and releasing the bar pauses, seeks, resumes and
 * raises actions carrying the bar's value.
 */
#include "media/SkMedia.h"

#include "archive/Paths.h"
#include "controls/SkTrackBar.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Services.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEvent>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QUrl>
#include <QVideoWidget>
#include <QWidget>

namespace zv {
namespace {

const QString kNotFound = QStringLiteral("Не найден файл ");
const QString kCannotOpen = QStringLiteral("Не удалось открыть файл %1: формат не поддерживается или файл повреждён");
const QString kNoDecoders = QStringLiteral("Воспроизведение звука и видео на этом компьютере недоступно");

bool decodersAvailable() {
    return !QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty();
}

}  // namespace

TSkMedia::TSkMedia(QWidget* window, QWidget* display) : QObject(window), display_(display) {
    timer_.setInterval(kTimerInterval);
    connect(&timer_, &QTimer::timeout, this, &TSkMedia::tick);
    // Without a decoder the platform's player cannot even be built safely.
    if (!decodersAvailable()) return;
    // Stays null when no decoder exists; the methods that use it check it first.
    player_ = new QMediaPlayer(this);
    // Attaching an output with no audio device present crashes some back ends.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        audio_ = new QAudioOutput(this);
        player_->setAudioOutput(audio_);
    }
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error == QMediaPlayer::NoError) return;
        failed_ = true;
        reportError();
    });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia) {
            failed_ = true;
            reportError();
        }
        // The length may only be known once the file has loaded, so the maximum is set again here.
        if (status == QMediaPlayer::LoadedMedia && trackBar_) trackBar_->setMaximum(int(Length()));
    });
    connect(player_, &QMediaPlayer::durationChanged, this, [this](qint64 length) {
        if (trackBar_) trackBar_->setMaximum(int(length));
    });
    connect(player_, &QMediaPlayer::hasVideoChanged, this, [this](bool video) {
        if (!display_) return;
        // The video widget is made for the first file with video and then kept; later files only
        // show or hide it, sized to the holder and raised above its other children.
        if (video && !video_) {
            video_ = new QVideoWidget(display_);
            player_->setVideoOutput(video_);
        }
        if (!video_) return;
        video_->setGeometry(display_->rect());
        video_->setVisible(video);
        if (video) video_->raise();
    });
}

TSkMedia::~TSkMedia() {
    if (player_) player_->stop();
}

void TSkMedia::raise(const QString& action) {
    if (OnAction) OnAction(RHelpAction{action});
}

void TSkMedia::reportError() {
    if (reported_) return;  // one message per file, however many ways it fails
    reported_ = true;
    timer_.stop();
    services().message(kCannotOpen.arg(mediaName_));
}

void TSkMedia::LoadMedia(const QString& name) {
    if (name.isEmpty()) return;
    // Set before the player check so later error messages name this file.
    mediaName_ = name;
    if (!player_) return services().message(kNoDecoders);
    const QString path = AbsolutePath(name);
    player_->stop();
    // The old file is stopped and released before the flags reset.
    player_->setSource({});
    failed_ = reported_ = false;
    if (!fs::fileExists(path)) {
        // Both flags are set, so Play refuses the file and any later error stays silent.
        failed_ = reported_ = true;
        return services().message(kNotFound + name);
    }
    player_->setSource(QUrl::fromLocalFile(fs::toHost(path)));
    if (trackBar_) {
        // If the duration is not known yet this sets 0, and durationChanged sets the maximum again
        // later.
        trackBar_->setMaximum(int(Length()));
        timer_.start();
    }
    Play();
}

void TSkMedia::LinkTrackBar(TSkTrackBar* bar) {
    if (trackBar_) trackBar_->removeEventFilter(this);
    trackBar_ = bar;
    if (bar) bar->installEventFilter(this);
}

bool TSkMedia::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // The event's type first: the bar being destroyed still sends events here,
    // and reading the guarded pointer then would look at a half-destroyed bar.
    if ((press || release) && watched == trackBar_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (press) barPressed();
        if (release) QTimer::singleShot(0, this, &TSkMedia::barReleased);
    }
    return QObject::eventFilter(watched, event);
}

void TSkMedia::barPressed() {
    timer_.stop();
    if (player_) player_->pause();
    // For example, a bar at 15000 raises "media_track_down*15000"; without a bar the value is 0.
    raise(QStringLiteral("media_track_down*") + QString::number(trackBar_ ? trackBar_->value() : 0));
}

void TSkMedia::barReleased() {
    if (!trackBar_) return;
    const int at = trackBar_->value();
    seek(at);
    timer_.start();
    // A file that failed stays paused after the seek.
    if (player_ && !failed_) player_->play();
    raise(QStringLiteral("media_track_up*") + QString::number(at));
}

void TSkMedia::tick() {
    if (trackBar_ && player_) trackBar_->setValue(int(player_->position()));
}

// Seeking past the end leaves some back ends stuck; the position is kept inside the file.
void TSkMedia::seek(qint64 position) {
    if (!player_) return;
    const qint64 length = player_->duration();
    // For example, with length 60000 a seek to 75000 goes to 60000; while the length is unknown
    // (0), every seek goes to 0.
    player_->setPosition(std::clamp<qint64>(position, 0, length > 0 ? length : 0));
}

void TSkMedia::Pause() {
    timer_.stop();
    if (!player_ || failed_) return;
    // Switches only between playing and paused; a stopped player stays stopped.
    if (player_->playbackState() == QMediaPlayer::PlayingState)
        player_->pause();
    else if (player_->playbackState() == QMediaPlayer::PausedState)
        player_->play();
}

void TSkMedia::Stop() {
    timer_.stop();
    if (!player_) return;
    player_->stop();
    // Back to the start, with the bar set at once, since the stopped timer will not update it.
    player_->setPosition(0);
    if (trackBar_) trackBar_->setValue(0);
}

void TSkMedia::Play() {
    if (!player_ || failed_ || player_->source().isEmpty()) return;
    if (trackBar_) timer_.start();
    player_->play();
}

qint64 TSkMedia::Position() const { return player_ ? player_->position() : 0; }
qint64 TSkMedia::Length() const { return player_ ? player_->duration() : 0; }

QString TSkMedia::State() const {
    // A missing file is checked before a failure, and a failure before the playback state.
    if (!player_ || player_->source().isEmpty()) return QStringLiteral("нет файла");
    if (failed_) return QStringLiteral("ошибка");
    switch (player_->playbackState()) {
        case QMediaPlayer::PlayingState: return QStringLiteral("воспроизводится");
        case QMediaPlayer::PausedState: return QStringLiteral("пауза");
        case QMediaPlayer::StoppedState: break;
    }
    return QStringLiteral("остановлен");
}

}  // namespace zv
