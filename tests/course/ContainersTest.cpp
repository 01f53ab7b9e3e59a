/*
 * Tests the course containers with table-driven cases. TArrayInt holds entries of value, name and
 * kind filled from delimited text. TArrayStr joins lines, TKeepData reads options, and
 * TListControl saves and restores form inputs through FakeForm.
 */
#include "FakeForm.h"
#include "course/ArrayInt.h"
#include "course/ArrayStr.h"
#include "course/CourseErrors.h"
#include "course/KeepData.h"
#include "course/ListControl.h"
#include "platform/core/Codec.h"

#include <gtest/gtest.h>
#include <set>

using namespace zv;
using zv::test::FakeForm;

namespace {

// Values in index order, so the cases can compare whole lists.
std::vector<int> valuesOf(const TArrayInt& a) {
    std::vector<int> out;
    for (int i = 0; i < a.Count(); ++i) out.push_back(a.GetValue(i));
    return out;
}

std::vector<QString> namesOf(const TArrayInt& a) {
    std::vector<QString> out;
    for (int i = 0; i < a.Count(); ++i) out.push_back(a.GetName(i));
    return out;
}

}  // namespace

// The whole text is trimmed, and pieces are converted and added one at a time until a piece fails.
// That is why "3;;2" keeps 3, while "3 ;2" keeps nothing because its first piece "3 " is refused.
TEST(ArrayInt, FillValuesCutsPieces) {
    struct Case {
        const char* text;
        std::vector<int> values;
        bool throws;
    };
    const Case cases[] = {
        {"3;2;", {3, 2}, false},
        {"  3;2  ", {3, 2}, false},
        {"3; 2", {3, 2}, false},  // a leading blank is accepted
        {"", {}, false},
        {"3;;2", {3}, true},  // the empty piece is not a number; the first entry stays
        {"3;x", {3}, true},
        {"3 ;2", {}, true},  // a trailing blank is not
    };
    for (const Case& c : cases) {
        TArrayInt a;
        if (c.throws)
            EXPECT_THROW(a.FillValues(c.text, ";"), ConversionError) << c.text;
        else
            EXPECT_EQ(a.FillValues(c.text, ";"), int(c.values.size())) << c.text;
        EXPECT_EQ(valuesOf(a), c.values) << c.text;
    }
}

// Names fill entries from index first onward. Extra names are dropped, and entries not reached
// keep an empty name.
TEST(ArrayInt, FillNamesAndKindsFromAnIndex) {
    struct Case {
        int entries;
        const char* text;
        int first;
        std::vector<QString> names;
    };
    const Case cases[] = {
        {2, "a.xml;b.xml;c.xml", 0, {"a.xml", "b.xml"}},  // surplus dropped
        {3, "a.xml", 0, {"a.xml", "", ""}},
        {3, "a.xml;b.xml", 1, {"", "a.xml", "b.xml"}},
        {2, "a.xml", 5, {"", ""}},
        {2, "", 0, {"", ""}},
    };
    for (const Case& c : cases) {
        TArrayInt a;
        // Entries must exist first, since FillNames only names them.
        for (int i = 0; i < c.entries; ++i) a.Add(1);
        a.FillNames(c.text, ";", c.first);
        EXPECT_EQ(namesOf(a), c.names) << c.text;
    }
    TArrayInt a;
    a.Add(1);
    a.Add(1);
    // With first index 1, only entry 1 gets kind 5; entry 0 keeps 0.
    a.FillKinds("5", ";", 1);
    EXPECT_EQ(a.GetKind(0), 0);
    EXPECT_EQ(a.GetKind(1), 5);
    EXPECT_THROW(a.FillKinds("x", ";", 0), ConversionError);
}

// 300 characters are cut to the first 255.
TEST(ArrayInt, NamesAreCutTo255Characters) {
    TArrayInt a;
    a.Add(0);
    a.SetName(0, QString(300, u'я'));
    EXPECT_EQ(a.GetName(0), QString(255, u'я'));
}

// Both reads and writes outside 0..Count()-1 raise ListIndexError, including on an empty
// TArrayStr.
TEST(ArrayInt, IndexOutsideTheListRaises) {
    TArrayInt a;
    a.Add(4);
    EXPECT_THROW(a.GetValue(1), ListIndexError);
    EXPECT_THROW(a.SetKind(-1, 0), ListIndexError);
    TArrayStr s;
    EXPECT_THROW(s.Get(0), ListIndexError);
}

TEST(ArrayInt, SumValues) {
    TArrayInt a;
    EXPECT_EQ(a.SumValues(), 0);
    a.FillValues("3;2;10", ";");
    EXPECT_EQ(a.SumValues(), 15);
}

// Shuffle(n) makes the list 0..n-1 in random order. Over 200 rounds of n = 3, all 3! = 6 orders
// appear.
TEST(ArrayInt, ShuffleGivesEveryOrder) {
    QRandomGenerator random(7);
    TArrayInt a;
    a.Shuffle(1, random);
    EXPECT_EQ(valuesOf(a), std::vector<int>{0});
    a.Shuffle(0, random);
    EXPECT_EQ(valuesOf(a), std::vector<int>{0}) << "n 0 leaves the list as it was";

    std::set<std::vector<int>> seen;
    for (int round = 0; round < 200; ++round) {
        a.Shuffle(3, random);
        std::vector<int> order = valuesOf(a);
        seen.insert(order);
        std::sort(order.begin(), order.end());
        ASSERT_EQ(order, (std::vector<int>{0, 1, 2}));
    }
    EXPECT_EQ(seen.size(), 6u);
}

// Every text ends in CRLF, an empty one too, so two texts give two line ends.
TEST(ArrayStr, JoinLinesEndsEveryTextWithCrLf) {
    TArrayStr s;
    EXPECT_EQ(s.JoinLines(), "");
    EXPECT_EQ(s.Add("<p>"), 1);
    s.Add("");
    EXPECT_EQ(s.JoinLines(), "<p>\r\n\r\n");
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
}

// Both CRLF and LF end lines. Keys match in any case and the first occurrence wins. A line without
// "=" gives nothing, and ReadInt gives 0 for text that is not a number.
TEST(KeepData, ReadsOptionLines) {
    TKeepData options;
    options.LoadFromBytes(codec::encode(u"dir_test=test\\\r\nTimer=20\nletters=abc\n"
                                        u"spaced = 5\ndir_test=second\nзаголовок=Тест\nnoequals\n"));
    struct Case {
        const char* key;
        QString text;
        int number;
    };
    const Case cases[] = {
        {"DIR_TEST", "test\\", 0},  // first line wins, any case
        {"timer", "20", 20},
        {"letters", "abc", 0},
        {"spaced", "", 0},  // blanks around "=" make the key unreadable
        {"missing", "", 0},
        {"ЗАГОЛОВОК", QStringLiteral("Тест"), 0},
        {"noequals", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(options.ReadText(c.key), c.text) << c.key;
        EXPECT_EQ(options.ReadInt(c.key), c.number) << c.key;
    }
}

// All five inputs are saved. A checked radio is stored as "1" and the unchecked checkbox as "0".
// On restore, ids match in any case, so BOX is unchecked again. Id 0 and ids never saved keep the
// report's own text.
TEST(ListControl, SavesAndRestoresByIdInAnyCase) {
    FakeForm test;
    test.loadInputs(R"(<input type="text" id="Field1"><input type="radio" id="7"><input type="checkbox" id="box">)"
                    R"(<input type="text" id="0"><input type="text" id="keep">)");
    test.byId("Field1").text = QStringLiteral("ответ");
    test.byId("7").checked = true;
    test.byId("0").text = "saved under 0";
    TListControl store;
    store.SaveFields(test);
    ASSERT_EQ(store.Entries().size(), 5u);
    EXPECT_EQ(store.Entries()[1].kind, TListControl::Radio);
    EXPECT_EQ(store.Entries()[1].value, "1");
    EXPECT_EQ(store.Entries()[2].value, "0");

    FakeForm report;
    report.loadInputs(R"(<input type="text" id="FIELD1"><input type="radio" id="7"><input type="checkbox" id="BOX">)"
                      R"(<input type="text" id="0" value="document"><input type="text" id="new" value="document">)");
    report.byId("BOX").checked = true;
    store.RestoreFields(report);
    EXPECT_EQ(report.byId("FIELD1").text, QStringLiteral("ответ"));
    EXPECT_TRUE(report.byId("7").checked);
    EXPECT_FALSE(report.byId("BOX").checked);
    EXPECT_EQ(report.byId("0").text, "document") << "id 0 keeps what the document gave";
    EXPECT_EQ(report.byId("new").text, "document") << "an id never saved keeps its value";
}

// The saved text is selected only if an item equals it exactly; "дуб" differs in case, so the
// combo ends empty.
TEST(ListControl, ComboSelectsOnlyAnExactItem) {
    FakeForm page;
    page.loadInputs(R"(<input type="text" id="c">)");
    page.controls[0].kind = FormControlKind::ComboBox;
    page.controls[0].text = "Дуб";
    TListControl store;
    store.SaveFields(page);
    for (const auto& [items, selected] : {std::pair{QStringList{"Клён", "Дуб"}, QString("Дуб")},
                                          std::pair{QStringList{"дуб"}, QString()}}) {
        FakeForm report = page;
        report.controls[0].items = items;
        report.controls[0].text = "Клён";
        store.RestoreFields(report);
        EXPECT_EQ(report.controls[0].text, selected);
    }
}
