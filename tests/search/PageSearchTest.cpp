// The search's test of a page: runs of text collapsed and lower-cased, each
// tested alone, the rest of the page skipped after the first hit.
#include "archive/Values.h"
#include "platform/core/Codec.h"
#include "search/PageSearch.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace zv;

namespace {
QByteArray page(const char* utf8) {
    return codec::encode(QString::fromUtf8(utf8).replace(u'\n', QStringLiteral("\r\n")));
}
}  // namespace

TEST(PageSearch, FindsTheQueryInOneRunOfText) {
    const struct {
        const char* query;
        const char* html;
        bool found;
    } cases[] = {
        {"  Закон ", "<p>Три ЗАКОНЫ Кеплера</p>", true},
        {"закон", "<p>законы</p>", true},
        {"ЁЖ", "<p>ёжик</p>", true},
        {"еж", "<p>ёжик</p>", false},
        {"Moon", "<p>the MOON</p>", true},
        {"foobar", "<p>foo\nbar</p>", true},  // a line break inside a run joins the words
        {"foo bar", "<p>foo\nbar</p>", false},
        {"foo bar", "<p>foo \n  bar</p>", true},  // blanks collapse, across the break too
        {"foo bar", "<p>foo    bar</p>", true},
        {"foo  bar", "<p>foo  bar</p>", false},   // a collapsed run never holds two blanks
        {"foo bar", "<p><b>foo</b> bar</p>", false},  // a tag splits runs
        {"foobar", "<p><b>foo</b>bar</p>", false},
        {"a b", "<p>a&nbsp;b</p>", false},  // the reference is byte 160, not a blank
        {"a&b", "<p>a&amp;b</p>", true},
        {"<b>", "<p>&lt;B&gt;</p>", true},
        {"луна", "<p title=\"Луна\">Солнце</p>", false},  // attributes are not text
        {"луна", "<!-- Луна --><script>луна</script><p>x</p>", false},
        {"луна", "<p>Солнце > Луна</p><p>x</p>", false},  // a run with '>' is dropped
        {"луна", "<p>Солнце</p>\n<p>Полная Луна</p>", true},
        {"中", "<p>中 ?</p>", false},  // Windows-1251 cannot hold it: no page can
        {"?", "<p>что?</p>", true},
    };
    for (const auto& c : cases) {
        PageSearch search(QString::fromUtf8(c.query));
        EXPECT_EQ(search.PageContains(page(c.html)), c.found) << c.query << " in " << c.html;
    }
}

TEST(PageSearch, TheQueryIsTrimmedAndLowerCased) {
    EXPECT_EQ(TextQuery(QStringLiteral("  Закон Ома\t")).text(), QStringLiteral("закон ома"));
    EXPECT_TRUE(TextQuery(QStringLiteral(" \t ")).isEmpty());
}

TEST(PageSearch, OnePageIsReadUpToItsFirstHitAndEachPageAlone) {
    PageSearch search(QStringLiteral("луна"));
    EXPECT_TRUE(search.PageContains(page("<p>Луна</p><p>луна</p><p>ЛУНА</p>")));
    EXPECT_FALSE(search.PageContains(page("<p>Солнце</p>")));  // nothing carried over from the last page
    EXPECT_FALSE(search.PageContains({}));                      // a missing page reads as empty
    EXPECT_TRUE(search.PageContains(page("<p>x</p>\n<p>луна</p>")));
}

// Runs long enough for the 16-byte sweeps, with capitals of both alphabets, the
// other letters of the code page, line breaks and blanks in runs, against the
// plain rule: CollapseSpaces, lower-case, contains.
TEST(PageSearch, LongRunsMatchAsThePlainRuleSays) {
    // Mostly letters and blanks, so most 16-byte blocks take the fast way; now and then a byte that does not.
    const QString plain = QString::fromUtf8("aZzАаяЯXxБб  ");
    const QString other = QString::fromUtf8("ЁёЎўЇїІіҐґ«»—№\r\n");
    const QStringList queries = {QString::fromUtf8("яб"), QString::fromUtf8("ё"),   QString::fromUtf8("z а"),
                                 QString::fromUtf8("ї"),  QString::fromUtf8("xя б"), QString::fromUtf8("бz"),
                                 QStringLiteral("zz x"),  QString::fromUtf8("а z"),  QString::fromUtf8("б б")};
    QRandomGenerator random(12);
    for (int round = 0; round < 20000; ++round) {
        QString run;
        for (int i = 16 + int(random.bounded(64)); i > 0; --i) {
            const QString& from = random.bounded(12) == 0 ? other : plain;
            run += from[int(random.bounded(from.size()))];
        }
        const QString query = queries[round % queries.size()];
        TextQuery text(query);
        const QString plainRule = CollapseSpaces(run).toLower();
        ASSERT_EQ(codec::decode(FoldRun(codec::encode(run))), plainRule) << run.toStdString();
        ASSERT_EQ(text.FoundIn(codec::encode(run)), plainRule.contains(query.toLower()))
            << run.toStdString() << " / " << query.toStdString();
    }
}
