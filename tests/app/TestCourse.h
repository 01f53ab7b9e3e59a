#pragma once
// A small course written into a folder: options, four topics (the third has no
// pages, the second no summary, the fourth its own item template), list
// templates, pages, and the three description files of the main window with
// the named controls of the working screen and a contents tree linked to its
// view, the reading window and the search window. Text files are Windows-1251 with
// CR LF, as courses made on Windows have them.
#include <QString>

namespace zv::test {

void WriteTestCourse(const QString& folder);

// What the course shows, for the checks.
struct TopicPages {
    int number;
    const char* title;        // of the theory page; empty: none
    const char* theoryFile;   // under info/
    const char* summaryTitle;
    const char* summaryFile;
};
inline constexpr TopicPages kTopics[] = {
    {0, "Первая тема", "t0.htm", "Первый конспект", "m0.htm"},
    {1, "Вторая тема", "t1.htm", "", ""},
    {2, "", "", "", ""},
    {3, "Четвёртая тема", "t3.htm", "Четвёртый конспект", "m3.htm"},
};

}  // namespace zv::test
