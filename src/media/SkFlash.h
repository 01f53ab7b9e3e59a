#pragma once
// The Flash movie player (type `flash`): Ruffle in a web page of its own, with
// an optional track bar that follows the movie and seeks it.
//
// Frames are counted from 1 here: the track bar runs from 0 to the frame
// count and stands at the current frame, so it reaches its end exactly on the
// last frame. ActionScript 3 movies cannot report or set their frame; their
// bar stays at 0 and they only play and stop.
#include "engine/Action.h"
#include "controls/SkTrackBar.h"
#include "engine/ActionTargets.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QStackedLayout;
class QWebEngineView;

namespace zv {


namespace media {
class FlashPage;
}

class TSkFlash : public QWidget, public FlashCommands {
    Q_OBJECT
public:
    explicit TSkFlash(QWidget* parent);
    ~TSkFlash() override;

    ActionCallback OnAction;

    // Nothing for an empty name; a name that is no file on disk shows
    // "Не найден файл " and the name, and the movie in play stays.
    void LoadMovie(const QString& name);
    void LinkTrackBar(TSkTrackBar* bar);
    void SetLoop(bool on);
    void Play();
    void Stop();                 // where it stands
    void GotoFrame(int frame);   // from 1; the movie stops there
    bool Playing() const;
    int CurrentFrame() const;    // 0 while unknown
    int TotalFrames() const;
    bool Loop() const { return loop_; }
    QString MovieName() const { return movieName_; }
    TSkTrackBar* TrackBar() const { return trackBar_; }
    // The message shown in place of the movie (missing player, broken movie); empty when none.
    QString Message() const;

    // FlashCommands
    void LoadAndPlay(const QString& name) override;
    void StopAndRewind() override;
    void PauseOrResume() override;

    static constexpr int kTimerInterval = 500;

signals:
    // The player has the movie and shows its first frame.
    void movieLoaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    void barPressed();
    void barReleased();
    void showMessage(const QString& text);
    void raise(const QString& action);

    media::FlashPage* page_ = nullptr;
    QWebEngineView* view_ = nullptr;
    QLabel* message_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    QPointer<TSkTrackBar> trackBar_;
    QTimer timer_;
    bool wasPlaying_ = false;
    QString movieName_;
    bool loop_ = false;
    int headerFrames_ = 0;  // the frame count the movie's header declares
};

}  // namespace zv
