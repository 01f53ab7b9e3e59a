#include "archive/IniFile.h"

#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"
#include "support/Files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// One description file that exercises every parsing rule at once.
const QString kDescription = QStringLiteral(
    "orphan=before any section\r\n"
    "  \t[ main ]  \r\n"
    "; caption=commented out\r\n"
    "\r\n"
    "Caption = Привет = мир  \r\n"
    "CAPTION=second occurrence\r\n"
    "a line without an equals sign\r\n"
    "empty=\r\n"
    "\t Left\t=\t10\t\r\n"
    "=no key\r\n"
    "[Меню]\n"
    "Пункт=Открыть\r"
    "[MAIN]\r\n"
    "late=appended\r\n"
    "caption=third occurrence");

class IniFileTest : public ::testing::Test {
protected:
    const TPakIniFile ini = TPakIniFile::fromText(kDescription);
};

}  // namespace

TEST_F(IniFileTest, SectionsAreListedOnceInFileOrder) {
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("main"), QStringLiteral("Меню")}));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("МЕНЮ")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("orphan")));
}

// A key written twice is listed twice (it acts twice when applied) though only
// its first value is ever read.
TEST_F(IniFileTest, KeysAreListedInFileOrderAsOftenAsWritten) {
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Main")),
              (QStringList{QStringLiteral("Caption"), QStringLiteral("CAPTION"), QStringLiteral("empty"),
                           QStringLiteral("Left"), QStringLiteral("late"), QStringLiteral("caption")}));
    EXPECT_TRUE(ini.ReadSection(QStringLiteral("missing")).isEmpty());
}

TEST_F(IniFileTest, ReadsValuesByTheRules) {
    const QString kDefault = QStringLiteral("<default>");
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"main", "caption", "Привет = мир"},  // blanks around the first '=' go; later '=' stays
        {"MAIN", "CAPTION", "Привет = мир"},  // the first of repeated keys, in any case
        {"main", "left", "10"},               // tabs trimmed too
        {"main", "empty", ""},                // present but empty is not the default
        {"main", "late", "appended"},         // a repeated section adds to the first
        {"мЕнЮ", "ПУНКТ", "Открыть"},         // Cyrillic names in any case; CR-only line ends
        {"main", "orphan", "<default>"},      // lines before the first section are nowhere
        {"main", "; caption", "<default>"},   // comments are not entries
        {"main", "", "<default>"},            // "=value" has no key
        {"missing", "caption", "<default>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), kDefault),
                  QString::fromUtf8(c.expected));
    }
}

TEST(IniFileEdges, BracketsAndBlankText) {
    const struct {
        const char* text;
        QStringList sections;
    } cases[] = {
        {"", {}},
        {"\r\n \t\r\n", {}},
        {"[]", {""}},
        {"[", {}},
        {"[a] x", {}},              // must end with ']'
        {"[a=b]", {"a=b"}},         // a section name may hold '='
        {"  [  spaced name ]", {"spaced name"}},
        {";[commented]\n[real]", {"real"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TPakIniFile::fromText(QString::fromUtf8(c.text)).ReadSections(), c.sections);
    }
}

TEST(IniFileEdges, NoBreakSpaceIsTextNotABlank) {
    const auto ini = TPakIniFile::fromText(QStringLiteral("[s]\nk=\u00A0x\u00A0"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("k"), {}), QStringLiteral("\u00A0x\u00A0"));
}

TEST(IniFileFromCourse, ReadsWindows1251FileAndTreatsMissingAsEmpty) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("struct_main.txt"));
    test::writeFile(file, codec::encode(u"[Кнопка]\r\nТекст=Далее\r\n"));

    const TPakIniFile ini(fs::toWindows(file));
    EXPECT_EQ(ini.ReadString(QStringLiteral("кнопка"), QStringLiteral("текст"), {}), QStringLiteral("Далее"));

    const TPakIniFile missing(fs::toWindows(dir.filePath(QStringLiteral("absent.txt"))));
    EXPECT_TRUE(missing.ReadSections().isEmpty());
}

// Small sections are searched in order and large ones through an index built
// part-way through the section; either way every key is found in any case, the
// first of repeated keys wins, and nothing written is dropped from the listing.
TEST(IniFileSizes, EveryKeyIsFoundWhateverTheSectionSize) {
    for (const int distinct : {1, 7, 8, 9, 15, 16, 17, 2000}) {
        SCOPED_TRACE(distinct);
        QString text = QStringLiteral("[before]\nx=1\n[S]\n");
        for (int i = 0; i < distinct; ++i) text += QStringLiteral("Key%1=first %1\n").arg(i);
        for (int i = 0; i < distinct; ++i) text += QStringLiteral("KEY%1=later %1\n").arg(i);
        text += QStringLiteral("[after]\nKey0=other section\n");
        const auto ini = TPakIniFile::fromText(text);
        for (int i = 0; i < distinct; ++i) {
            ASSERT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("kEy%1").arg(i), {}).toStdString(),
                      QStringLiteral("first %1").arg(i).toStdString());
        }
        EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("key%1").arg(distinct), QStringLiteral("none")),
                  QStringLiteral("none"));
        EXPECT_EQ(ini.ReadSection(QStringLiteral("s")).size(), 2 * distinct);
        EXPECT_EQ(ini.ReadString(QStringLiteral("after"), QStringLiteral("key0"), {}), QStringLiteral("other section"));
    }
}
