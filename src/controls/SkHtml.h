#pragma once
// The `html` control of description files: links become action strings,
// pictures open enlarged, a linked tree follows the shown page, a linked label
// shows its title, the page can be scrolled by dragging, and text is found.
#include "controls/HtmlEx.h"
#include "controls/SkLabel.h"
#include "engine/Action.h"
#include "engine/ActionTargets.h"
#include "engine/InputTargets.h"

#include <QPointer>
#include <functional>

class QMenu;
class QMouseEvent;

namespace zv {

// The enlarged-picture window; until the picture controls install it, a
// picture link opens nothing.
using PictureWindow = std::function<void(const QString& baseFile, const QString& picture)>;
PictureWindow SetPictureWindow(PictureWindow show);

class TSkHtml : public THtmlEx, public HtmlCommands, public TreeLinkHost, public PageHistory {
    Q_OBJECT
public:
    static constexpr int kHistoryMaxCount = 20;

    explicit TSkHtml(QWidget* parent);

    int dragStartX = 0;
    int dragStartY = 0;
    QString actionPrefix;
    bool dragging = false;
    ActionCallback OnAction;
    int minWidth = 0;  // read from the description, limiting nothing
    int minHeight = 0;
    bool openPicturesInWindow = true;

    bool MoveCursor() const { return moveCursor_; }
    void SetMoveCursor(bool on);
    // Presses in the page go to the window (its MoveMouseDown) instead.
    void SetMovesWindow(bool on) { movesWindow_ = on; }
    void SetTitleLabel(TSkLabel* label) { titleLabel_ = label; }
    void SetPopupMenu(QMenu* menu);

    bool FindText(const QString& text);
    // Shows one picture named relative to the base file's folder; returns its full name.
    QString ShowPicture(const QString& baseFile, const QString& picture);
    // What a click on a link with this target does; true when the view must
    // not follow the link itself.
    bool LinkClick(const QString& target);

    // HtmlCommands
    void HistoryBack() override;
    void HistoryForward() override;
    void CopySelection() override;
    void SelectAllText() override;
    void SyncLinkedTree(const QString& page) override;
    void LoadFile(const QString& page) override { THtmlEx::LoadFile(page); }
    void SetPosition(int position) override { THtmlEx::SetPosition(position); }
    void SetHistoryIndex(int index) override { Viewer()->setHistoryIndex(index); }

    // PageHistory: the visited pages that history menus list.
    int HistoryIndex() const override { return Viewer()->historyIndex(); }
    int HistoryCount() const override { return Viewer()->historyCount(); }
    QString HistoryFile(int n) const override { return Viewer()->historyFile(n); }
    QString HistoryTitle(int n) const override { return Viewer()->historyTitle(n); }

    // TreeLinkHost: a TSkTree or a TSkTreeEx (both are PageTrees).
    void SetLinkedTree(QObject* tree) override { linkedTree_ = tree; }
    void SetLinkedTreeEx(QObject* tree) override { linkedTreeEx_ = tree; }

private:
    void RaiseAction(const QString& action);
    QString Prefixed(const QString& text) const;
    QString CurrentFolder() const;
    void MoveInHistory(int step);
    void ShowTitle();
    bool ViewerMouse(QMouseEvent* event);

    bool ActionLink(const QString& target, const QString& filePart);
    bool FlashLink(const QString& target, const QString& filePart);
    bool PictureLink(const QString& target, const QString& filePart);
    bool PageLink(const QString& target, const QString& filePart);
    bool OtherLink(const QString& target, const QString& filePart);

    bool moveCursor_ = false;
    bool movesWindow_ = false;
    QPointer<QObject> linkedTreeEx_;
    QPointer<QObject> linkedTree_;
    QPointer<TSkLabel> titleLabel_;
    QPointer<QMenu> popupMenu_;
};

}  // namespace zv
