// The wallpaper through each desktop's own tool, run from a fake on PATH that
// records its arguments, and the message when no supported desktop runs.
#include "archive/Paths.h"
#include "controls/PictureHelpers.h"
#include "html/CourseFolder.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Wallpaper.h"
#include "support/Files.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

namespace zv {
namespace {

using test::CourseFolder;

// Tools on a PATH of their own: each appends "name arg|arg|..." to a log;
// xfconf-query lists two monitors' pictures when asked with -l.
class FakeDesktop : public ::testing::Test {
protected:
    // Every fake exits with 0 here. PATH puts the fakes first, and /usr/bin and /bin follow so the
    // scripts can still find sh and basename.
    void SetUp() override {
        log = tools.filePath(QStringLiteral("calls.log"));
        for (const char* name : {"gsettings", "dbus-send", "xfconf-query"}) writeTool(name, 0);
        path.emplace("PATH", tools.path().toLocal8Bit() + ":/usr/bin:/bin");
    }
    // The script logs its own name and each argument, joined by "|", so an argument holding blanks
    // or quotes stays a single field. For xfconf-query with -l as the third argument it also
    // prints two last-image properties and one color-style property, and then it exits with the
    // code given.
    void writeTool(const QString& name, int exitCode) {
        const QString tool = tools.filePath(name);
        test::writeFile(tool, QStringLiteral("#!/bin/sh\n"
                                  "line=\"$(basename \"$0\")\"\n"
                                  "for a in \"$@\"; do line=\"$line|$a\"; done\n"
                                  "printf '%s\\n' \"$line\" >> '%1'\n"
                                  "if [ \"$(basename \"$0\")\" = xfconf-query ] && [ \"$3\" = -l ]; then\n"
                                  "  echo /backdrop/screen0/monitor0/workspace0/last-image\n"
                                  "  echo /backdrop/screen0/monitor1/workspace0/last-image\n"
                                  "  echo /backdrop/screen0/monitor1/workspace0/color-style\n"
                                  "fi\n"
                                  "exit %2\n")
                       .arg(log)
                       .arg(exitCode)
                       .toUtf8());
        // Only the owner's execute bit is needed to run the script from PATH.
        QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The log is deleted after reading, so each case sees only its own calls. A missing log means
    // no tool ran and gives an empty list.
    QStringList calls() {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        file.close();
        file.remove();
        return lines;
    }

    QTemporaryDir tools;
    QString log;
    std::optional<test::ScopedEnv> path;
    // XDG_CURRENT_DESKTOP starts with no value. Each case sets it, and the scope puts the old
    // value back when the test ends.
    test::ScopedEnv currentDesktop{"XDG_CURRENT_DESKTOP"};
    // A name with a blank and a quote: it must reach the tool as one argument.
    const QString picture = QStringLiteral("/tmp/my \"pics\"/wallp.bmp");
};

TEST_F(FakeDesktop, EachDesktopGetsItsOwnSetting) {
    // The file URL percent-encodes the blank as %20 and each quote as %22. GNOME and Cinnamon get
    // this URL, while MATE and XFCE get the plain path.
    const QString uri = QStringLiteral("file:///tmp/my%20%22pics%22/wallp.bmp");
    struct Case {
        const char* desktop;
        bool tile;
        QStringList expected;
    } const cases[] = {
        {"ubuntu:GNOME",
         false,
         {"gsettings|set|org.gnome.desktop.background|picture-uri|" + uri,
          "gsettings|set|org.gnome.desktop.background|picture-options|zoom",
          "gsettings|set|org.gnome.desktop.background|picture-uri-dark|" + uri}},
        {"X-Cinnamon",
         true,
         {"gsettings|set|org.cinnamon.desktop.background|picture-uri|" + uri,
          "gsettings|set|org.cinnamon.desktop.background|picture-options|wallpaper"}},
        {"MATE",
         false,
         {"gsettings|set|org.mate.background|picture-filename|" + picture,
          "gsettings|set|org.mate.background|picture-options|zoom"}},
        {"XFCE",
         true,
         {"xfconf-query|-c|xfce4-desktop|-l",
          "xfconf-query|-c|xfce4-desktop|-p|/backdrop/screen0/monitor0/workspace0/last-image|-n|-t|string|-s|" + picture,
          "xfconf-query|-c|xfce4-desktop|-p|/backdrop/screen0/monitor0/workspace0/image-style|-n|-t|int|-s|2",
          "xfconf-query|-c|xfce4-desktop|-p|/backdrop/screen0/monitor1/workspace0/last-image|-n|-t|string|-s|" + picture,
          "xfconf-query|-c|xfce4-desktop|-p|/backdrop/screen0/monitor1/workspace0/image-style|-n|-t|int|-s|2"}},
    };
    for (const Case& c : cases) {
        currentDesktop.set(c.desktop);
        // The picture is passed in Windows form, so the function must turn it back into the host
        // path seen in the expected calls.
        EXPECT_TRUE(SetDesktopWallpaper(fs::toWindows(picture), c.tile)) << c.desktop;
        EXPECT_EQ(calls(), c.expected) << c.desktop;
    }
}

// Plasma takes a script; the file name enters it only as a JSON string.
TEST_F(FakeDesktop, PlasmaGetsAScriptWithTheNameQuoted) {
    currentDesktop.set("KDE");
    EXPECT_TRUE(SetDesktopWallpaper(fs::toWindows(picture), false));
    const QStringList lines = calls();
    ASSERT_EQ(lines.size(), 1);
    const QStringList args = lines.first().split(u'|');
    // Seven fields show that the whole script reached dbus-send as one argument, despite the blank
    // and the quotes in the name.
    ASSERT_EQ(args.size(), 7);
    EXPECT_EQ(args.mid(0, 6), (QStringList{"dbus-send", "--session", "--type=method_call", "--dest=org.kde.plasmashell",
                                           "/PlasmaShell", "org.kde.PlasmaShell.evaluateScript"}));
    EXPECT_TRUE(args[6].startsWith(QStringLiteral("string:var files = [\"/tmp/my \\\"pics\\\"/wallp.bmp\"];")))
        << args[6].toStdString();
    EXPECT_TRUE(args[6].contains(QStringLiteral("writeConfig('FillMode', 2)")));
}

TEST_F(FakeDesktop, NoSupportedDesktopOrAFailingToolIsAFailure) {
    // With no value or an unsupported desktop, the call fails before any tool is run, and the log
    // confirms this below.
    for (const char* desktop : {"", "Hyprland", "sway:wlroots"}) {
        currentDesktop.set(desktop);
        EXPECT_FALSE(SetDesktopWallpaper(fs::toWindows(picture), false)) << desktop;
    }
    EXPECT_TRUE(calls().isEmpty());
    // gsettings now exits with 1, and a failing tool makes the whole call fail.
    writeTool(QStringLiteral("gsettings"), 1);
    currentDesktop.set("GNOME");
    EXPECT_FALSE(SetDesktopWallpaper(fs::toWindows(picture), false));
}

TEST(DesktopKind, TheFirstSupportedEntryCounts) {
    EXPECT_EQ(DesktopKindOf(QStringLiteral("ubuntu:GNOME")), DesktopKind::Gnome);
    // Budgie is not supported, so the GNOME entry after it decides. The "xfce" line below shows
    // that the match ignores case.
    EXPECT_EQ(DesktopKindOf(QStringLiteral("Budgie:GNOME")), DesktopKind::Gnome);
    EXPECT_EQ(DesktopKindOf(QStringLiteral("KDE")), DesktopKind::Kde);
    EXPECT_EQ(DesktopKindOf(QStringLiteral("xfce")), DesktopKind::Xfce);
    EXPECT_EQ(DesktopKindOf(QStringLiteral("X-Cinnamon")), DesktopKind::Cinnamon);
    EXPECT_EQ(DesktopKindOf(QStringLiteral("LXQt")), DesktopKind::None);
}

// The image's wallpaper command writes wallp.bmp in our own folder and tells the
// user where it is when the desktop cannot take it.
TEST_F(FakeDesktop, ThePictureIsSavedInOurFolderAndTheUserIsToldWhenNoDesktopTakesIt) {
    CourseFolder course;
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    currentDesktop.set("GNOME");
    SetPictureAsWallpaper(picture);
    // The picture is written under WindowsFolder with the kWallpaperFileName name. GNOME's first
    // call must end with that file's fully encoded URL.
    const QString saved = fs::toHost(WindowsFolder() + kWallpaperFileName);
    EXPECT_EQ(QImage(saved).size(), QSize(30, 20));
    const QStringList gnome = calls();
    ASSERT_FALSE(gnome.isEmpty());
    EXPECT_TRUE(gnome.first().endsWith(QUrl::fromLocalFile(saved).toString(QUrl::FullyEncoded)));
    EXPECT_TRUE(course.takeMessages().isEmpty());

    currentDesktop.set("Hyprland");
    SetPictureAsWallpaper(picture);
    // When no desktop takes the picture, the message names the saved file's host path.
    EXPECT_EQ(course.takeMessages(), QStringList{kMsgWallpaperNotSet + saved});
}

}  // namespace
}  // namespace zv
