#include "platform/html/HtmlPage.h"

#include "platform/html/HtmlProfile.h"
#include "platform/html/HtmlScheme.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace zv::html {
namespace {

// Pages cannot run scripts, so only our world writes to the console; the prefix
// keeps our reports apart from anything the engine itself logs.
const QString kLinkReport = QStringLiteral("zorvan-link:");

// A rejected navigation leaves work the engine finishes only outside nested
// event loops, which would stall the synchronous loads that a link's action
// often starts. Stopping the click in the page starts no navigation at all.
const char kLinkListener[] =
    "(function(){function link(e){var a=e.target&&e.target.closest?e.target.closest('a[href],area[href]'):null;"
    "return a;}"
    "document.addEventListener('click',function(e){var a=link(e);if(!a)return;e.preventDefault();"
    "console.log('zorvan-link:'+JSON.stringify([a.href,a.getAttribute('href')]));},true);"
    "document.addEventListener('auxclick',function(e){if(link(e))e.preventDefault();},true);})()";

}  // namespace

HtmlPage::HtmlPage(QObject* parent) : QWebEnginePage(courseProfile(), parent) {
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    s->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setDefaultTextEncoding(QStringLiteral("windows-1251"));

    QWebEngineScript listener;
    listener.setName(QStringLiteral("zorvan-links"));
    listener.setWorldId(QWebEngineScript::ApplicationWorld);
    listener.setInjectionPoint(QWebEngineScript::DocumentCreation);
    listener.setRunsOnSubFrames(true);
    listener.setSourceCode(QString::fromLatin1(kLinkListener));
    scripts().insert(listener);
}

bool HtmlPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    switch (type) {
        case NavigationTypeTyped:  // the program's own loads
        case NavigationTypeReload:
        case NavigationTypeRedirect:
            return true;
        case NavigationTypeOther:
            // Frames of a page may load their own documents; the top document
            // changes only through the program.
            return !isMainFrame && url.scheme() == QLatin1String(kScheme);
        default:  // links (stopped in the page already), forms, the engine's history
            return false;
    }
}

void HtmlPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                        const QString&) {
    if (!message.startsWith(kLinkReport)) return;
    const QJsonArray link = QJsonDocument::fromJson(message.mid(kLinkReport.size()).toUtf8()).array();
    if (link.size() != 2) return;
    const QUrl resolved(link[0].toString());
    const QString written = link[1].toString();
    QTimer::singleShot(0, this, [this, resolved, written] {
        if (onLinkActivated) onLinkActivated(resolved, written);
    });
}

}  // namespace zv::html
