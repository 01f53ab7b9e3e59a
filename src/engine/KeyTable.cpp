/*
 * Holds a control type's key setters and key descriptions in hashes keyed by lower-case name.
 */
#include "engine/KeyTable.h"

#include <array>

namespace zv {

QString ValueKindName(ValueKind kind) {
    static constexpr std::array<const char*, 16> kNames{
        "text",  "integer", "boolean", "colour", "font",   "skin",   "anchor",      "alignment",
        "align", "cursor",  "size",    "object", "file",   "action", "action list", "hot key list",
    };
    // Names follow ValueKind's declaration order; at() throws std::out_of_range for an index past
    // the 16 names.
    return QString::fromLatin1(kNames.at(static_cast<size_t>(kind)));
}

void KeyTable::add(const QString& name, KeySetter setter, KeyInfo info) {
    // Lowering here lets find take an already lowered name; adding the same name again replaces
    // its setter and info.
    keys_.insert(name.toLower(), std::move(setter));
    info_.insert(name.toLower(), std::move(info));
}

void KeyTable::addLayout(const QString& name, KeySetter setter, KeyInfo info) {
    // Layout setters sit in their own hash but share info_, so a name added both ways keeps the
    // info given last.
    layout_.insert(name.toLower(), std::move(setter));
    info_.insert(name.toLower(), std::move(info));
}

void KeyTable::describe(const QString& name, KeyInfo info) {
    info_.insert(name.toLower(), std::move(info));
}

const KeySetter* KeyTable::find(const QString& lowerName) const {
    const auto it = keys_.constFind(lowerName);
    return it == keys_.constEnd() ? nullptr : &*it;
}

const KeySetter* KeyTable::findLayout(const QString& lowerName) const {
    const auto it = layout_.constFind(lowerName);
    return it == layout_.constEnd() ? nullptr : &*it;
}

const KeyInfo* KeyTable::info(const QString& lowerName) const {
    const auto it = info_.constFind(lowerName);
    return it == info_.constEnd() ? nullptr : &*it;
}

QStringList KeyTable::names() const {
    // Taken from info_, so described and layout keys are listed too.
    QStringList all = info_.keys();
    all.sort();
    return all;
}

}  // namespace zv
