#pragma once
// The one URL scheme through which the view reads course files. A Windows path
// "Z:\opt\course\a.htm" is the URL "zorvan://z/opt/course/a.htm": the drive is
// the host, so relative references resolve inside a page the way Windows paths
// do and "..\" never climbs above the drive root.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace zv::html {

inline constexpr char kScheme[] = "zorvan";

// Must run before the QApplication exists; the library also calls it from a
// static initializer, so calling it again is harmless.
void registerScheme();

QUrl urlForPath(const QString& windowsPath);
// Empty for URLs of other schemes.
QString pathForUrl(const QUrl& url);
// Turns a link target rewritten by rewriteDrivePaths back into the Windows path
// the page wrote; other targets are returned unchanged.
QString unrewriteTarget(const QString& target);

// Course pages and generated pages name files by absolute Windows paths
// (src="Z:\pics\a.jpg"), which a browser would read as a URL scheme "z:".
// Rewrites such attribute values to our scheme; works on bytes of any
// ASCII-compatible encoding.
QByteArray rewriteDrivePaths(const QByteArray& html);

// Pages made in memory: served under their base folder so relative
// references resolve there. Returns the URL to load.
QUrl putMemoryPage(const QByteArray& utf8Html, const QString& baseFolder);
void dropMemoryPage(const QUrl& url);

// Serves our scheme from the archive: the exact name when it exists, else the
// bare file name in the program folder; anything else fails as "not found",
// so a missing picture or style sheet is left out of the page.
class SchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override;
};

}  // namespace zv::html
