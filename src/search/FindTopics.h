#pragma once
// The topics of topic.xml as the search walks them: for each topic, in document
// order, its theory and summary page, if it has them, with their captions.
#include <QList>
#include <QString>
#include <optional>

namespace zv {

struct FoundPageRef {
    QString file;     // the course folder followed by the page's name
    QString caption;  // the topic's name (theory) or memra_name (summary)
};

struct FindTopic {
    std::optional<FoundPageRef> info;   // from the element "html", attribute "file"
    std::optional<FoundPageRef> memra;  // from the element "memra", attribute "html"
};

// Reads the course folder's topic.xml through the archive. A missing file has
// been reported by the archive and gives no topics; a malformed one raises XmlError.
QList<FindTopic> ReadFindTopics(const QString& infoFolder);

}  // namespace zv
