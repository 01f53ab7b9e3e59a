/*
 * Wraps pugixml behind Qt strings for reading course files. XmlDocument::load turns the raw bytes
 * into text using the byte-order mark, the declared encoding or the codec fallback, in that order.
 * It then re-encodes the text as UTF-8 and hands it to pugixml with the encoding fixed, so the
 * declaration is never applied a second time. XmlNode is a thin handle over a pugi node whose
 * accessors convert names, values and attributes to and from UTF-8. Nodes point into the document
 * held in doc_, so a node taken before a later load belongs to the replaced document and must not
 * be used.
 */
#include "platform/core/Xml.h"

#include "platform/core/Codec.h"

#include <QRegularExpression>
#include <sstream>

namespace zv {
namespace {

const char kUtf8Bom[] = "\xEF\xBB\xBF";

// Maps each parse status to a Russian phrase for the error message. Any status not listed here,
// such as an out-of-memory or I/O result, falls to the last, general phrase.
QString statusText(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_unrecognized_tag: return QStringLiteral("нераспознанный тег");
        case pugi::status_bad_pi: return QStringLiteral("ошибка в инструкции обработки");
        case pugi::status_bad_comment: return QStringLiteral("ошибка в комментарии");
        case pugi::status_bad_cdata: return QStringLiteral("ошибка в разделе CDATA");
        case pugi::status_bad_doctype: return QStringLiteral("ошибка в объявлении типа документа");
        case pugi::status_bad_pcdata: return QStringLiteral("ошибка в тексте");
        case pugi::status_bad_start_element: return QStringLiteral("ошибка в открывающем теге");
        case pugi::status_bad_attribute: return QStringLiteral("ошибка в атрибуте");
        case pugi::status_bad_end_element: return QStringLiteral("ошибка в закрывающем теге");
        case pugi::status_end_element_mismatch: return QStringLiteral("закрывающий тег не совпадает с открывающим");
        case pugi::status_no_document_element: return QStringLiteral("в документе нет ни одного элемента");
        default: return QStringLiteral("документ не удалось разобрать");
    }
}

// Walks depth-first. Text and CDATA children are appended in document order, element children are
// descended into, and comments and processing instructions are skipped. So <p>a<b>b</b>c</p> gives
// "abc".
void appendText(pugi::xml_node node, QString& out) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += QString::fromUtf8(c.value());
        else if (c.type() == pugi::node_element)
            appendText(c, out);
    }
}

}  // namespace

QString XmlNode::name() const { return QString::fromUtf8(node_.name()); }

QString XmlNode::text() const {
    QString out;
    appendText(node_, out);
    return out;
}

QString XmlNode::attribute(const QString& name) const {
    // For a missing attribute, pugixml returns an empty attribute whose value is an empty string.
    // Only hasAttribute tells a missing attribute from an empty one.
    return QString::fromUtf8(node_.attribute(name.toUtf8().constData()).value());
}

bool XmlNode::hasAttribute(const QString& name) const {
    return bool(node_.attribute(name.toUtf8().constData()));
}

XmlNode XmlNode::child(const QString& name) const {
    return XmlNode(node_.child(name.toUtf8().constData()));
}

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> out;
    for (pugi::xml_node c = node_.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) out.emplace_back(c);
    return out;
}

QString XmlNode::xml() const {
    std::ostringstream stream;
    // Indents each nesting level by two spaces, with the line breaks of format_default.
    node_.print(stream, "  ", pugi::format_default, pugi::encoding_utf8);
    return QString::fromStdString(stream.str());
}

// doc_ is never null, so root() before any load returns a null node instead of crashing.
XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}

QString XmlDocument::declaredEncoding(const QByteArray& bytes) {
    // Only the first 256 bytes are examined, read as Latin-1, which is enough for a declaration.
    // The declaration must open the text after optional blanks, and the lazy [^>]*? cannot pass
    // its closing '>'. For example, encoding=" UTF-8 " gives "utf-8".
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*?encoding\s*=\s*["']([^"']*)["'])"));
    const auto match = declaration.match(QString::fromLatin1(bytes.left(256)));
    return match.hasMatch() ? match.captured(1).trimmed().toLower() : QString();
}

QString XmlDocument::decode(const QByteArray& bytes) {
    // A byte-order mark overrides any declaration. Its three bytes are cut off so the text does
    // not begin with U+FEFF.
    if (bytes.startsWith(kUtf8Bom)) return QString::fromUtf8(bytes.mid(3));
    const QString encoding = declaredEncoding(bytes);
    if (encoding == u"utf-8" || encoding == u"utf8") return QString::fromUtf8(bytes);
    // Course files are Windows-1251; an unknown name is read the same way.
    return codec::decode(bytes);
}

void XmlDocument::load(const QByteArray& bytes) {
    // The text is handed over already decoded, so pugixml must not re-decode it
    // by the declaration.
    const QByteArray utf8 = decode(bytes).toUtf8();
    doc_ = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result =
        doc_->load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default,
                          pugi::encoding_utf8);
    if (!result) {
        const int line = utf8.left(result.offset).count('\n') + 1;
        throw XmlError(QStringLiteral("Ошибка в XML-документе: %1 (строка %2)")
                           .arg(statusText(result.status))
                           .arg(line));
    }
}

// The first element child of the document; a null node when the document has none.
XmlNode XmlDocument::root() const { return XmlNode(doc_->document_element()); }

}  // namespace zv
