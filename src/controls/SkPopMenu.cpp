#include "controls/SkPopMenu.h"

#include "archive/Values.h"
#include "engine/Favorites.h"
#include "engine/HotKey.h"
#include "platform/core/Codec.h"

namespace zv {

TSkPopMenu::TSkPopMenu(QWidget* window) : QMenu(window) {}

TSkItem* TSkPopMenu::ItemAt(int index) const {
    return index < 0 || index >= ItemCount() ? nullptr : items_[static_cast<size_t>(index)];
}

int TSkPopMenu::deleteFirst(const QString& text, QString TSkItem::*field) {
    const QString wanted = codec::lower(text);
    for (int i = 0; i < ItemCount(); ++i) {
        if (codec::lower(items_[static_cast<size_t>(i)]->*field) == wanted) {
            DeleteAt(i);
            return i;
        }
    }
    return -1;
}

int TSkPopMenu::DeleteByAction(const QString& text) { return deleteFirst(text, &TSkItem::actionText); }

int TSkPopMenu::DeleteByKey(const QString& text) { return deleteFirst(text, &TSkItem::key); }

void TSkPopMenu::DeleteAt(int index) {
    TSkItem* item = ItemAt(index);
    if (!item) return;
    items_.erase(items_.begin() + index);
    discard(item);
}

void TSkPopMenu::ClearItems() {
    for (TSkItem* item : std::exchange(items_, {})) discard(item);
}

// An item may be removed by its own action (a favourite that deletes itself),
// while Qt is still inside its trigger: it leaves the menu now and memory later.
void TSkPopMenu::discard(TSkItem* item) {
    removeAction(item);
    item->deleteLater();
}

TSkItem* TSkPopMenu::makeItem(const QString& caption, const QString& action, const QString& shortcutText) {
    auto* item = new TSkItem(this);
    item->actionText = action;
    item->setText(ShortenAtWord(caption, captionLength));
    item->setSeparator(caption == QLatin1String("-"));
    // The window's hot keys run shortcuts while the menu is closed; the item's own
    // shortcut works only while the menu is open, so no key runs an action twice.
    item->setShortcut(QKeySequence(TextToShortCut(shortcutText)));
    item->setShortcutContext(Qt::WidgetShortcut);
    connect(item, &QAction::triggered, this, [this, item] { emit itemClicked(item); });
    return item;
}

TSkItem* TSkPopMenu::AddItem(const QString& caption, const QString& action, const QString& shortcutText) {
    TSkItem* item = makeItem(caption, action, shortcutText);
    items_.push_back(item);
    addAction(item);
    return item;
}

TSkItem* TSkPopMenu::InsertItem(int index, const QString& caption, const QString& shortcutText,
                                const QString& action) {
    if (items_.empty()) return AddItem(caption, action, shortcutText);
    index = std::clamp(index, 0, ItemCount());
    TSkItem* item = makeItem(caption, action, shortcutText);
    insertAction(index < ItemCount() ? items_[static_cast<size_t>(index)] : nullptr, item);
    items_.insert(items_.begin() + index, item);
    return item;
}

void TSkPopMenu::PopupAt(QPoint screenPos) { popup(screenPos); }

void TSkPopMenu::ShowFavorite(const QString& caption, const QString& action, const QString& value) {
    DeleteByAction(action);
    InsertItem(fixedCount, caption, QString(), action)->key = value;
    if (ItemCount() > fixedCount + lastCount + kFavoriteLimit) DeleteAt(ItemCount() - lastCount - 1);
}

void TSkPopMenu::HideFavorite(const QString& value) { DeleteByKey(value); }

}  // namespace zv
