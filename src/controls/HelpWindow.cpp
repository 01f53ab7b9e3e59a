/*
 * Routes help requests so that .htm and .html files open modally in a sizeable window holding an
 * HTML view at the topic's page. Other files go to whichever showHelp handler was installed
 * before.
 */
#include "controls/HelpWindow.h"

#include "controls/FrmForm.h"
#include "controls/HtmlEx.h"
#include "engine/Dispatcher.h"
#include "engine/ModalRun.h"
#include "platform/theme/Layout.h"
#include "platform/theme/TeNotebook.h"

#include <QApplication>
#include <QFileInfo>

namespace zv {
namespace {

bool isHtmlFile(const QString& file) {
    // Backslashes become slashes first, so a Windows-style path yields its suffix on every
    // platform; the comparison ignores case.
    const QString suffix = QFileInfo(QString(file).replace(u'\\', u'/')).suffix().toLower();
    return suffix == u"htm" || suffix == u"html";
}

void showHelpWindow(const QString& file, const QString& topic) {
    TfrmFORM window(QApplication::activeWindow());
    window.setWindowTitle(QStringLiteral("Справка"));
    window.SetSizeable(true);
    auto* view = new THtmlEx(window.createPageBook()->page(0));
    layout::setAlign(view, Align::Client);
    view->LoadFile(HelpTopicPage(file, topic));
    RunModal(&window);
}

}  // namespace

QString HelpTopicPage(const QString& helpFile, const QString& topic) {
    if (topic.isEmpty()) return helpFile;
    if (QFileInfo(topic).suffix().isEmpty()) return helpFile + u'#' + topic;
    // Example: "help\main.htm" with topic "page2.htm" gives "help\page2.htm", and with topic
    // "intro" gives "help\main.htm#intro". With no backslash, lastIndexOf is -1, left(0) is empty,
    // and the result is the topic alone.
    const int slash = helpFile.lastIndexOf(u'\\');
    return helpFile.left(slash + 1) + topic;
}

void InstallHelpWindow() {
    auto& hooks = dispatchHooks();
    // This is static, so it is captured on the first call only; a second InstallHelpWindow keeps
    // the first handler instead of wrapping its own lambda.
    static const auto otherFiles = hooks.showHelp;
    hooks.showHelp = [](const QString& file, const QString& topic) {
        if (isHtmlFile(file)) return showHelpWindow(file, topic);
        if (otherFiles) otherFiles(file, topic);
    };
}

}  // namespace zv
