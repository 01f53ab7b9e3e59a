// Themes read by the program: the cascade that decides a control's look, the
// values it reads, one sheet standing for a holder's sheet above the
// application's, and where the sheets go once the theme scope is installed.
#include "platform/theme/TeControls.h"
#include "platform/theme/ThemeFile.h"
#include "platform/theme/ThemeRules.h"
#include "platform/theme/ThemeScope.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

using namespace zv;
using namespace zv::theme;

namespace {

QString sheet(const QString& text) {
    return qualifyClassNames(text);
}

std::optional<QColor> colourOf(const ThemeRules& rules, const QWidget* w, States states = 0) {
    return rules.lookFor(w, states).background;
}

struct Holder {
    QWidget window;
    TTePanel* panel = new TTePanel(&window);
    TTeButton* button = new TTeButton(panel);
    TTeSpeedButton* speed = new TTeSpeedButton(panel);
    TTeLabel* label = new TTeLabel(&window);
    Holder() {
        setThemeObject(panel, QStringLiteral("bar"));
        button->setObjectName(QStringLiteral("ok"));
    }
};

TEST(ThemeRules, TheCascadeChoosesAsQtWould) {
    ThemeRules rules;
    rules.addSheet(sheet(R"(
        QAbstractButton { background: #000001; }
        TTeButton { background: #000002; }
        TTeButton:hover { background: #000003; }
        TTeButton:pressed:hover { background: #000004; }
        TTeButton:!enabled { background: #000005; }
        .QToolButton { background: #00000f; }
        TTeSpeedButton:checked { background: #000006; }
        TTePanel[themeObject="bar"] > TTeButton { background: #000007; }
        TTePanel[themeObject="other"] TTeButton { background: #000008; }
        TTeButton#ok:focus { background: #000009; }
        TTeButton::menu-indicator { background: #00000a; }
        TTeLabel { background: #00000b; }
        TTeLabel { background: #00000c; }
    )"));
    Holder h;
    struct Case {
        const char* what;
        const QWidget* widget;
        States states;
        const char* expected;
    };
    const Case cases[] = {
        {"a child of the bar panel: the child rule outranks the type rule", h.button, 0, "#000007"},
        {"a state adds to the specificity", h.button, Hover, "#000007"},
        {"two states outrank one attribute", h.button, Hover | Pressed, "#000004"},
        {"a negated state", h.button, Disabled, "#000007"},
        {"an id with a state outranks them all", h.button, Focus, "#000009"},
        {"a base class selects the subclass; .Type selects only that class", h.speed, 0, "#000001"},
        {"a state of the subclass", h.speed, Checked, "#000006"},
        {"the later of two equal rules", h.label, 0, "#00000c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QColor> got = colourOf(rules, c.widget, c.states);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->name(), QLatin1String(c.expected));
    }
    // Outside the bar panel the descendant rule for another panel does not reach.
    TTeButton loose(&h.window);
    EXPECT_EQ(colourOf(rules, &loose)->name(), QLatin1String("#000002"));
    EXPECT_EQ(colourOf(rules, &loose, Disabled)->name(), QLatin1String("#000005"));
}

TEST(ThemeRules, ALaterSheetOutranksAMoreSpecificRuleOfAnEarlierOne) {
    ThemeRules rules;
    rules.addSheet(sheet(R"(TTeButton#ok:hover { background: #111111; color: #222222; })"));
    rules.addSheet(sheet(R"(TTeButton { background: #333333; })"));
    Holder h;
    const Look& look = rules.lookFor(h.button, Hover);
    EXPECT_EQ(look.background->name(), QLatin1String("#333333"));
    EXPECT_EQ(look.color->name(), QLatin1String("#222222"));  // what the later sheet leaves stays
}

// A selector of many parts on a deep window: each part is tried once at each
// holder, so one that fails only at its far left end (no dialog holds the
// button) is answered at once, not after every placing of its parts.
TEST(ThemeRules, LongSelectorsOnDeepWindowsAreMatchedPartByPart) {
    constexpr int kDepth = 60, kParts = 30;
    QWidget window;
    QWidget* holder = &window;
    for (int i = 0; i < kDepth; ++i) {
        holder = new TTePanel(holder);
        setThemeObject(holder, i == kDepth / 2 ? QStringLiteral("mid") : kDefaultThemeObject);
    }
    auto* button = new TTeButton(holder);
    const QString panels = QStringLiteral("TTePanel ").repeated(kParts);
    ThemeRules rules;
    rules.addSheet(sheet(QStringLiteral("TTeButton { background: #000001; }\n"
                                        "QDialog %1TTeButton { background: #000002; }\n")
                             .arg(panels)));
    EXPECT_EQ(colourOf(rules, button)->name(), QLatin1String("#000001"));
    rules.addSheet(sheet(QStringLiteral("QWidget %1TTeButton { background: #000003; }\n"
                                        "TTePanel[themeObject=\"mid\"] > TTePanel %1TTeButton "
                                        "{ color: #000004; }\n")
                             .arg(QStringLiteral("TTePanel ").repeated(kParts - 10))));
    const Look& look = rules.lookFor(button, 0);
    EXPECT_EQ(look.background->name(), QLatin1String("#000003"));
    EXPECT_EQ(look.color->name(), QLatin1String("#000004"));
}

// A later theme over an earlier one whose selectors carry many ids: each later
// selector is raised by a bounded number of states, so the layered sheet stays
// the size of its themes, not thousands of states a selector.
TEST(ThemeRules, ALayeredSheetStaysSmallOverSelectorsOfManyIds) {
    QString ids;
    for (int i = 0; i < 200; ++i) ids += QStringLiteral("#b%1").arg(i);
    const QString earlier = sheet(QStringLiteral("TTeButton%1 { color: red; }\n").arg(ids));
    QString later;
    for (int i = 0; i < 1000; ++i) later += QStringLiteral("TTeButton[themeObject=\"t%1\"] { color: blue; }\n").arg(i);
    const QString layered = ThemeRules::layeredSheet({earlier, sheet(later)});
    EXPECT_LT(layered.size(), 4 * 1024 * 1024);
    EXPECT_TRUE(layered.contains(QStringLiteral("[themeObject=\"t999\"]")));
}

TEST(ThemeLook, ValuesAreReadAsStyleSheetsWriteThem) {
    struct Case {
        const char* property;
        const char* value;
        std::function<bool(const Look&)> holds;
    };
    const Case cases[] = {
        {"background", "#abc", [](const Look& l) { return l.background == QColor("#aabbcc"); }},
        {"background-color", "rgba(255, 255, 255, 36)",
         [](const Look& l) { return l.background == QColor(255, 255, 255, 36); }},
        {"background", "rgba(0, 0, 0, 0.5)",
         [](const Look& l) { return l.background->alpha() == 128; }},
        {"background", "transparent", [](const Look& l) { return !l.fillsBackground(); }},
        {"color", "navy",
         [](const Look& l) {
             return l.color == QColor(Qt::darkBlue) || l.color == QColor("navy");
         }},
        {"border", "2px solid #102030",
         [](const Look& l) {
             return l.border[Look::Left] == Edge{2, QColor("#102030")} &&
                    l.border[Look::Top].width == 2;
         }},
        {"border", "none", [](const Look& l) { return !l.hasBorder(); }},
        {"border-bottom", "1px solid #dfe5f0",
         [](const Look& l) {
             return l.border[Look::Bottom].shown() && !l.border[Look::Top].shown();
         }},
        {"padding", "4px 14px", [](const Look& l) { return l.padding == QMargins(14, 4, 14, 4); }},
        {"padding", "1 2 3", [](const Look& l) { return l.padding == QMargins(2, 1, 2, 3); }},
        {"padding-left", "7px",
         [](const Look& l) { return l.padding.left() == 7 && l.padding.top() == 0; }},
        {"border-radius", "6px", [](const Look& l) { return l.radius == 6; }},
        {"font-size", "13pt",
         [](const Look& l) { return l.font.pointSize() == 13 && l.hasFont(); }},
        {"font-size", "20px", [](const Look& l) { return l.font.pixelSize() == 20; }},
        {"font-weight", "600", [](const Look& l) { return l.font.weight() == QFont::DemiBold; }},
        {"font-weight", "bold", [](const Look& l) { return l.font.bold(); }},
        {"qproperty-picture", "\"skin/star.png\"",
         [](const Look& l) {
             return l.properties.size() == 1 && l.properties[0].second == u"skin/star.png";
         }},
        // Unreadable values leave the look as it was.
        {"background", "zzz", [](const Look& l) { return !l.background; }},
        {"color", "rgb(1, 2)", [](const Look& l) { return !l.color; }},
        {"padding", "1 2 3 4 5", [](const Look& l) { return l.padding.isNull(); }},
        {"border-radius", "-3px", [](const Look& l) { return l.radius == 0; }},
        {"font-weight", "heavy", [](const Look& l) { return !l.hasFont(); }},
        {"padding", "nan", [](const Look& l) { return l.padding.isNull(); }},
        {"border-width", "1e300 inf", [](const Look& l) { return !l.hasBorder(); }},
        {"color", "rgb(nan, 0, 0)", [](const Look& l) { return !l.color; }},
        // A channel beyond the range is the range's end, however far beyond.
        {"color", "rgb(1e300, 300, 0)", [](const Look& l) { return l.color == QColor(255, 255, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + ": " + c.value);
        Look look;
        look.apply(QString::fromLatin1(c.property), QString::fromLatin1(c.value));
        EXPECT_TRUE(c.holds(look));
    }
}

// A rounded box: the border a ring of its width along the edge, the background
// inside it, the corners left clear; a box too small for its border is all border.
TEST(ThemeLook, ARoundedBoxIsARingOfBorderAroundItsBackground) {
    struct Case {
        int width, radius;
        QSize size;
    };
    const QColor border(200, 0, 0), background(0, 0, 200);
    for (const Case& c : {Case{1, 6, {80, 30}}, Case{3, 8, {80, 30}}, Case{2, 1, {40, 20}}, Case{4, 2, {7, 7}}}) {
        SCOPED_TRACE(testing::Message() << c.width << "px border, radius " << c.radius << ", " << c.size.width() << "x"
                                        << c.size.height());
        Look look;
        look.apply("background", background.name());
        look.apply("border", QStringLiteral("%1px solid %2").arg(c.width).arg(border.name()));
        look.apply("border-radius", QString::number(c.radius));
        QImage image(c.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintBox(painter, QRectF(image.rect()), look);
        painter.end();
        const int midX = c.size.width() / 2, midY = c.size.height() / 2;
        EXPECT_EQ(image.pixelColor(midX, 0), border);
        EXPECT_EQ(image.pixelColor(midX, c.width - 1), border);
        EXPECT_EQ(image.pixelColor(0, midY), border);
        const bool hollow = 2 * c.width < std::min(c.size.width(), c.size.height());
        EXPECT_EQ(image.pixelColor(midX, midY), hollow ? background : border);
        if (hollow) {
            EXPECT_EQ(image.pixelColor(midX, c.width), background);
        }
        if (c.radius >= 3) {
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        }
    }
}

// What Qt gives a widget under two nested sheets is what it gives the widget
// carrying the layered sheet alone.
TEST(ThemeRules, OneLayeredSheetActsAsAHoldersSheetAboveAnOuterOne) {
    const QString outer = QStringLiteral(
        "QLineEdit#name:enabled { color: #010101; }\n"
        "QLineEdit { background: #020202; selection-color: #030303; }\n"
        "QWidget QLineEdit { color: #040404; }\n"
        "QListView::item:selected { background: #050505; }\n");
    ThemeScope::uninstall();  // Qt's own cascade, nothing placed by the program
    // The more specific rule first: raised each as far as it needed, the two tied.
    const QString inner = QStringLiteral(
        "QLineEdit[themeObject=\"x\"] { color: #0a0a0a; }\n"
        "QLineEdit { color: #0d0d0d; background: #0b0b0b; }\n"
        "QListView::item { background: #0c0c0c; }\n");
    QWidget nestedOuter;
    nestedOuter.setStyleSheet(outer);
    QWidget nestedInner(&nestedOuter);
    nestedInner.setStyleSheet(inner);
    QLineEdit nested(&nestedInner);
    QWidget alone;
    QLineEdit layered(&alone);
    layered.setStyleSheet(ThemeRules::layeredSheet({outer, inner}));
    for (QLineEdit* edit : {&nested, &layered}) {
        edit->setObjectName(QStringLiteral("name"));
        edit->setProperty("themeObject", QStringLiteral("x"));
        edit->ensurePolished();
    }
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::HighlightedText}) {
        SCOPED_TRACE(int(role));
        EXPECT_EQ(layered.palette().color(role), nested.palette().color(role));
    }
    EXPECT_EQ(layered.palette().color(QPalette::Text), QColor("#0a0a0a"));

    // A raised rule for a list's items stays a rule for its items, not the list.
    QListWidget nestedList(&nestedInner);
    QListWidget layeredList;
    layeredList.setStyleSheet(ThemeRules::layeredSheet({outer, inner}));
    for (QListWidget* list : {&nestedList, &layeredList}) list->ensurePolished();
    EXPECT_EQ(layeredList.palette().color(QPalette::Base),
              nestedList.palette().color(QPalette::Base));
    EXPECT_NE(layeredList.palette().color(QPalette::Base), QColor("#0c0c0c"));

    // A root holding only a scroll bar is given no line-edit rules.
    const QString kept =
        ThemeRules::layeredSheet({outer, QStringLiteral("QScrollBar { width: 9px; }")},
                                 [](const QString& type) { return type == u"QScrollBar"; });
    EXPECT_TRUE(kept.contains(QLatin1String("QScrollBar")));
    EXPECT_FALSE(kept.contains(QLatin1String("QLineEdit")));
}

class ThemeScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThemeScope::uninstall();
        ThemeScope::install(sheet(R"(
            TTeButton { background: #123456; border: 1px solid #123456; color: #ffffff; }
            TTeButton:disabled { background: #654321; }
            TTeLabel { color: #00aa00; }
            QLineEdit { color: #aa0000; }
        )"));
    }
    void TearDown() override { ThemeScope::uninstall(); }
    static bool underQtSheet(const QWidget* w) {
        return QByteArray(w->style()->metaObject()->className()) == "QStyleSheetStyle";
    }
};

TEST_F(ThemeScopeTest, ControlsTheProgramDrawsCarryNoSheetAndQtsControlsGetTheirRules) {
    TTePanel window(nullptr);  // a frame the program draws, as its windows are
    window.resize(300, 200);
    auto* panel = new TTePanel(&window);
    panel->setGeometry(0, 0, 300, 200);
    std::vector<TTeButton*> buttons;
    for (int i = 0; i < 50; ++i) buttons.push_back(new TTeButton(panel));
    auto* edit = new QLineEdit(panel);
    auto* box = new TTeScrollBox(&window);
    auto* label = new TTeLabel(box->clientWidget());
    window.show();
    QApplication::processEvents();

    for (const QWidget* w :
         std::initializer_list<const QWidget*>{panel, buttons.front(), buttons.back(), box, label})
        EXPECT_FALSE(underQtSheet(w)) << w->metaObject()->className();
    EXPECT_TRUE(underQtSheet(edit));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor("#aa0000"));
    EXPECT_TRUE(underQtSheet(box->verticalScrollBar()));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#00aa00"));

    // The button is painted from its look, disabled or not.
    TTeButton* button = buttons.back();
    button->setGeometry(10, 10, 80, 30);
    const auto centre = [button] { return button->grab().toImage().pixelColor(40, 4); };
    EXPECT_EQ(centre(), QColor("#123456"));
    button->setEnabled(false);
    EXPECT_EQ(centre(), QColor("#654321"));
}

// A speed button with a chevron menu is drawn by Qt from a sheet. Under a window
// and a panel of the same theme, the theme's own order still holds: its accent
// rule, written before the plain one, stays above it.
TEST_F(ThemeScopeTest, ASpeedButtonWithAMenuKeepsItsThemeObjectsLookUnderNestedThemes) {
    const QString theme = sheet(R"(
        TTeSpeedButton[themeObject="accent"] { background: #f0a500; }
        TTeSpeedButton[themeObject="accent"]:hover { background: #ffb820; }
        TTeSpeedButton { background: transparent; }
    )");
    for (const bool menuFirst : {true, false}) {
        SCOPED_TRACE(menuFirst ? "menu before showing" : "menu after showing");
        TTePanel window(nullptr);
        window.resize(200, 100);
        auto* panel = new TTePanel(&window);
        panel->setGeometry(0, 0, 200, 100);
        ThemeScope::active()->link(&window, theme);
        ThemeScope::active()->link(panel, theme);
        auto* button = new TTeSpeedButton(panel);
        button->setGeometry(10, 10, 120, 32);
        button->setText(QStringLiteral("Печать"));
        setThemeObject(button, QStringLiteral("accent"));
        QMenu menu;
        menu.addAction(QStringLiteral("Две страницы"));
        if (menuFirst) button->setChevronMenu(&menu);
        window.show();
        QApplication::processEvents();
        if (!menuFirst) button->setChevronMenu(&menu);
        QApplication::processEvents();
        EXPECT_TRUE(underQtSheet(button));
        EXPECT_EQ(button->grab().toImage().pixelColor(6, 16), QColor("#f0a500"));
    }
}

TEST_F(ThemeScopeTest, AThemeLinkedLaterReachesControlsAlreadyShown) {
    TTePanel window(nullptr);
    auto* button = new TTeButton(&window);
    auto* edit = new QLineEdit(&window);
    window.show();
    QApplication::processEvents();
    ThemeScope::active()->link(
        &window, sheet("TTeButton { background: #0000ff; } QLineEdit { color: #00ff00; }"));
    EXPECT_EQ(ThemeScope::active()->look(button, 0)->background, QColor("#0000ff"));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor("#00ff00"));
    // A sheet of the widget's own stays with the theme's.
    setOwnStyleSheet(edit, QStringLiteral("QLineEdit { background: #0f0f0f; }"));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor("#0f0f0f"));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor("#00ff00"));
}

// A theme linked again further down counts once, there: the edit under it gets
// the sheet it would get under the theme alone, and a theme between the two
// still gives what the lower one leaves unset.
TEST_F(ThemeScopeTest, AThemeLinkedAgainBelowCountsOnlyThere) {
    const QString course = sheet("QLineEdit { color: #a00000; } QLineEdit:focus { color: #a00001; }");
    const QString other = sheet("QLineEdit { color: #00b000; background: #0000c0; }");
    struct Case {
        const char* name;
        QStringList chain;  // linked from the window down to the edit's holder
    };
    const Case cases[] = {{"once", {course}},
                          {"twice", {course, course}},
                          {"another between", {course, other, course}}};
    QString sheetOnce;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTePanel window(nullptr);
        QWidget* holder = &window;
        for (qsizetype i = 0; i < c.chain.size(); ++i) {
            if (i > 0) holder = new TTePanel(holder);
            ThemeScope::active()->link(holder, c.chain[i]);
        }
        auto* edit = new QLineEdit(holder);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor("#a00000"));
        if (c.chain.contains(other)) {
            EXPECT_EQ(edit->palette().color(QPalette::Base), QColor("#0000c0"));
        } else if (sheetOnce.isEmpty()) {
            sheetOnce = edit->styleSheet();
        } else {
            EXPECT_EQ(edit->styleSheet(), sheetOnce);
        }
    }
}

// A label is polished when first measured, which may come before its font key;
// the theme applied again later keeps the font the key gave it.
TEST_F(ThemeScopeTest, AFontSetAfterTheThemeCameStaysWhenTheThemeComesAgain) {
    TTePanel window(nullptr);
    auto* label = new TTeLabel(&window);
    label->ensurePolished();
    ASSERT_EQ(label->palette().color(QPalette::WindowText), QColor("#00aa00"));
    QFont big = label->font();
    big.setPointSize(21);
    big.setBold(true);
    label->setFont(big);
    setThemeObject(label, QStringLiteral("title"));
    EXPECT_EQ(label->font().pointSize(), 21);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#00aa00"));
}

// A button in a layout (a message box's) is as large as Qt's sheet made it.
TEST_F(ThemeScopeTest, AButtonIsSizedAsQtsSheetSizedIt) {
    const QString rule =
        sheet("TTeButton { border: 1px solid #123456; padding: 4px 14px; min-height: 30px; }");
    const QString caption = QStringLiteral("Закрыть");
    ThemeScope::uninstall();
    QWidget qtWindow;
    qtWindow.setStyleSheet(rule);
    auto* underSheet = new TTeButton(&qtWindow);
    underSheet->setText(caption);
    underSheet->ensurePolished();
    ASSERT_TRUE(underQtSheet(underSheet));

    SetUp();
    TTePanel window(nullptr);
    ThemeScope::active()->link(&window, rule);
    auto* drawn = new TTeButton(&window);
    drawn->setText(caption);
    drawn->ensurePolished();
    ASSERT_FALSE(underQtSheet(drawn));
    EXPECT_EQ(drawn->sizeHint(), underSheet->sizeHint());
    EXPECT_EQ(drawn->sizeHint().height(), 30 + 8 + 2);
}

}  // namespace
