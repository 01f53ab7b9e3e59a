// Favourites and saved window positions, kept in a settings file in a temporary
// folder from one engine (one start of the program) to the next.
#include "EngineFixture.h"
#include "controls/SkPopMenu.h"
#include "engine/Registry.h"
#include "platform/core/Settings.h"
#include "platform/theme/TeForm.h"

#include <QCoreApplication>

namespace zv::test {
namespace {

// The descriptions name this key in reg_dat, and store() opens the same key, so the tests can read
// directly what the engine saved.
const QString kKey = QStringLiteral("Software\\Zorvan\\Test");

// Each test gets its own settings file inside the temporary folder, so favourites and positions
// never carry over from one test to the next.
class Favourites : public DescribedWindow {
protected:
    void SetUp() override {
        DescribedWindow::SetUp();
        settings::setSettingsFile(dir_.filePath("settings.ini"));
    }
    void TearDown() override {
        DescribedWindow::TearDown();
        // The settings file is cleared only after the base teardown has destroyed the engines,
        // because engines save while they are destroyed and must still write into this test's
        // file.
        settings::setSettingsFile({});
    }
    // Menu "fav" puts a fixed first item and a fixed last item around the favourites. Each
    // favourite's action is glob_action with "insert" replaced by the favourite's value, so
    // "go*insert" with value 21 gives "go*21". Menu "fav2" has glob_action nil and no fixed items.
    QString description(const QString& globAction = "go*insert") const {
        return "[frm]\ntype=form\nreg_dat=" + kKey +
               "\n[fav]\ntype=pop_menu\ncaption=Добавить\naction=add\nlast_caption=Очистить\nlast_action=clear\n"
               "favorite=1\nglob_action=" + globAction +
               "\n[fav2]\ntype=pop_menu\nglob_action=nil\nfavorite=1\n";
    }
    // Returns the text of every item in menu order, fixed items included.
    static QStringList captions(const TSkPopMenu& menu) {
        QStringList list;
        for (int i = 0; i < menu.ItemCount(); ++i) list << menu.ItemAt(i)->text();
        return list;
    }
    settings::Key store() const { return settings::Key(kKey); }
    // Destroying the engines stands for closing the program, which makes them save. A new form is
    // needed because the engines were built on the old one.
    void restart() {
        engines_.clear();
        form = std::make_unique<TfrmFORM>();
    }
};

// Adding 21 entries keeps only the 20 newest, newest first, so "Тема 1" drops out. The "fav" menu
// holds 1 fixed item, 20 favourites and 1 fixed item, 22 in all. Each favourite caption is the
// text before "=".
TEST_F(Favourites, NewestFirstAtMostTwentyInListAndMenus) {
    TSkStract& engine = build(description());
    for (int i = 1; i <= 21; ++i) engine.Favorites()->AddFavorite(QStringLiteral("Тема %1=%1").arg(i));
    const QStringList entries = engine.Favorites()->Entries();
    ASSERT_EQ(entries.size(), 20);
    EXPECT_EQ(entries.first(), "Тема 21=21");
    EXPECT_EQ(entries.last(), "Тема 2=2");
    const TSkPopMenu& menu = *engine.GetPopMenu("fav");
    ASSERT_EQ(menu.ItemCount(), 22);
    EXPECT_EQ(menu.ItemAt(0)->text(), "Добавить");
    EXPECT_EQ(menu.ItemAt(1)->actionText, "go*21");
    EXPECT_EQ(menu.ItemAt(20)->text(), "Тема 2");
    EXPECT_EQ(menu.ItemAt(21)->text(), "Очистить");
    EXPECT_EQ(engine.GetPopMenu("fav2")->ItemCount(), 20);
    EXPECT_EQ(engine.GetPopMenu("fav2")->ItemAt(0)->actionText, "21") << "glob_action nil: the value is the action";
}

// Entries are matched by their value regardless of case. An entry equal to one already there,
// ignoring case, leaves the list unchanged. A new caption for the value "moon" replaces the old
// entry and moves it to the front.
TEST_F(Favourites, OneEntryPerPlace) {
    TSkStract& engine = build(description());
    TSkFavorites& favorites = *engine.Favorites();
    favorites.AddFavorite("Луна=moon");
    favorites.AddFavorite("ЛУНА=MOON");
    EXPECT_EQ(favorites.Entries(), QStringList({"Луна=moon"})) << "the same entry in any case changes nothing";
    favorites.AddFavorite("Марс=mars");
    favorites.AddFavorite("Спутник Земли=moon");
    EXPECT_EQ(favorites.Entries(), QStringList({"Спутник Земли=moon", "Марс=mars"}));
    EXPECT_EQ(captions(*engine.GetPopMenu("fav")), QStringList({"Добавить", "Спутник Земли", "Марс", "Очистить"}));
}

// The command's argument is a value, matched regardless of case, and both favourite menus are
// rebuilt after the deletion.
TEST_F(Favourites, DeletedByCommandFromListAndMenus) {
    TSkStract& engine = build(description());
    engine.Favorites()->AddFavorite("Луна=moon");
    engine.Favorites()->AddFavorite("Марс=mars");
    engine.RunAction("menu_del_favore*MOON");
    EXPECT_EQ(engine.Favorites()->Entries(), QStringList({"Марс=mars"}));
    EXPECT_EQ(captions(*engine.GetPopMenu("fav")), QStringList({"Добавить", "Марс", "Очистить"}));
    EXPECT_EQ(captions(*engine.GetPopMenu("fav2")), QStringList({"Марс"}));
}

// A value must match as a whole, so deleting "go*1" leaves "go*12" in place. DeleteFavorite also
// accepts the whole "caption=value" entry in another case.
TEST_F(Favourites, DeletingOnePlaceLeavesPlacesWhoseValueContainsIt) {
    TSkStract& engine = build(description());
    engine.Favorites()->AddFavorite("Первая=go*1");
    engine.Favorites()->AddFavorite("Двенадцатая=go*12");
    engine.RunAction("menu_del_favore*go*1");
    EXPECT_EQ(engine.Favorites()->Entries(), QStringList({"Двенадцатая=go*12"}));
    EXPECT_EQ(captions(*engine.GetPopMenu("fav")), QStringList({"Добавить", "Двенадцатая", "Очистить"}));
    engine.Favorites()->DeleteFavorite("двенадцатая=GO*12");
    EXPECT_TRUE(engine.Favorites()->Entries().isEmpty()) << "the whole entry names it too";
    EXPECT_EQ(engine.GetPopMenu("fav2")->ItemCount(), 0);
}

// With glob_action "menu_del_favore*insert", each favourite item deletes its own entry, so the
// menu is rebuilt from inside that item's trigger.
TEST_F(Favourites, AnItemMayDeleteItsOwnFavourite) {
    TSkStract& engine = build(description("menu_del_favore*insert"));
    engine.Favorites()->AddFavorite("Луна=moon");
    TSkItem* item = engine.GetPopMenu("fav")->ItemAt(1);
    ASSERT_EQ(item->actionText, "menu_del_favore*moon");
    item->trigger();
    EXPECT_TRUE(engine.Favorites()->Entries().isEmpty());
    EXPECT_EQ(captions(*engine.GetPopMenu("fav")), QStringList({"Добавить", "Очистить"}));
    // Runs any deferred deletions posted during that rebuild while the test is still running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Saved values are numbered from favorite_0 for the newest entry, and the next engine reads them
// back in the same order.
TEST_F(Favourites, SurviveARestartInTheirOrder) {
    TSkStract& first = build(description());
    for (const char* entry : {"A=1", "B=2", "C=3", "D=4", "E=5"}) first.Favorites()->AddFavorite(entry);
    restart();
    EXPECT_EQ(store().read("favorite_0"), "E=5");
    TSkStract& second = build(description());
    EXPECT_EQ(second.Favorites()->Entries(), QStringList({"E=5", "D=4", "C=3", "B=2", "A=1"}));
    EXPECT_EQ(captions(*second.GetPopMenu("fav")), QStringList({"Добавить", "E", "D", "C", "B", "A", "Очистить"}));

    second.RunAction("menu_del_favore*4");
    second.RunAction("menu_del_favore*5");
    restart();
    // After deleting values 4 and 5, the remaining entries C, B, A are saved as favorite_0 to
    // favorite_2.
    EXPECT_EQ(store().read("favorite_2"), "A=1");
    EXPECT_FALSE(store().contains("favorite_3")) << "values beyond the list are deleted";
    EXPECT_FALSE(store().contains("favorite_4"));
}

// Three flawed descriptions, each in its own file, each give a message. With no favourite menu,
// adding reports that. A menu with no glob_action is named in its message, and the entry is still
// kept. A form without reg_dat reports while it is being built.
TEST_F(Favourites, ReportsWhatTheDescriptionLacks) {
    TSkStract& noMenus = build("[frm]\ntype=form\nreg_dat=" + kKey + "\n");
    noMenus.Favorites()->AddFavorite("A=1");
    TSkStract& noGlobAction =
        build("[frm]\ntype=form\nreg_dat=" + kKey + "\n[m]\ntype=pop_menu\ncaption=x\naction=y\nfavorite=1\n", "b.txt");
    noGlobAction.Favorites()->AddFavorite("A=1");
    EXPECT_EQ(noGlobAction.Favorites()->Entries(), QStringList({"A=1"})) << "kept, and saved";
    build("[frm]\ntype=form\n[m3]\ntype=pop_menu\nglob_action=go\nfavorite=1\n", "c.txt");
    const QString all = messages().join('|');
    EXPECT_TRUE(all.contains(kMsgAddFavoriteNoMenu)) << all.toStdString();
    EXPECT_TRUE(all.contains("m" + kMsgFavoriteNoGlobAction)) << all.toStdString();
    EXPECT_TRUE(all.contains(kMsgReadFavoriteNoPath)) << all.toStdString();
}

// With no reg_dat, writing and reading each report the missing key, giving two messages, and the
// read returns an empty string.
TEST_F(Favourites, RegistryValuesNeedAKey) {
    TSkStract& engine = build("[frm]\ntype=form\n");
    WriteReg(engine, "x", "1");
    EXPECT_EQ(ReadReg(engine, "x"), "");
    EXPECT_EQ(messages().filter(kMsgNoRegistryPath).size(), 2);
}

// ---- window positions ----------------------------------------------------------

const QString kSavedWindow = "[frm]\ntype=form\nsave_pos=1\nwidth=500\nheight=400\nreg_dat=" + kKey + "\n";

// A saved position is "top;left;width;height;maximized", so "10;20" gives y 10 and x 20. The final
// maximized flag is not applied.
TEST_F(Favourites, PositionIsRestoredButNotTheMaximizedState) {
    settings::Key(kKey).write("pos_frmFORM", "10;20;300;200;1");
    build(kSavedWindow);
    EXPECT_EQ(form->geometry(), QRect(20, 10, 300, 200));
    EXPECT_NE(form->frame()->windowState(), WindowState::Maximized);
}

// setGeometry takes x 30 and y 40, which are saved as "40;30" with top first. The 0 records that
// the window is not maximized.
TEST_F(Favourites, PositionIsSavedWhenTheEngineGoes) {
    build(kSavedWindow);
    form->setGeometry(30, 40, 350, 250);
    restart();
    EXPECT_EQ(store().read("pos_frmFORM"), "40;30;350;250;0");
}

// An empty value, too few fields or non-numbers each leave the 500 by 400 size from the
// description. A restart between attempts makes each build start on a fresh form.
TEST_F(Favourites, AMissingOrDamagedPositionLeavesTheWindowAsBuilt) {
    for (const char* saved : {"", "10;20;300", "a;b;c;d;0"}) {
        store().write("pos_frmFORM", saved);
        build(kSavedWindow);
        EXPECT_EQ(form->size(), QSize(500, 400)) << saved;
        restart();
    }
}

}  // namespace
}  // namespace zv::test
