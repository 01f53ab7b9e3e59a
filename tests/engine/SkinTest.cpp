/*
 * Checks that TSkSkin keeps at most one theme link per file name. Names are compared by the bare
 * name only, ignoring case and folder, and the links are children of the window given to TSkSkin.
 * An empty name is refused, and a name already added is refused again.
 */
#include "engine/Skin.h"

#include "platform/core/FileSystem.h"
#include "platform/theme/ThemeLink.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QWidget>

namespace zv {
namespace {

TEST(SkinHolder, LoadsEachThemeFileNameOnce) {
    QTemporaryDir dir;
    test::writeFile(dir.filePath("blue.skn"), "TTeButton { color: blue; }");
    QWidget window;
    TSkSkin skins(&window);
    EXPECT_EQ(skins.FindLink("blue.skn"), nullptr);
    EXPECT_FALSE(skins.AddSkin(""));

    const QString path = fs::toWindows(dir.filePath("blue.skn"));
    EXPECT_TRUE(skins.AddSkin(path));
    // Only the name is compared, so this path from another folder is taken as the same file.
    EXPECT_FALSE(skins.AddSkin("D:\\other\\BLUE.SKN"));  // same name in any case, any folder
    TTeThemeLink* link = skins.FindLink("C:\\course\\skins\\Blue.skn");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->parent(), &window);
    EXPECT_EQ(link->fileName(), path);
    EXPECT_EQ(skins.FindLink("green.skn"), nullptr);
}

}  // namespace
}  // namespace zv
