#pragma once
// A small XML reader for course files (topic lists, tests). The bytes are
// decoded by the encoding their declaration names (Windows-1251 when there is
// none) before parsing, so element texts arrive as proper QStrings.
#include <QByteArray>
#include <QString>
#include <pugixml.hpp>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zv {

// Raised for a document that is not well-formed; the text is in Russian.
class XmlError : public std::runtime_error {
public:
    explicit XmlError(const QString& message)
        : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// A handle into a document; valid while its XmlDocument lives. A null node
// answers every question with an empty result.
class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node node) : node_(node) {}

    bool isNull() const { return !node_; }
    QString name() const;
    // All character data inside the element, nested elements included, in order.
    QString text() const;
    QString attribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;
    // The first child element of exactly that name; null when none.
    XmlNode child(const QString& name) const;
    std::vector<XmlNode> children() const;  // child elements, in document order
    // The element written back as XML, for messages.
    QString xml() const;

private:
    pugi::xml_node node_;
};

class XmlDocument {
public:
    XmlDocument();
    // Throws XmlError when the text is not well-formed.
    void load(const QByteArray& bytes);
    XmlNode root() const;  // the document element

    // The encoding named in the declaration, lower-cased; empty when none.
    static QString declaredEncoding(const QByteArray& bytes);
    static QString decode(const QByteArray& bytes);

private:
    std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace zv
