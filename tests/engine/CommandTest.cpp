/*
 * Parameterised tests for TSkCommand, which splits an action string into commands separated by
 * "//" and each command into a lower-cased name and "*"-separated arguments. For each parsed
 * command the test checks the raw text after the name, the non-empty arguments, the rest of the
 * string after this command, and the text rebuilt by GetCommandText. Count gives the number of
 * commands that have a name; nameless ones are skipped.
 */
#include "engine/Command.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

struct Expected {
    QString name;
    QString text;
    QStringList arguments;
    // The input after this command's "//", kept exactly as written, even when it starts with
    // another "//".
    QString rest;
    QString rebuilt;  // GetCommandText
};

struct ParseCase {
    const char* action;
    std::vector<Expected> commands;
};

class CommandParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandParsing, SplitsCommandsAndArguments) {
    const ParseCase& c = GetParam();
    const TSkCommand parsed(QString::fromUtf8(c.action));
    // Count must match the number of named commands, e.g. 0 for "" and "//".
    ASSERT_EQ(parsed.Count(), static_cast<int>(c.commands.size()));
    for (int i = 0; i < parsed.Count(); ++i) {
        SCOPED_TRACE(i);
        const Expected& want = c.commands[static_cast<size_t>(i)];
        EXPECT_EQ(parsed.At(i).name, want.name);
        EXPECT_EQ(parsed.At(i).text, want.text);
        EXPECT_EQ(parsed.At(i).arguments, want.arguments);
        EXPECT_EQ(parsed.At(i).rest, want.rest);
        // The rebuilt text joins the name and the non-empty arguments with "*", so "go*a**b*"
        // becomes "go*a*b".
        EXPECT_EQ(parsed.GetCommandText(i), want.rebuilt);
    }
}

// Cases run from empty input through case handling, empty fields and nameless commands. In
// "a*b////C*D", the first command's rest is "//C*D", and the nameless gap is skipped, leaving
// command c with argument D.
INSTANTIATE_TEST_SUITE_P(
    Actions, CommandParsing,
    ::testing::Values(
        ParseCase{"", {}},
        ParseCase{"//", {}},
        ParseCase{"html_load*html*pages\\p1.htm",
                  {{"html_load", "html*pages\\p1.htm", {"html", "pages\\p1.htm"}, "", "html_load*html*pages\\p1.htm"}}},
        ParseCase{"visible*panel1*0//enabled*but_next*1",
                  {{"visible", "panel1*0", {"panel1", "0"}, "enabled*but_next*1", "visible*panel1*0"},
                   {"enabled", "but_next*1", {"but_next", "1"}, "", "enabled*but_next*1"}}},
        // Names are lower-cased, arguments keep their case.
        ParseCase{"Visible*PANEL1*0", {{"visible", "PANEL1*0", {"PANEL1", "0"}, "", "visible*PANEL1*0"}}},
        ParseCase{"ПОКАЗ*Тема", {{"показ", "Тема", {"Тема"}, "", "показ*Тема"}}},
        // Empty fields are dropped from the arguments but kept in the text.
        ParseCase{"go_info**3", {{"go_info", "*3", {"3"}, "", "go_info*3"}}},
        ParseCase{"go*a**b*", {{"go", "a**b*", {"a", "b"}, "", "go*a*b"}}},
        ParseCase{"nil", {{"nil", "", {}, "", "nil"}}},
        ParseCase{"cmd*", {{"cmd", "", {}, "", "cmd"}}},
        // Commands without a name are skipped; the rest is kept as written.
        ParseCase{"//nil//", {{"nil", "", {}, "", "nil"}}},
        ParseCase{"*orphan//x", {{"x", "", {}, "", "x"}}},
        ParseCase{"a*b////C*D",
                  {{"a", "b", {"b"}, "//C*D", "a*b"}, {"c", "D", {"D"}, "", "c*D"}}},
        ParseCase{"html_load*html*a.htm//go_info*3//visible*x*0",
                  {{"html_load", "html*a.htm", {"html", "a.htm"}, "go_info*3//visible*x*0", "html_load*html*a.htm"},
                   {"go_info", "3", {"3"}, "visible*x*0", "go_info*3"},
                   {"visible", "x*0", {"x", "0"}, "", "visible*x*0"}}}));

}  // namespace
}  // namespace zv
