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
