#pragma once
// A described pop-up menu. It keeps its items (TSkItem) in a list of its own, so
// the engine can build history and favourites menus: fixed items at the top,
// favourites below them, the "last" items at the bottom. Captions longer than the
// menu's caption length are shortened at a word.
#include "engine/ActionTargets.h"
#include "engine/InputTargets.h"

#include <QAction>
#include <QMenu>
#include <vector>

namespace zv {

class TSkItem : public QAction, public ActionHolder {
    Q_OBJECT
public:
    explicit TSkItem(QObject* menu) : QAction(menu) {}
    QString actionText;
    // What a favourite item stands for (its value); empty for other items.
    QString key;
    QString Action() const override { return actionText; }
};

class TSkPopMenu : public QMenu, public MenuTarget {
    Q_OBJECT
public:
    explicit TSkPopMenu(QWidget* window);

    // Menu state, set from the description (MakeMenu).
    QString defaultAction;  // glob_action
    int checkedIndex = -1;
    int captionLength = 0;  // 0: no limit
    int fixedCount = 0;
    int lastCount = 0;
    QString linkedControl;  // the HTML view or tree of a history menu
    bool historyBack = false;
    bool historyForward = false;
    bool historyFull = false;

    TSkItem* ItemAt(int index) const;
    int ItemCount() const { return static_cast<int>(items_.size()); }
    // The first item whose action (or key) equals `text` in any letter case is
    // deleted; its former index, or -1.
    int DeleteByAction(const QString& text);
    int DeleteByKey(const QString& text);
    void DeleteAt(int index);
    void ClearItems();
    // A caption "-" makes a separator line. An empty shortcut text gives none.
    TSkItem* AddItem(const QString& caption, const QString& action, const QString& shortcutText);
    TSkItem* InsertItem(int index, const QString& caption, const QString& shortcutText, const QString& action);

    // MenuTarget
    void FillHistoryMenu(DispatchEngine& engine) override;
    void PopupAt(QPoint screenPos) override;
    QString DefaultAction() const override { return defaultAction; }
    void ShowFavorite(const QString& caption, const QString& action, const QString& value) override;
    void HideFavorite(const QString& value) override;

signals:
    // Any of the menu's items was chosen (the engine raises its action).
    void itemClicked(TSkItem* item);

private:
    TSkItem* makeItem(const QString& caption, const QString& action, const QString& shortcutText);
    int deleteFirst(const QString& text, QString TSkItem::*field);
    void discard(TSkItem* item);
    std::vector<TSkItem*> items_;
};

}  // namespace zv
