/*
 * Checks that HelpTopicPage resolves beside the help file: an empty topic gives the file itself, a
 * bare name gives an anchor in it, and a file name gives that page.
 */
#include "controls/HelpWindow.h"

#include <gtest/gtest.h>

using namespace zv;

TEST(HelpWindow, TopicNamesAPageBesideTheHelpFileOrAnAnchorInIt) {
    struct Case {
        const char* topic;
        const char* page;
    } const cases[] = {
        {"", "Z:\\c\\help\\index.htm"},
        {"tests", "Z:\\c\\help\\index.htm#tests"},
        {"journal.htm", "Z:\\c\\help\\journal.htm"},
        {"parts\\a.html", "Z:\\c\\help\\parts\\a.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpTopicPage("Z:\\c\\help\\index.htm", c.topic), QString(c.page)) << c.topic;
}
