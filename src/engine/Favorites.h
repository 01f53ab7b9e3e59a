#pragma once
// The learner's bookmarks: up to 20 entries "caption=value", newest first, shown
// in every menu whose description says `favorite`, and kept in the settings
// store (favorite_0 .. favorite_19 under the window's reg_dat key) from one start
// of the program to the next. One entry per value: adding a bookmark for a place
// already bookmarked under another caption replaces the old one.
#include <QStringList>
#include <optional>

namespace zv {

class TSkStract;

inline constexpr int kFavoriteLimit = 20;
inline const QString kMsgReadFavoriteNoPath = QStringLiteral("ReadFavorite. Укажите путь в реестре (reg_dat для form)");
inline const QString kMsgAddFavoriteNoMenu = QStringLiteral("AddFavorite. Укажите меню которое хранит избранное (favorite)");
inline const QString kMsgFavoriteNoGlobAction = QStringLiteral(".AddFavorite. Пропишите в меню glob_action для работы избранного");

class TSkFavorites {
public:
    explicit TSkFavorites(TSkStract& engine) : engine_(engine) {}

    // A menu with `favorite` on, in building order.
    void AddMenu(const QString& name) { menus_ << name; }
    QStringList Menus() const { return menus_; }

    void AddFavorite(const QString& entry);
    // Removes the entry whose value (or whole text) is `value`, in any letter
    // case, and its menu items.
    void DeleteFavorite(const QString& value);
    // From the store, oldest first, so entry 0 ends up first again.
    void ReadFavorite();
    // Writes the entries and removes stored ones beyond them; the list is gone after.
    void SaveFavorites();

    // Empty until the first favourite is added.
    QStringList Entries() const { return list_.value_or(QStringList()); }

private:
    TSkStract& engine_;
    QStringList menus_;
    std::optional<QStringList> list_;
};

}  // namespace zv
