#pragma once
// One Ruffle player page and the calls that drive it. The page answers through
// a web channel; the last reported state is kept, so the control reads the
// current frame, frame count and playing flag without waiting.
//
// Compiling Ruffle's WebAssembly takes a second or two the first time in a
// page, so pages are kept in a pool: a player that closes gives its page back,
// and the next one starts with Ruffle already compiled.
#include <QObject>
#include <QStringList>
#include <QWebEnginePage>

namespace zv::media {

class FlashBridge;

class FlashPage : public QWebEnginePage {
    Q_OBJECT
public:
    // A page from the pool, or a new one loading the player.
    static FlashPage* take();
    // Back to the pool: the movie is unloaded, the page kept for the next player.
    static void giveBack(FlashPage* page);
    // Deletes the pooled pages (at exit, and for measuring a cold start).
    static void clearPool();

    // Loads the movie's bytes (already edited); `controllable` when the helper is wired in.
    void loadMovie(const QByteArray& bytes, bool controllable);
    void play();
    void stop();
    void gotoFrame(int frame);  // from 1
    void setLoop(bool on);

    int frame() const { return frame_; }
    int totalFrames() const { return total_; }
    bool playing() const { return playing_; }
    bool controllable() const { return helperReady_; }

signals:
    void movieLoaded(int totalFrames);
    void movieFailed(const QString& reason);
    void stateChanged();
    void fsCommand(const QString& command, const QString& argument);

private:
    friend class FlashBridge;
    FlashPage();
    void run(const QString& script);
    void onPageReady();
    void onLoaded(int movie, int total);
    void onFailed(int movie, const QString& reason);
    void onState(int movie, int frame, int total, bool playing, bool helper);
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

    FlashBridge* bridge_;
    bool pageReady_ = false;
    QStringList pending_;  // calls made before the page was ready
    int movie_ = 0;        // number of the movie in play
    int frame_ = 0;
    int total_ = 0;
    bool playing_ = false;
    bool helperReady_ = false;
};

// The object the page's script calls through the web channel.
class FlashBridge : public QObject {
    Q_OBJECT
public:
    explicit FlashBridge(FlashPage* page) : QObject(page), page_(page) {}
public slots:
    void pageReady() { page_->onPageReady(); }
    void loaded(int movie, int total, int, bool) { page_->onLoaded(movie, total); }
    void failed(int movie, const QString& reason) { page_->onFailed(movie, reason); }
    void state(int movie, int frame, int total, bool playing, bool helper) {
        page_->onState(movie, frame, total, playing, helper);
    }
    void fsCommand(const QString& command, const QString& argument) { emit page_->fsCommand(command, argument); }

private:
    FlashPage* page_;
};

}  // namespace zv::media
