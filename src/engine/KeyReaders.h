#pragma once
// Helpers for the layers that register control types: the shared value readers,
// a typed key-table builder and the event wiring of the type table.
//
//   KeysOf<TSkButton> keys;
//   keys.add("caption", read::Text{}, [](TSkButton& b, const QString& v) { b.setText(v); })
//       .add("word_wrap", read::Boolean{false}, &TTeButton::setWordWrap);
//
// A setter takes (object, value) or (object, value, engine). An object-name
// reader that finds nothing (the finder reported it) skips the setter.
#include "archive/Values.h"
#include "engine/ObjectClasses.h"
#include "engine/Placement.h"
#include "engine/Stract.h"
#include "engine/TypeTable.h"
#include "engine/ValueForms.h"

#include <functional>
#include <type_traits>

namespace zv {

namespace read {

struct Integer {
    int operator()(const QString& v, TSkStract&) const { return ReadInteger(v); }
    KeyInfo info() const { return {ValueKind::Integer}; }
};
struct Boolean {
    bool defaultValue;
    bool operator()(const QString& v, TSkStract&) const { return ParseBool(v, defaultValue); }
    KeyInfo info() const { return {ValueKind::Boolean, BoolToFlag(defaultValue)}; }
};
struct Colour {
    QColor operator()(const QString& v, TSkStract&) const { return toQColor(ParseColor(v)); }
    KeyInfo info() const { return {ValueKind::Colour}; }
};
struct Text {
    QString operator()(const QString& v, TSkStract&) const { return v; }
    KeyInfo info() const { return {ValueKind::Text}; }
};
// A course file name (archive member or loose file), read as written.
struct FileName {
    QString operator()(const QString& v, TSkStract&) const { return v; }
    KeyInfo info() const { return {ValueKind::File}; }
};
struct Font {
    FontSpec operator()(const QString& v, TSkStract&) const { return ReadFontSpec(v); }
    KeyInfo info() const { return {ValueKind::Font}; }
};
struct Skin {
    SkinSpec operator()(const QString& v, TSkStract&) const { return ReadSkinSpec(v); }
    KeyInfo info() const { return {ValueKind::Skin}; }
};
struct Placement {
    AnchorSpec operator()(const QString& v, TSkStract&) const { return ReadAnchorSpec(v); }
    KeyInfo info() const { return {ValueKind::Anchor}; }
};
struct TextAlignment {
    Qt::Alignment operator()(const QString& v, TSkStract&) const;
    KeyInfo info() const { return {ValueKind::Alignment}; }
};
// An object created earlier by the same engine, as its typed list's class.
template <ObjectKind K>
struct Object {
    ClassOf<K>* operator()(const QString& v, TSkStract& e) const { return e.Find<K>(v); }
    KeyInfo info() const { return {ValueKind::Object, {}, QString(RowOf(K).name)}; }
};
// The same, seen as a Qt class, for lists whose class has not arrived.
template <ObjectKind K, class Q>
struct ObjectAs {
    Q* operator()(const QString& v, TSkStract& e) const {
        return qobject_cast<Q*>(e.GetComponent(v, K));
    }
    KeyInfo info() const { return {ValueKind::Object, {}, QString(RowOf(K).name)}; }
};

}  // namespace read

// The skin key: the theme object; with `extraFile`, a theme file that links the
// control when the engine's skin holder loads it for the first time.
void ApplySkin(QWidget& control, const SkinSpec& wanted, TSkStract& engine, bool extraFile);

template <class T>
class KeysOf {
public:
    template <class Reader, class Setter>
    KeysOf& add(const QString& name, Reader read, Setter set) {
        table_.add(name, bind(read, set), infoOf(read));
        return *this;
    }
    // A layout key (width, height) that this type reads its own way.
    template <class Reader, class Setter>
    KeysOf& addLayout(const QString& name, Reader read, Setter set) {
        table_.addLayout(name, bind(read, set), infoOf(read));
        return *this;
    }
    KeyTable table() const { return table_; }

private:
    template <class Reader>
    static KeyInfo infoOf(const Reader& read) {
        if constexpr (requires { read.info(); })
            return read.info();
        else
            return {};
    }
    template <class Reader, class Setter>
    static KeySetter bind(Reader read, Setter set) {
        return [read, set](QObject* object, const QString& value, TSkStract& engine) {
            auto v = read(value, engine);
            if constexpr (std::is_pointer_v<decltype(v)>) {
                if (!v) return;
            }
            T& target = *static_cast<T*>(object);
            if constexpr (std::is_invocable_v<Setter, T&, decltype(v), TSkStract&>)
                std::invoke(set, target, v, engine);
            else
                std::invoke(set, target, v);
        };
    }
    KeyTable table_;
};

// A control class for the row of kind K; the factory returns the list's class.
template <ObjectKind K>
ControlClass ControlOf(
    std::function<ClassOf<K>*(QWidget* parent, QWidget* window, const QString& name)> create) {
    ControlClass cls;
    cls.create = [create](QWidget* parent, QWidget* window, const QString& name) -> QObject* {
        return create(parent, window, name);
    };
    cls.typed = [](QObject* object) -> void* { return static_cast<ClassOf<K>*>(object); };
    return cls;
}

// The event wiring of the type table: a signal of the control reaches the
// dispatcher as ControlClick (click, double click, change).
template <class T, class Signal>
std::function<void(QObject*, TSkStract&)> WireClick(Signal signal) {
    return [signal](QObject* object, TSkStract& engine) {
        QObject::connect(static_cast<T*>(object), signal, &engine,
                         [object, &engine] { engine.ControlClick(object); });
    };
}
// The control's own action callback reaches ExecAction.
template <class T, class Signal>
std::function<void(QObject*, TSkStract&)> WireAction(Signal signal) {
    return [signal](QObject* object, TSkStract& engine) {
        QObject::connect(static_cast<T*>(object), signal, &engine,
                         [&engine](const RHelpAction& record) { engine.ExecAction(record); });
    };
}
// Key up / key down reaches ControlKey.
template <class T, class Signal>
std::function<void(QObject*, TSkStract&)> WireKey(Signal signal) {
    return [signal](QObject* object, TSkStract& engine) {
        QObject::connect(static_cast<T*>(object), signal, &engine,
                         [object, &engine](int key) { engine.ControlKey(object, key); });
    };
}

}  // namespace zv
