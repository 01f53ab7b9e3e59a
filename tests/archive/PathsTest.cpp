#include "archive/Paths.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Runs a test against a known program folder and puts the default back afterwards.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder("C:\\prog"); }
    // Resetting with an empty value keeps the chosen folder from carrying over into later tests.
    void TearDown() override { SetProgramFolder({}); }
};

}  // namespace

TEST_F(PathsTest, ProgramFolderTakesWindowsAndLinuxFolders) {
    EXPECT_EQ(ProgramFolder(), "C:\\prog\\");
    SetProgramFolder("/opt/course");
    // A Linux folder shows up on drive Z, with its slashes turned into backslashes and a trailing
    // backslash added.
    EXPECT_EQ(ProgramFolder(), "Z:\\opt\\course\\");
    SetProgramFolder("/opt/course/../other/");
    // The .. step is resolved, and the extra trailing slash does not double the final backslash.
    EXPECT_EQ(ProgramFolder(), "Z:\\opt\\other\\");
    SetProgramFolder({});
    // With an empty value the folder falls back to the application directory in Windows form, with
    // a trailing backslash.
    EXPECT_EQ(ProgramFolder(), fs::toWindows(QCoreApplication::applicationDirPath()) + "\\");
}

TEST_F(PathsTest, TrailingBackslashes) {
    const struct {
        QString path, with, without;
    } cases[] = {
        {"C:\\a", "C:\\a\\", "C:\\a"},
        {"C:\\a\\", "C:\\a\\", "C:\\a"},
        {"C:\\a\\\\", "C:\\a\\\\", "C:\\a\\"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithTrailingBackslash(c.path), c.with) << c.path.toStdString();
        EXPECT_EQ(WithoutTrailingBackslash(c.path), c.without) << c.path.toStdString();
    }
}

TEST_F(PathsTest, AbsolutePathPutsTheProgramFolderInFront) {
    // Anything not starting with a drive letter gets the program folder in front after one leading
    // backslash is dropped, so \\server\x keeps one backslash. A drive letter, even without a
    // backslash as in d:rel.txt, is left alone.
    const struct {
        QString path, result;
    } cases[] = {
        {"pics\\a.jpg", "C:\\prog\\pics\\a.jpg"},
        {"\\pics\\a.jpg", "C:\\prog\\pics\\a.jpg"},
        {"\\\\server\\x", "C:\\prog\\\\server\\x"},
        {"D:\\a.jpg", "D:\\a.jpg"},
        {"d:rel.txt", "d:rel.txt"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AbsolutePath(c.path), c.result) << c.path.toStdString();
}

TEST_F(PathsTest, ResolveRelativePathClimbsOneFolderPerStep) {
    // Each .. removes one folder of the base, except a .. at the very end. An empty base means the
    // program folder, so ..\x.htm climbs from C:\prog to C:\x.htm. Climbing past a drive root
    // stops at the root.
    const struct {
        QString path, base, result;
    } cases[] = {
        {"pics/a.jpg", "C:\\c", "C:\\c\\pics\\a.jpg"},
        {"..\\..\\img/a.gif", "C:\\c\\topics\\t1\\", "C:\\c\\img\\a.gif"},
        {"D:\\a.jpg", "C:\\c\\", "D:\\a.jpg"},
        {"..\\..\\..\\x.htm", "C:\\a\\", "C:\\x.htm"},
        {"a\\..\\b.htm", "C:\\c\\d\\", "C:\\c\\b.htm"},
        {"../", "C:\\c\\d\\", "C:\\c\\d\\"},        // a final ..\ does not climb
        {"..\\..\\", "C:\\c\\d\\", "C:\\c\\"},
        {"x.htm", "", "C:\\prog\\x.htm"},
        {"..\\x.htm", "", "C:\\x.htm"},
        {"..\\..\\x.htm", "topics\\t1", "x.htm"},  // a relative base runs out
        {"", "C:\\c\\", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveRelativePath(c.path, c.base), c.result) << c.path.toStdString() << " in " << c.base.toStdString();
}

TEST_F(PathsTest, PathBelowProgramFolderAndSuffixes) {
    // A path on another drive gives the same tail as one inside the program folder, and a relative
    // path comes back unchanged.
    EXPECT_EQ(PathBelowProgramFolder("C:\\prog\\info\\a.htm"), "info\\a.htm");
    EXPECT_EQ(PathBelowProgramFolder("D:\\xxxx\\info\\a.htm"), "info\\a.htm");
    EXPECT_EQ(PathBelowProgramFolder("info\\a.htm"), "info\\a.htm");

    // The suffix goes before the last dot of the final name only, so a name with no dot, or with a
    // dot only in a folder name, gets it at the very end.
    const struct {
        QString name, suffix, result;
    } cases[] = {
        {"item.html", "_2", "item_2.html"},
        {"pics\\a.jpg", "#1", "pics\\a#1.jpg"},
        {"item", "_2", "item_2"},
        {"dir.x\\item", "_2", "dir.x\\item_2"},
        {"a.b.htm", "_2", "a.b_2.htm"},
    };
    for (const auto& c : cases) EXPECT_EQ(AddSuffixBeforeExt(c.name, c.suffix), c.result) << c.name.toStdString();
}

TEST_F(PathsTest, SpecialFoldersComeFromTheServicesAsWindowsPaths) {
    struct Folders : Services {
        QString root;
        explicit Folders(QString r) : root(std::move(r)) {}
        // Only AppData has a folder here, so every other kind comes back empty.
        QString specialFolder(SpecialFolder folder) const override {
            return folder == SpecialFolder::AppData ? root + "/data" : QString();
        }
    };
    QTemporaryDir dir;
    // The checks below use EXPECT rather than ASSERT, so a failed check still lets the test reach
    // the line that restores the previous services.
    auto previous = setServices(std::make_unique<Folders>(dir.path()));
    EXPECT_EQ(SpecialFolderPath(CSIDL_APPDATA), fs::toWindows(dir.path() + "/data"));
    // A known kind with no folder and an unknown number both give an empty path.
    EXPECT_EQ(SpecialFolderPath(CSIDL_PERSONAL), "");
    EXPECT_EQ(SpecialFolderPath(0x7777), "");
    // WindowsFolder is the zorvan folder under AppData with a trailing backslash, and it is
    // created on the way, as the next check shows.
    EXPECT_EQ(WindowsFolder(), fs::toWindows(dir.path() + "/data/zorvan") + "\\");
    EXPECT_TRUE(QDir(dir.path() + "/data/zorvan").exists());
    setServices(std::move(previous));
}

TEST_F(PathsTest, DriveKindOfKnowsOnlyDriveZ) {
    SetProgramFolder(QDir::tempPath());
    // Drive Z is where Linux folders appear, so its kind is known; the letter matches in either
    // case, and other drives are unknown.
    EXPECT_NE(DriveKindOf('Z'), DriveKind::Unknown);
    EXPECT_EQ(DriveKindOf('z'), DriveKindOf('Z'));
    EXPECT_EQ(DriveKindOf('C'), DriveKind::Unknown);
}
