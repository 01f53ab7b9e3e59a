// The search window on a small course written in the test: scopes, what one
// run of text matches, a missing page, stopping a running search, and opening
// a result with the word selected. The main window is stood in for by a host
// that shows pages in a real HTML view.
#include "html/CourseFolder.h"

#include "archive/Archive.h"
#include "controls/Registration.h"
#include "controls/SkEditBox.h"
#include "controls/SkProgressBar.h"
#include "controls/SkRadioButton.h"
#include "controls/SkSpeedButton.h"
#include "controls/SkTreeView.h"
#include "engine/Stract.h"
#include "platform/core/Codec.h"
#include "platform/html/HtmlViewer.h"
#include "search/FindHost.h"
#include "search/FindWindow.h"
#include "support/SearchWindow.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// Readable failures.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace zv {
namespace {

// Topic 2 has no pages; topic 3's theory page is missing; topic 1 has no summary.
const char* const kTopicXml =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
    "<topic><name>Законы Кеплера</name><html file=\"t0.htm\"/>"
    "<memra_name>Кеплер кратко</memra_name><memra html=\"m0.htm\"/></topic>\r\n"
    "<topic><name>Луна</name><html file=\"t1.htm\"/></topic>\r\n"
    "<topic/>\r\n"
    "<topic><name>Пропавшая тема</name><html file=\"gone.htm\"/>"
    "<memra_name>Конспект о Луне</memra_name><memra html=\"m3.htm\"/></topic>\r\n"
    "<topic><name>Повторы</name><html file=\"t4.htm\"/></topic>\r\n"
    "</root>\r\n";

struct Page {
    const char* name;
    const char* html;
};
// In the archive (the summaries) and as loose files (the theory pages).
const Page kArchivePages[] = {
    {"info\\m0.htm", "<html><body><p>Первый закон: орбиты — эллипсы.</p></body></html>"},
    {"info\\m3.htm", "<html><body><p>Кратко о Луне и её фазах.</p></body></html>"},
};
const Page kLoosePages[] = {
    {"info/t0.htm",
     "<html><head><title>Кеплер</title><script>var закон = 1;</script></head>\r\n"
     "<body><h1>Три ЗАКОНА Кеплера</h1><p>Закон всемирного тяготения.</p></body></html>"},
    {"info/t1.htm",
     "<html><body><p>Луна — спутник Земли.</p><p>foo\r\nbar</p><p><b>baz</b> qux</p>"
     "<p>a&nbsp;b</p></body></html>"},
    {"info/t4.htm",
     "<html><body><p>Сначала ничего.</p><p>Законы, законы и ещё раз законы.</p>"
     "<p>И снова законы.</p></body></html>"},
};

QByteArray cp(const QString& text) { return codec::encode(text); }

// The main window's part: it opens topic pages in a real view and finds text there.
class ViewHost : public FindHost {
public:
    explicit ViewHost(HtmlViewer& view) : view_(view) {}

    QString InfoFolder() const override { return QStringLiteral("info\\"); }
    QString CurrentTopicText() const override { return topic; }
    bool IsButtonDown(const QString& name) override { return down == name; }
    void PressButton(const QString& name) override { down = name; }
    bool OpenInfoPage(const QString& t) override { return open("t", t); }
    bool OpenMemraPage(const QString& t) override { return open("m", t); }
    bool FindInPage(const QString& text) override {
        found << text;
        return view_.findText(text);
    }

    QString topic;
    QString down = QStringLiteral("but_info");
    QStringList opened;  // "info\t4.htm", ...
    QStringList found;   // the texts asked for

private:
    bool open(const char* prefix, const QString& t) {
        topic = t;
        opened << QStringLiteral("info\\%1%2.htm").arg(QLatin1String(prefix), t);
        return view_.loadFile(opened.last());
    }
    HtmlViewer& view_;
};

class FindWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterControlTypes();
        view_ = new HtmlViewer;  // the web engine is slow to start: one view for the suite
        view_->resize(600, 400);
        view_->show();
    }
    static void TearDownTestSuite() {
        delete view_;
        view_ = nullptr;
    }

    void SetUp() override {
        folder_ = std::make_unique<test::CourseFolder>();
        folder_->writeFile("struct_searching.txt", cp(QString::fromUtf8(test::kSearchWindowDescription)));
        folder_->writeFile("info/topic.xml", cp(QString::fromUtf8(kTopicXml)));
        for (const Page& page : kLoosePages) folder_->writePage(page.name, QString::fromUtf8(page.html));
        std::vector<std::pair<QString, QByteArray>> members;
        for (const Page& page : kArchivePages) members.emplace_back(page.name, cp(QString::fromUtf8(page.html)));
        folder_->writeArchive(members);
        host_ = std::make_unique<ViewHost>(*view_);
        window_ = std::make_unique<TfrmFind>(*host_, nullptr);
        ASSERT_TRUE(folder_->takeMessages().isEmpty());
    }
    void TearDown() override {
        window_.reset();
        host_.reset();
        folder_.reset();
    }

    TSkStract& engine() { return window_->engine(); }
    TSkTree& tree() { return *engine().GetTree("tree_rez"); }
    TSkRadioButton& radio(const char* name) { return *engine().GetRButton(name); }
    TSkSpeedButton& button() { return *engine().GetSpButton("but_find"); }
    TSkProgressBar& progress() { return *engine().GetProgressBar("progress"); }

    // Types the query, picks the scope and presses the button.
    void search(const QString& query, const char* scope = "rb_all") {
        engine().GetEditBox("ed_find")->setText(query);
        radio(scope).setChecked(true);
        button().click();
    }
    // The results tree as "caption=data" lines, children indented.
    QStringList results() {
        QStringList lines;
        for (int i = 0; i < tree().topLevelItemCount(); ++i) {
            QTreeWidgetItem* group = tree().topLevelItem(i);
            lines << group->text(0);
            for (int k = 0; k < group->childCount(); ++k)
                lines << QStringLiteral("  ") + group->child(k)->text(0) + u'=' + tree().AddressOf(group->child(k));
        }
        return lines;
    }
    void choose(const QString& data) {
        QTreeWidgetItem* node = tree().FindNode(data);
        ASSERT_TRUE(node) << data.toStdString();
        tree().scrollToItem(node);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(node).center());
    }

    static HtmlViewer* view_;
    std::unique_ptr<test::CourseFolder> folder_;
    std::unique_ptr<ViewHost> host_;
    std::unique_ptr<TfrmFind> window_;
};

HtmlViewer* FindWindow::view_ = nullptr;

const QString kMissing = QStringLiteral("gone.htm");

TEST_F(FindWindow, EachScopeSearchesItsPagesAndGroupsTheResults) {
    const struct {
        const char* query;
        const char* scope;
        QStringList results;
        bool missingReported;
    } cases[] = {
        {"  Закон ", "rb_all",
         {"Теория", "  Законы Кеплера=info*0", "  Повторы=info*4", "Конспект", "  Кеплер кратко=memra*0"}, true},
        {"ЗАКОН", "rb_info", {"Теория", "  Законы Кеплера=info*0", "  Повторы=info*4"}, true},
        {"закон", "rb_memra", {"Конспект", "  Кеплер кратко=memra*0"}, false},
        {"луне", "rb_all", {"Конспект", "  Конспект о Луне=memra*3"}, true},
        {"луна", "rb_info", {"Теория", "  Луна=info*1"}, true},
        {"foobar", "rb_all", {"Теория", "  Луна=info*1"}, true},  // a line break inside a run joins
        {"foo bar", "rb_all", {kFindNoMatches}, true},
        {"baz qux", "rb_all", {kFindNoMatches}, true},  // a tag splits the phrase
        {"a b", "rb_all", {kFindNoMatches}, true},      // &nbsp; is not a blank
        {"var", "rb_all", {kFindNoMatches}, true},      // script bodies are not text
    };
    for (const auto& c : cases) {
        search(QString::fromUtf8(c.query), c.scope);
        EXPECT_EQ(results(), c.results) << c.query << " " << c.scope;
        EXPECT_FALSE(window_->isRunning());
        EXPECT_TRUE(tree().isVisibleTo(window_.get()));
        EXPECT_EQ(progress().maximum(), 5);
        EXPECT_EQ(progress().value(), 0);
        // A page found nowhere is reported once by the archive; the search went on past it.
        const QStringList messages = folder_->takeMessages();
        EXPECT_EQ(messages.size(), c.missingReported ? 1 : 0) << c.query << " " << c.scope;
        for (const QString& message : messages) EXPECT_TRUE(message.contains(kMissing)) << message.toStdString();
    }
    // The first node is selected after a search.
    search(QStringLiteral("луна"), "rb_info");
    EXPECT_EQ(tree().currentItem(), tree().topLevelItem(0));
    EXPECT_EQ(window_->query(), QStringLiteral("луна"));
}

TEST_F(FindWindow, AnEmptyQueryDoesNothing) {
    search(QStringLiteral("закон"));
    const QStringList before = results();
    search(QStringLiteral("  \t "));
    EXPECT_EQ(results(), before);
    EXPECT_FALSE(window_->isRunning());
    EXPECT_TRUE(folder_->takeMessages().size() == 1);  // from the first search only
}

TEST_F(FindWindow, EnterInTheQueryFieldStartsTheSearch) {
    auto* edit = engine().GetEditBox("ed_find");
    edit->setText(QStringLiteral("Луна"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(results(), (QStringList{"Теория", "  Луна=info*1"}));
}

// Pressing the button while the search runs ends it after the topic in hand;
// what was found so far stays. The press arrives while the loop handles events.
TEST_F(FindWindow, TheButtonStopsARunningSearchAndKeepsWhatWasFound) {
    bool checkedWhileRunning = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(window_->isRunning());
        EXPECT_EQ(button().text(), kFindStop);
        EXPECT_FALSE(tree().isVisibleTo(window_.get()));
        EXPECT_FALSE(radio("rb_all").isEnabled());
        EXPECT_FALSE(radio("rb_info").isEnabled());
        EXPECT_FALSE(radio("rb_memra").isEnabled());
        EXPECT_TRUE(radio("rb_curent").isEnabled());
        EXPECT_EQ(progress().maximum(), 5);
        EXPECT_EQ(progress().value(), 1);
        checkedWhileRunning = true;
        button().click();
    });
    search(QStringLiteral("закон"));
    EXPECT_TRUE(checkedWhileRunning);
    // Topic 0 was scanned in full; topic 4 was never reached.
    EXPECT_EQ(results(), (QStringList{"Теория", "  Законы Кеплера=info*0", "Конспект", "  Кеплер кратко=memra*0"}));
    EXPECT_FALSE(window_->isRunning());
    EXPECT_EQ(button().text(), kFindStart);
    EXPECT_TRUE(radio("rb_all").isEnabled());
    EXPECT_TRUE(tree().isVisibleTo(window_.get()));
    EXPECT_TRUE(folder_->takeMessages().isEmpty());  // the missing page was never read
}

TEST_F(FindWindow, ChoosingAResultOpensThePageWithTheWordSelected) {
    search(QStringLiteral("законы"));
    ASSERT_EQ(results(), (QStringList{"Теория", "  Повторы=info*4"}));
    choose(QStringLiteral("info*4"));
    EXPECT_EQ(host_->opened, QStringList{"info\\t4.htm"});
    EXPECT_EQ(host_->down, QStringLiteral("but_info"));
    EXPECT_EQ(view_->selectedText(), QStringLiteral("Законы"));

    // The same page again: it is not reloaded; the next occurrence is selected.
    choose(QStringLiteral("info*4"));
    EXPECT_EQ(host_->opened.size(), 1);
    EXPECT_EQ(view_->selectedText(), QStringLiteral("законы"));

    // A summary: its button is pressed and the summary opens, even for the topic on view.
    search(QStringLiteral("орбиты"));
    host_->topic = QStringLiteral("0");
    choose(QStringLiteral("memra*0"));
    EXPECT_EQ(host_->down, QStringLiteral("but_memra"));
    EXPECT_EQ(host_->opened.last(), QStringLiteral("info\\m0.htm"));
    EXPECT_EQ(view_->selectedText(), QStringLiteral("орбиты"));
}

TEST_F(FindWindow, TheShownPageScopeFindsInThePageOnView) {
    ASSERT_TRUE(view_->loadFile(QStringLiteral("info\\t1.htm")));
    search(QStringLiteral("СПУТНИК"), "rb_curent");
    EXPECT_EQ(window_->scope(), TfrmFind::kShownPage);
    EXPECT_EQ(results(), QStringList{});
    EXPECT_EQ(view_->selectedText(), QStringLiteral("спутник"));
    EXPECT_FALSE(window_->isRunning());

    search(QStringLiteral("Юпитер"), "rb_curent");
    EXPECT_EQ(results(), QStringList{kFindNoMatches});
    EXPECT_EQ(view_->selectedText(), QStringLiteral("спутник"));  // the selection stays
    EXPECT_TRUE(host_->opened.isEmpty());
}

TEST_F(FindWindow, ShowingTheWindowWhitensTheTreeAndFocusesTheQuery) {
    window_->ShowFind();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(tree().Colours().background, QColor(Qt::white));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == engine().GetEditBox("ed_find"); }));
}

TEST_F(FindWindow, OtherCommandsShowTheirName) {
    window_->HostAction({QStringLiteral("resize_form")});
    EXPECT_TRUE(folder_->takeMessages().isEmpty());
    window_->HostAction({QStringLiteral("Fly_Away*1")});
    EXPECT_EQ(folder_->takeMessages(), QStringList{"fly_away"});
}

}  // namespace
}  // namespace zv
