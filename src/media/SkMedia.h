#pragma once
// The sound and video player (type `media`): an invisible holder owned by the
// window, playing through Qt Multimedia. Video shows in the control that holds
// the `media` object. A track bar it takes over shows the position in
// milliseconds and seeks when the learner drops it.
#include "engine/Action.h"
#include "controls/SkTrackBar.h"
#include "engine/ActionTargets.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QMediaPlayer;
class QAudioOutput;
class QVideoWidget;
class QWidget;

namespace zv {



class TSkMedia : public QObject, public MediaCommands {
    Q_OBJECT
public:
    // `window` owns it; `display` is where video shows.
    TSkMedia(QWidget* window, QWidget* display);
    ~TSkMedia() override;

    ActionCallback OnAction;

    // Nothing for an empty name. The file is opened and plays; a file that
    // cannot be opened is reported in Russian.
    void LoadMedia(const QString& name) override;
    void LinkTrackBar(TSkTrackBar* bar);
    void Pause() override;
    void Stop() override;
    void Play() override;

    QString MediaName() const { return mediaName_; }
    qint64 Position() const;
    qint64 Length() const;
    // "нет файла", "остановлен", "воспроизводится", "пауза" or "ошибка".
    QString State() const;
    TSkTrackBar* TrackBar() const { return trackBar_; }
    // Whether sound and video can play here at all (a decoder exists).
    bool Available() const { return player_ != nullptr; }
    bool HasAudioOutput() const { return audio_ != nullptr; }

    static constexpr int kTimerInterval = 2500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    void barPressed();
    void barReleased();
    void reportError();
    void raise(const QString& action);
    void seek(qint64 position);

    QString mediaName_;
    QPointer<TSkTrackBar> trackBar_;
    QTimer timer_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QPointer<QWidget> display_;
    QVideoWidget* video_ = nullptr;
    bool failed_ = false;  // a failed source still accepts play(); remember the failure
    bool reported_ = false;
};

}  // namespace zv
