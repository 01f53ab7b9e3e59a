#pragma once
// The course's topics from topic.xml: the theory ("info") and summary ("memra")
// lists built from the item templates, the page of a topic, and which topics
// around the current one have a page of a kind. The main window shows what
// this answers; nothing here touches a widget.
#include "course/CourseFiles.h"
#include "platform/core/Xml.h"

#include <QStringList>
#include <optional>

namespace zv {

enum class PageKind { Info, Memra };

// The element that holds a topic's page of the kind: "html" or "memra".
QString PageElement(PageKind kind);

// A page of the course: topic n's page of a kind.
struct TopicRef {
    int number = 0;
    PageKind kind = PageKind::Info;
    bool operator==(const TopicRef&) const = default;
};

// A part of a list page: what the view shows, and the topic its first item is.
struct TopicListPart {
    QStringList lines;
    int firstTopic = 0;
};

struct TopicPage {
    QString title;
    QString file;       // the info folder followed by the page's file name
    bool hasOtherKind;  // the topic also has a page of the other kind
};

class TopicBook {
public:
    // infoFolder is the option dir_info, put directly in front of every name.
    TopicBook(CourseFiles& files, QString infoFolder);

    // Loads topic.xml the first time; later calls do nothing. A malformed file
    // raises XmlError; a missing one leaves a course without topics.
    void LoadTopics();
    int count();

    // The list page: header, one formatted item per titled topic, footer. Built
    // once per kind: the course does not change while it runs. A template that
    // does not fit its arguments raises ConversionError.
    QStringList BuildList(PageKind kind);
    // The part of the list that holds `topic` (the nearest part when no listed
    // topic has that number): at most kTopicsPerPart items, with links to the
    // parts before and after it made from the item template "item.html". A
    // list that fits in one part is the whole list. The web view lays out a
    // list of many thousands of items for many seconds, so no part is longer.
    static constexpr int kTopicsPerPart = 1000;
    TopicListPart BuildListPart(PageKind kind, int topic);
    // The page of topic n; none when the topic or its title or page is missing.
    std::optional<TopicPage> Page(int n, PageKind kind);
    bool HasPage(int n, PageKind kind);
    // Topic n's element of the kind ("html" or "memra"); null when there is none.
    XmlNode PageNode(int n, PageKind kind);
    // Whether an earlier / a later topic than `current` has a page of the kind.
    bool HasPrevious(int current, PageKind kind);
    bool HasNext(int current, PageKind kind);
    // The topic page that `file` is (paths compared below the program folder,
    // in any letter case): `preferred` when it is that page, otherwise the first
    // topic with it, pages of the preferred kind first; none for other files.
    std::optional<TopicRef> TopicOfPage(const QString& file, TopicRef preferred);

private:
    XmlNode topic(int n);

    CourseFiles& files_;
    QString infoFolder_;
    std::optional<XmlDocument> document_;
    std::vector<XmlNode> topics_;
    std::optional<QStringList> lists_[2];  // by PageKind
    std::vector<int> listedTopics_[2];     // the topic of each item of the list, in order
};

}  // namespace zv
