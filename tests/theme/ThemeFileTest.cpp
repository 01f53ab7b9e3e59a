// Theme files: plain and compressed forms, damaged files, class names in
// selectors, and a link that applies its rules to the controls it is linked to.
#include "platform/theme/TeControls.h"
#include "platform/theme/ThemeFile.h"
#include "platform/theme/ThemeLink.h"
#include "platform/theme/ThemeScope.h"
#include "support/Files.h"
#include "support/MessageLog.h"

#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace zv;

namespace {

// One rule whose type selector needs qualifying and whose attribute selector must stay as written.
const QByteArray kSheet = "TTeLabel[themeObject=\"warning\"] { color: #ff0000; }\n";

// Qt style sheets write a namespace's "::" as "--", so TTeLabel becomes zv--TTeLabel while the
// attribute value stays untouched.
TEST(ThemeFile, PlainTextIsReadAndClassNamesQualified) {
    const ThemeText theme = parseThemeFile(kSheet);
    ASSERT_TRUE(theme.ok()) << theme.error.toStdString();
    EXPECT_EQ(theme.styleSheet, QString::fromLatin1("zv--TTeLabel[themeObject=\"warning\"] { color: #ff0000; }\n"));
}

// The stored form begins with kCompressedMagic, and parsing it yields the same sheet as parsing
// the plain text.
TEST(ThemeFile, CompressedFormGivesTheSameText) {
    const QByteArray stored = compressThemeText(kSheet);
    ASSERT_TRUE(stored.startsWith(kCompressedMagic));
    EXPECT_EQ(parseThemeFile(stored).styleSheet, parseThemeFile(kSheet).styleSheet);
}

// Without a UTF-8 byte-order mark the bytes are read as Windows-1251; with the mark prefixed, the
// UTF-8 text reads as itself.
TEST(ThemeFile, TextIsWindows1251UnlessMarkedUtf8) {
    const QString expected = QStringLiteral("/* Синяя */ QLabel { }");
    EXPECT_EQ(parseThemeFile(QByteArray("/* \xD1\xE8\xED\xFF\xFF */ QLabel { }")).styleSheet, expected);
    EXPECT_EQ(parseThemeFile("\xEF\xBB\xBF" + expected.toUtf8()).styleSheet, expected);
}

struct BadCase {
    const char* name;
    QByteArray bytes;
};

class BadThemeTest : public ::testing::TestWithParam<BadCase> {};

// A refused file carries no partial sheet: styleSheet stays empty whenever ok() is false.
TEST_P(BadThemeTest, IsRefusedWithAReason) {
    const ThemeText theme = parseThemeFile(GetParam().bytes);
    EXPECT_FALSE(theme.ok());
    EXPECT_TRUE(theme.styleSheet.isEmpty());
}

// Twenty copies make the stream long enough that the two bytes flipped with 0x55 land inside the
// compressed data rather than at its start.
QByteArray corrupted() {
    QByteArray z = compressThemeText(kSheet.repeated(20));
    z[z.size() / 2] = char(z[z.size() / 2] ^ 0x55);
    z[z.size() / 2 + 1] = char(z[z.size() / 2 + 1] ^ 0x55);
    return z;
}

// The cases cover bad compressed data (a wrong stream, a stream cut 10 bytes short, flipped bytes,
// output one byte over kMaxThemeSize), bytes that are not text, and unbalanced braces or comments.
// Binary passes its length, 14, so the bytes after the NUL are kept.
INSTANTIATE_TEST_SUITE_P(
    ThemeFile, BadThemeTest,
    ::testing::Values(BadCase{"NotZlibAfterMagic", QByteArray(kCompressedMagic) + "not a zlib stream"},
                      BadCase{"CutShort", compressThemeText(kSheet.repeated(50)).chopped(10)},
                      BadCase{"Corrupted", corrupted()},
                      BadCase{"Binary", QByteArray("QLabel { }\0\x01\x02", 14)},
                      BadCase{"UnclosedBrace", "QLabel { color: red;"},
                      BadCase{"StrayBrace", "QLabel { } }"},
                      BadCase{"UnclosedComment", "/* QLabel { }"},
                      BadCase{"Bomb", compressThemeText(QByteArray(kMaxThemeSize + 1, ' '))}),
    [](const auto& info) { return std::string(info.param.name); });

// Type names in selectors are qualified, after a dot too. Ids, attribute values, property values,
// comments and sub-control names stay as written, and so do QWidget, QLabel, QToolButton and Title
// here.
TEST(ThemeFile, ClassNamesAreQualifiedOnlyInSelectors) {
    const std::map<QString, QString> cases = {
        {"TSkButton { }", "zv--TSkButton { }"},
        {".TTePanel, QWidget > TSkLabel:hover { }", ".zv--TTePanel, QWidget > zv--TSkLabel:hover { }"},
        {"#TButton1 { }", "#TButton1 { }"},
        {"[themeObject=\"TBig\"] { }", "[themeObject=\"TBig\"] { }"},
        {"QLabel { font-family: \"Times\"; image: TTeX; }", "QLabel { font-family: \"Times\"; image: TTeX; }"},
        {"/* TTeButton */ Title { }", "/* TTeButton */ Title { }"},
        {"QToolButton::menu-button { }", "QToolButton::menu-button { }"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(qualifyClassNames(in), out) << in.toStdString();
}

// ---------------------------------------------------------------- links

struct ThemeLinkTest : ::testing::Test {
    // Each test gets its own folder for theme files and its own message log.
    QTemporaryDir dir;
    test::MessageLog log;

    void SetUp() override {
        theme::ThemeScope::uninstall();  // controls on their own, linked to a sheet
        // Theme files are read from this test's folder, and a missing file yields nullopt instead
        // of bytes.
        setThemeFileReader([this](const QString& name) -> std::optional<QByteArray> {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
            return f.readAll();
        });
    }
    void TearDown() override {
        // The reader set in SetUp captures this fixture, so it is replaced by one that finds
        // nothing before the fixture goes away.
        setThemeFileReader([](const QString&) { return std::optional<QByteArray>(); });
    }
    void write(const QString& name, const QByteArray& bytes) { test::writeFile(dir.filePath(name), bytes); }
    QString messages() { return log.messages().join(u'\n'); }
};

// The link reads its file when constructed, so isLoaded can be checked at once. ensurePolished
// makes each label take the sheet before its palette is read.
TEST_F(ThemeLinkTest, LinkedControlsTakeTheRulesOfTheirThemeObject) {
    write("blue.zth", compressThemeText(kSheet));
    QObject owner;
    auto* link = new TTeThemeLink(&owner, "blue.zth");
    ASSERT_TRUE(link->isLoaded());
    QWidget host;
    auto* plain = new TTeLabel(&host);
    auto* warning = new TTeLabel(&host);
    setThemeObject(warning, "warning");
    link->linkTo(&host);
    plain->ensurePolished();
    warning->ensurePolished();
    EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_NE(plain->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(messages().isEmpty());
}

// Re-linking re-polishes every control the window holds, shown or not, and Qt
// keeps caches for each; linking to the theme a window has already must not.
TEST_F(ThemeLinkTest, LinkingAgainToTheSameThemeLeavesTheControlsAlone) {
    write("blue.zth", compressThemeText(kSheet));
    write("red.zth", compressThemeText("TTeLabel { color: #ff0000; }\n"));
    QObject owner;
    auto* blue = new TTeThemeLink(&owner, "blue.zth");
    auto* red = new TTeThemeLink(&owner, "red.zth");
    QWidget host;
    blue->linkTo(&host);
    host.ensurePolished();  // the window is on screen
    auto* label = new TTeLabel(&host);
    // Counts StyleChange events reaching the label. The label is made after the first link, so
    // only the relinks below are counted.
    int styleChanges = 0;
    struct Counter : QObject {
        int& count;
        Counter(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::StyleChange) ++count;
            return false;
        }
    } counter(styleChanges);
    label->installEventFilter(&counter);
    blue->linkTo(&host);
    EXPECT_EQ(styleChanges, 0);
    red->linkTo(&host);
    EXPECT_GT(styleChanges, 0) << "another theme reaches the controls";
    label->ensurePolished();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// Every themed control class is selected by its theme object, and a control
// left with the default one keeps the general look.
TEST_F(ThemeLinkTest, EachControlClassIsSelectedByItsThemeObject) {
    const struct {
        const char* className;
        std::function<QWidget*(QWidget*)> make;
    } cases[] = {
        {"TTeButton", [](QWidget* p) { return new TTeButton(p); }},
        {"TTeSpeedButton", [](QWidget* p) { return new TTeSpeedButton(p); }},
        {"TTePanel", [](QWidget* p) { return new TTePanel(p); }},
        {"TTeLabel", [](QWidget* p) { return new TTeLabel(p); }},
        {"TTeSplitter", [](QWidget* p) { return new TTeSplitter(p); }},
        {"TTeScrollBox", [](QWidget* p) { return new TTeScrollBox(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        // The same file name is rewritten for each class, and each new link reads the current
        // contents.
        write("warn.zth", QByteArray(c.className) + "[themeObject=\"warning\"] { color: #ff0000; }\n");
        QObject owner;
        auto* link = new TTeThemeLink(&owner, "warn.zth");
        QWidget host;
        QWidget* plain = c.make(&host);
        QWidget* warning = c.make(&host);
        setThemeObject(warning, "warning");
        EXPECT_EQ(themeObject(warning), "warning");
        link->linkTo(&host);
        plain->ensurePolished();
        warning->ensurePolished();
        EXPECT_EQ(fontColor(warning), QColor(255, 0, 0));
        EXPECT_NE(fontColor(plain), QColor(255, 0, 0));
    }
}

// A damaged file leaves the host without a sheet and logs one message that starts with
// kMsgBadTheme and names the file.
TEST_F(ThemeLinkTest, DamagedFileIsReportedAndLeavesTheLookAlone) {
    write("bad.zth", QByteArray(kCompressedMagic) + "garbage");
    QObject owner;
    TTeThemeLink link(&owner, "bad.zth");
    EXPECT_FALSE(link.isLoaded());
    QWidget host;
    link.linkTo(&host);
    EXPECT_TRUE(host.styleSheet().isEmpty());
    EXPECT_TRUE(messages().startsWith(kMsgBadTheme)) << messages().toStdString();
    EXPECT_TRUE(messages().contains("bad.zth"));
}

// Three descriptions of one window naming the same damaged theme give one
// message; saved again, still damaged, it is reported again; another file too.
TEST_F(ThemeLinkTest, TheSameDamagedFileIsReportedOnce) {
    QObject owner;
    write("twice.zth", QByteArray(kCompressedMagic) + "garbage");
    // Each statement builds a link and destroys it at once, so whatever stops a repeated report is
    // kept outside the link objects.
    for (int i = 0; i < 3; ++i) TTeThemeLink(&owner, "twice.zth");
    EXPECT_EQ(log.messages().size(), 1);
    // New contents under the same name count as new damage and are reported again.
    write("twice.zth", QByteArray(kCompressedMagic) + "other garbage");
    TTeThemeLink(&owner, "twice.zth");
    write("other.zth", QByteArray(kCompressedMagic) + "garbage");
    TTeThemeLink(&owner, "other.zth");
    EXPECT_EQ(log.messages().size(), 3);
}

// Whatever reports a missing file, it is not the link: the reader here logs nothing, and no
// message appears.
TEST_F(ThemeLinkTest, MissingFileLeavesTheMessageToTheReader) {
    QObject owner;
    TTeThemeLink link(&owner, "none.zth");
    EXPECT_FALSE(link.isLoaded());
    EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
