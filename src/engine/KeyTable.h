#pragma once
// A control type's description keys: key name -> setter that reads the value
// and applies it. Each type registers its table once; the engine walks a
// section's keys and applies those the table knows, ignoring the rest.
// Every key also says what kind of value it takes, so the course checker and
// the generated reference read the same table the engine does.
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

// The value a key takes, as its reader reads it.
enum class ValueKind {
    Text,       // any text
    Integer,    // ReadInteger
    Boolean,    // ParseBool with a default
    Colour,     // ParseColor
    Font,       // ReadFontSpec
    Skin,       // theme object*extra theme file
    Anchor,     // ReadAnchorSpec
    Alignment,  // text alignment name
    Align,      // control alignment name (top, client ...)
    Cursor,     // ReadCursorId
    Size,       // integer, or a percentage "N%"
    Object,     // the name of an object created earlier (objectType says of which type)
    File,       // a course file name
    Action,     // an action string
    ActionList, // action strings separated by ";" (menu items)
    KeyList,    // hot key texts separated by ";" (menu items)
};

struct KeyInfo {
    KeyInfo(ValueKind k = ValueKind::Text, QString byDefault = {}, QString type = {})
        : kind(k), defaultValue(std::move(byDefault)), objectType(std::move(type)) {}
    ValueKind kind;
    QString defaultValue;  // as written in a file; empty: the key changes nothing when absent
    QString objectType;  // for Object: the description type the name must have
};

// "integer", "boolean" ... as the reference writes them.
QString ValueKindName(ValueKind kind);

class KeyTable {
public:
    // A key applied with the type's keys, first to last.
    void add(const QString& name, KeySetter setter, KeyInfo info = {});
    // A layout key (width, height ...) that this type reads its own way.
    void addLayout(const QString& name, KeySetter setter, KeyInfo info = {});
    // A key the type reads by other means (a menu's items): known, never applied here.
    void describe(const QString& name, KeyInfo info);

    // Key names in lower case.
    const KeySetter* find(const QString& lowerName) const;
    const KeySetter* findLayout(const QString& lowerName) const;
    // What a known key takes; none for a key the table does not know.
    const KeyInfo* info(const QString& lowerName) const;
    QStringList names() const;

private:
    QHash<QString, KeySetter> keys_;
    QHash<QString, KeySetter> layout_;
    QHash<QString, KeyInfo> info_;
};

}  // namespace zv
