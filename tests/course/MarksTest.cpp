#include "course/Marks.h"

#include <gtest/gtest.h>

using namespace zv;

TEST(Marks, CompareTextAnswer) {
    struct Case {
        QString right, given, separator;
        bool expected;
    };
    const Case cases[] = {
        // plain answers
        {"Москва", " моСКва ", "", true},
        {"Москва", "мос ква", "", true},
        {"Москва", "Мінск", "", false},
        {"Москва", "   ", "", false},
        {"Нижний Новгород", "нижний новгород", "", true},  // blanks dropped on both sides
        // list answers
        {"$1берёза,дуб#клён", "Дуб, берёза", "", true},
        {"$1берёза,дуб#клён", "«дуб»", "", true},
        {"$1«берёза»,\"дуб\"#клён", "дуб, берёза", "", true},  // quotation marks in the right answer too
        {"$1берёза,дуб#клён", "\"дуб\"", "", true},
        {"$1берёза,дуб#клён", "клён", "", true},
        {"$1берёза,дуб#клён", "дуб, клён", "", false},
        {"$1берёза,дуб#клён", ",,", "", false},  // no piece at all
        {"$1a;b", "b;a", ";", true},
        {"$1a;b", "b;a", " ; ", true},  // the separator is trimmed
        {"$1a;b", "b;a", "", false},    // "," then: one piece "b;a"
        // other modes and "$" forms
        {"$0Москва", "москва", "", true},
        {"$5Москва", "москва", "", true},
        {"$xyz", "$xyz", "", true},  // "$" and no digit: a plain answer
        {"$xyz", "xyz", "", false},
        {"$1", "$1", "", true},  // too short for a mode
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareTextAnswer(c.right, c.given, c.separator), c.expected)
            << qPrintable(c.right) << " / " << qPrintable(c.given) << " / " << qPrintable(c.separator);
}

TEST(Marks, MarkOf) {
    struct Case {
        int right, total;
        const char* mark;
    };
    const Case cases[] = {{3, 4, "5"}, {1, 4, "3"}, {0, 4, "2"}, {2, 3, "4"}, {1, 5, "2"},
                          {4, 4, "5"}, {0, 0, "2"}, {5, 0, "2"}, {49, 100, "3"}, {50, 100, "4"},
                          // the fraction of the percentage is dropped, not rounded, at every band
                          {56, 75, "4"}, {18, 75, "2"}, {37, 75, "3"}, {74, 99, "4"}, {149, 199, "4"}};
    for (const Case& c : cases) EXPECT_EQ(MarkOf(c.right, c.total), c.mark) << c.right << "/" << c.total;
}

TEST(Marks, TimeText) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {{3725, "01:02:05"}, {0, "00:00:00"}, {1200, "00:20:00"},
                          {90, "00:01:30"},   {86399, "23:59:59"}, {-5, "00:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(TimeText(c.seconds), c.text) << c.seconds;
}

TEST(Marks, JournalRowKeepsTheMarkerBehind) {
    EXPECT_EQ(JournalRow(3, 4, QDate(2026, 3, 9), 90, QLocale(QLocale::Russian, QLocale::Russia)),
              "<tr align=\"center\"> <td>3/4</td> <td>5</td> <td>09.03.2026</td> <td>00:01:30</td> </tr>\r\n<insert>");
}

// The date is written as the learner's system writes short dates.
TEST(Marks, JournalRowDateFollowsTheLocale) {
    const struct {
        QLocale locale;
        const char* date;
    } cases[] = {
        {QLocale(QLocale::Russian, QLocale::Russia), "09.03.2026"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "3/9/26"},
        {QLocale(QLocale::German, QLocale::Germany), "09.03.26"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(JournalRow(1, 2, QDate(2026, 3, 9), 0, c.locale).contains(QStringLiteral("<td>%1</td>").arg(c.date)))
            << c.locale.name().toStdString() << ": " << JournalRow(1, 2, QDate(2026, 3, 9), 0, c.locale).toStdString();
}
