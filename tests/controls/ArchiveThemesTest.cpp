// Theme files of a skinned window come through the resource archive: a member
// (here compressed), a loose file beside the program, or nothing at all.
#include "archive/Archive.h"
#include "archive/ArchiveWriter.h"
#include "archive/Paths.h"
#include "controls/ArchiveThemes.h"
#include "platform/core/FileSystem.h"
#include "platform/theme/ThemeFile.h"
#include "platform/theme/ThemeLink.h"
#include "support/Files.h"
#include "support/MessageLog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Each test gets an archive holding one compressed theme member, a loose style sheet beside it,
// and themes read through the archive.
class ArchiveThemes : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test::MessageLog log;

    void SetUp() override {
        write("course/interface.dat",
              ArchiveWriter::build({{"skins\\blue.zth", compressThemeText("TTeButton { min-height: 40px; }"), 1}}));
        write("course/loose.qss", "QLabel { }");
        // The program folder is set first, so that AbsolutePath("loose.qss") in the test resolves
        // into this course folder.
        SetProgramFolder(dir.path() + "/course");
        ASSERT_TRUE(OpenArchive(fs::toWindows(dir.path() + "/course/interface.dat")));
        useArchiveForThemes();
    }
    void TearDown() override {
        // The archive is closed before the folder is reset, so the next test starts with neither.
        CloseArchive();
        SetProgramFolder({});
    }
    void write(const QString& relative, const QByteArray& bytes) { test::writeFile(dir.filePath(relative), bytes); }
    QString messages() { return log.messages().join(u'\n'); }
};

TEST_F(ArchiveThemes, MemberLooseFileAndMissingFile) {
    QObject owner;
    // Member names match in any case, and the loaded sheet contains zv--TTeButton for the
    // TTeButton selector written in the member.
    TTeThemeLink member(&owner, "SKINS\\Blue.zth");
    EXPECT_TRUE(member.isLoaded());
    EXPECT_TRUE(member.styleSheet().contains("zv--TTeButton"));

    TTeThemeLink loose(&owner, AbsolutePath("loose.qss"));
    EXPECT_TRUE(loose.isLoaded());

    TTeThemeLink missing(&owner, "skins\\none.zth");
    EXPECT_FALSE(missing.isLoaded());
    // A missing theme logs a file-not-found message and no bad-theme message.
    EXPECT_TRUE(messages().startsWith(kMsgFileNotFound)) << messages().toStdString();
    EXPECT_FALSE(messages().contains(kMsgBadTheme));
}

}  // namespace
