#include "platform/html/Shell.h"

#include "platform/core/FileSystem.h"
#include "platform/html/PageFiles.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace zv {
namespace {

// A target with a scheme of two letters or more is an address ("C:" is a drive).
bool isAddress(const QString& target) { return target.indexOf(u':') > 1; }

// Only addresses a browser or mail program shows; other schemes can start
// arbitrary handlers on the desktop.
bool isSafeAddress(const QString& target) {
    static const QStringList safe = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    return safe.contains(QUrl(target).scheme().toLower());
}

QString hostPathOf(const QString& file) {
    if (file.size() > 1 && file[1] == u':') return fs::toHost(file);
    if (file.contains(u'\\')) return fs::toHost(html::pageFiles().absolute(file));
    return file;  // a Linux path or a program found on PATH
}

void openWithDesktop(const QString& file, const QString& parameters, const QString&) {
    if (!parameters.isEmpty()) {
        QProcess::startDetached(hostPathOf(file), {hostPathOf(parameters)});
        return;
    }
    if (isAddress(file)) {
        if (isSafeAddress(file)) QDesktopServices::openUrl(QUrl(file));
        return;
    }
    const QString host = fs::toHost(html::pageFiles().absolute(file));
    if (!host.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(host));
}

ShellHandler& current() {
    static ShellHandler handler = openWithDesktop;
    return handler;
}

}  // namespace

void ShellOpen(const QString& file, const QString& parameters, const QString& verb) {
    if (!file.isEmpty()) current()(file, parameters, verb);
}

ShellHandler setShellHandler(ShellHandler handler) {
    ShellHandler previous = std::move(current());
    current() = handler ? std::move(handler) : ShellHandler(openWithDesktop);
    return previous;
}

}  // namespace zv
