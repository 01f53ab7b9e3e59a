/*
 * Reads a pop-up menu's description section in two passes. The first pass applies the state keys
 * found in a lookup table, each through the engine's ApplyKey. The second adds the item lists:
 * first the fixed items, then the "last_" items. An item given a key also becomes a hot key of the
 * window. MenuKeys describes the same key names for the type table, and debug builds check that
 * every state key is described there.
 */
#include "controls/MenuBuilder.h"

#include "archive/IniFile.h"
#include "archive/Values.h"
#include "controls/SkForm.h"
#include "controls/SkPopMenu.h"
#include "engine/Stract.h"
#include "engine/ValueForms.h"
#include "platform/core/Services.h"

#include <QHash>

namespace zv {
namespace {

using StateKey = void (*)(TSkPopMenu&, const QString& name, const QString& value, TSkStract&);

// The menu holds only one linked control, so a later history key replaces the earlier one. The
// flag selects which list FillHistoryMenu adds when the menu opens.
void linkHistory(TSkPopMenu& menu, const QString& control, bool TSkPopMenu::*flag) {
    menu.linkedControl = control;
    menu.*flag = true;
}

// The menu's own keys; the item lists are read apart, after them.
const QHash<QString, StateKey>& stateKeys() {
    // Built once on first use; the lambdas capture nothing, so they convert to the plain function
    // pointer StateKey.
    static const QHash<QString, StateKey> keys = {
        {QStringLiteral("glob_action"), [](TSkPopMenu& m, const QString&, const QString& v, TSkStract&) { m.defaultAction = v; }},
        {QStringLiteral("check"), [](TSkPopMenu& m, const QString&, const QString& v, TSkStract&) { m.checkedIndex = ReadInteger(v); }},
        {QStringLiteral("length"), [](TSkPopMenu& m, const QString&, const QString& v, TSkStract&) { m.captionLength = ReadInteger(v); }},
        {QStringLiteral("menu_system"),
         [](TSkPopMenu& m, const QString&, const QString& v, TSkStract& e) {
             // Only a window that is a TSkForm gets a system menu; a true value installs this menu
             // and a false value clears it.
             if (auto* form = qobject_cast<TSkForm*>(e.Window())) form->setSystemMenu(ParseBool(v, false) ? &m : nullptr);
         }},
        {QStringLiteral("favorite"),
         [](TSkPopMenu&, const QString& name, const QString& v, TSkStract& e) {
             if (ParseBool(v, false)) e.Favorites()->AddMenu(name);
         }},
        {QStringLiteral("history_back"), [](TSkPopMenu& m, const QString&, const QString& v, TSkStract&) { linkHistory(m, v, &TSkPopMenu::historyBack); }},
        {QStringLiteral("history_prev"), [](TSkPopMenu& m, const QString&, const QString& v, TSkStract&) { linkHistory(m, v, &TSkPopMenu::historyForward); }},
        {QStringLiteral("history_full"), [](TSkPopMenu& m, const QString&, const QString& v, TSkStract&) { linkHistory(m, v, &TSkPopMenu::historyFull); }},
    };
    return keys;
}

// Items from three parallel ";"-lists; a missing action takes the menu's default.
int addItems(TSkPopMenu& menu, const QString& name, const QString& prefix, TSkStract& engine) {
    const TPakIniFile& ini = *engine.Description();
    QString captions = ini.ReadString(name, prefix + QStringLiteral("caption"), QString());
    QString actions = ini.ReadString(name, prefix + QStringLiteral("action"), QString());
    QString keys = ini.ReadString(name, prefix + QStringLiteral("key"), QString());
    int count = 0;
    // The caption list drives the loop, so extra actions or keys are dropped. Example: caption
    // "Open;Save" with action "open" gives Open running open, and Save running the menu's default
    // action.
    while (!captions.isEmpty()) {
        const QString caption = SplitFirst(captions, QStringLiteral(";"));
        QString action = SplitFirst(actions, QStringLiteral(";"));
        const QString key = SplitFirst(keys, QStringLiteral(";"));
        if (action.isEmpty()) action = menu.defaultAction;
        menu.AddItem(caption, action, key);
        // The hot key is registered as the key, then a "*", then the action.
        if (!key.isEmpty()) engine.window().AddHotKey(key + u'*' + action);
        ++count;
    }
    return count;
}

}  // namespace

void MakeMenu(TSkPopMenu& menu, const QString& name, TSkStract& engine) {
    const TPakIniFile& ini = *engine.Description();
    QStringList keys = ini.ReadSection(name);
    // Lowercased so the names match stateKeys and the checks below whatever case the file uses.
    for (QString& key : keys) key = key.toLower();
    // An empty or missing section counts as acceptable here; it goes on and adds no items.
    const bool complete = keys.contains(QStringLiteral("glob_action")) ||
                          (keys.contains(QStringLiteral("caption")) && keys.contains(QStringLiteral("action")));
    if (!keys.isEmpty() && !complete) return services().message(kMsgMenuKeysMissing.arg(name));

    for (const QString& key : keys)
        if (const StateKey set = stateKeys().value(key, nullptr)) {
            const QString value = ini.ReadString(name, key, QString());
            engine.ApplyKey(name, key, value, [&] { set(menu, name, value, engine); });
        }
    // Items are added after the state keys, so the default from glob_action and the index from
    // check are already set.
    menu.fixedCount = addItems(menu, name, QString(), engine);
    // fixedCount and lastCount record how many items of each kind were added; the last_ items
    // follow the fixed ones.
    menu.lastCount = addItems(menu, name, QStringLiteral("last_"), engine);
    // checkedIndex counts over all items in order; an index with no item (ItemAt returning null)
    // checks nothing.
    if (TSkItem* item = menu.ItemAt(menu.checkedIndex)) {
        item->setCheckable(true);
        item->setChecked(true);
    }
}

KeyTable MenuKeys() {
    using enum ValueKind;
    KeyTable keys;
    const std::pair<const char*, KeyInfo> kKeys[] = {
        {"glob_action", {Action}},
        {"check", {Integer}},
        {"length", {Integer}},
        {"menu_system", {Boolean, QStringLiteral("0")}},
        {"favorite", {Boolean, QStringLiteral("0")}},
        {"history_back", {Text}},
        {"history_prev", {Text}},
        {"history_full", {Text}},
        {"caption", {Text}},
        {"action", {ActionList}},
        {"key", {KeyList}},
        {"last_caption", {Text}},
        {"last_action", {ActionList}},
        {"last_key", {KeyList}},
    };
    // describe registers each name with its kind and any default, for example menu_system as a
    // Boolean defaulting to "0".
    for (const auto& [name, info] : kKeys) keys.describe(QString::fromLatin1(name), info);
    // Every state key MakeMenu applies is listed above.
    for (auto it = stateKeys().cbegin(); it != stateKeys().cend(); ++it) Q_ASSERT(keys.info(it.key()));
    return keys;
}

}  // namespace zv
