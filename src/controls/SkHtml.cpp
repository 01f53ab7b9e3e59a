#include "controls/SkHtml.h"

#include "archive/Paths.h"
#include "archive/Values.h"
#include "controls/SkLabel.h"
#include "platform/html/Shell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>

namespace zv {
namespace {

PictureWindow& pictureWindow() {
    static PictureWindow show;
    return show;
}

QString folderOf(const QString& file) {
    const int slash = file.lastIndexOf(u'\\');
    return slash < 0 ? QString() : file.left(slash + 1);
}

// ".JPG" of "pics\big.JPG" is "jpg"; a name without a dot has none.
QString extensionOf(const QString& filePart) {
    return QFileInfo(QString(filePart).replace(u'\\', u'/')).suffix().toLower();
}

// "http:", "mailto:" ...: a scheme longer than a drive letter.
bool isAddress(const QString& target) { return target.indexOf(u':') > 1; }

// What a link means by the extension of its file part, after "$" action links.
struct LinkRule {
    QStringList extensions;
    bool (TSkHtml::*follow)(const QString& target, const QString& filePart);
};

}  // namespace

PictureWindow SetPictureWindow(PictureWindow show) { return std::exchange(pictureWindow(), std::move(show)); }

TSkHtml::TSkHtml(QWidget* parent) : THtmlEx(parent) {
    HtmlViewer* viewer = Viewer();
    viewer->setHistoryMaxCount(kHistoryMaxCount);
    viewer->onHotSpotClick = [this](const QString& target) { return LinkClick(target); };
    viewer->onMouse = [this](QMouseEvent* event) { return ViewerMouse(event); };
    connect(viewer, &HtmlViewer::historyChanged, this, &TSkHtml::ShowTitle);
}

void TSkHtml::SetMoveCursor(bool on) {
    moveCursor_ = on;
    Viewer()->setNoSelect(on);
}

void TSkHtml::SetPopupMenu(QMenu* menu) {
    popupMenu_ = menu;
    Viewer()->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::NoContextMenu);
    disconnect(Viewer(), &QWidget::customContextMenuRequested, this, nullptr);
    if (menu)
        connect(Viewer(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            if (popupMenu_) popupMenu_->popup(Viewer()->mapToGlobal(at));
        });
}

bool TSkHtml::FindText(const QString& text) {
    const bool found = Viewer()->findText(text);
    SyncScrollBars();
    return found;
}

QString TSkHtml::ShowPicture(const QString& baseFile, const QString& picture) {
    const QString resolved = ResolveRelativePath(picture, folderOf(baseFile));
    Viewer()->loadHtml(QStringLiteral("<img src=\"") + resolved + QStringLiteral("\">"));
    SyncScrollBars();
    return resolved;
}

bool TSkHtml::LinkClick(const QString& target) {
    static const LinkRule kRules[] = {
        {{QStringLiteral("swf")}, &TSkHtml::FlashLink},
        {{QStringLiteral("jpg"), QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("png")},
         &TSkHtml::PictureLink},
        {{QStringLiteral("htm"), QStringLiteral("html")}, &TSkHtml::PageLink},
    };
    QString rest = target;
    const QString filePart = SplitFirst(rest, QStringLiteral("#"));
    if (target.startsWith(u'$')) return ActionLink(target, filePart);
    const QString extension = extensionOf(filePart);
    for (const LinkRule& rule : kRules)
        if (rule.extensions.contains(extension)) return (this->*rule.follow)(target, filePart);
    return OtherLink(target, filePart);
}

// Action, movie and shell links are answered as handled: their targets
// ("$read*test\\a.htm" among them) are no pages for the viewer to open.
bool TSkHtml::ActionLink(const QString& target, const QString&) {
    RaiseAction(Prefixed(target.mid(1)));
    return true;
}

bool TSkHtml::FlashLink(const QString& target, const QString&) {
    RaiseAction(QStringLiteral("swf*") + ResolveRelativePath(target, CurrentFolder()));
    return true;
}

bool TSkHtml::PictureLink(const QString& target, const QString&) {
    if (!openPicturesInWindow)
        RaiseAction(Prefixed(target));
    else if (pictureWindow())
        pictureWindow()(Viewer()->currentFile(), target);
    return true;
}

bool TSkHtml::PageLink(const QString&, const QString& filePart) {
    SyncLinkedTree(filePart);
    return false;  // the viewer loads the page and records it in its history
}

bool TSkHtml::OtherLink(const QString& target, const QString& filePart) {
    // A bare "#anchor" only scrolls the page, which the viewer does.
    if (filePart.isEmpty()) return false;
    // Named beside the page, as the page's pictures are.
    ShellOpen(isAddress(target) ? target : ResolveRelativePath(filePart, CurrentFolder()), {},
              QStringLiteral("open"));
    return true;
}

void TSkHtml::HistoryBack() { MoveInHistory(+1); }
void TSkHtml::HistoryForward() { MoveInHistory(-1); }

// "Visible" is the control's own flag, as a view on a page not shown still is.
void TSkHtml::MoveInHistory(int step) {
    if (isHidden()) return;
    Viewer()->setHistoryIndex(Viewer()->historyIndex() + step);
    SyncLinkedTree(Viewer()->currentFile());
}

void TSkHtml::CopySelection() {
    if (!isHidden()) Viewer()->copySelection();
}

void TSkHtml::SelectAllText() {
    if (!isHidden()) Viewer()->selectAllText();
}

void TSkHtml::SyncLinkedTree(const QString& page) {
    if (auto* tree = dynamic_cast<PageTree*>(linkedTreeEx_.data())) {
        tree->SyncToPage(PathBelowProgramFolder(AbsolutePath(page)));
        return;
    }
    if (auto* tree = dynamic_cast<PageTree*>(linkedTree_.data())) {
        QString name = AbsolutePath(page);
        if (!ResourceExists(name)) name = ResolveRelativePath(page, CurrentFolder());
        tree->SyncToPage(PathBelowProgramFolder(name));
    }
}

void TSkHtml::ShowTitle() {
    if (titleLabel_) titleLabel_->setShownText(Viewer()->historyTitle(Viewer()->historyIndex()));
    SyncScrollBars();
}

void TSkHtml::RaiseAction(const QString& action) {
    if (OnAction) OnAction(RHelpAction{action});
}

QString TSkHtml::Prefixed(const QString& text) const {
    return actionPrefix.isEmpty() ? text : actionPrefix + u'*' + text;
}

QString TSkHtml::CurrentFolder() const { return folderOf(Viewer()->currentFile()); }

bool TSkHtml::ViewerMouse(QMouseEvent* event) {
    if (movesWindow_) {
        if (event->type() != QEvent::MouseButtonPress) return false;
        // The window's move handler watches presses on this control.
        QMouseEvent press(event->type(), mapFromGlobal(event->globalPosition()), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers());
        QCoreApplication::sendEvent(this, &press);
        return true;
    }
    if (!moveCursor_) return false;
    const QPoint at = event->position().toPoint();
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            dragging = true;
            dragStartX = at.x();
            dragStartY = at.y();
            return true;
        case QEvent::MouseMove:
            if (!dragging) return false;
            // A tenth of the distance from the start per move, truncated toward zero.
            SetHorzPosition(HorzPosition() + (dragStartX - at.x()) / 10);
            THtmlEx::SetPosition(Position() + (dragStartY - at.y()) / 10);
            return true;
        case QEvent::MouseButtonRelease:
            dragging = false;
            return true;
        default:
            return false;
    }
}

}  // namespace zv
