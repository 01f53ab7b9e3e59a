/*
 * Tests how Windows-style paths map to host paths. Drive Z stands for the host root, and any other
 * drive maps to nothing. Each path component is matched against existing entries whatever its
 * case. Relative paths with either separator resolve from the process's current directory.
 */
#include "platform/core/FileSystem.h"
#include "support/Files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;

using test::writeFile;

TEST(FileSystem, DriveZIsTheRoot) {
    EXPECT_EQ(fs::toWindows("/opt/course/"), QStringLiteral("Z:\\opt\\course\\"));
    EXPECT_EQ(fs::toHost("Z:\\"), QStringLiteral("/"));
    EXPECT_EQ(fs::toHost("z:\\tmp"), QStringLiteral("/tmp"));
    // A drive other than Z gives an empty host path, so nothing on such a drive is ever found to
    // exist.
    EXPECT_TRUE(fs::toHost("C:\\Windows\\a.txt").isEmpty());
    EXPECT_FALSE(fs::fileExists("C:\\Windows\\win.ini"));
}

TEST(FileSystem, ComponentsMatchInAnyCase) {
    QTemporaryDir dir;
    writeFile(dir.path() + "/Pics/Тема.JPG", "jpeg");
    const QString win = fs::toWindows(dir.path());
    EXPECT_EQ(fs::toHost(win + "\\pics\\тема.jpg"), dir.path() + "/Pics/Тема.JPG");
    EXPECT_EQ(fs::readFile(win + "\\PICS\\ТЕМА.jpg").value_or(""), QByteArray("jpeg"));
    EXPECT_TRUE(fs::dirExists(win + "\\pics\\"));
    // A missing tail is kept as written so a new file lands where it was asked for.
    EXPECT_EQ(fs::toHost(win + "\\pics\\New.txt"), dir.path() + "/Pics/New.txt");
    EXPECT_FALSE(fs::readFile(win + "\\pics\\none.jpg").has_value());
}

TEST(FileSystem, RelativePathsStartAtTheCurrentDirectory) {
    QTemporaryDir dir;
    writeFile(dir.path() + "/Sub/A.txt", "x");
    const QString before = QDir::currentPath();
    // The current directory is process-wide; EXPECT does not stop the test, so the restore below
    // still runs.
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(fs::fileExists("sub\\a.txt"));
    EXPECT_TRUE(fs::fileExists("sub/a.txt"));
    QDir::setCurrent(before);
}
