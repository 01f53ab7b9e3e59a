/*
 * Sets the desktop picture by running the current desktop's own command-line tools.
 * SetDesktopWallpaper picks a table row from XDG_CURRENT_DESKTOP, maps the Windows path to a host
 * path and calls that row's setter. Each setter runs one or more tools through run, which waits a
 * bounded time and counts only a normal exit with code 0 as success. The tile flag selects each
 * desktop's tiling mode, and otherwise a zoom or scale-and-crop mode.
 */
#include "platform/core/Wallpaper.h"

#include "platform/core/FileSystem.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QProcess>
#include <QUrl>

namespace zv {
namespace {

// Each external tool gets ten seconds before it is treated as failed.
constexpr int kToolTimeoutMs = 10000;

bool run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.start(program, arguments);
    // This also returns false when the program could not be started. A process still running is
    // killed and waited for, so QProcess is not destroyed while its child runs.
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output) *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    // A crash or a nonzero exit code counts as failure, even when output was captured.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// gsettings of one schema: the picture key, then the placement key.
bool gsettings(const QString& schema, const QString& pictureKey, const QString& picture,
               const QString& optionsKey, const QString& options) {
    // && stops early, so the placement is not written when setting the picture failed.
    return run(QStringLiteral("gsettings"), {QStringLiteral("set"), schema, pictureKey, picture}) &&
           run(QStringLiteral("gsettings"), {QStringLiteral("set"), schema, optionsKey, options});
}

bool setGnome(const QString& host, bool tile) {
    const QString uri = QUrl::fromLocalFile(host).toString(QUrl::FullyEncoded);
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    const QString options = tile ? QStringLiteral("wallpaper") : QStringLiteral("zoom");
    if (!gsettings(schema, QStringLiteral("picture-uri"), uri, QStringLiteral("picture-options"), options))
        return false;
    // Newer GNOME keeps a second picture for the dark style; older has no such key.
    run(QStringLiteral("gsettings"), {QStringLiteral("set"), schema, QStringLiteral("picture-uri-dark"), uri});
    // The result of the dark-style key is ignored, so a desktop without that key still succeeds.
    return true;
}

bool setCinnamon(const QString& host, bool tile) {
    // Uses the same key layout as setGnome, but with no dark-style key.
    return gsettings(QStringLiteral("org.cinnamon.desktop.background"), QStringLiteral("picture-uri"),
                     QUrl::fromLocalFile(host).toString(QUrl::FullyEncoded), QStringLiteral("picture-options"),
                     tile ? QStringLiteral("wallpaper") : QStringLiteral("zoom"));
}

bool setMate(const QString& host, bool tile) {
    // This schema takes the plain host path, not a URI.
    return gsettings(QStringLiteral("org.mate.background"), QStringLiteral("picture-filename"), host,
                     QStringLiteral("picture-options"), tile ? QStringLiteral("wallpaper") : QStringLiteral("zoom"));
}

// Plasma's image plugin: fill mode 3 tiles, 2 scales and crops.
bool setKde(const QString& host, bool tile) {
    // The file name enters the script only as a JSON string literal.
    const QString path = QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{host}).toJson(QJsonDocument::Compact));
    // `path` is a one-element JSON array such as ["/home/u/a.jpg"], with quotes and backslashes
    // escaped, so files[0] in the script is the path. The script writes the image and fill mode to
    // every desktop.
    const QString script = QStringLiteral(
                               "var files = %1;"
                               "desktops().forEach(function (d) {"
                               " d.wallpaperPlugin = 'org.kde.image';"
                               " d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];"
                               " d.writeConfig('Image', 'file://' + files[0]);"
                               " d.writeConfig('FillMode', %2);"
                               "});")
                               .arg(path, tile ? QStringLiteral("3") : QStringLiteral("2"));
    // The script goes over the session bus to the shell's evaluateScript method; success is only
    // dbus-send's exit status.
    return run(QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--type=method_call"),
                QStringLiteral("--dest=org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                QStringLiteral("org.kde.PlasmaShell.evaluateScript"), QStringLiteral("string:") + script});
}

// Xfce keeps one picture per monitor and workspace: every "last-image" property
// of the channel is set; a fresh session without any gets the first monitor's.
bool setXfce(const QString& host, bool tile) {
    const QString tool = QStringLiteral("xfconf-query");
    const QString channel = QStringLiteral("xfce4-desktop");
    QString listing;
    // If the property listing cannot be read, the whole call fails before anything is set.
    if (!run(tool, {QStringLiteral("-c"), channel, QStringLiteral("-l")}, &listing)) return false;
    QStringList images;
    // Each line of the -l output names one property; only those ending in "/last-image" are kept.
    for (const QString& line : listing.split(u'\n', Qt::SkipEmptyParts))
        if (line.trimmed().endsWith(QStringLiteral("/last-image"))) images.append(line.trimmed());
    if (images.isEmpty()) images.append(QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image"));
    // image-style 2 tiles, 5 zooms.
    const QString style = tile ? QStringLiteral("2") : QStringLiteral("5");
    for (const QString& property : images) {
        // The style is a sibling of the image property: ".../workspace0/last-image" gives
        // ".../workspace0/image-style".
        const QString styleProperty = property.left(property.lastIndexOf(u'/')) + QStringLiteral("/image-style");
        // -n creates the property when it is missing, which needs the -t type. The first failure
        // stops the loop, and monitors already handled keep their new picture.
        if (!run(tool, {QStringLiteral("-c"), channel, QStringLiteral("-p"), property, QStringLiteral("-n"),
                        QStringLiteral("-t"), QStringLiteral("string"), QStringLiteral("-s"), host}) ||
            !run(tool, {QStringLiteral("-c"), channel, QStringLiteral("-p"), styleProperty, QStringLiteral("-n"),
                        QStringLiteral("-t"), QStringLiteral("int"), QStringLiteral("-s"), style}))
            return false;
    }
    return true;
}

// One recognised desktop name with its kind and the setter that applies a picture there.
struct DesktopRow {
    const char* name;  // as XDG_CURRENT_DESKTOP spells it, any case
    DesktopKind kind;
    bool (*apply)(const QString& host, bool tile);
};

// Several names share one setter. Each name is compared whole and case-insensitively, and no name
// appears twice.
const DesktopRow kDesktops[] = {
    {"gnome", DesktopKind::Gnome, setGnome},       {"unity", DesktopKind::Gnome, setGnome},
    {"budgie", DesktopKind::Gnome, setGnome},      {"pantheon", DesktopKind::Gnome, setGnome},
    {"x-cinnamon", DesktopKind::Cinnamon, setCinnamon}, {"cinnamon", DesktopKind::Cinnamon, setCinnamon},
    {"mate", DesktopKind::Mate, setMate},          {"kde", DesktopKind::Kde, setKde},
    {"xfce", DesktopKind::Xfce, setXfce},
};

const DesktopRow* rowOf(const QString& currentDesktop) {
    // XDG_CURRENT_DESKTOP is a colon-separated list tried in order, so the first recognised entry
    // wins: "ubuntu:GNOME" skips "ubuntu" and matches "gnome".
    for (const QString& entry : currentDesktop.split(u':', Qt::SkipEmptyParts))
        for (const DesktopRow& row : kDesktops)
            if (entry.trimmed().compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0) return &row;
    return nullptr;
}

}  // namespace

DesktopKind DesktopKindOf(const QString& currentDesktop) {
    const DesktopRow* row = rowOf(currentDesktop);
    // An empty or unrecognised value gives None.
    return row ? row->kind : DesktopKind::None;
}

bool SetDesktopWallpaper(const QString& file, bool tile) {
    const DesktopRow* row = rowOf(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    const QString host = fs::toHost(file);
    // No tool is run when the desktop is unknown or the path is on a drive other than Z:.
    return row && !host.isEmpty() && row->apply(host, tile);
}

}  // namespace zv
