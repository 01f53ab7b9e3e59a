/*
 * Builds a window from short descriptions and checks what each description key does to the
 * control, its layout, its theme link or the window itself. It also covers anchoring, percentage
 * widths kept through resizes, unreadable values that only report an error, the swap of buttons on
 * maximize, and finding the window icon. Where a test runs several cases, each one is built on a
 * fresh form, so no case sees another's controls.
 */
#include "EngineFixture.h"

#include "archive/Paths.h"
#include "archive/Values.h"
#include "controls/SkButton.h"
#include "controls/SkLabel.h"
#include "controls/SkPanel.h"
#include "controls/SkParPanel.h"
#include "controls/SkSpeedButton.h"
#include "controls/SkSplitter.h"
#include "engine/Cursors.h"
#include "platform/theme/Layout.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/TeForm.h"
#include "platform/theme/TeNotebook.h"
#include "platform/theme/ThemeScope.h"

#include <QApplication>
#include <functional>

namespace zv::test {
namespace {

using KeysTest = DescribedWindow;

// The section text goes under "[obj]" in a minimal description, and holds is checked after the
// build.
struct KeyCase {
    const char* section;  // the object's section, named "obj"
    std::function<bool(TSkStract&)> holds;
};

// Besides its own predicate, each case must show no message, so an unknown key is also expected to
// be ignored silently.
TEST_F(KeysTest, TypicalKeysReachTheirControls) {
    const auto button = [](TSkStract& e) { return e.GetButton("obj"); };
    const KeyCase cases[] = {
        {"type=button\ncaption=Далее", [&](TSkStract& e) { return button(e)->text() == "Далее"; }},
        {"type=button\nhint=Следующая страница",
         [&](TSkStract& e) { return button(e)->toolTip() == "Следующая страница"; }},
        {"type=button\naction=html_load*html*a.htm",
         [&](TSkStract& e) { return button(e)->actionText == "html_load*html*a.htm"; }},
        {"type=button\nleft=10\ntop=20\nwidth=120\nheight=30",
         [&](TSkStract& e) { return button(e)->geometry() == QRect(10, 20, 120, 30); }},
        {"type=button\nvisible=0", [&](TSkStract& e) { return button(e)->isHidden(); }},
        {"type=button\nvisible=yes", [&](TSkStract& e) { return !button(e)->isHidden(); }},
        {"type=button\nenabled=FALSE", [&](TSkStract& e) { return !button(e)->isEnabled(); }},
        {"type=button\nalign=Client",
         [&](TSkStract& e) { return layout::align(button(e)) == Align::Client; }},
        {"type=button\ncursor=crHandPoint",
         [&](TSkStract& e) { return button(e)->cursor().shape() == Qt::PointingHandCursor; }},
        {"type=button\ncursor=141",
         [&](TSkStract& e) { return button(e)->cursor().shape() == Qt::BitmapCursor; }},
        {"type=button\ntext_align=left",
         [&](TSkStract& e) {
             // text_align=left keeps the text vertically centred.
             return button(e)->textAlignment() == (Qt::AlignLeft | Qt::AlignVCenter);
         }},
        {"type=button\nword_wrap=1", [&](TSkStract& e) { return button(e)->wordWrap(); }},
        {"type=button\ntransparent=0", [&](TSkStract& e) { return !button(e)->isTransparent(); }},
        {"type=button\nfont=Tahoma*9*0*b",
         [&](TSkStract& e) {
             const QFont f = button(e)->font();
             return f.family() == "Tahoma" && f.pointSize() == 9 && f.bold() && !f.italic();
         }},
        {"type=button\nfont=**$FF0000*bu",
         [&](TSkStract& e) {
             // Empty family and size fields leave those parts unchanged. The colour is written
             // $BBGGRR, so $FF0000 is blue.
             const QFont f = button(e)->font();
             return f.bold() && f.underline() && fontColor(button(e)) == QColor(0, 0, 255);
         }},
        {"type=button\nskin=ButtonPrint",
         [&](TSkStract& e) { return themeObject(button(e)) == "ButtonPrint"; }},
        {"type=button\nunknown_key=whatever", [&](TSkStract& e) { return button(e) != nullptr; }},
        {"type=sp_button\ndown=1",
         [](TSkStract& e) {
             // down=1 latches the speed button and also leaves it in its down state.
             return e.GetSpButton("obj")->latched && e.GetSpButton("obj")->downState();
         }},
        {"type=sp_button\ngroup=3",
         [](TSkStract& e) { return e.GetSpButton("obj")->groupIndex() == 3; }},
        {"type=sp_button\nhint_down=Скрыть\nhint_up=Показать",
         [](TSkStract& e) {
             return e.GetSpButton("obj")->hintDown == "Скрыть" &&
                    e.GetSpButton("obj")->hintUp == "Показать";
         }},
        {"type=label\ncaption=Заголовок\ncut_length=1",
         [](TSkStract& e) {
             return e.GetLabel("obj")->fullCaption() == "Заголовок" && e.GetLabel("obj")->cut();
         }},
        {"type=label\nurl=true",
         [](TSkStract& e) { return e.GetLabel("obj")->font().underline(); }},
        {"type=label\nauto_size=1", [](TSkStract& e) { return e.GetLabel("obj")->autoSize(); }},
        {"type=panel\ncaption=Title\naction=go",
         [](TSkStract& e) { return e.GetPanel("obj")->actionText == "go"; }},
        {"type=panel\nmin_width=50\nmax_width=300\nmin_height=20",
         [](TSkStract& e) {
             // SizeConstraints lists minimum width, minimum height, maximum width and maximum
             // height. The maximum height was not given, so it stays 0.
             return layout::constraints(e.GetPanel("obj")) == SizeConstraints{50, 20, 300, 0};
         }},
        {"type=parent_panel\ncolor=#FF0000\naction=kept",
         [](TSkStract& e) { return e.GetParentPanel("obj")->actionText == "kept"; }},
        {"type=split\naction=kept\nskin=Thin",
         [](TSkStract& e) {
             return e.GetSplitter("obj")->actionText == "kept" &&
                    themeObject(e.GetSplitter("obj")) == "Thin";
         }},
        {"type=panel\nvisible_ex=1", [](TSkStract& e) { return e.GetPanel("obj")->isHidden(); }},
        // A key written twice acts twice, both times with its first value: two toggles.
        {"type=panel\nvisible_ex=1\nVISIBLE_EX=0", [](TSkStract& e) { return !e.GetPanel("obj")->isHidden(); }},
        {"type=scroll_box\nskin=Sheet",
         [](TSkStract& e) { return themeObject(e.GetScrollBox("obj")) == "Sheet"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        // The engines are cleared before the form is replaced, because they were built on that
        // form.
        engines_.clear();
        form = std::make_unique<TfrmFORM>();
        TSkStract& engine =
            build("[main]\ntype=form\n[obj]\n" + QString::fromUtf8(c.section) + "\n");
        EXPECT_TRUE(c.holds(engine));
        // Messages are never cleared between cases, so one message from any case makes every later
        // case fail as well.
        EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    }
}

// A single form section sets the title, Esc closing, moving by dragging, the border, the effect,
// the start action, the help button and the size.
TEST_F(KeysTest, FormKeysApplyToTheWindow) {
    build(
        "[main]\ntype=form\ncaption=Курс\nesc_close=1\nmoving=true\nhide_caption=yes\n"
        "effect=fade\naction=start*1\nbut_help=intro\nmin_width=300\nwidth=640\nheight=480\n");
    EXPECT_EQ(form->windowTitle(), "Курс");
    EXPECT_TRUE(form->closeOnEsc);
    EXPECT_TRUE(form->moveByDragging);
    EXPECT_FALSE(form->frame()->hasBorder());  // "yes" is no boolean: the default true
    EXPECT_EQ(form->effectName, "fade");
    EXPECT_EQ(form->startAction, "start*1");
    EXPECT_TRUE(form->helpButton);
    EXPECT_EQ(form->helpTopic, "intro");
    EXPECT_EQ(form->size(), QSize(640, 480));
}

// size=1 comes after dialog=1 and brings back resizing and the maximize icon. The dialog's Esc
// closing and the missing minimize icon stay.
TEST_F(KeysTest, DialogAndSizeKeysFollowTheirOrder) {
    build("[main]\ntype=form\ndialog=1\nsize=1\n");
    EXPECT_TRUE(form->frame()->isSizeable());
    EXPECT_TRUE(form->frame()->borderIcons().testFlag(BorderIcon::Maximize));
    EXPECT_FALSE(form->frame()->borderIcons().testFlag(BorderIcon::Minimize));
    EXPECT_TRUE(form->closeOnEsc);
}

// color in the form section sets the page colour, and the sections after it are still built.
TEST_F(KeysTest, PageColourPaintsTheEnginesPage) {
    TSkStract& engine = build("[main]\ntype=form\ncolor=#336699\n[b]\ntype=button\n");
    EXPECT_EQ(form->pageColor, QColor(0x33, 0x66, 0x99));
    EXPECT_NE(engine.GetButton("b"), nullptr);
}

// anchor gives the left, top, right and bottom distances, and "*" leaves that side free. In the
// 200 by 100 box, "all" gets width 200-5-5=190 and height 100-5-5=90. "right" gets x = 200-10-40 =
// 150. With all four sides free, "centred" sits at ((200-60)/2, (100-30)/2) = (70, 35).
TEST_F(KeysTest, AnchorKeepsDistancesToTheParentsEdges) {
    TSkStract& engine = build(
        "[main]\ntype=form\n[box]\ntype=panel\nleft=0\ntop=0\nwidth=200\nheight=100\n"
        "[all]\ntype=button\nmaster=box\nanchor=5 5 5 5\n"
        "[right]\ntype=button\nmaster=box\nwidth=40\nheight=32\nanchor=* 10 10 *\n"
        "[centred]\ntype=panel\nmaster=box\nwidth=60\nheight=30\nanchor=* * * *\n");
    EXPECT_EQ(engine.GetButton("all")->geometry(), QRect(5, 5, 190, 90));
    EXPECT_EQ(engine.GetButton("right")->geometry(), QRect(150, 10, 40, 32));
    EXPECT_EQ(layout::anchors(engine.GetButton("right")), Anchors(Anchor::Right) | Anchor::Top);
    TSkPanel* centred = engine.GetPanel("centred");
    EXPECT_TRUE(centred->placement.centerHorz);
    EXPECT_TRUE(centred->placement.centerVert);
    EXPECT_EQ(centred->size(), QSize(60, 30));
    EXPECT_EQ(centred->pos(), QPoint(70, 35));
}

// A control whose description has no anchor key ends up with the default anchors, even when it
// sets left.
TEST_F(KeysTest, AnchorsAreRestoredWhenNoKeySetsThem) {
    TSkStract& engine = build("[main]\ntype=form\n[plain]\ntype=button\nleft=3\n");
    EXPECT_EQ(layout::anchors(engine.GetButton("plain")), kDefaultAnchors);
}

TEST_F(KeysTest, PanelsTakePercentWidths) {
    TSkStract& engine = build(
        "[main]\ntype=form\n[holder]\ntype=panel\nleft=0\ntop=0\nwidth=199\nheight=100\n"
        "[half]\ntype=panel\nmaster=holder\nwidth=50%\nheight=40\n");
    EXPECT_EQ(engine.GetPanel("half")->width(), 50);  // 199 div 100 = 1, times 50
    // The percentage itself is kept in placement, so later resizes can work the width out again.
    EXPECT_EQ(engine.GetPanel("half")->placement.percentWidth, 50);
}

// skin=name*file links the theme file only the first time that file is named. The second button
// gets the object name but not the blue look.
TEST_F(KeysTest, ExtraThemeFileLinksOnlyTheFirstButtonNamingIt) {
    write("blue.skn", "TTeButton { color: blue; }");
    const QString theme = fs::toWindows(dir_.filePath("blue.skn"));
    TSkStract& engine = build("[main]\ntype=form\n[one]\ntype=button\nskin=Big*" + theme +
                              "\n[two]\ntype=button\nskin=Big*" + theme + "\n");
    theme::ThemeScope* scope = theme::ThemeScope::active();
    ASSERT_TRUE(scope);
    const theme::Look* one = scope->look(engine.GetButton("one"), 0);
    const theme::Look* two = scope->look(engine.GetButton("two"), 0);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->color, QColor(Qt::blue));
    EXPECT_NE(two->color, QColor(Qt::blue));
    EXPECT_EQ(themeObject(engine.GetButton("two")), "Big");
}

TEST_F(KeysTest, PanelsFollowEverySizeChangeOfTheWindow) {
    TSkStract& engine = build(
        "[main]\ntype=form\nwidth=600\nheight=400\n"
        "[half]\ntype=parent_panel\nleft=0\ntop=0\nwidth=50%\nheight=30\n"
        "[middle]\ntype=panel\nwidth=100\nheight=40\nanchor=* * * *\n");
    // The form is activated and shown, and events are processed after each resize, so the layout
    // has run before the checks.
    engine.Activate();
    form->show();
    for (const QSize size : {QSize(600, 400), QSize(901, 500), QSize(420, 380)}) {
        form->resize(size);
        QApplication::processEvents();
        const QWidget* page = form->pageBook()->page(engine.OwnPage());
        SCOPED_TRACE(page->width());
        // Percent widths divide first and then multiply, using the page's content width, as in
        // 513. "middle" is centred on the page.
        EXPECT_EQ(engine.GetParentPanel("half")->width(), page->contentsRect().width() / 100 * 50);
        EXPECT_EQ(engine.GetPanel("middle")->x(), (page->width() - 100) / 2);
        EXPECT_EQ(engine.GetPanel("middle")->y(), (page->height() - 40) / 2);
    }
    // A splitter's new size becomes the percentage the panel keeps from then on.
    TParentPanel* half = engine.GetParentPanel("half");
    const int clientWidth = form->pageBook()->page(engine.OwnPage())->contentsRect().width();
    // The width is set to an exact multiple of a hundredth of the content width, so the percentage
    // worked back from it is exactly 70.
    layout::setWidth(half, clientWidth / 100 * 70);
    form->resize(800, 400);
    QApplication::processEvents();
    EXPECT_EQ(half->placement.percentWidth, 70);
    EXPECT_EQ(half->width(),
              form->pageBook()->page(engine.OwnPage())->contentsRect().width() / 100 * 70);
}

struct BadValueCase {
    const char* key;
};

// A value that cannot be read gives exactly one message. Build still returns true with whatever
// was already built.
TEST_F(KeysTest, ValuesThatCannotBeReadEndTheBuild) {
    const BadValueCase cases[] = {
        {"type=button\nwidth=12px"},     {"type=button\nleft="},
        {"type=button\nfont=Arial*big"}, {"type=button\nfont=Arial*9*#GG0000"},
        {"type=button\nanchor=5 5 x 5"}, {"type=panel\nwidth=half%"},
        {"type=sp_button\ngroup=one"},   {"type=parent_panel\ncolor=purple"},
        {"type=button\ncursor=crBogus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        engines_.clear();
        form = std::make_unique<TfrmFORM>();
        TSkStract& engine =
            engineFor("[main]\ntype=form\n[obj]\n" + QString::fromUtf8(c.key) + "\n");
        // The count is taken after engineFor, which only writes the file and creates the engine,
        // so only the messages from Build are counted.
        const qsizetype before = messages().size();
        EXPECT_TRUE(engine.Build());  // the page exists and shows what was built
        EXPECT_EQ(messages().size(), before + 1);  // the value error, shown once
    }
}


using WindowStateTest = DescribedWindow;

// but_max names two buttons. The first is shown only while the window is maximized, and the second
// only while it is not.
TEST_F(WindowStateTest, MaximizingShowsTheMaximizedOnlyButtons) {
    TSkStract& engine = build(
        "[main]\ntype=form\nbut_max=restore_btn*maximize_btn\n"
        "[restore_btn]\ntype=sp_button\n[maximize_btn]\ntype=sp_button\n");
    engine.Activate();
    form->show();
    form->frame()->maximize();
    EXPECT_FALSE(engine.GetSpButton("restore_btn")->isHidden());
    EXPECT_TRUE(engine.GetSpButton("maximize_btn")->isHidden());
    form->frame()->restore();
    EXPECT_TRUE(engine.GetSpButton("restore_btn")->isHidden());
    EXPECT_FALSE(engine.GetSpButton("maximize_btn")->isHidden());
}

TEST_F(WindowStateTest, IconIsALooseFileBesideTheProgram) {
    // The icon name is looked up in the program folder, so that folder is pointed at the temporary
    // folder.
    SetProgramFolder(dir_.path());
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.save(dir_.filePath("course.png"));
    build("[main]\ntype=form\nico=course.png\n");
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_TRUE(messages().isEmpty());
    // The second description gets its own file, and its missing icon gives a single message that
    // ends with the full path, built from ProgramFolder() and the name.
    build("[other]\ntype=form\nico=missing.ico\n", "other.txt");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].endsWith("Не найден файл " + ProgramFolder() + "missing.ico"));
}

}  // namespace
}  // namespace zv::test
