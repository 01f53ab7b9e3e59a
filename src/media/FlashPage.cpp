/*
 * Keeps Ruffle player pages in a pool and drives each one with JavaScript calls, hearing back
 * through FlashBridge. All pages share one profile, built when first needed, that serves the
 * player scheme and blocks other schemes. Calls made before a page reports ready wait in pending_
 * and run in order once it does. Each loaded movie gets a new number, and any report carrying an
 * older number is ignored, so a reused or reloaded page never takes state from the movie before.
 */
#include "media/FlashPage.h"

#include "media/PlayerScheme.h"

#include <QColor>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QList>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace zv::media {
namespace {

// The player page reads our scheme only; a movie's own requests to the network
// or to files never leave the program.
class PlayerRequestGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        // Only the player scheme, data and blob URLs pass; a request with any other scheme, such
        // as http or file, is blocked.
        static const QStringList allowed = {QString::fromLatin1(kPlayerScheme), QStringLiteral("data"),
                                            QStringLiteral("blob")};
        if (!allowed.contains(info.requestUrl().scheme())) info.block(true);
    }
};

QWebEngineProfile* playerProfile() {
    // Built once, for the first page, with the scheme registered first; a profile made without a
    // storage name keeps nothing on disk. Like the pooled pages, it is a child of the application.
    static QWebEngineProfile* profile = [] {
        registerPlayerScheme();
        auto* p = new QWebEngineProfile(QCoreApplication::instance());  // off the record
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->installUrlSchemeHandler(kPlayerScheme, new PlayerSchemeHandler(p));
        p->setUrlRequestInterceptor(new PlayerRequestGuard(p));
        QWebEngineSettings* s = p->settings();
        // Movies may start sound without a click, failed loads show no error page, local content
        // cannot reach remote URLs, and loading does not take the focus.
        s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        return p;
    }();
    return profile;
}

QList<FlashPage*>& pool() {
    static QList<FlashPage*> pages;
    return pages;
}

// Pooled pages go before the application's children, the profile among them,
// which must outlive its pages.
void dropPool() { qDeleteAll(std::exchange(pool(), {})); }

int nextMovieNumber() {
    static int n = 0;
    return ++n;
}

QString js(const QJsonValue& v) {
    // Turns a value into a JavaScript literal: it is wrapped in a one-element JSON array, written
    // compactly, and the brackets are cut off, so a URL string comes out quoted and escaped.
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

}  // namespace

FlashPage::FlashPage() : QWebEnginePage(playerProfile(), QCoreApplication::instance()), bridge_(new FlashBridge(this)) {
    // Registers the pool's cleanup with the application once, when the first page is built.
    static const bool cleanup = (qAddPostRoutine(dropPool), true);
    (void)cleanup;
    auto* channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("host"), bridge_);
    setWebChannel(channel);
    setBackgroundColor(Qt::black);
    // Loads the player page; its script calls pageReady through the channel, and that releases the
    // queued calls.
    load(PlayerPageUrl());
}

FlashPage* FlashPage::take() {
    // A pooled page keeps its ready flag, so its calls run at once.
    if (!pool().isEmpty()) return pool().takeFirst();
    return new FlashPage;
}

void FlashPage::giveBack(FlashPage* page) {
    if (!page) return;
    if (page->movie_ > 0) DropMovie(page->movie_);
    page->movie_ = 0;
    page->frame_ = page->total_ = 0;
    page->playing_ = page->helperReady_ = false;
    page->run(QStringLiteral("zv.unload()"));
    // Cuts every connection from the page's signals, so the control that gave it back hears
    // nothing more; the new parent keeps the page alive after its view is deleted.
    page->disconnect();
    page->setParent(QCoreApplication::instance());
    pool().append(page);
}

void FlashPage::clearPool() { dropPool(); }

void FlashPage::run(const QString& script) {
    if (pageReady_)
        runJavaScript(script);
    else
        pending_.append(script);
}

void FlashPage::onPageReady() {
    pageReady_ = true;
    // The queue is emptied before its calls run, and they run in the order they were made.
    for (const QString& script : std::exchange(pending_, {})) runJavaScript(script);
}

void FlashPage::loadMovie(const QByteArray& bytes, bool controllable) {
    if (movie_ > 0) DropMovie(movie_);
    // Numbers rise for the whole run. For example, the page had movie 3 and now loads movie 4; a
    // late report for 3 fails the movie_ check in the handlers and is dropped.
    movie_ = nextMovieNumber();
    frame_ = total_ = 0;
    playing_ = helperReady_ = false;
    const QUrl url = PutMovie(movie_, bytes);
    run(QStringLiteral("zv.load(%1, %2, %3)")
            .arg(js(url.toString()), QString::number(movie_), controllable ? "true" : "false"));
}

void FlashPage::play() { run(QStringLiteral("zv.play()")); }
void FlashPage::stop() { run(QStringLiteral("zv.stop()")); }
void FlashPage::gotoFrame(int frame) { run(QStringLiteral("zv.gotoFrame(%1)").arg(std::max(1, frame))); }
void FlashPage::setLoop(bool on) { run(QStringLiteral("zv.setLoop(%1)").arg(on ? "true" : "false")); }

void FlashPage::onLoaded(int movie, int total) {
    if (movie != movie_) return;
    total_ = total;
    DropMovie(movie);  // the player holds its own copy now
    emit movieLoaded(total);
}

void FlashPage::onFailed(int movie, const QString& reason) {
    if (movie != movie_) return;
    DropMovie(movie);
    emit movieFailed(reason);
}

void FlashPage::onState(int movie, int frame, int total, bool playing, bool helper) {
    if (movie != movie_) return;
    frame_ = frame;
    // A report without a frame count keeps the count already known.
    if (total > 0) total_ = total;
    playing_ = playing;
    helperReady_ = helper;
    emit stateChanged();
}

}  // namespace zv::media
