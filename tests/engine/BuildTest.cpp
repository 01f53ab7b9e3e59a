/*
 * Tests TSkStract, which reads a sectioned description (each section names an object with type,
 * master and other keys) and builds widgets onto its own page of the form's notebook. The
 * DescribedWindow fixture provides the form, the build and engineFor helpers, file writing, a
 * captured list of shown error messages and the engines_ list that owns engines. Build creates
 * parents before children, refuses objects it cannot place and reports each failure once. Lookups
 * then find objects by name, kind or action. Later tests cover hot keys, splash progress,
 * accessibility and what happens when the engine or the window is destroyed first.
 */
#include "EngineFixture.h"

#include "archive/Values.h"
#include "controls/SkButton.h"
#include "controls/SkPanel.h"
#include "controls/SkSpeedButton.h"
#include "platform/theme/TeNotebook.h"

#include <QApplication>
#include <QBuffer>
#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>
#include <QAccessible>

namespace zv::test {
namespace {

using BuildTest = DescribedWindow;

// Encodes a solid-colour image of the given size as BMP bytes, for use as a splash picture file.
QByteArray bitmap(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

// grandchild is listed before its master inner, and inner names its master as "Outer". The build
// must still place each object under its master, matching names in any case.
TEST_F(BuildTest, CreatesParentsBeforeChildrenInSectionOrder) {
    TSkStract& engine = build(
        "[main]\ntype=form\n"
        "[outer]\ntype=panel\n"
        "[grandchild]\ntype=button\nmaster=inner\n"  // listed before its parent
        "[inner]\ntype=panel\nmaster=Outer\n"
        "[first]\ntype=button\nmaster=outer\n"
        "[last]\ntype=label\n");
    // Objects are listed depth-first with siblings in section order: outer, then outer's child
    // inner, then inner's child grandchild, then outer's next child first, then last. The form
    // itself is not in the list.
    EXPECT_EQ(names(engine.AllObjects()),
              QStringList({"outer", "inner", "grandchild", "first", "last"}));
    // Objects without a master go onto the engine's notebook page, not onto the form directly.
    QWidget* page = form->pageBook()->page(engine.OwnPage());
    EXPECT_EQ(engine.GetPanel("outer")->parentWidget(), page);
    EXPECT_EQ(engine.GetPanel("inner")->parentWidget(), engine.GetPanel("outer"));
    EXPECT_EQ(engine.GetButton("grandchild")->parentWidget(), engine.GetPanel("inner"));
    EXPECT_EQ(engine.GetButton("first")->parentWidget(), engine.GetPanel("outer"));
    EXPECT_TRUE(messages().isEmpty());
}

// Both engines build into the same form. The first page is named "Default" and the second "p1",
// and Activate selects the engine's own page.
TEST_F(BuildTest, TwoEnginesBuildTwoPagesOfOneWindowAndActivateEach) {
    TSkStract& first = build("[main]\ntype=form\n[b1]\ntype=button\n", "one.txt");
    TSkStract& second = build("[other]\ntype=form\n[b2]\ntype=button\n", "two.txt");
    TTeNotebook* book = form->pageBook();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->pageCount(), 2);
    EXPECT_EQ(book->pageName(first.OwnPage()), "Default");
    EXPECT_EQ(book->pageName(second.OwnPage()), "p1");
    EXPECT_EQ(first.GetButton("b1")->parentWidget(), book->page(0));
    EXPECT_EQ(second.GetButton("b2")->parentWidget(), book->page(1));
    first.Activate();
    EXPECT_EQ(book->currentIndex(), 0);
    second.Activate();
    EXPECT_EQ(book->currentIndex(), 1);
}

// type=none sections and the form are not counted, so only the button remains.
TEST_F(BuildTest, TypeNamesMatchInAnyCaseAndNoneCreatesNothing) {
    TSkStract& engine =
        build("[main]\ntype=FORM\n[ok]\ntype=Button\n[settings]\ntype=none\nlist=a;b\n");
    EXPECT_NE(engine.GetButton("ok"), nullptr);
    EXPECT_EQ(engine.AllObjects().size(), 1);
    EXPECT_TRUE(messages().isEmpty());
}

// Built directly rather than through build so that the file path is known for the expected
// message.
TEST_F(BuildTest, UnknownTypeIsReportedOnceAndItsChildrenAreNotBuilt) {
    const QString file =
        write("struct.txt",
              "[main]\ntype=form\n[thing]\ntype=Gizmo\n[inside]\ntype=button\nmaster=thing\n"
              "[after]\ntype=button\n");
    TSkStract engine(WindowOf(*form), file);
    engine.Build();
    // One message, with the type lower-cased. The child "inside" of the refused object gets no
    // message of its own.
    EXPECT_EQ(messages(),
              QStringList({file + "\\nMakeObject. Объект thing имеет неизвестный тип gizmo"}));
    EXPECT_EQ(names(engine.AllObjects()), QStringList({"after"}));
}

// With errors off, both the unknown type during Build and the failed lookup afterwards stay
// silent.
TEST_F(BuildTest, ErrorsAreSilentWhileShowErrorsIsOff) {
    TSkStract& engine = engineFor("[main]\ntype=form\n[thing]\ntype=gizmo\n");
    engine.SetShowErrors(false);
    engine.Build();
    EXPECT_EQ(engine.GetControl("missing"), nullptr);
    EXPECT_TRUE(messages().isEmpty());
}

// With no sections, no notebook is created at all, so pageBook stays null.
TEST_F(BuildTest, FileWithoutSectionsBuildsNothing) {
    const QString file = write("empty.txt", "; only a comment\n");
    TSkStract engine(WindowOf(*form), file);
    engine.Build();
    EXPECT_EQ(messages(), QStringList({"Нету данных в " + file + ". Это безусловно End..."}));
    EXPECT_EQ(form->pageBook(), nullptr);
    EXPECT_TRUE(engine.AllObjects().isEmpty());
}

// A type the engine knows but cannot create gets its own message, distinct from the unknown-type
// one.
TEST_F(BuildTest, KnownTypeWithoutItsClassIsReportedClearly) {
    TSkStract& engine = build("[main]\ntype=form\n[player]\ntype=media\n");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].endsWith(
        "MakeObject. Объект player: тип media в этой версии программы не поддерживается"));
    EXPECT_TRUE(engine.AllObjects().isEmpty());
}

struct BrokenTreeCase {
    const char* what;
    const char* description;
    const char* expectedReport;
    QStringList built;
};

// Each case starts from a fresh window. The message must end with the Build report naming the
// refused object, and built lists what survives.
TEST_F(BuildTest, BrokenTreesStopWithAReportNamingTheObject) {
    const BrokenTreeCase cases[] = {
        {"master names no object",
         "[main]\ntype=form\n[ok]\ntype=panel\n[lost]\ntype=button\nmaster=nowhere\n",
         "Build. Объект lost не создан: не найден родитель nowhere",
         {"ok"}},
        {"master is not a container",
         "[main]\ntype=form\n[b]\ntype=button\n[c]\ntype=button\nmaster=b\n",
         "Build. Объект c не создан: b не может быть родителем",
         {"b"}},
        {"master is an earlier form",
         "[f1]\ntype=form\n[f2]\ntype=form\n[c]\ntype=button\nmaster=f1\n",
         "Build. Объект c не создан: f1 не может быть родителем",
         {}},
        {"masters form a cycle",
         "[main]\ntype=form\n[a]\ntype=panel\nmaster=b\n[b]\ntype=panel\nmaster=a\n",
         "Build. Объект a не создан: круговая ссылка родителей (b)",
         {}},
        {"object is its own master",
         "[main]\ntype=form\n[a]\ntype=panel\nmaster=A\n",
         "Build. Объект a не создан: круговая ссылка родителей (A)",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Engines are dropped before the form they are hooked to is replaced, then the captured
        // messages are cleared, so each case counts only its own message.
        engines_.clear();
        form = std::make_unique<TfrmFORM>();
        clearMessages();
        TSkStract& engine = build(QString::fromUtf8(c.description));
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].endsWith(QString::fromUtf8(c.expectedReport)))
            << messages()[0].toStdString();
        EXPECT_EQ(names(engine.AllObjects()), c.built);
    }
}

// A name that starts with a digit or contains a space is refused.
TEST_F(BuildTest, NamesMustBeIdentifiers) {
    TSkStract& engine = build(
        "[main]\ntype=form\n[9lives]\ntype=button\n[two words]\ntype=panel\n"
        "[inside]\ntype=button\nmaster=two words\n[ok_1]\ntype=button\n");
    EXPECT_EQ(names(engine.AllObjects()), QStringList({"ok_1"}));
    ASSERT_EQ(messages().size(), 2);  // the child of a refused object is not reported again
    EXPECT_TRUE(
        messages()[0].endsWith("MakeObject. Имя объекта 9lives недопустимо: нужны латинские буквы, "
                               "цифры и _, не с цифры"));
    EXPECT_TRUE(
        messages()[1].endsWith("MakeObject. Имя объекта two words недопустимо: нужны латинские "
                               "буквы, цифры и _, не с цифры"));
}

// Names are matched in any case by every lookup.
TEST_F(BuildTest, LookupsMatchNamesInAnyCaseAndReportMisses) {
    const QString file =
        write("struct.txt", "[main]\ntype=form\n[But_Next]\ntype=button\n[Box]\ntype=panel\n");
    TSkStract engine(WindowOf(*form), file);
    engine.Build();
    EXPECT_EQ(engine.GetControl("but_next"), engine.GetButton("BUT_NEXT"));
    EXPECT_NE(engine.GetControl("box"), nullptr);
    // GetComponent searches only the list of the given kind, so a panel is not found as a button,
    // and the miss is reported.
    EXPECT_EQ(engine.GetComponent("box", "button"), nullptr);  // not in the button list
    EXPECT_EQ(engine.GetControl("nothing"), nullptr);
    EXPECT_EQ(messages(), QStringList({file + "\\nGetComponent. Не найден контрол: box",
                                       file + "\\nGetControl. Не найден контрол: nothing"}));
    // TypeOf gives the type name in lower case.
    EXPECT_EQ(engine.TypeOf(engine.GetControl("box")), "panel");
}

// The first engine has no hot keys, so both entries come from the second engine's hot_key section.
TEST_F(BuildTest, HotKeySectionEntriesBindToTheEnginesPage) {
    build("[main]\ntype=form\n");
    TSkStract& second = build(
        "[other]\ntype=form\n[keys]\ntype=hot_key\nk1=F1*help*help.hlp\nk2=Ctrl+P*html_print*"
        "html\n",
        "second.txt");
    const TSkHotKey& keys = form->hotKeys();
    ASSERT_EQ(keys.Count(), 2);
    // The stored action is everything after the key's first "*".
    EXPECT_EQ(keys.ActionAt(0), "help*help.hlp");
    EXPECT_EQ(keys.ActionAt(1), "html_print*html");
    EXPECT_EQ(keys.PageAt(0), second.OwnPage());
    // Both entries carry the page of the engine that declared them.
    EXPECT_EQ(keys.PageAt(1), 1);
}

// A value that cannot be read stops the build at its object with one message
// naming the file, the section, the key and the value; what was built stays,
// the window still paints, and nothing is thrown at the caller.
TEST_F(BuildTest, ValueThatCannotBeReadIsShownOnceAndStopsTheBuildThere) {
    struct Case {
        const char* section;  // the section holding the bad value
        const char* text;     // the rest of the description after [main]
        const char* keyValue;
    };
    // Bad values cover a non-number, a number too large, a float for a size, an unknown colour on
    // a nested container, and an unknown colour on the form itself.
    const Case cases[] = {
        {"bad", "[good]\ntype=button\n[bad]\ntype=button\nwidth=abc\n[never]\ntype=button\n", "width=abc"},
        {"bad", "[good]\ntype=button\n[bad]\ntype=button\nleft=99999999999\n[never]\ntype=button\n",
         "left=99999999999"},
        {"bad", "[good]\ntype=button\n[bad]\ntype=panel\nheight=1e9\n[never]\ntype=button\n", "height=1e9"},
        {"bad", "[good]\ntype=button\n[bad]\ntype=parent_panel\ncolor=zzz\n[never]\ntype=button\n", "color=zzz"},
        {"main", "color=zzz\n[never]\ntype=button\n", "color=zzz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyValue);
        engines_.clear();
        form = std::make_unique<TfrmFORM>();
        const qsizetype before = messages().size();
        // engineFor creates the engine without building, so Build's return value can be checked
        // here.
        TSkStract& engine = engineFor("[main]\ntype=form\n" + QString::fromUtf8(c.text), "broken.txt");
        // A bad form colour stops the build before the page exists: no window to show.
        EXPECT_EQ(engine.Build(), QString::fromUtf8(c.section) != "main");
        // Only the messages added by this case are checked, since messages() is not cleared
        // between cases.
        const QStringList shown = messages().mid(before);
        ASSERT_EQ(shown.size(), 1);
        for (const QString& part : {QStringLiteral("broken.txt"), "[" + QString::fromUtf8(c.section) + "]",
                                    QString::fromUtf8(c.keyValue)})
            EXPECT_TRUE(shown[0].contains(part)) << shown[0].toStdString();
        // Errors are turned off so that the expected miss of "never" adds no message.
        engine.SetShowErrors(false);
        EXPECT_EQ(engine.GetButton("never"), nullptr);
        EXPECT_TRUE(form->updatesEnabled());  // the window still paints
    }
    // The description stays readable after a failed build.
    EXPECT_NE(engines_.back()->Description(), nullptr);
}

TEST_F(BuildTest, ObjectsBuiltBeforeABadValueStayAndWork) {
    TSkStract& engine =
        engineFor("[main]\ntype=form\n[good]\ntype=button\naction=visible*good*0\n[bad]\ntype=button\nwidth=x\n");
    // The bad width comes after good, so Build succeeds and good is fully set up.
    EXPECT_TRUE(engine.Build());
    auto* good = engine.GetButton("good");
    ASSERT_NE(good, nullptr);
    // Clicking runs good's action, visible*good*0, which hides the button itself.
    engine.ControlClick(good);
    EXPECT_TRUE(good->isHidden());
}

// A chain of containers, each the master of the next, is built to the depth a
// window can show and cut there with one report; the rest of the file is built.
TEST_F(BuildTest, DeepNestingIsCutOnceAtAHundredLevels) {
    constexpr int kChain = 5000;
    QString text = "[main]\ntype=form\n";
    // Each panel p_i after the first has p_{i-1} as its master, making a 5000-deep chain.
    for (int i = 0; i < kChain; ++i)
        text += QStringLiteral("[p%1]\ntype=panel\n%2").arg(i).arg(i ? QStringLiteral("master=p%1\n").arg(i - 1) : QString());
    text += "[after]\ntype=button\n";
    TSkStract& engine = build(text);
    // Exactly p0 through p99 are built. p100 is the first refused, and p101 onward are dropped
    // without more messages.
    EXPECT_EQ(engine.Objects(ObjectKind::Panel).size(), 100);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("p100")) << messages()[0].toStdString();
    // Objects outside the chain are still built after the cut.
    EXPECT_NE(engine.GetButton("after"), nullptr);
    int depth = 0;
    // Counts widget parents from p99 up to the form. The page and notebook add levels above p0, so
    // the count is at least 100.
    for (QWidget* w = qobject_cast<QWidget*>(engine.GetControl("p99")); w && w != form.get(); w = w->parentWidget())
        ++depth;
    EXPECT_GE(depth, 100);
}

// Many objects in one file: every one is built once, in section order, and
// found by name.
TEST_F(BuildTest, ManyObjectsAreAllBuiltAndFound) {
    constexpr int kObjects = 20000;
    QString text = "[main]\ntype=form\n[box]\ntype=panel\n";
    for (int i = 0; i < kObjects; ++i)
        text += QStringLiteral("[b%1]\ntype=button\nmaster=%2\n").arg(i).arg(i % 2 ? "box" : "main");
    TSkStract& engine = build(text);
    EXPECT_TRUE(messages().isEmpty());
    ASSERT_EQ(engine.Objects(ObjectKind::Button).size(), kObjects);
    for (int i : {0, 1, kObjects / 2, kObjects - 1}) {
        // Looked up with a capital B to check case-insensitive lookup at this scale.
        QObject* found = engine.GetControl(QStringLiteral("B%1").arg(i));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(engine.TypeOf(found), "button");
    }
    // Parents first: the panel's children follow it at once, then the page's own.
    const QList<QObject*> all = engine.AllObjects();
    EXPECT_EQ(all[0]->objectName(), "box");
    // box comes first, then its children b1, b3 and so on: 10000 odd buttons fill indices 1 to
    // 10000.
    EXPECT_EQ(all[1]->objectName(), "b1");
    EXPECT_EQ(all[2]->objectName(), "b3");
    // The page's own buttons start after box and its 10000 children, at 1 + 10000, beginning with
    // b0.
    EXPECT_EQ(all[1 + kObjects / 2]->objectName(), "b0");
    // Deleting a widget directly must remove it from the engine's lists.
    delete engine.GetControl("b5");
    engine.SetShowErrors(false);
    EXPECT_EQ(engine.GetControl("b5"), nullptr);
    // 20000 buttons plus box make 20001 objects; deleting b5 leaves 20000.
    EXPECT_EQ(engine.AllObjects().size(), kObjects);  // the button gone, the panel still there
}

TEST_F(BuildTest, StateButtonsFollowMaximizedAndNormal) {
    TSkStract& engine = build(
        "[main]\ntype=form\nbut_max=big*small\n[big]\ntype=sp_button\n[small]\ntype=sp_button\n");
    // but_max=big*small gives the buttons shown only when maximized and only when normal, each
    // stored as a ";"-terminated list.
    EXPECT_EQ(form->maximizedOnlyButtons, "big;");
    EXPECT_EQ(form->normalOnlyButtons, "small;");
    // true shows the maximized-only buttons and hides the normal-only ones; false does the
    // reverse.
    engine.ShowStateButtons(true);
    EXPECT_FALSE(engine.GetSpButton("big")->isHidden());
    EXPECT_TRUE(engine.GetSpButton("small")->isHidden());
    engine.ShowStateButtons(false);
    EXPECT_TRUE(engine.GetSpButton("big")->isHidden());
    EXPECT_FALSE(engine.GetSpButton("small")->isHidden());
    EXPECT_TRUE(messages().isEmpty());  // the empty name after the last ";" is looked up silently
}

TEST_F(BuildTest, DestroyingTheEngineDestroysItsObjectsAndUnhooksTheWindow) {
    TSkStract& engine =
        build("[main]\ntype=form\n[box]\ntype=panel\n[b]\ntype=button\nmaster=box\n");
    QPointer<QObject> box = engine.GetControl("box");
    QPointer<QObject> button = engine.GetControl("b");
    // Dropping the engine deletes the widgets it built and clears the form's action and resize
    // callbacks it had set.
    engines_.clear();
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(button.isNull());
    EXPECT_FALSE(form->OnAction);
    EXPECT_FALSE(form->OnSizeChanged);
}

TEST_F(BuildTest, AnObjectDestroyedElsewhereLeavesTheLists) {
    TSkStract& engine = build("[main]\ntype=form\n[a]\ntype=button\n[b]\ntype=button\n");
    delete engine.GetButton("a");
    EXPECT_EQ(names(engine.AllObjects()), QStringList({"b"}));
    EXPECT_EQ(names(engine.Objects(ObjectKind::Button)), QStringList({"b"}));
}

// A screen reader hears what the learner sees, never a section name; the
// section name stays the object's name for automation.
TEST_F(BuildTest, ScreenReadersHearCaptionsAndHintsNotSectionNames) {
    // The accessible Name comes from the caption, or from the hint when there is no caption. The
    // Description comes from the hint. A panel with neither reports both empty.
    TSkStract& engine = build(
        "[main]\ntype=form\n"
        "[but_m_teor]\ntype=button\ncaption=Теория\nhint=Открыть теорию\n"
        "[but_find]\ntype=sp_button\nhint=Поиск по курсу\n"
        "[label_title]\ntype=label\ncaption=Заголовок\n"
        "[panel_div0]\ntype=panel\n");
    const struct {
        const char* object;
        const char* name;
        const char* description;
    } cases[] = {
        {"but_m_teor", "Теория", "Открыть теорию"},
        {"but_find", "Поиск по курсу", "Поиск по курсу"},
        {"label_title", "Заголовок", ""},
        {"panel_div0", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        auto* widget = qobject_cast<QWidget*>(engine.GetControl(c.object));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), c.object);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(face->text(QAccessible::Description), QString::fromUtf8(c.description));
    }
    // The caption is heard as it is now, not as it was built.
    engine.GetButton("but_m_teor")->setText("Теория (2)");
    // The name is read from the widget's current text, so a caption changed after the build is
    // heard.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(engine.GetButton("but_m_teor"))->text(QAccessible::Name),
              "Теория (2)");
}

TEST_F(BuildTest, SplashBarMovesPerObjectAndStaysWhenNotClosedAutomatically) {
    // The splash key packs the bitmap path and numbers separated by "*". The test relies on the
    // second field, 30, being the step.
    const QString file = writeBytes("splash.bmp", bitmap({40, 30}));
    TSkStract& engine = engineFor("[main]\ntype=form\nsplash=" + file +
                                  "*30*0*20*40*8\nsplash_close_auto=0\n"
                                  "[a]\ntype=button\n[b]\ntype=button\n");
    engine.Build();
    // With splash_close_auto=0, Build leaves the splash open with its progress at 100.
    EXPECT_EQ(engine.SplashProgress(), 100);  // moved to its end when not closed by Build
    engine.StepSplash();
    // Stepping from 100 wraps to the step value, 30, rather than going to 130.
    EXPECT_EQ(engine.SplashProgress(), 30);  // beyond 100 starts again at the step
    engine.CloseSplash();
    // -1 means no splash is shown.
    EXPECT_EQ(engine.SplashProgress(), -1);
    engine.CloseSplash();  // a second close does nothing
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(BuildTest, SplashClosesAtTheEndOfBuildByDefault) {
    const QString file = writeBytes("s.bmp", bitmap({10, 10}));
    // Without splash_close_auto, the splash is closed when Build ends.
    TSkStract& engine = build("[main]\ntype=form\nsplash=" + file + "*10\n[a]\ntype=button\n");
    EXPECT_EQ(engine.SplashProgress(), -1);
}


using LookupTest = DescribedWindow;

TEST_F(LookupTest, FindsSpeedButtonsAndCombosByTheirActions) {
    TSkStract& engine = build(
        "[main]\ntype=form\n"
        "[plain]\ntype=sp_button\naction=Html_Load*html*a.htm\n"
        "[other]\ntype=sp_button\naction=html_load*HTML*B.htm\n"
        "[lonely]\ntype=sp_button\naction=tree_go\n"
        "[choice]\ntype=combo_box\naction=Font_Size*insert\n");
    // Command names are matched in any case. An empty argument text matches the first button with
    // that command.
    EXPECT_EQ(engine.FindSpButtonByAction("html_load", ""), engine.GetSpButton("plain"));
    // Argument text is compared in any case against everything after the command name, so
    // "html*b.htm" matches "HTML*B.htm".
    EXPECT_EQ(engine.FindSpButtonByAction("HTML_LOAD", "html*b.htm"), engine.GetSpButton("other"));
    EXPECT_EQ(engine.FindSpButtonByAction("tree_go", ""), engine.GetSpButton("lonely"));
    EXPECT_EQ(engine.FindSpButtonByAction("html_load", "html*c.htm"), nullptr);
    EXPECT_EQ(engine.FindComboByCommand("font_size"), engine.GetControl("choice"));
    // The combo's command must match whole, not by prefix.
    EXPECT_EQ(engine.FindComboByCommand("font"), nullptr);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LookupTest, ListBoxItemsWiderThanTheBoxShowTheirTextAsHint) {
    TSkStract& engine =
        build("[main]\ntype=form\n[items]\ntype=list_box\nleft=10\ntop=10\nwidth=120\nheight=80\n");
    auto* box = qobject_cast<QListWidget*>(engine.GetControl("items"));
    ASSERT_NE(box, nullptr);
    const QString wide = "Очень длинное название пункта, которое не помещается в список";
    box->addItems({"Коротко", wide});
    engine.Activate();
    form->show();
    QApplication::processEvents();
    // Sends a tooltip event to the middle of the row and returns the tooltip shown, or an empty
    // string when none is visible.
    const auto hintAt = [&](int row) {
        const QPoint at = box->visualItemRect(box->item(row)).center();
        QHelpEvent event(QEvent::ToolTip, at, box->viewport()->mapToGlobal(at));
        QApplication::sendEvent(box->viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hintAt(0), "");  // fits: the box's own hint, which is none
    EXPECT_EQ(hintAt(1), wide);

    // A dialog built later, and closed, takes nothing from the boxes built before it.
    build("[dialog]\ntype=form\n[other]\ntype=list_box\n", "dialog.txt");
    engine.Activate();
    // The tooltip is hidden first so that the text shown earlier is not read again.
    QToolTip::hideText();
    EXPECT_EQ(hintAt(1), wide) << "while the later engine lives";
    engines_.pop_back();
    QToolTip::hideText();
    EXPECT_EQ(hintAt(1), wide) << "after it is gone";
}


using LifetimeTest = DescribedWindow;

TEST_F(LifetimeTest, AnEngineOutlivingItsWindowGoesQuietly) {
    TSkStract& engine =
        build("[main]\ntype=form\n[box]\ntype=panel\n[b]\ntype=button\nmaster=box\n");
    QPointer<QObject> button = engine.GetControl("b");
    // Qt deletes the widgets with their parent window. The engine must notice this and empty its
    // lists, and then be destroyed later without touching them.
    form.reset();  // an owner closed the dialog's window first
    EXPECT_TRUE(button.isNull());
    EXPECT_TRUE(engine.AllObjects().isEmpty());
    engines_.clear();
}


using OwnerTest = DescribedWindow;

// Popup menus belong to the window rather than to a page, so their names must be unique across all
// engines of one window, in any case.
TEST_F(OwnerTest, WindowOwnedNamesMustDifferAcrossTheFilesOfOneWindow) {
    TSkStract& first =
        build("[main]\ntype=form\n[menu1]\ntype=pop_menu\ncaption=Один\naction=nil\n", "one.txt");
    TSkStract& second = build(
        "[other]\ntype=form\n[Menu1]\ntype=pop_menu\ncaption=Два\naction=nil\n"
        "[b]\ntype=button\n",
        "two.txt");
    EXPECT_NE(first.GetPopMenu("menu1"), nullptr);
    ASSERT_EQ(messages().size(), 1);
    // Only the clashing menu is refused; the message uses the name as written.
    EXPECT_TRUE(messages()[0].endsWith("MakeObject. Имя объекта Menu1 уже занято"));
    EXPECT_EQ(names(second.AllObjects()), QStringList({"b"}));  // the rest is still built
}

}  // namespace
}  // namespace zv::test
