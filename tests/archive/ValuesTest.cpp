/*
 * Checks the value helpers that read integers, booleans, colours and alignment names from course
 * text, split and cut strings, and build action texts. Most tests run a table of cases through one
 * function and print the input on failure. The two ActionArgument tests control what the file
 * chooser returns. One does it through the ZORVAN_OPEN_FILE environment variable. The other clears
 * that variable and installs a Services object that records the filter it is asked for.
 */
#include "archive/Values.h"
#include "platform/core/Services.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <optional>

using namespace zv;

// One case serves both integer readers: TryReadInteger returns no value where ReadInteger throws
// ConversionError.
struct IntegerCase {
    const char* text;
    std::optional<int> expected;  // none: a conversion error
};

TEST(Values, IntegersAsThePlatformReadsThem) {
    // Leading blanks are allowed and trailing ones are not. $ marks hexadecimal after an optional
    // sign, and hex wraps at 32 bits, so $FFFFFFFF reads as -1 while $100000000 and 2147483648 are
    // out of range. Forms such as 0x10 and 1e3, and digits from other scripts, are rejected.
    const IntegerCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {"  12", 12},
        {"\t12", 12},
        {" -$1A", -26},
        {"$FF", 255},
        {"$ff", 255},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"$100000000", {}},
        {"12 ", {}},
        {"1 2", {}},
        {"- 1", {}},
        {"", {}},
        {"$", {}},
        {"-", {}},
        {"0x10", {}},
        {"1e3", {}},
        {"12px", {}},
        {"١٢", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TryReadInteger(text), c.expected);
        if (c.expected)
            EXPECT_EQ(ReadInteger(text), *c.expected);
        else
            EXPECT_THROW(ReadInteger(text), ConversionError);
    }
}

TEST(Values, AlignmentNamesMatchWholeInAnyCase) {
    // Names match the whole text in any case, and Centre is accepted as well as Center. Anything
    // else, trailing blanks included, gives Center text alignment and no control alignment.
    // Client, Top, Bottom and Custom exist only as control alignments.
    const struct {
        QString text;
        TextAlign text_align;
        ControlAlign control_align;
    } cases[] = {
        {"CENTER", TextAlign::Center, ControlAlign::None},
        {"Centre", TextAlign::Center, ControlAlign::None},
        {"Right", TextAlign::Right, ControlAlign::Right},
        {"left", TextAlign::Left, ControlAlign::Left},
        {"Client", TextAlign::Center, ControlAlign::Client},
        {"client", TextAlign::Center, ControlAlign::Client},
        {"TOP", TextAlign::Center, ControlAlign::Top},
        {"bottom", TextAlign::Center, ControlAlign::Bottom},
        {"custom", TextAlign::Center, ControlAlign::Custom},
        {"fill", TextAlign::Center, ControlAlign::None},
        {"left ", TextAlign::Center, ControlAlign::None},
        {"", TextAlign::Center, ControlAlign::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextAlignmentFromName(c.text), c.text_align) << c.text.toStdString();
        EXPECT_EQ(ControlAlignFromName(c.text), c.control_align) << c.text.toStdString();
    }
}

TEST(Values, ParseBoolTrimsAndFallsBackToTheDefault) {
    // The text is trimmed, then TRUE, 1, False and 0 decide in any case. Anything else, including
    // 10 and yes, returns the given default.
    const struct {
        QString text;
        bool withFalse, withTrue;
    } cases[] = {
        {" TRUE ", true, true},   {"1", true, true},       {"\t0\r\n", false, false},
        {"False", false, false},  {"yes", false, true},    {"", false, true},
        {"10", false, true},      {"tru e", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseBool(c.text, false), c.withFalse) << c.text.toStdString();
        EXPECT_EQ(ParseBool(c.text, true), c.withTrue) << c.text.toStdString();
    }
    EXPECT_EQ(BoolToFlag(true), "1");
    EXPECT_EQ(BoolToFlag(false), "0");
}

TEST(Values, ParseColorReadsThreeSpellings) {
    const struct {
        // A # colour has its first and last byte pairs swapped, so #FF8000 becomes 0x0080FF, and
        // toQColor turns that back into red 255, green 128, blue 0. $ and bare hex are taken as
        // the number written. An eight-digit # form keeps only its first three pairs, so #1A2B3C4D
        // gives 0x3C2B1A.
        QString text;
        TColor color;
    } cases[] = {
        {"#FF0000", 0x0000FF},      {"$FF0000", 0xFF0000},    {"FF0000", 0xFF0000},
        {"0000FF", 0x0000FF},       {"#FF8000", 0x0080FF},    {"#F00", 0xF00},
        {"#1A2B3C4D", 0x3C2B1A},    {"$00FF0000", 0xFF0000},  {"#abcdef", 0xEFCDAB},
        {"$FFFFFFFF", 0xFFFFFFFF},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseColor(c.text), c.color) << c.text.toStdString();
    EXPECT_EQ(toQColor(ParseColor("#FF8000")), QColor(255, 128, 0));
}

TEST(Values, ParseColorRaisesOnTextThatIsNotHexadecimal) {
    // Blanks on either side, signs, 0x, non-hex letters and more than eight digits all throw.
    for (const QString text : {"", "#", "$", "red", "#GG0000", "$-1", " FF", "FF ", "$123456789", "+FF", "0x10"})
        EXPECT_THROW(ParseColor(text), ConversionError) << text.toStdString();
}

TEST(Values, NthFieldCountsFromOne) {
    // Fields are separated by single asterisks and counted from one, so a**b has an empty second
    // field. Zero, negative and past-the-end numbers give an empty field.
    const struct {
        QString text;
        int n;
        QString field;
    } cases[] = {
        {"a**b", 1, "a"}, {"a**b", 2, ""}, {"a**b", 3, "b"}, {"a**b", 4, ""},
        {"a**b", 0, ""},  {"a**b", -1, ""}, {"skin.ini*obj", 2, "obj"}, {"", 1, ""},
        {"a*", 2, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NthField(c.text, c.n), c.field) << c.text.toStdString() << ' ' << c.n;
}

TEST(Values, SplittingAndTakingText) {
    const struct {
        // SplitFirst returns the text before the first separator and leaves the rest in its
        // argument, matching case. With no separator the whole text is the head and nothing
        // remains. TextBefore gives the same head without changing its argument.
        QString text, separator, head, rest;
    } firsts[] = {
        {"a//b//c", "//", "a", "b//c"},
        {"abc", "//", "abc", ""},
        {"//x", "//", "", "x"},
        {"Abc", "b", "A", "c"},
        {"ABC", "b", "ABC", ""},  // case-sensitive
    };
    for (const auto& c : firsts) {
        QString text = c.text;
        EXPECT_EQ(SplitFirst(text, c.separator), c.head) << c.text.toStdString();
        EXPECT_EQ(text, c.rest) << c.text.toStdString();
        EXPECT_EQ(TextBefore(c.text, c.separator), c.head) << c.text.toStdString();
    }

    const struct {
        // SplitLast gives the text before the last separator, and an empty string when there is
        // none. In x..y the separator sits at index 1, inside the first two characters, so it does
        // not count.
        QString text, separator, head;
    } lasts[] = {
        {"a\\b\\c.htm", "\\", "a\\b"},
        {"\\abc", "\\", ""},  // an occurrence within the first separator-length characters does not count
        {"a\\bc", "\\", "a"},
        {"x..y", "..", ""},
        {"ab..y", "..", "ab"},
        {"abc", "\\", ""},
    };
    for (const auto& c : lasts) EXPECT_EQ(SplitLast(c.text, c.separator), c.head) << c.text.toStdString();

    const struct {
        // TakeChars removes up to n characters from the front and returns them; asking for more
        // than there are takes everything.
        QString text;
        int n;
        QString head, rest;
    } takes[] = {
        {"abcdef", 2, "ab", "cdef"},
        {"ab", 5, "ab", ""},
        {"ab", 2, "ab", ""},
        {"ab", 0, "", "ab"},
    };
    for (const auto& c : takes) {
        QString text = c.text;
        EXPECT_EQ(TakeChars(text, c.n), c.head) << c.text.toStdString() << ' ' << c.n;
        EXPECT_EQ(text, c.rest) << c.text.toStdString() << ' ' << c.n;
    }
}

TEST(Values, ActionArgumentAsksForAFileOnlyForOpenFile) {
    // For an open_file argument, ActionArgument returns the file named by this variable in place
    // of asking.
    test::ScopedEnv answer("ZORVAN_OPEN_FILE", "Z:\\home\\chosen.txt");
    const QStringList arguments = {"Pics\\A.JPG", "Open_File(.JPG)", "open_file", "open_filex", "open_file(.txt"};
    // Only open_file on its own, or followed by an opening bracket, asks for a file, in any case
    // and even with the closing bracket missing. open_filex is returned as written, and indexes
    // outside the list give an empty string.
    const struct {
        int index;
        QString result;
    } cases[] = {
        {0, "Pics\\A.JPG"}, {1, "Z:\\home\\chosen.txt"}, {2, "Z:\\home\\chosen.txt"},
        {3, "open_filex"},  {4, "Z:\\home\\chosen.txt"}, {5, ""}, {-1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ActionArgument(arguments, c.index), c.result) << c.index;
    // An empty answer means nothing was chosen, so the argument comes back empty.
    answer.set("");
    EXPECT_EQ(ActionArgument(arguments, 1), "");
}

TEST(Values, ActionArgumentBuildsTheFilterFromTheTail) {
    // The filter reaches the dialog; a services object records it.
    struct Recorder : Services {
        QStringList* filters;
        explicit Recorder(QStringList* f) : filters(f) {}
        QString chooseOpenFile(const QString& filter) override {
            *filters << filter;
            return {};
        }
    };
    QStringList filters;
    auto previous = setServices(std::make_unique<Recorder>(&filters));
    {
        // With the variable cleared, each open_file call reaches chooseOpenFile, and the recorder
        // returns an empty choice.
        const test::ScopedEnv noAnswer("ZORVAN_OPEN_FILE");
        ActionArgument({"Open_File(.JPG)", "open_file", "open_file(.txt"}, 0);
        ActionArgument({"open_file"}, 0);
        ActionArgument({"open_file(.txt"}, 0);
    }
    setServices(std::move(previous));
    // The extension in brackets becomes a lower-case wildcard pattern, and a bare open_file gives
    // *.
    EXPECT_EQ(filters, (QStringList{"*.jpg", "*", "*.txt"}));
}

TEST(Values, InsertIntoActionReplacesTheLowerCaseWordOrAppends) {
    // Every lower-case insert is replaced by the value. When there is none and append is set, the
    // value is added after an asterisk, or straight after a trailing asterisk. An empty template
    // stays empty. Upper-case INSERT does not match, so Go*INSERT gets the value appended.
    const struct {
        QString actionTemplate, value;
        bool append;
        QString result;
    } cases[] = {
        {"go*insert*x", "7", false, "go*7*x"},
        {"insert//insert", "7", true, "7//7"},
        {"Go*INSERT", "7", true, "Go*INSERT*7"},
        {"html_load", "a.htm", true, "html_load*a.htm"},
        {"tree_go*", "a.htm", true, "tree_go*a.htm"},
        {"html_load", "a.htm", false, "html_load"},
        {"", "a.htm", true, ""},
        {"load*insert", "", true, "load*"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertIntoAction(c.actionTemplate, c.value, c.append), c.result) << c.actionTemplate.toStdString();
}

TEST(Values, FindInListSearchesFromTheStartInAnyCase) {
    const QStringList list = {"Введение", "Глава ПЕРВАЯ", "первая помощь", "Итоги"};
    // Matching ignores case, Cyrillic included, and begins at start. A negative start counts from
    // zero, and an empty text matches the first entry looked at. Prefix mode needs the entry to
    // begin with the text rather than contain it.
    const struct {
        QString text;
        int start;
        bool prefix;
        int index;
    } cases[] = {
        {"первая", 0, false, 1}, {"первая", 2, false, 2}, {"первая", 0, true, 2},
        {"ИТОГ", 0, true, 3},    {"нет", 0, false, -1},   {"итоги", 4, false, -1},
        {"", 1, false, 1},       {"введение", -3, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindInList(list, c.text, c.start, {}, c.prefix), c.index) << c.text.toStdString();

    QList<int> positions;
    // The callback is expected to receive indexes 2 and 3 when the search starts at 1 and finds
    // entry 2.
    EXPECT_EQ(FindInList(list, "помощь", 1, [&](int i) { positions << i; }, false), 2);
    EXPECT_EQ(positions, (QList<int>{2, 3}));
}

TEST(Values, ShortenAtWordAndCollapseSpaces) {
    // With n of 10, one two three is cut at the last space before the limit and given ..., while
    // text without a space is cut to n - 1 characters. Text shorter than n is kept, text of
    // exactly n is cut, and n of 0 turns shortening off.
    const struct {
        QString text;
        int n;
        QString result;
    } shortened[] = {
        {"one two three", 10, "one two..."}, {"abcdefghijkl", 5, "abcd"}, {"abc", 4, "abc"},
        {"abcd", 4, "abc"},                  {"one two", 0, "one two"},  {" abcdef", 4, "..."},
    };
    for (const auto& c : shortened) EXPECT_EQ(ShortenAtWord(c.text, c.n), c.result) << c.text.toStdString();

    const struct {
        // Runs of spaces shrink to one, and CR LF pairs are removed, with the spaces around them
        // reduced to one. Tabs are left alone.
        QString text, result;
    } collapsed[] = {
        {"a  b", "a b"},       {"a\r\nb", "ab"},   {"a \r\n b", "a b"},
        {"a\r\n b", "a b"},    {"a\t\tb", "a\t\tb"}, {"  ", " "},
    };
    for (const auto& c : collapsed) EXPECT_EQ(CollapseSpaces(c.text), c.result) << c.text.toStdString();
}

TEST(Values, IsEvenIncludesNegativeNumbers) {
    // Negative numbers are even or odd by their magnitude, as -2 and -7 show.
    for (qint64 n : {0, 2, -2, -100}) EXPECT_TRUE(IsEven(n)) << n;
    for (qint64 n : {1, -1, -7, 9}) EXPECT_FALSE(IsEven(n)) << n;
}
