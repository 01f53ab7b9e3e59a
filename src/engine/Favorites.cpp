/*
 * Keeps the bookmark list in memory and mirrors each change into the favourite menus. AddFavorite
 * and DeleteFavorite edit the list, then show or hide items in each named menu that is a
 * MenuTarget. ReadFavorite replays stored entries through AddFavorite, and SaveFavorites writes
 * the list back and drops it. The list is created by the first AddFavorite, so Delete and Save do
 * nothing before that.
 */
#include "engine/Favorites.h"

#include "archive/Values.h"
#include "engine/InputTargets.h"
#include "engine/Registry.h"
#include "engine/Stract.h"
#include "platform/core/Codec.h"
#include "platform/core/Settings.h"

#include <algorithm>

namespace zv {
namespace {

// Store value names run favorite_0, favorite_1 ...; n = 3 gives favorite_3.
QString valueName(int n) { return QStringLiteral("favorite_%1").arg(n); }

// Everything after the first '=': "Intro=go*1" gives "go*1"; an entry without '=' has an empty
// value.
QString valueOf(const QString& entry) {
    const qsizetype at = entry.indexOf(u'=');
    return at < 0 ? QString() : entry.mid(at + 1);
}

QString captionOf(const QString& entry) { return TextBefore(entry, QStringLiteral("=")); }

bool sameText(const QString& a, const QString& b) { return codec::lower(a) == codec::lower(b); }

}  // namespace

void TSkFavorites::AddFavorite(const QString& entry) {
    if (menus_.isEmpty()) return engine_.ReportError(kMsgAddFavoriteNoMenu);
    // The list exists only from the first add on; emplace creates it empty.
    QStringList& list = list_ ? *list_ : list_.emplace();
    for (const QString& held : list)
        if (sameText(held, entry)) return;
    const QString value = valueOf(entry);
    // The menus keep one item per action, so the list keeps one entry per value.
    list.removeIf([&value](const QString& held) { return sameText(valueOf(held), value); });
    list.prepend(entry);
    while (list.size() > kFavoriteLimit) list.removeLast();

    for (const QString& name : menus_) {
        auto* menu = dynamic_cast<MenuTarget*>(engine_.GetComponent(name, ObjectKind::PopMenu));
        if (!menu) continue;
        const QString defaultAction = menu->DefaultAction();
        // An empty glob_action ends the whole call, so menus after this one get no item.
        if (defaultAction.isEmpty()) return engine_.ReportError(name + kMsgFavoriteNoGlobAction);
        const QString action = defaultAction == QLatin1String("nil") ? value : InsertIntoAction(defaultAction, value, true);
        menu->ShowFavorite(captionOf(entry), action, value);
    }
}

// The entry is the one for exactly this place: a value that merely contains the
// given one ("go*12" for "go*1") is another bookmark.
void TSkFavorites::DeleteFavorite(const QString& value) {
    if (!list_) return;
    const auto it = std::find_if(list_->begin(), list_->end(), [&value](const QString& entry) {
        return sameText(valueOf(entry), value) || sameText(entry, value);
    });
    if (it == list_->end()) return;
    // The value is copied before erase invalidates the iterator. It is the key every menu drops,
    // even when the match was on the whole text.
    const QString key = valueOf(*it);
    list_->erase(it);
    for (const QString& name : menus_)
        if (auto* menu = dynamic_cast<MenuTarget*>(engine_.GetComponent(name, ObjectKind::PopMenu)))
            menu->HideFavorite(key);
}

void TSkFavorites::ReadFavorite() {
    // With no favourite menu nothing is read and no error is reported; stored names whose value is
    // empty are skipped.
    if (menus_.isEmpty()) return;
    if (engine_.RegistryPath().isEmpty()) return engine_.ReportError(kMsgReadFavoriteNoPath);
    const settings::Key key(engine_.RegistryPath());
    for (int n = kFavoriteLimit; n >= 0; --n) {
        const QString entry = key.read(valueName(n));
        if (!entry.isEmpty()) AddFavorite(entry);
    }
}

void TSkFavorites::SaveFavorites() {
    if (!list_) return;
    const QStringList list = *std::exchange(list_, std::nullopt);
    // One report, not one per entry, when the window names no key.
    if (engine_.RegistryPath().isEmpty()) return engine_.ReportError(kMsgNoRegistryPath);
    settings::Key key(engine_.RegistryPath());
    for (int i = 0; i < list.size(); ++i) key.write(valueName(i), list[i]);
    // Stale names above the new count are cleared: saving 3 entries over 5 stored removes
    // favorite_3 and favorite_4.
    for (int n = static_cast<int>(list.size()); n < kFavoriteLimit; ++n)
        if (key.contains(valueName(n))) key.remove(valueName(n));
}

}  // namespace zv
