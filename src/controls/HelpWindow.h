#pragma once
// Help for a course: an HTML help file opens in a window of ours at the
// topic's page; any other help file goes to the desktop's opener.
#include <QString>

namespace zv {

// The page a topic names: a topic with a file extension is a page in the help
// file's folder; any other topic is an anchor in the help file itself.
QString HelpTopicPage(const QString& helpFile, const QString& topic);

// Installs the help window as the dispatcher's `help` handler for .htm/.html
// files, keeping the earlier handler for other files.
void InstallHelpWindow();

}  // namespace zv
