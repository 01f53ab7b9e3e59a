/*
 * Reads topic.xml through the archive and turns each child of the root element into a FindTopic,
 * in document order. A topic gets a theory or summary reference only when the matching child
 * element exists.
 */
#include "search/FindTopics.h"

#include "archive/Archive.h"
#include "platform/core/Xml.h"

namespace zv {
namespace {

std::optional<FoundPageRef> pageOf(const XmlNode& topic, const QString& element, const QString& attribute,
                                   const QString& captionElement, const QString& infoFolder) {
    const XmlNode page = topic.child(element);
    if (page.isNull()) return std::nullopt;
    // The file is the info folder joined directly to the attribute's value, and the caption is the
    // caption element's text.
    return FoundPageRef{infoFolder + page.attribute(attribute), topic.child(captionElement).text()};
}

}  // namespace

QList<FindTopic> ReadFindTopics(const QString& infoFolder) {
    const QByteArray bytes = OpenMember(infoFolder + QStringLiteral("topic.xml"))->data();
    if (bytes.isEmpty()) return {};
    XmlDocument document;
    document.load(bytes);
    const XmlNode root = document.root();
    // The document element may itself be <root> or may hold a <root> child.
    const XmlNode holder = root.name() == u"root" ? root : root.child(QStringLiteral("root"));
    QList<FindTopic> topics;
    for (const XmlNode& topic : holder.children())
        topics.append({pageOf(topic, "html", "file", "name", infoFolder),
                       pageOf(topic, "memra", "html", "memra_name", infoFolder)});
    return topics;
}

}  // namespace zv
