// Any bytes as a course's topic.xml: loading gives topics or raises XmlError;
// both lists, every page, the neighbours and the page lookup then answer
// without a fault, and a page found for a file is a page of that file.
#include "archive/Values.h"
#include "course/Topics.h"
#include "FuzzSupport.h"

#include <cstdlib>

using namespace zv;

namespace {

class FuzzFiles : public CourseFiles {
public:
    QByteArray topics;
    QByteArray open(const QString& name) override {
        return name.endsWith(QStringLiteral("topic.xml")) ? topics : QByteArray();
    }
    QString readText(const QString& name) override {
        if (name.endsWith(QStringLiteral("item.html"))) return QStringLiteral("<li><a href=\"%s*%d\">%s</a></li>\r\n");
        if (name.endsWith(QStringLiteral("item_x.html"))) return QStringLiteral("<li>%0:s %1:d %2:s</li>\r\n");
        return QStringLiteral("<ul>\r\n");  // header, footer and any other template
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFiles files;
    files.topics = fuzz::bytesOf(data, size);
    TopicBook book(files, QStringLiteral("info\\"));
    try {
        book.LoadTopics();
    } catch (const XmlError&) {
        return 0;
    }
    const int count = book.count();
    for (const PageKind kind : {PageKind::Info, PageKind::Memra}) {
        try {
            book.BuildList(kind);
        } catch (const ConversionError&) {  // an item template the topic names may not fit
        }
        for (int n = -1; n <= count; ++n) {
            const auto page = book.Page(n, kind);
            if (page && (n < 0 || n >= count)) std::abort();
            book.HasPrevious(n, kind);
            book.HasNext(n, kind);
            if (!page) continue;
            const auto found = book.TopicOfPage(page->file, {n, kind});
            if (!page->file.endsWith(u'\\') && found != TopicRef{n, kind}) std::abort();
        }
    }
    return 0;
}
