#pragma once
// A control type's description keys: key name -> setter that reads the value
// and applies it. Each type registers its table once; the engine walks a
// section's keys and applies those the table knows, ignoring the rest.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace zv {

class TSkStract;

// Reads `value` and applies it to `object`; a value that cannot be read throws
// ConversionError.
using KeySetter = std::function<void(QObject* object, const QString& value, TSkStract& engine)>;

class KeyTable {
public:
    // A key applied with the type's keys, first to last.
    void add(const QString& name, KeySetter setter);
    // A layout key (width, height ...) that this type reads its own way.
    void addLayout(const QString& name, KeySetter setter);

    // Key names in lower case.
    const KeySetter* find(const QString& lowerName) const;
    const KeySetter* findLayout(const QString& lowerName) const;
    QStringList names() const;

private:
    QHash<QString, KeySetter> keys_;
    QHash<QString, KeySetter> layout_;
};

}  // namespace zv
