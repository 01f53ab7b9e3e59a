#include "course/Topics.h"

#include "archive/Format.h"
#include "archive/Paths.h"

#include <QHash>
#include <algorithm>

namespace zv {
namespace {

QString titleElement(PageKind kind) { return kind == PageKind::Info ? "name" : "memra_name"; }
QString linkPrefix(PageKind kind) { return kind == PageKind::Info ? "$info" : "$memra"; }
// The action that shows the list again, at the part holding the topic it is given.
QString listActionPrefix(PageKind kind) { return kind == PageKind::Info ? "$go_info" : "$go_memra"; }
// The attribute of the page element that names the page file.
QString pageAttribute(PageKind kind) { return kind == PageKind::Info ? "file" : "html"; }
PageKind other(PageKind kind) { return kind == PageKind::Info ? PageKind::Memra : PageKind::Info; }

// One spelling of a course file: absolute, "..\" steps resolved, lower case.
QString comparable(const QString& file) {
    return ResolveRelativePath(file, ProgramFolder()).replace(u'/', u'\\').toLower();
}

}  // namespace

QString PageElement(PageKind kind) { return kind == PageKind::Info ? "html" : "memra"; }

TopicBook::TopicBook(CourseFiles& files, QString infoFolder)
    : files_(files), infoFolder_(std::move(infoFolder)) {}

void TopicBook::LoadTopics() {
    if (document_) return;
    document_.emplace();
    const QByteArray bytes = files_.open(infoFolder_ + "topic.xml");
    if (bytes.isEmpty()) return;
    document_->load(bytes);
    const XmlNode root = document_->root();
    // The topics live in the first element named "root"; it is normally the
    // document element itself.
    const XmlNode holder = root.name() == u"root" ? root : root.child("root");
    topics_ = holder.children();
}

int TopicBook::count() {
    LoadTopics();
    return static_cast<int>(topics_.size());
}

XmlNode TopicBook::topic(int n) {
    LoadTopics();
    return n >= 0 && n < static_cast<int>(topics_.size()) ? topics_[n] : XmlNode();
}

QStringList TopicBook::BuildList(PageKind kind) {
    std::optional<QStringList>& built = lists_[static_cast<int>(kind)];
    if (built) return *built;
    LoadTopics();
    QStringList lines{files_.readText(infoFolder_ + "header.html")};
    QHash<QString, QString> itemTemplates;  // each template file read once per list
    std::vector<int>& listed = listedTopics_[static_cast<int>(kind)];
    listed.clear();  // a build that raised left a part behind
    for (int i = 0; i < count(); ++i) {
        const XmlNode node = topics_[i];
        const QString title = node.child(titleElement(kind)).text();
        if (title.isEmpty()) continue;
        const QString itemName = AddSuffixBeforeExt("item.html", node.attribute("format"));
        auto itemTemplate = itemTemplates.find(itemName);
        if (itemTemplate == itemTemplates.end())
            itemTemplate = itemTemplates.insert(itemName, files_.readText(infoFolder_ + itemName));
        lines << Format(*itemTemplate, {linkPrefix(kind), i, title});
        listed.push_back(i);
    }
    lines << files_.readText(infoFolder_ + "footer.html");
    built = lines;
    return lines;
}

TopicListPart TopicBook::BuildListPart(PageKind kind, int topic) {
    const QStringList whole = BuildList(kind);
    const std::vector<int>& listed = listedTopics_[static_cast<int>(kind)];
    const int count = static_cast<int>(listed.size());
    if (count <= kTopicsPerPart) return {whole, count ? listed.front() : 0};

    const int at = static_cast<int>(std::lower_bound(listed.begin(), listed.end(), topic) - listed.begin());
    const int begin = std::min(at, count - 1) / kTopicsPerPart * kTopicsPerPart;
    const int end = std::min(begin + kTopicsPerPart, count);
    // Items are lines 1..count of the whole list, between its header and footer.
    QStringList lines{whole.front()};
    const QString itemTemplate = files_.readText(infoFolder_ + "item.html");
    // The link shows the number the topic's own item shows, so the parts read as one list.
    const auto partLink = [&](int from, int to, const QString& caption) {
        lines << Format(itemTemplate, {listActionPrefix(kind), listed[from],
                                       caption.arg(listed[from] + 1).arg(listed[to - 1] + 1)});
    };
    if (begin > 0) partLink(begin - kTopicsPerPart, begin, QStringLiteral("Предыдущие темы: %1–%2"));
    lines << whole.mid(1 + begin, end - begin);
    if (end < count) partLink(end, std::min(end + kTopicsPerPart, count), QStringLiteral("Следующие темы: %1–%2"));
    lines << whole.back();
    return {lines, listed[begin]};
}

std::optional<TopicPage> TopicBook::Page(int n, PageKind kind) {
    const XmlNode node = topic(n);
    const XmlNode title = node.child(titleElement(kind));
    const XmlNode page = node.child(PageElement(kind));
    if (title.isNull() || page.isNull()) return std::nullopt;
    return TopicPage{title.text(), infoFolder_ + page.attribute(pageAttribute(kind)),
                     !node.child(PageElement(other(kind))).isNull()};
}

XmlNode TopicBook::PageNode(int n, PageKind kind) { return topic(n).child(PageElement(kind)); }

bool TopicBook::HasPage(int n, PageKind kind) { return !topic(n).child(PageElement(kind)).isNull(); }

bool TopicBook::HasPrevious(int current, PageKind kind) {
    for (int i = std::min(current, count()) - 1; i >= 0; --i)
        if (HasPage(i, kind)) return true;
    return false;
}

bool TopicBook::HasNext(int current, PageKind kind) {
    for (int i = std::max(current, -1) + 1; i < count(); ++i)
        if (HasPage(i, kind)) return true;
    return false;
}

std::optional<TopicRef> TopicBook::TopicOfPage(const QString& file, TopicRef preferred) {
    const QString wanted = comparable(file);
    // Pages outside the info folder are no topic's; the topic file is not even read for them.
    if (file.isEmpty() || !wanted.startsWith(comparable(infoFolder_))) return std::nullopt;
    const auto isPage = [&](const TopicRef& ref) {
        const XmlNode page = topic(ref.number).child(PageElement(ref.kind));
        return !page.isNull() && comparable(infoFolder_ + page.attribute(pageAttribute(ref.kind))) == wanted;
    };
    if (isPage(preferred)) return preferred;
    for (const PageKind kind : {preferred.kind, other(preferred.kind)})
        for (int n = 0; n < count(); ++n)
            if (isPage({n, kind})) return TopicRef{n, kind};
    return std::nullopt;
}

}  // namespace zv
