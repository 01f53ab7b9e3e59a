/*
 * A web-engine view that shows course files by their Windows paths and works synchronously.
 * loadAndWait and runAndWait start engine work and spin a local event loop until an answer arrives
 * or a deadline passes, so callers get results as return values. showFile, loadHtml and
 * setHistoryIndex share the current file, memory page, scroll and history state. Each emits
 * documentReplacing before it changes the page and pageLoaded after. Link clicks arrive from
 * HtmlPage through handleLinkActivated, where onHotSpotClick may claim them before followLink
 * opens .htm pages; mouse and key input reaches onMouse and onKey through a filter on the engine's
 * child widget.
 */
#include "platform/html/HtmlViewer.h"

#include "platform/core/Services.h"
#include "platform/html/HtmlPage.h"
#include "platform/html/HtmlScheme.h"
#include "platform/html/PageFiles.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <memory>
#include <optional>

namespace zv {
namespace {

// All of the view's scripts run in the application world, apart from any world a page's own
// scripts would use.
constexpr quint32 kOurWorld = QWebEngineScript::ApplicationWorld;
const QString kStyleScriptName = QStringLiteral("zorvan-view-style");

// Reuses one style element found by id, so applying again replaces the sheet instead of adding
// another. The css argument is a literal made by jsString.
const char kPutStyleScript[] =
    "(function(css){var s=document.getElementById('zorvan-view-style');"
    "if(!s){s=document.createElement('style');s.id='zorvan-view-style';"
    "(document.head||document.documentElement).appendChild(s);}s.textContent=css;})(%1)";

// Looks for an element by id first, then for the first element with that name, as old <a name>
// anchors use. When neither matches, the scroll stays where it is.
const char kScrollToAnchorScript[] =
    "(function(n){var e=document.getElementById(n)||document.getElementsByName(n)[0];"
    "if(e)e.scrollIntoView();})(%1)";

// window.find searches from the current selection and selects what it finds.
const char kFindScript[] =
    "(function(t){var s=window.getSelection();"
    "var saved=s.rangeCount?s.getRangeAt(0).cloneRange():null;"
    "if(window.find(t,false,false,false,false,false,false))return true;"
    "var r=document.createRange();r.setStart(document.body||document.documentElement,0);"
    "r.collapse(true);s.removeAllRanges();s.addRange(r);"
    "if(window.find(t,false,false,false,false,false,false))return true;"
    "s.removeAllRanges();if(saved)s.addRange(saved);return false;})(%1)";

// Keeps the trailing backslash, so "C:\c\a.htm" gives "C:\c\". A name without a backslash gives an
// empty folder.
QString folderOf(const QString& file) {
    const int slash = file.lastIndexOf(u'\\');
    return slash < 0 ? QString() : file.left(slash + 1);
}

// Backslashes become slashes so QFileInfo reads the suffix of the last component only. Otherwise
// "z:\dir.v2\page" would yield the suffix "v2\page".
bool isPageExtension(const QString& path) {
    const QString extension = QFileInfo(QString(path).replace(u'\\', u'/')).suffix().toLower();
    return extension == QLatin1String("htm") || extension == QLatin1String("html");
}

// Gives #rrggbb with no alpha, as the style sheet expects.
QString cssColor(const QColor& c) { return c.name(QColor::HexRgb); }

}  // namespace

HtmlViewer::HtmlViewer(QWidget* parent) : QWebEngineView(parent) {
    auto* page = new html::HtmlPage(this);
    // HtmlPage calls this from the event loop, after the engine's own call has returned, so a
    // synchronous load may start here.
    page->onLinkActivated = [this](const QUrl& url, const QString& written) { handleLinkActivated(url, written); };
    setPage(page);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The scroll-bar colours come from the palette until setScrollBarColors replaces them.
    m_track = palette().color(QPalette::Window);
    m_thumb = palette().color(QPalette::Mid);

    // The engine reports only changes of scroll, so m_scroll holds the last report. Every load
    // resets it to the top.
    connect(page, &QWebEnginePage::scrollPositionChanged, this, [this](const QPointF& p) { m_scroll = p; });
    connect(page, &QWebEnginePage::loadProgress, this, [this](int percent) {
        m_progress = percent;
        emit layoutProgressChanged(percent);
    });
    connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& url) {
        // Hovering over one of our links reports its Windows path; any other URL is reported as
        // given.
        const QString path = html::pathForUrl(QUrl(url));
        emit hotSpotCovered(path.isEmpty() ? url : path);
    });
    // Installed before any load, so the first page already gets the style.
    applyViewStyle();
}

HtmlViewer::~HtmlViewer() {
    // Memory pages stay in a static table until dropped, so the one on view is removed here.
    if (!m_memoryPage.isEmpty()) html::dropMemoryPage(m_memoryPage);
}

bool HtmlViewer::loadFile(const QString& name) {
    // Everything after the first '#' is the anchor, so "a.htm#top" splits into "a.htm" and "top".
    // Without a '#', mid starts past the end and the anchor is empty.
    const QString file = name.section(u'#', 0, 0);
    const QString anchor = name.mid(file.size() + 1);
    const html::PageFiles& files = html::pageFiles();
    if (!files.exists(file)) {
        services().message(kMsgPageNotFound + file);
        return false;
    }
    // Resolves against the current page's folder first, and against no folder when that file does
    // not exist.
    QString resolved = files.resolve(file, folderOf(m_currentFile));
    if (!files.exists(resolved)) resolved = files.resolve(file, {});
    return showFile(resolved, anchor);
}

bool HtmlViewer::showFile(const QString& file, const QString& anchor) {
    // Paths are compared without case, as Windows paths are. The same page without an anchor is
    // loaded again.
    const bool samePage = !m_currentFile.isEmpty() && file.compare(m_currentFile, Qt::CaseInsensitive) == 0;
    if (samePage && !anchor.isEmpty()) {
        scrollToAnchor(anchor);
        return true;
    }
    emit documentReplacing();
    // Leaving a page remembers where it was read, so going back returns there.
    if (m_historyIndex < m_history.size()) m_history[m_historyIndex].scroll = m_scroll;
    QUrl url = html::urlForPath(file);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    m_scroll = {};  // a new page starts at its top; the engine reports only changes
    // The state below is updated even when the load failed or timed out; only the return value
    // tells.
    const bool loaded = loadAndWait(url);
    m_currentFile = file;
    m_title = pageTitle();
    if (!m_memoryPage.isEmpty()) {
        html::dropMemoryPage(m_memoryPage);
        m_memoryPage.clear();
    }
    // Loading the same page again adds no history entry.
    if (!samePage) recordVisit();
    emit pageLoaded();
    return loaded;
}

// The engine reports the title with the load; a page without one reports its
// address, which is no title.
QString HtmlViewer::pageTitle() const {
    const QString title = page()->title();
    return title.startsWith(QLatin1String(html::kScheme) + u':') ? QString() : title;
}

void HtmlViewer::recordVisit() {
    // A maximum of zero keeps no history at all.
    if (m_historyMaxCount <= 0) return;
    // A new page after going back drops the pages ahead of it, as browsers do.
    m_history.erase(m_history.begin(), m_history.begin() + qMin<int>(m_historyIndex, m_history.size()));
    m_history.prepend({m_currentFile, m_title, {}});
    while (m_history.size() > m_historyMaxCount) m_history.removeLast();
    m_historyIndex = 0;
    emit historyChanged();
}

void HtmlViewer::loadHtml(const QString& html, const QString& baseFolder) {
    emit documentReplacing();
    // The previous memory page stays servable until the new load has finished.
    const QUrl previous = m_memoryPage;
    const QString base = baseFolder.isEmpty() ? html::pageFiles().courseFolder() : baseFolder;
    // With no base folder given, relative references resolve in the course folder. UTF-8 here
    // matches the charset the scheme replies with for memory pages.
    m_memoryPage = html::putMemoryPage(html.toUtf8(), base);
    m_scroll = {};
    loadAndWait(m_memoryPage);
    if (!previous.isEmpty()) html::dropMemoryPage(previous);
    // With no current file, a later showFile never counts as the same page, and a memory page is
    // never recorded in history.
    m_currentFile.clear();
    m_title = pageTitle();
    emit pageLoaded();
}

void HtmlViewer::scrollToAnchor(const QString& name) {
    // Does not wait for the scroll to happen.
    page()->runJavaScript(QString::fromLatin1(kScrollToAnchorScript).arg(jsString(name)), kOurWorld);
}

void HtmlViewer::setHistoryMaxCount(int count) {
    // A negative count is treated as zero.
    m_historyMaxCount = qMax(0, count);
    if (m_history.size() > m_historyMaxCount) {
        m_history.resize(m_historyMaxCount);
        // The index is clamped to the last remaining entry, or to 0 when none remains.
        m_historyIndex = qMin(m_historyIndex, qMax(0, int(m_history.size()) - 1));
        emit historyChanged();
    }
}

void HtmlViewer::setHistoryIndex(int index) {
    if (index < 0 || index >= m_history.size() || index == m_historyIndex) return;
    // Saves where the page being left was read before another page replaces it.
    if (m_historyIndex < m_history.size()) m_history[m_historyIndex].scroll = m_scroll;
    const HistoryEntry entry = m_history[index];
    // A missing file leaves the page, index and history unchanged.
    if (!html::pageFiles().exists(entry.file)) {
        services().message(kMsgPageNotFound + entry.file);
        return;
    }
    emit documentReplacing();
    m_scroll = {};
    loadAndWait(html::urlForPath(entry.file));
    m_currentFile = entry.file;
    m_title = entry.title;
    m_historyIndex = index;
    // Restores the saved scroll after the load, horizontal position first.
    setHorizontalPosition(qRound(entry.scroll.x()));
    setPosition(qRound(entry.scroll.y()));
    emit historyChanged();
    emit pageLoaded();
}

QString HtmlViewer::historyFile(int index) const {
    return index >= 0 && index < m_history.size() ? m_history[index].file : QString();
}

QString HtmlViewer::historyTitle(int index) const {
    return index >= 0 && index < m_history.size() ? m_history[index].title : QString();
}

void HtmlViewer::setPosition(int y) {
    m_scroll.setY(y);
    // m_scroll is set at once so it is current before the engine reports the change.
    page()->runJavaScript(QStringLiteral("window.scrollTo(window.scrollX,%1)").arg(y), kOurWorld);
}

void HtmlViewer::setHorizontalPosition(int x) {
    m_scroll.setX(x);
    page()->runJavaScript(QStringLiteral("window.scrollTo(%1,window.scrollY)").arg(x), kOurWorld);
}

// The size of the whole content, not of the visible area.
QSizeF HtmlViewer::scrollRange() const { return page()->contentsSize(); }

bool HtmlViewer::findText(const QString& text) {
    if (text.isEmpty()) return false;
    // A timeout gives an invalid QVariant, which reads as false.
    return runAndWait(QString::fromLatin1(kFindScript).arg(jsString(text))).toBool();
}

void HtmlViewer::copySelection() { page()->triggerAction(QWebEnginePage::Copy); }

void HtmlViewer::selectAllText() {
    // The view takes focus first so that SelectAll acts on it.
    setFocus();
    page()->triggerAction(QWebEnginePage::SelectAll);
}

QString HtmlViewer::selectedText() const { return page()->selectedText(); }

void HtmlViewer::setNoSelect(bool off) {
    if (off == m_noSelect) return;
    m_noSelect = off;
    applyViewStyle();
}

void HtmlViewer::setDefaultFont(const QString& family, int pointSize) {
    QWebEngineSettings* s = page()->settings();
    if (!family.isEmpty()) s->setFontFamily(QWebEngineSettings::StandardFont, family);
    // Sizes are given in points, as a desktop font is; the engine counts CSS pixels.
    if (pointSize > 0) s->setFontSize(QWebEngineSettings::DefaultFontSize, qRound(pointSize * 96.0 / 72.0));
}

void HtmlViewer::setDefaultBackground(const QColor& colour) { page()->setBackgroundColor(colour); }

void HtmlViewer::setScrollBarsAllowed(bool horizontal, bool vertical) {
    // When nothing changed, the style script is not injected again.
    if (horizontal == m_horizontalAllowed && vertical == m_verticalAllowed) return;
    m_horizontalAllowed = horizontal;
    m_verticalAllowed = vertical;
    applyViewStyle();
}

void HtmlViewer::setScrollBarColors(const QColor& track, const QColor& thumb) {
    if (track == m_track && thumb == m_thumb) return;
    m_track = track;
    m_thumb = thumb;
    applyViewStyle();
}

QString HtmlViewer::viewStyleSheet() const {
    // %1 is the track, %2 the thumb and %3 the hovered thumb, darkened by 130 percent. The 3px
    // border in the track colour makes the thumb look inset.
    QString css = QStringLiteral(
                      "::-webkit-scrollbar{width:14px;height:14px;background:%1}"
                      "::-webkit-scrollbar-thumb{background:%2;border-radius:7px;border:3px solid %1}"
                      "::-webkit-scrollbar-thumb:hover{background:%3}"
                      "::-webkit-scrollbar-corner{background:%1}")
                      .arg(cssColor(m_track), cssColor(m_thumb), cssColor(m_thumb.darker(130)));
    // !important overrides any overflow rule the page sets for itself.
    if (!m_horizontalAllowed) css += QStringLiteral("html{overflow-x:hidden !important}");
    if (!m_verticalAllowed) css += QStringLiteral("html{overflow-y:hidden !important}");
    if (m_noSelect) css += QStringLiteral("*{-webkit-user-select:none !important;user-select:none !important}");
    return css;
}

// The style goes into every page once it is parsed and into the page on view now.
void HtmlViewer::applyViewStyle() {
    const QString source = QString::fromLatin1(kPutStyleScript).arg(jsString(viewStyleSheet()));
    QWebEngineScriptCollection& scripts = page()->scripts();
    // Old copies are removed so exactly one style script remains in the collection.
    for (const QWebEngineScript& old : scripts.find(kStyleScriptName)) scripts.remove(old);
    QWebEngineScript script;
    script.setName(kStyleScriptName);
    script.setWorldId(kOurWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(source);
    scripts.insert(script);
    // The page on view gets the style now; later pages get it at DocumentReady.
    page()->runJavaScript(source, kOurWorld);
}

void HtmlViewer::handleLinkActivated(const QUrl& url, const QString& written) {
    // onHotSpotClick sees the target as the page wrote it, with rewritten drive paths turned back.
    // Returning true stops the default handling.
    const bool handled = onHotSpotClick && onHotSpotClick(html::unrewriteTarget(written));
    if (!handled) followLink(url);
}

void HtmlViewer::followLink(const QUrl& url) {
    const QString file = html::pathForUrl(url);
    // Pages are compared without fragments, so "#a" on the page on view only scrolls.
    const bool samePage = url.adjusted(QUrl::RemoveFragment) == page()->url().adjusted(QUrl::RemoveFragment);
    if (samePage && url.hasFragment()) return scrollToAnchor(url.fragment(QUrl::FullyDecoded));
    // Only .htm and .html files of our scheme are opened; other links are ignored.
    if (file.isEmpty() || !isPageExtension(file)) return;
    if (!html::pageFiles().exists(file)) {
        services().message(kMsgPageNotFound + file);
        return;
    }
    showFile(file, url.fragment(QUrl::FullyDecoded));
}

// Runs a local loop until `done` or the deadline. Called while posted events
// are being delivered (a queued call), the loop would not deliver newer posted
// events, the engine's own work among them, so it hands them out itself.
template <typename Done>
static void waitUntil(QEventLoop& loop, Done done, int timeoutMs) {
    // Each turn of the loop lasts at most 5 ms, then posted events are sent.
    constexpr qint64 kSliceMs = 5;
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        // The quit timer fires after the remaining time, bounded to between 1 and 5 ms, so the
        // deadline is never overshot by more than one slice.
        QTimer::singleShot(qBound<qint64>(1, deadline.remainingTime(), kSliceMs), &loop, &QEventLoop::quit);
        // Excluding user input keeps clicks and keys from acting while a load or script is
        // awaited.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        QCoreApplication::sendPostedEvents();
    }
}

bool HtmlViewer::loadAndWait(const QUrl& url, int timeoutMs) {
    QEventLoop loop;
    bool finished = false;
    bool ok = false;
    // Connected before load() so an early loadFinished is not missed. It is disconnected
    // afterwards so later loads do not touch these locals.
    const auto connection = connect(page(), &QWebEnginePage::loadFinished, &loop, [&](bool result) {
        finished = true;
        ok = result;
        loop.quit();
    });
    page()->load(url);
    waitUntil(loop, [&] { return finished; }, timeoutMs);
    disconnect(connection);
    // A timeout counts as failure, whatever the engine reports later.
    return finished && ok;
}

QVariant HtmlViewer::runAndWait(const QString& script, int timeoutMs) const {
    QEventLoop loop;
    // The answer may come after a timeout, when this loop is gone.
    struct Answer {
        // Tells "no answer yet" apart from an answer that is itself an invalid QVariant, so the
        // wait ends on either.
        std::optional<QVariant> value;
        // Becomes null once the local loop is destroyed, so a late callback only stores the value.
        QPointer<QEventLoop> loop;
    };
    // Shared so the callback still owns the answer after this function has returned.
    auto answer = std::make_shared<Answer>();
    answer->loop = &loop;
    page()->runJavaScript(script, kOurWorld, [answer](const QVariant& value) {
        answer->value = value;
        if (answer->loop) answer->loop->quit();
    });
    waitUntil(loop, [&] { return answer->value.has_value(); }, timeoutMs);
    return answer->value.value_or(QVariant());
}

QString HtmlViewer::jsString(const QString& text) {
    // Encoding a one-element array and cutting off the brackets yields a quoted, escaped literal:
    // a"b becomes ["a\"b"], then "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

bool HtmlViewer::event(QEvent* e) {
    // The engine paints into a child widget created on demand; its input is ours to see.
    if (e->type() == QEvent::ChildAdded) {
        // The engine creates its render widget later, so the filter is installed on each widget
        // child as it is added.
        if (QObject* child = static_cast<QChildEvent*>(e)->child(); child && child->isWidgetType())
            child->installEventFilter(this);
    }
    return QWebEngineView::event(e);
}

bool HtmlViewer::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            // A handler that returns true consumes the event before the engine sees it.
            if (onMouse && onMouse(static_cast<QMouseEvent*>(e))) return true;
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (onKey && onKey(static_cast<QKeyEvent*>(e))) return true;
            break;
        default:
            break;
    }
    // Events not consumed go on to the base class as usual.
    return QWebEngineView::eventFilter(watched, e);
}

}  // namespace zv
