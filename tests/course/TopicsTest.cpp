#include "archive/Values.h"
#include "course/Topics.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// Topic 1 has no summary, topic 2 uses its own item template, topic 3 has
// no page elements at all but still takes its number.
const char* kTopics = R"(<?xml version="1.0" encoding="windows-1251"?>
<root>
  <t><name>Солнце</name><html file="sun.htm"/><memra_name>Солнце кратко</memra_name><memra html="sun_m.htm"/></t>
  <t><name>Луна</name><html file="moon.htm"/></t>
  <t format="_big"><name>Марс</name><html file="mars.htm"/><memra_name>Марс кратко</memra_name><memra html="mars_m.htm"/></t>
  <t/>
</root>)";

struct TopicsTest : ::testing::Test {
    test::MemoryFiles files;
    TopicBook book{files, "info\\"};
    void SetUp() override {
        files.put("info\\topic.xml", kTopics);
        files.put("info\\header.html", "<ul>");
        files.put("info\\footer.html", "</ul>");
        files.put("info\\item.html", "<li><a href=\"%s*%d\">%s</a></li>");
        files.put("info\\item_big.html", "<li class=big><a href=\"%0:s*%1:d\">%2:s</a></li>");
    }
};

}  // namespace

TEST_F(TopicsTest, ListsKeepTopicNumbersAndSkipUntitledTopics) {
    const QStringList theory = book.BuildList(PageKind::Info);
    EXPECT_EQ(theory.size(), 5);
    EXPECT_EQ(theory[0], "<ul>\r\n");
    EXPECT_EQ(theory[1], "<li><a href=\"$info*0\">Солнце</a></li>\r\n");
    EXPECT_EQ(theory[2], "<li><a href=\"$info*1\">Луна</a></li>\r\n");
    EXPECT_EQ(theory[3], "<li class=big><a href=\"$info*2\">Марс</a></li>\r\n");

    const QStringList summary = book.BuildList(PageKind::Memra);
    ASSERT_EQ(summary.size(), 4);
    EXPECT_EQ(summary[1], "<li><a href=\"$memra*0\">Солнце кратко</a></li>\r\n");
    EXPECT_EQ(summary[2], "<li class=big><a href=\"$memra*2\">Марс кратко</a></li>\r\n");
}

TEST_F(TopicsTest, ItemTemplateThatDoesNotFitRaises) {
    files.put("info\\item.html", "<li>%d %d %d</li>");
    EXPECT_THROW(book.BuildList(PageKind::Info), ConversionError);
}

TEST_F(TopicsTest, PagesAndTheirNeighbours) {
    const auto sun = book.Page(0, PageKind::Info);
    ASSERT_TRUE(sun);
    EXPECT_EQ(sun->title, "Солнце");
    EXPECT_EQ(sun->file, "info\\sun.htm");
    EXPECT_TRUE(sun->hasOtherKind);
    EXPECT_FALSE(book.Page(1, PageKind::Info)->hasOtherKind);
    EXPECT_EQ(book.Page(2, PageKind::Memra)->file, "info\\mars_m.htm");

    EXPECT_FALSE(book.Page(1, PageKind::Memra));  // no summary
    EXPECT_FALSE(book.Page(3, PageKind::Info));   // no elements
    EXPECT_FALSE(book.Page(9, PageKind::Info));   // beyond the last topic
    EXPECT_FALSE(book.Page(-1, PageKind::Info));

    // Summaries: topic 1 has none, so from 2 the previous one is 0; nothing after 2.
    EXPECT_TRUE(book.HasPrevious(2, PageKind::Memra));
    EXPECT_FALSE(book.HasPrevious(0, PageKind::Memra));
    EXPECT_FALSE(book.HasNext(2, PageKind::Memra));
    EXPECT_TRUE(book.HasNext(1, PageKind::Info));
    EXPECT_FALSE(book.HasNext(2, PageKind::Info));
}

TEST_F(TopicsTest, MissingTopicFileGivesACourseWithoutTopics) {
    files.files.remove("info\\topic.xml");
    EXPECT_EQ(book.count(), 0);
    EXPECT_EQ(book.BuildList(PageKind::Info).size(), 2);
    EXPECT_FALSE(book.HasNext(-1, PageKind::Info));
}

TEST_F(TopicsTest, MalformedTopicFileRaises) {
    files.put("info\\topic.xml", "<root><t>");
    EXPECT_THROW(book.LoadTopics(), XmlError);
}

// A generated topic.xml of many topics: each list is built once, reading each
// item template once, and stays as built while the course runs.
TEST_F(TopicsTest, ListsOfManyTopicsAreBuiltOncePerKind) {
    constexpr int kTopics = 100000;
    QString xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><root>";
    for (int i = 0; i < kTopics; ++i)
        xml += QStringLiteral("<t%1><name>Тема %2</name><html file=\"p%2.htm\"/></t>")
                   .arg(i % 2 ? QStringLiteral(" format=\"_big\"") : QString())
                   .arg(i);
    files.put("info\\topic.xml", xml + "</root>");
    struct CountingFiles : test::MemoryFiles {
        int reads = 0;
        QString readText(const QString& name) override {
            ++reads;
            return MemoryFiles::readText(name);
        }
    } counting;
    counting.files = files.files;
    TopicBook many{counting, "info\\"};
    const QStringList theory = many.BuildList(PageKind::Info);
    ASSERT_EQ(theory.size(), kTopics + 2);
    EXPECT_EQ(theory[kTopics], "<li class=big><a href=\"$info*99999\">Тема 99999</a></li>\r\n");
    EXPECT_EQ(counting.reads, 4);  // header, two item templates, footer
    EXPECT_EQ(many.BuildList(PageKind::Info), theory);
    EXPECT_EQ(counting.reads, 4);
    EXPECT_EQ(many.BuildList(PageKind::Memra).size(), 2);  // no summaries: header and footer
}

// A list longer than one part: each part holds the topic asked for, lists at
// most kTopicsPerPart items, and links to its neighbours through the default
// item template with the numbers the items show. Every seventh topic has no
// title, so list positions and topic numbers part ways.
TEST_F(TopicsTest, LongListsComeInPartsLinkedToTheirNeighbours) {
    constexpr int kCount = 2500;
    QString xml = "<root>";
    std::vector<int> listed;
    for (int i = 0; i < kCount; ++i) {
        const bool titled = i % 7 != 3;
        xml += titled ? QStringLiteral("<t><name>Тема %1</name><html file=\"p.htm\"/></t>").arg(i) : QStringLiteral("<t/>");
        if (titled) listed.push_back(i);
    }
    files.put("info\\topic.xml", xml + "</root>");
    constexpr int kPart = TopicBook::kTopicsPerPart;
    ASSERT_GT(int(listed.size()), 2 * kPart);
    const auto itemLink = [](const QString& line) { return line.section(u'"', 1, 1); };
    const auto itemText = [](const QString& line) { return line.section(u'>', 2).section(u'<', 0, 0); };

    struct Case {
        int asked;
        int firstItem;  // position in the whole list of the part's first item
        bool previous, next;
    };
    const int last = int(listed.size()) - 1;
    const Case cases[] = {
        {0, 0, false, true},
        {-5, 0, false, true},                       // before the first topic: the first part
        {listed[kPart - 1], 0, false, true},        // the last item of a part
        {listed[kPart], kPart, true, true},         // the first item of the next
        {3 + 7 * 200, kPart, true, true},  // untitled: the part of topic 1404, item 1203
        {listed[last], 2 * kPart, true, false},
        {kCount + 100, 2 * kPart, true, false},    // beyond the last topic: the last part
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const TopicListPart part = book.BuildListPart(PageKind::Info, c.asked);
        const int items = std::min(kPart, int(listed.size()) - c.firstItem);
        EXPECT_EQ(part.firstTopic, listed[c.firstItem]);
        ASSERT_EQ(part.lines.size(), 2 + items + c.previous + c.next);
        EXPECT_EQ(part.lines.front(), "<ul>\r\n");
        EXPECT_EQ(part.lines.back(), "</ul>\r\n");
        const int firstItemLine = 1 + c.previous;
        EXPECT_EQ(itemLink(part.lines[firstItemLine]), "$info*" + QString::number(listed[c.firstItem]));
        EXPECT_EQ(itemLink(part.lines[firstItemLine + items - 1]),
                  "$info*" + QString::number(listed[c.firstItem + items - 1]));
        if (c.previous) {
            const int from = c.firstItem - kPart;
            EXPECT_EQ(itemLink(part.lines[1]), "$go_info*" + QString::number(listed[from]));
            EXPECT_EQ(itemText(part.lines[1]), QStringLiteral("Предыдущие темы: %1–%2")
                                                   .arg(listed[from] + 1)
                                                   .arg(listed[c.firstItem - 1] + 1));
        }
        if (c.next) {
            const int from = c.firstItem + kPart;
            const int to = std::min(from + kPart, int(listed.size())) - 1;
            const QString& link = part.lines[part.lines.size() - 2];
            EXPECT_EQ(itemLink(link), "$go_info*" + QString::number(listed[from]));
            EXPECT_EQ(itemText(link), QStringLiteral("Следующие темы: %1–%2").arg(listed[from] + 1).arg(listed[to] + 1));
        }
    }
    // The summary list has no items here: one part, header and footer.
    EXPECT_EQ(book.BuildListPart(PageKind::Memra, 0).lines.size(), 2);
    // Exactly two parts: a topic beyond the last still gets the last part.
    QString twoParts = "<root>";
    for (int i = 0; i < 2 * kPart; ++i) twoParts += QStringLiteral("<t><name>%1</name></t>").arg(i);
    files.put("info\\topic.xml", twoParts + "</root>");
    TopicBook exactBook{files, "info\\"};
    const TopicListPart lastPart = exactBook.BuildListPart(PageKind::Info, 2 * kPart + 5);
    EXPECT_EQ(lastPart.firstTopic, kPart);
    EXPECT_EQ(lastPart.lines.size(), 2 + 1 + kPart);
    // A short list is the whole list, whatever topic is asked for.
    files.put("info\\topic.xml", kTopics);
    TopicBook shortBook{files, "info\\"};
    EXPECT_EQ(shortBook.BuildListPart(PageKind::Info, 2).lines, shortBook.BuildList(PageKind::Info));
}
