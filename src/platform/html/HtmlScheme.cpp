#include "platform/html/HtmlScheme.h"

#include "platform/html/PageFiles.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace zv::html {
namespace {

const QString kMemoryPageKey = QStringLiteral("zorvan-page");

// Registered before main() so any program linking the view gets the scheme in time.
const bool kRegisteredEarly = (registerScheme(), true);

struct MimeRow {
    const char* extension;
    const char* mime;
};
constexpr MimeRow kMimeTypes[] = {
    {"htm", "text/html"},       {"html", "text/html"},  {"css", "text/css"},
    {"gif", "image/gif"},       {"jpg", "image/jpeg"},  {"jpeg", "image/jpeg"},
    {"png", "image/png"},       {"bmp", "image/bmp"},   {"svg", "image/svg+xml"},
    {"ico", "image/x-icon"},    {"txt", "text/plain"},  {"xml", "text/xml"},
    {"swf", "application/x-shockwave-flash"},
};

QByteArray mimeFor(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    for (const MimeRow& row : kMimeTypes)
        if (extension == QLatin1String(row.extension)) return row.mime;
    return "application/octet-stream";
}

bool isHtml(const QByteArray& mime) { return mime.startsWith("text/html"); }

// A page that names its encoding (a byte-order mark, or a charset where the
// engine looks for one) is read that way; any other is Windows-1251. Said in
// the reply, because the engine would otherwise guess from the bytes.
QByteArray pageType(const QByteArray& bytes) {
    constexpr qsizetype kCharsetScan = 1024;
    const bool named = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
                       bytes.startsWith("\xFE\xFF") || bytes.left(kCharsetScan).toLower().contains("charset");
    return named ? "text/html" : "text/html;charset=windows-1251";
}

QHash<QString, QByteArray>& memoryPages() {
    static QHash<QString, QByteArray> pages;
    return pages;
}

QString memoryKey(const QUrl& url) { return QUrlQuery(url).queryItemValue(kMemoryPageKey); }

// A page's picture or style sheet lies beside the page or, failing that, under
// its bare name in the program folder.
QString locateResource(const QString& path) {
    if (path.isEmpty()) return {};
    const PageFiles& files = pageFiles();
    if (files.exists(path)) return path;
    const QString bare = files.courseFolder() + path.section(u'\\', -1);
    return files.exists(bare) ? bare : QString();
}

void reply(QWebEngineUrlRequestJob* job, const QByteArray& mime, const QByteArray& bytes) {
    auto* buffer = new QBuffer(job);  // the job owns what it reads from
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    job->reply(mime, buffer);
}

}  // namespace

void registerScheme() {
    if (QWebEngineUrlScheme::schemeByName(kScheme).name() == kScheme) return;
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                    QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl urlForPath(const QString& windowsPath) {
    const QString path = pageFiles().absolute(windowsPath);
    QUrl url;
    url.setScheme(kScheme);
    url.setHost(path.left(1).toLower());
    QString rest = path.mid(2);
    rest.replace(u'\\', u'/');
    if (!rest.startsWith(u'/')) rest.prepend(u'/');
    url.setPath(rest, QUrl::DecodedMode);
    return url;
}

QString pathForUrl(const QUrl& url) {
    if (url.scheme() != QLatin1String(kScheme) || url.host().size() != 1) return {};
    QString path = url.path(QUrl::FullyDecoded);
    path.replace(u'/', u'\\');
    return url.host().toUpper() + u':' + path;
}

QString unrewriteTarget(const QString& target) {
    static const QRegularExpression rewritten(QStringLiteral("^zorvan://([A-Za-z])/"));
    const QRegularExpressionMatch match = rewritten.match(target);
    if (!match.hasMatch()) return target;
    return match.captured(1) + QStringLiteral(":\\") + target.mid(match.capturedLength());
}

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isWordChar(char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Whether the text just before the drive letter at `drive` is one of the
// attributes that name files, "=", and an optional quote, blanks allowed around
// the "=".
bool followsFileAttribute(const char* d, qsizetype drive) {
    static constexpr QByteArrayView kAttributes[] = {"src", "href", "background", "action", "data"};
    qsizetype p = drive - 1;
    if (p >= 0 && (d[p] == '"' || d[p] == '\'')) --p;
    while (p >= 0 && isBlank(d[p])) --p;
    if (p < 0 || d[p] != '=') return false;
    --p;
    while (p >= 0 && isBlank(d[p])) --p;
    const qsizetype end = p + 1;
    while (p >= 0 && isLetter(d[p])) --p;
    if (p >= 0 && isWordChar(d[p])) return false;  // part of a longer name
    const QByteArrayView name(d + p + 1, end - p - 1);
    for (QByteArrayView attribute : kAttributes)
        if (name.compare(attribute, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

// Works on the bytes as they are: a page of tens of megabytes is neither
// decoded nor copied when it names no drive, and copied once when it does.
QByteArray rewriteDrivePaths(const QByteArray& html) {
    const char* d = html.constData();
    const qsizetype size = html.size();
    QByteArray out;
    qsizetype copied = 0;
    for (qsizetype colon = html.indexOf(':', 1); colon > 0 && colon + 1 < size; colon = html.indexOf(':', colon + 1)) {
        const qsizetype drive = colon - 1;
        if (!isLetter(d[drive]) || (d[colon + 1] != '\\' && d[colon + 1] != '/')) continue;
        if (!followsFileAttribute(d, drive)) continue;
        if (out.isNull()) out.reserve(size + 256);
        out.append(d + copied, drive - copied);
        out.append("zorvan://").append(d[drive]).append('/');
        copied = colon + 2;
    }
    if (out.isNull()) return html;
    out.append(d + copied, size - copied);
    return out;
}

QUrl putMemoryPage(const QByteArray& utf8Html, const QString& baseFolder) {
    static quint64 next = 0;
    const QString key = QString::number(++next);
    memoryPages().insert(key, utf8Html);
    QUrl url = urlForPath(baseFolder.endsWith(u'\\') ? baseFolder : baseFolder + u'\\');
    url.setQuery(kMemoryPageKey + u'=' + key);
    return url;
}

void dropMemoryPage(const QUrl& url) { memoryPages().remove(memoryKey(url)); }

void SchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    const QUrl url = job->requestUrl();
    const QString key = memoryKey(url);
    if (!key.isEmpty()) {
        const auto page = memoryPages().constFind(key);
        if (page == memoryPages().cend()) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return reply(job, "text/html;charset=utf-8", rewriteDrivePaths(*page));
    }
    const QString file = locateResource(pathForUrl(url));
    if (file.isEmpty()) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    const QByteArray mime = mimeFor(file);
    const QByteArray bytes = pageFiles().read(file);
    if (isHtml(mime)) return reply(job, pageType(bytes), rewriteDrivePaths(bytes));
    reply(job, mime, bytes);
}

}  // namespace zv::html
