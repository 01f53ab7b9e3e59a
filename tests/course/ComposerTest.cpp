/*
 * Tests TestComposer, which builds a page and a report from XML question files kept in an
 * in-memory file store. The fixture puts header, footer, page and report templates under kFolder,
 * adds question files whose LISTDATA root names their title pieces and templates, and lists
 * entries of file name, question count and kind. compose runs a whole composition with a seeded
 * generator. fill runs FillQuestion on one question against fresh copies of both templates, and
 * helpers read ids and answer slots back out of the filled text by regular expression. RemoveBlock
 * and PickQuestions are tested directly.
 */
#include "Fixtures.h"
#include "course/TestComposer.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

using namespace zv;
using zv::test::MemoryFiles;

namespace {

// The folder ends in a backslash, and ReadingLinkOnlyWithTextFile expects it verbatim inside the
// href path.
const QString kFolder = QStringLiteral("test\\");

// Page template with six answer seenSlots and a text field.
const QString kPageTemplate = QStringLiteral(
    "<p>Q<num>. <quest> <hrefText> [<title1>]</p>\n"
    "<ans1><input type=\"radio\" name=\"q<num>\" id=\"<id1>\" need=\"<need1>\"><answer1></ans1>\n"
    "<ans2><input type=\"radio\" name=\"q<num>\" id=\"<id2>\" need=\"<need2>\"><answer2></ans2>\n"
    "<ans3><input type=\"radio\" name=\"q<num>\" id=\"<id3>\" need=\"<need3>\"><answer3></ans3>\n"
    "<ans4><input type=\"radio\" name=\"q<num>\" id=\"<id4>\" need=\"<need4>\"><answer4></ans4>\n"
    "<ANS5><input type=\"radio\" name=\"q<num>\" id=\"<id5>\" need=\"<need5>\"><answer5></ANS5>\n"
    "<ans6><input type=\"radio\" name=\"q<num>\" id=\"<id6>\" need=\"<need6>\"><answer6></ans6>\n"
    "<ans2_1>[<title2>] <answer2_1></ans2_1><ans2_2><answer2_2></ans2_2><ans2_3><answer2_3></ans2_3>\n"
    "<input type=\"text\" id=\"<id_textfield>\">");
// Six table cells, a text input whose need and separ come from RIGHTANSWER, and a rans block that
// is dropped when the question has no RIGHTANSWER.
const QString kReportTemplate = QStringLiteral(
    "<p>R<num>. <quest></p><table><tr>"
    "<ans1><td tdparam1><answer1></td></ans1><ans2><td tdparam2><answer2></td></ans2>"
    "<ans3><td tdparam3><answer3></td></ans3><ans4><td tdparam4><answer4></td></ans4>"
    "<ans5><td tdparam5><answer5></td></ans5><ans6><td tdparam6><answer6></td></ans6></tr></table>\n"
    "<input type=\"text\" inputparam1 need=\"<need>\" separ=\"<separ>\">"
    "<rans><input type=\"text\" id=\"r\" value=\"<rightanswer>\"></rans>");

// One QUEST element as data; extra is pasted raw after QUESTBLOCK2.
struct Question {
    QString text;
    QStringList answers;
    QString extra;  // further children: TEXTFN, RIGHTANSWER, QUESTBLOCK3
};

// Puts the question text in QUESTBLOCK1 and each answer as a lowercase text child of QUESTBLOCK2,
// in list order. Nothing is escaped, so text must already be valid XML.
QString questionXml(const Question& q) {
    QString xml = "<QUEST><QUESTBLOCK1><TEXT>" + q.text + "</TEXT></QUESTBLOCK1><QUESTBLOCK2>";
    for (const QString& a : q.answers) xml += "<text>" + a + "</text>";
    return xml + "</QUESTBLOCK2>" + q.extra + "</QUEST>";
}

class Composer : public ::testing::Test {
protected:
    // Holds the templates, title pieces and question files, and records names asked for but
    // absent.
    MemoryFiles files;
    // Entries in composition order: question count as value, file name and kind.
    TArrayInt entries;

    // HEAD and FOOT are plain words so the tests can find them as landmarks in the joined page.
    void SetUp() override {
        files.put(kFolder + "header.htm", "HEAD");
        files.put(kFolder + "footer.htm", "FOOT");
        files.put(kFolder + "page.htm", kPageTemplate);
        files.put(kFolder + "report.htm", kReportTemplate);
    }

    // A test file whose title piece names it.
    void addFile(const QString& name, const QList<Question>& questions) {
        // Title pieces contain the file name, so each file's section can be located in the output.
        files.put(kFolder + name + ".title", "<h1>" + name + "</h1>");
        files.put(kFolder + name + ".rtitle", "<h2>" + name + "</h2>");
        // LISTDATA attributes name the title piece, page template, report title and report body
        // relative to kFolder. The question file itself is stored under its bare name.
        QString xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<LISTDATA title=\"" + name +
                      ".title\" template=\"page.htm\" rep_title=\"" + name + ".rtitle\" rep_body=\"report.htm\">";
        for (const Question& q : questions) xml += questionXml(q);
        files.put(name, xml + "</LISTDATA>");
    }

    // Add appends, so the name and kind go to the last index, Count() - 1.
    void addEntry(const QString& name, int count, int kind = 0) {
        entries.Add(count);
        entries.SetName(entries.Count() - 1, name);
        entries.SetKind(entries.Count() - 1, kind);
    }

    // A fresh generator with a fixed seed per call makes every composition repeatable.
    ComposedTest compose(quint32 seed = 1) {
        QRandomGenerator random(seed);
        TestComposer composer(files, kFolder, random);
        return composer.Compose(entries);
    }

    // Fills one question alone and returns {page, report}.
    std::pair<QString, QString> fill(const Question& q, int kind, quint32 seed) {
        // The question is loaded alone as the document root. ReadQuestion parses it, and
        // FillQuestion edits page and report in place.
        XmlDocument doc;
        doc.load(codec::encode(questionXml(q)));
        QRandomGenerator random(seed);
        TestComposer composer(files, kFolder, random);
        // Copies, so each call starts from untouched templates.
        QString page = kPageTemplate, report = kReportTemplate;
        composer.FillQuestion(*ReadQuestion(doc.root()), page, kind, report);
        return {page, report};
    }
};

// Gives n questions, prefix1 to prefixn, each with "right" as the first of three answers.
QList<Question> numbered(const QString& prefix, int n) {
    QList<Question> out;
    for (int i = 1; i <= n; ++i) out.append({prefix + QString::number(i), {"right", "wrong1", "wrong2"}, {}});
    return out;
}

// Collects every numeric id value. The <id1> style placeholders left unfilled are not counted.
std::vector<int> idsIn(const QString& text) {
    static const QRegularExpression id(QStringLiteral("id=\"(\\d+)\""));
    std::vector<int> out;
    for (auto m = id.globalMatch(text); m.hasNext();) out.push_back(m.next().captured(1).toInt());
    return out;
}

// The slot (1-based) of the page holding the answer, and that slot's need value.
std::pair<int, QString> slotOf(const QString& page, const QString& answer) {
    // The backreference makes the closing tag carry the same digit. Case-insensitivity lets <ANS5>
    // match. With no match, slot is 0 and need is empty.
    const QRegularExpression slot(QStringLiteral("<ans(\\d)><input[^\\n]*?need=\"(\\d)\">%1</ans\\1>").arg(answer),
                                  QRegularExpression::CaseInsensitiveOption);
    const auto m = slot.match(page);
    return {m.captured(1).toInt(), m.captured(2)};
}

}  // namespace

// File a offers 4 questions and 3 are drawn; file b gives both of its 2, so 5 questions in all.
TEST_F(Composer, TwoEntriesGiveTheirQuestionsWithRunningNumbers) {
    addFile("a.xml", numbered("A", 4));
    addFile("b.xml", numbered("B", 2));
    addEntry("a.xml", 3);
    addEntry("b.xml", 2);
    const ComposedTest test = compose();
    const QString page = test.pageParts.JoinLines();

    // Only these landmarks are kept, so their order shows each title coming before its own
    // questions.
    static const QRegularExpression landmarks(QStringLiteral("HEAD|<h1>\\w+\\.xml</h1>|Q\\d|FOOT"));
    QStringList order;
    for (auto m = landmarks.globalMatch(page); m.hasNext();) order.append(m.next().captured());
    EXPECT_EQ(order, QStringList({"HEAD", "<h1>a.xml</h1>", "Q1", "Q2", "Q3", "<h1>b.xml</h1>", "Q1", "Q2", "FOOT"}));
    EXPECT_TRUE(test.reportParts.JoinLines().contains("<h2>b.xml</h2>"));

    // Three answers and a text field per question, numbered on from file to file.
    std::vector<int> ids = idsIn(page);
    // 5 questions × (3 radios + 1 text field) gives ids 1 to 20 with none repeated.
    std::vector<int> expected(5 * 4);
    std::iota(expected.begin(), expected.end(), 1);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(test.answerCount, 20);
    // The last id, 20, appears after b's title, so numbering carries on across files instead of
    // restarting.
    EXPECT_GT(page.lastIndexOf("id=\"20\""), page.indexOf("<h1>b.xml</h1>"));
}

// Slots 5 and 6 have no answer and must vanish. The page template writes <ANS5> in capitals, so
// the case-insensitive check also covers a mixed-case block.
TEST_F(Composer, FourAnswersInSixSlotsLoseTheEmptySlots) {
    const auto [page, report] = fill({"Q", {"a1", "a2", "a3", "a4"}, {}}, 0, 3);
    for (const QString& text : {page, report}) {
        for (const char* answer : {"a1", "a2", "a3", "a4"}) EXPECT_TRUE(text.contains(answer)) << answer;
        EXPECT_FALSE(text.contains("ans5", Qt::CaseInsensitive));
        EXPECT_FALSE(text.contains("ans6"));
        EXPECT_FALSE(text.contains(QRegularExpression("<answer\\d>")));
    }
    EXPECT_EQ(page.count("type=\"radio\""), 4);
    EXPECT_EQ(report.count("<td tdparam"), 4);
    // Only the right answer carries need 1.
    EXPECT_EQ(page.count("need=\"1\""), 1);
}

// Over 60 seeds the first answer stays in slot 1 when kind is kKindFileOrder or RIGHTANSWER is
// present. Otherwise it reaches all four slots. Either way it keeps need 1, so the right answer is
// the first one listed.
TEST_F(Composer, RightAnswerSlotFollowsTheOrderRule) {
    struct Case {
        const char* what;
        int kind;
        QString extra;
        bool fileOrder;
    };
    const Case cases[] = {
        {"kind 5", kKindFileOrder, "", true},
        {"RIGHTANSWER", 0, "<RIGHTANSWER/>", true},
        {"shuffled", 0, "", false},
    };
    for (const Case& c : cases) {
        std::set<int> seenSlots;
        for (quint32 seed = 1; seed <= 60; ++seed) {
            const auto [page, report] = fill({"Q", {"first", "b", "c", "d"}, c.extra}, c.kind, seed);
            const auto [slot, need] = slotOf(page, "first");
            seenSlots.insert(slot);
            EXPECT_EQ(need, "1")
                << c.what << ": the right answer's slot carries need 1";
        }
        const std::set<int> expected = c.fileOrder ? std::set<int>{1} : std::set<int>{1, 2, 3, 4};
        EXPECT_EQ(seenSlots, expected) << c.what;
    }
}

// Without TEXTFN the <hrefText> placeholder is left as is. With it, the link joins $read*, kFolder
// and the file name.
TEST_F(Composer, ReadingLinkOnlyWithTextFile) {
    EXPECT_TRUE(fill({"Q", {"a"}, {}}, 0, 1).first.contains("<hrefText>"));
    const QString page = fill({"Q", {"a"}, "<TEXTFN>poem.htm</TEXTFN>"}, 0, 1).first;
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"$read*test\\poem.htm\">Прочтите текст</a>.")));
}

// Without RIGHTANSWER the rans block is removed and need is empty. With it, the element text fills
// need and value, and separ is copied. The report input takes id 2, the number after the single
// answer's id.
TEST_F(Composer, ReportRightAnswerBlock) {
    const QString without = fill({"Q", {"a"}, {}}, 0, 1).second;
    EXPECT_FALSE(without.contains("rans"));
    EXPECT_FALSE(without.contains("id=\"r\""));
    EXPECT_TRUE(without.contains("need=\"\""));

    const QString with = fill({"Q", {"a"}, "<RIGHTANSWER separ=\";\">$1дуб;клён</RIGHTANSWER>"}, 0, 1).second;
    EXPECT_TRUE(with.contains(QStringLiteral("need=\"$1дуб;клён\" separ=\";\"")));
    EXPECT_TRUE(with.contains(QStringLiteral("<rans><input type=\"text\" id=\"r\" value=\"$1дуб;клён\"></rans>")));
    EXPECT_TRUE(with.contains("<input type=\"text\" id=\"2\" need="));
}

// QUESTBLOCK3 fills the second slot group. Its title goes into [<title2>], and its text children
// fill answer2_1 and answer2_2 in order, whatever their case. The unused ans2_3 block is removed.
TEST_F(Composer, SecondBlockFillsTheSecondSlots) {
    const QString page =
        fill({"Q", {"a"}, "<QUESTBLOCK3><title>Часть 2</title><text>x</text><TEXT>y</TEXT></QUESTBLOCK3>"}, 0, 1).first;
    EXPECT_TRUE(page.contains(QStringLiteral("<ans2_1>[Часть 2] x</ans2_1><ans2_2>y</ans2_2>\n")));
    EXPECT_FALSE(page.contains("ans2_3"));
    EXPECT_TRUE(page.contains("[<title1>]")) << "QUESTBLOCK2 has no title";
}

// The added QUEST has no QUESTBLOCK2. Over 10 seeds, only the two good questions are ever drawn.
TEST_F(Composer, UnfillableQuestionsAreNotDrawn) {
    addFile("a.xml", numbered("A", 2));
    // Decoded to text, extended, and put back.
    files.put("a.xml", codec::decode(files.files.value("a.xml")).replace(
                           "</LISTDATA>", "<QUEST><QUESTBLOCK1><TEXT>broken</TEXT></QUESTBLOCK1></QUEST></LISTDATA>"));
    addEntry("a.xml", 2);
    for (quint32 seed = 1; seed <= 10; ++seed) {
        const QString page = compose(seed).pageParts.JoinLines();
        EXPECT_EQ(page.count("<p>Q"), 2);
        EXPECT_FALSE(page.contains("broken"));
    }
    // Asking for three when only two can be filled gives no questions from this file.
    entries.Clear();
    addEntry("a.xml", 3);
    EXPECT_FALSE(compose().pageParts.JoinLines().contains("<p>Q")) << "two fillable questions cannot make three";
}

// A missing file, too few questions (2 wanted, 1 present), no LISTDATA, and a count of 0 each add
// nothing. The page holds only header and footer, each followed by an empty part, and only
// missing.xml is recorded as absent.
TEST_F(Composer, FilesThatGiveNothing) {
    addFile("few.xml", numbered("F", 1));
    files.put("nolist.xml", "<OTHER/>");
    addEntry("missing.xml", 1);
    addEntry("few.xml", 2);
    addEntry("nolist.xml", 1);
    addEntry("few.xml", 0);
    const ComposedTest test = compose();
    EXPECT_EQ(test.pageParts.JoinLines(), "HEAD\r\n\r\nFOOT\r\n\r\n");
    EXPECT_EQ(test.reportParts.Count(), 2);
    EXPECT_EQ(files.missing, QStringList{"missing.xml"});
}

// Malformed XML is not skipped like the cases above; the XmlError leaves Compose.
TEST_F(Composer, BrokenXmlEndsTheComposition) {
    files.put("bad.xml", "<LISTDATA><QUEST></LISTDATA>");
    addEntry("bad.xml", 1);
    EXPECT_THROW(compose(), XmlError);
}

// The open tag matches in any case, and one call removes only the first block. An unclosed block,
// or a close tag before the open tag, leaves the text unchanged and returns false.
TEST(RemoveBlock, Cases) {
    struct Case {
        QString text, open, close, result;
        bool removed;
    };
    const Case cases[] = {
        {"a<ans5>x</ans5>b", "<ans5>", "</ans5>", "ab", true},
        {"a<ANS5>x</Ans5>b", "<ans5>", "</ans5>", "ab", true},
        {"<r>1</r><r>2</r>", "<r>", "</r>", "<r>2</r>", true},  // first block per call
        {"a<ans5>x", "<ans5>", "</ans5>", "a<ans5>x", false},
        {"</ans5>a<ans5>", "<ans5>", "</ans5>", "</ans5>a<ans5>", false},
        {"", "<ans5>", "</ans5>", "", false},
    };
    for (const Case& c : cases) {
        QString text = c.text;
        EXPECT_EQ(RemoveBlock(text, c.open, c.close), c.removed) << qPrintable(c.text);
        EXPECT_EQ(text, c.result) << qPrintable(c.text);
    }
}

// A count of 0, or one above the total, gives nothing. A count equal to the total gives every
// index once. Otherwise the indices drawn are distinct.
TEST(PickQuestions, DistinctAndComplete) {
    QRandomGenerator random(11);
    EXPECT_TRUE(PickQuestions(5, 0, random).empty());
    EXPECT_TRUE(PickQuestions(2, 3, random).empty());
    std::vector<int> all = PickQuestions(6, 6, random);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    const std::vector<int> some = PickQuestions(10, 4, random);
    EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 4u);
}
