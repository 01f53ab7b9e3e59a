#include "engine/KeyTable.h"

namespace zv {

void KeyTable::add(const QString& name, KeySetter setter) {
    keys_.insert(name.toLower(), std::move(setter));
}

void KeyTable::addLayout(const QString& name, KeySetter setter) {
    layout_.insert(name.toLower(), std::move(setter));
}

const KeySetter* KeyTable::find(const QString& lowerName) const {
    const auto it = keys_.constFind(lowerName);
    return it == keys_.constEnd() ? nullptr : &*it;
}

const KeySetter* KeyTable::findLayout(const QString& lowerName) const {
    const auto it = layout_.constFind(lowerName);
    return it == layout_.constEnd() ? nullptr : &*it;
}

QStringList KeyTable::names() const {
    QStringList all = keys_.keys() + layout_.keys();
    all.sort();
    all.removeDuplicates();
    return all;
}

}  // namespace zv
