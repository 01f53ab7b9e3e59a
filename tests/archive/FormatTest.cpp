#include "archive/Format.h"
#include "archive/Values.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

using namespace zv;

namespace {

struct FormatCase {
    const char* pattern;
    QVariantList arguments;
    const char* expected;
};

// The decimal point comes from the locale; tests pin it.
class FormatTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

}  // namespace

TEST_F(FormatTest, FillsTemplates) {
    const FormatCase cases[] = {
        {"", {}, ""},
        {"без подстановок", {}, "без подстановок"},
        {"%s и %s", {QStringLiteral("Тема"), QStringLiteral("ёж")}, "Тема и ёж"},
        {"%d/%d", {7, 10}, "7/10"},
        {"100%%", {}, "100%"},
        {"%d%%", {5}, "5%"},
        {"%D %S", {3, "x"}, "3 x"},
        {"%s", {QChar(u'Я')}, "Я"},
        {"%s", {QString()}, ""},
        {"%d", {-42}, "-42"},
        {"%d", {std::numeric_limits<qint64>::min()}, "-9223372036854775808"},
        {"%d", {std::numeric_limits<quint64>::max()}, "18446744073709551615"},
        {"%d", {4000000000u}, "4000000000"},
        // indexes count from 0; the next plain specifier takes the argument after
        {"%1:s %0:s", {"a", "b"}, "b a"},
        {"%1:s %s", {"a", "b", "c"}, "b c"},
        {"%0:s%0:s", {"ab"}, "abab"},
        {"%s", {"a", "unused"}, "a"},
        // width pads on the left, '-' on the right; precision cuts strings
        {"[%5s]", {"ab"}, "[   ab]"},
        {"[%-5s]", {"ab"}, "[ab   ]"},
        {"[%1s]", {"abc"}, "[abc]"},
        {"[%5.2s]", {"abcdef"}, "[   ab]"},
        {"[%.0s]", {"abc"}, "[]"},
        {"[%1:-4s]", {"x", "y"}, "[y   ]"},
        // precision pads integers with zeros after the sign
        {"%.3d", {5}, "005"},
        {"%.3d", {-5}, "-005"},
        {"[%6.3d]", {-5}, "[  -005]"},
        {"[%-4d]", {7}, "[7   ]"},
        {"%.2d", {12345}, "12345"},
        // floating point: 2 decimals unless told
        {"%f", {1.5}, "1.50"},
        {"%.0f%%", {75.0}, "75%"},
        {"[%7.3f]", {-2.5}, "[ -2.500]"},
        {"<a href=\"$read*%s\">Прочтите текст</a>.", {"tests\\t1.txt"},
         "<a href=\"$read*tests\\t1.txt\">Прочтите текст</a>."},
        {"<tr align=\"center\"> <td>%d/%d</td> <td>%s</td> <td>%s</td> <td>%s</td> </tr>\r\n<insert>",
         {8, 10, "4", "12.03.2026", "05:10"},
         "<tr align=\"center\"> <td>8/10</td> <td>4</td> <td>12.03.2026</td> <td>05:10</td> </tr>\r\n<insert>"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Format(QString::fromUtf8(c.pattern), c.arguments), QString::fromUtf8(c.expected));
    }
}

TEST_F(FormatTest, TemplateThatDoesNotFitItsArgumentsIsAConversionError) {
    const std::pair<const char*, QVariantList> cases[] = {
        {"%s", {}},                        // missing argument
        {"%s %s", {"a"}},                  // second one missing
        {"%2:s", {"a", "b"}},              // index past the end
        {"%d", {"5"}},                     // a string for %d
        {"%d", {2.0}},                     // a float for %d
        {"%d", {true}},                    // a boolean is not an integer
        {"%d", {QVariant()}},              // no value at all
        {"%s", {5}},                       // an integer for %s
        {"%f", {5}},                       // an integer for %f
        {"%x", {5}},                       // unknown conversion
        {"%5", {5}},                       // no conversion
        {"50%", {}},                       // '%' at the end
        {"%:s", {"a"}},                    // index without digits
        {"%-1:s", {"a"}},                  // index after '-'
        {"%99999999999999999999d", {1}},  // width that cannot be meant
        {"%.99999999d", {1}},             // precision that cannot be meant
    };
    for (const auto& [pattern, arguments] : cases) {
        SCOPED_TRACE(pattern);
        try {
            Format(QString::fromUtf8(pattern), arguments);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.text, QStringLiteral("Неверный формат строки: ") + QString::fromUtf8(pattern));
        }
    }
}

TEST_F(FormatTest, DecimalPointFollowsTheLocale) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(Format(QStringLiteral("%.1f"), {2.26}), QStringLiteral("2,3"));
}
