#pragma once
// The page behind the view: pages' own scripts, plug-ins and every navigation
// the program did not start are off. Link clicks never navigate: a listener in
// our script world stops them in the page and reports the link, as written and
// as resolved, so the view decides what the target means.
#include <QWebEnginePage>
#include <functional>

namespace zv::html {

class HtmlPage : public QWebEnginePage {
public:
    explicit HtmlPage(QObject* parent);

    // Called from the event loop, never inside the engine's own call.
    std::function<void(const QUrl& resolved, const QString& written)> onLinkActivated;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;
};

}  // namespace zv::html
