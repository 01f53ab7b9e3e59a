/*
 * Serves the player scheme. A handler answers each request from built-in resources, Ruffle's
 * folder, a helper movie made once, or an in-memory store of movie bytes keyed by number. PutMovie
 * stores bytes and returns the URL the page will request; DropMovie frees them. Anything not
 * found, and any empty file, fails as UrlNotFound.
 */
#include "media/PlayerScheme.h"

#include "media/swf/HelperMovie.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace zv::media {
namespace {

// Runs during static initialization, before any QApplication can exist; the function's own check
// makes later calls do nothing.
const bool kRegisteredEarly = (registerPlayerScheme(), true);

QHash<int, QByteArray>& movies() {
    static QHash<int, QByteArray> store;
    return store;
}

void reply(QWebEngineUrlRequestJob* job, const QByteArray& mime, const QByteArray& bytes) {
    // The buffer is a child of the job, so it is deleted with the job.
    auto* buffer = new QBuffer(job);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    job->reply(mime, buffer);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray mimeOf(const QString& name) {
    if (name.endsWith(".wasm")) return "application/wasm";
    if (name.endsWith(".js")) return "text/javascript";
    if (name.endsWith(".html")) return "text/html;charset=utf-8";
    if (name.endsWith(".swf")) return "application/x-shockwave-flash";
    return "application/octet-stream";
}

// Ruffle's own files: plain names in its folder only.
QByteArray rufflePart(const QString& name) {
    // Rejects any name with a separator or a leading dot, such as "../x.js" or "a/b.js", so only
    // files directly in the folder are read.
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.startsWith('.')) return {};
    return readFile(QDir(FlashPlayerFolder()).filePath(name));
}

}  // namespace

void registerPlayerScheme() {
    // schemeByName gives a scheme with an empty name when none is registered, so matching names
    // mean the scheme was registered already.
    if (QWebEngineUrlScheme::schemeByName(kPlayerScheme).name() == kPlayerScheme) return;
    QWebEngineUrlScheme scheme(kPlayerScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                    QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QString FlashPlayerFolder() {
    const QString set = qEnvironmentVariable("ZORVAN_FLASH_DIR");
    if (!set.isEmpty()) return set;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("flash"));
}

bool FlashPlayerPresent() {
    const QDir dir(FlashPlayerFolder());
    return dir.exists(QStringLiteral("ruffle.js")) && !dir.entryList({QStringLiteral("*.wasm")}).isEmpty();
}

QUrl PlayerPageUrl() { return QUrl(QStringLiteral("zvplayer://player/player.html")); }
QByteArray HelperMovieUrl() { return "zvplayer://player/helper.swf"; }

QUrl PutMovie(int number, const QByteArray& bytes) {
    movies().insert(number, bytes);
    return QUrl(QStringLiteral("zvplayer://player/movie/%1.swf").arg(number));
}

void DropMovie(int number) { movies().remove(number); }

void PlayerSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    const QUrl url = job->requestUrl();
    const QString path = url.path();
    QByteArray bytes;
    if (url.host() != QLatin1String("player")) {
        return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    } else if (path == u"/player.html" || path == u"/bridge.js") {
        bytes = readFile(QStringLiteral(":/zvplayer") + path);
    } else if (path == u"/qwebchannel.js") {
        bytes = readFile(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    } else if (path == u"/helper.swf") {
        static const QByteArray helper = swf::MakeHelperMovie();
        bytes = helper;
    } else if (path.startsWith(u"/ruffle/")) {
        bytes = rufflePart(path.mid(8));
    } else if (path.startsWith(u"/movie/")) {
        // For example, "/movie/7.swf" becomes "7.swf", then "7", then key 7; a name that is not a
        // number reads as 0, and an absent key gives empty bytes.
        bytes = movies().value(path.mid(7).section('.', 0, 0).toInt());
    }
    if (bytes.isEmpty()) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    reply(job, mimeOf(path), bytes);
}

}  // namespace zv::media
