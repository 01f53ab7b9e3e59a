// SetProperty: applying a section's keys to the object built for it, and the
// splash window that a form section may open while a window is built.
#include "archive/IniFile.h"
#include "archive/Paths.h"
#include "engine/Splash.h"
#include "engine/Stract.h"
#include "engine/ValueForms.h"
#include "platform/core/FileSystem.h"
#include "platform/theme/Layout.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QProgressBar>
#include <QToolTip>

namespace zv {
namespace {

// Prefix of the report when an icon or splash picture cannot be read; the path is appended to it.
const QString kMsgIconNotFound = QStringLiteral("Не найден файл ");

// A setter for widgets only; other objects (a media player) have no layout.
KeySetter onWidget(std::function<void(QWidget&, const QString&)> apply) {
    // qobject_cast yields null for a non-widget, so the key is then silently ignored instead of
    // failing.
    return [apply](QObject* object, const QString& value, TSkStract&) {
        if (auto* widget = qobject_cast<QWidget*>(object)) apply(*widget, value);
    };
}

// A window is moved and sized as a whole (sizing alone keeps it centred at its
// first showing); a control goes through the layout routine.
using WindowEdge = void (*)(QWidget&, int);
// ReadInteger runs before the window/control split, so an unreadable number raises the same way
// for both, and ApplyKey turns that into a report naming the section and key.
void setEdge(QWidget& w, const QString& value, void (*child)(QWidget*, int), WindowEdge window) {
    const int number = ReadInteger(value);
    if (w.isWindow())
        window(w, number);
    else
        child(&w, number);
}

}  // namespace

// Keys every object understands, the window included.
const KeyTable& CommonKeys() {
    // Built once on first use; every later call returns the same table.
    static const KeyTable keys = [] {
        KeyTable k;
        k.add(QStringLiteral("top"), onWidget([](QWidget& w, const QString& v) {
                  // A window keeps its other coordinate: top moves only vertically, from x() as it
                  // stands.
                  setEdge(w, v, layout::setTop, [](QWidget& x, int n) { x.move(x.x(), n); });
              }), {ValueKind::Integer});
        k.add(QStringLiteral("left"), onWidget([](QWidget& w, const QString& v) {
                  setEdge(w, v, layout::setLeft, [](QWidget& x, int n) { x.move(n, x.y()); });
              }), {ValueKind::Integer});
        k.add(QStringLiteral("width"), onWidget([](QWidget& w, const QString& v) {
                  setEdge(w, v, layout::setWidth,
                          [](QWidget& x, int n) { x.resize(n, x.height()); });
              }), {ValueKind::Integer});
        k.add(QStringLiteral("height"), onWidget([](QWidget& w, const QString& v) {
                  setEdge(w, v, layout::setHeight,
                          [](QWidget& x, int n) { x.resize(x.width(), n); });
              }), {ValueKind::Integer});
        k.add(QStringLiteral("enabled"),
              onWidget([](QWidget& w, const QString& v) { w.setEnabled(ParseBool(v, true)); }),
              {ValueKind::Boolean, QStringLiteral("1")});
        k.add(QStringLiteral("visible"),
              onWidget([](QWidget& w, const QString& v) { w.setVisible(ParseBool(v, true)); }),
              {ValueKind::Boolean, QStringLiteral("1")});
        k.add(QStringLiteral("cursor"), onWidget([](QWidget& w, const QString& v) {
                  // Id 0 removes the widget's own cursor, so Qt falls back to the parent's cursor
                  // instead of setting a fixed one.
                  const int id = ReadCursorId(v);
                  if (id == 0)
                      w.unsetCursor();
                  else
                      w.setCursor(CursorFromId(id));
              }), {ValueKind::Cursor});
        k.add(QStringLiteral("align"), onWidget([](QWidget& w, const QString& v) {
                  // Docking a window inside its parent has no meaning, so align is ignored on
                  // windows.
                  if (!w.isWindow())
                      layout::setAlign(&w, static_cast<Align>(ControlAlignFromName(v)));
              }), {ValueKind::Align});
        return k;
    }();
    return keys;
}

// The form keys that set the engine's own fields and the application's; the
// window's own keys come from the window class (RegisterFormKeys).
const KeyTable& EngineFormKeys() {
    static const KeyTable keys = [] {
        KeyTable k;
        // Only stored here; buildDescribed reads the position back at its end and the engine's
        // destructor writes it.
        k.add(QStringLiteral("save_pos"), [](QObject*, const QString& v, TSkStract& e) {
            e.SetSavePosition(ParseBool(v, false));
        }, {ValueKind::Boolean, QStringLiteral("0")});
        // Opens the splash at once, while the form section is still being applied, so the bar can
        // move while the rest is built.
        k.add(QStringLiteral("splash"),
              [](QObject*, const QString& v, TSkStract& e) { e.ShowSplash(v); });
        k.add(QStringLiteral("reg_dat"),
              [](QObject*, const QString& v, TSkStract& e) { e.SetRegistryPath(v); });
        // Read at the end of buildDescribed: true closes the splash, false leaves it showing with
        // its bar full.
        k.add(QStringLiteral("splash_close_auto"), [](QObject*, const QString& v, TSkStract& e) {
            e.SetSplashCloseAuto(ParseBool(v, true));
        }, {ValueKind::Boolean, QStringLiteral("1")});
        k.add(QStringLiteral("help_id"),
              [](QObject*, const QString& v, TSkStract& e) { e.SetHelpTopic(v); });
        k.add(QStringLiteral("title"), [](QObject*, const QString& v, TSkStract&) {
            // Application-wide, not just this window.
            QApplication::setApplicationDisplayName(v);
        });
        k.add(QStringLiteral("hint_color"), [](QObject*, const QString& v, TSkStract&) {
            // A copy of the current tooltip palette is changed in one role and set back, so the
            // other tooltip colours stay as they were.
            QPalette palette = QToolTip::palette();
            palette.setColor(QPalette::ToolTipBase, toQColor(ParseColor(v)));
            QToolTip::setPalette(palette);
        }, {ValueKind::Colour});
        k.add(QStringLiteral("hint_font_color"), [](QObject*, const QString& v, TSkStract&) {
            QPalette palette = QToolTip::palette();
            palette.setColor(QPalette::ToolTipText, toQColor(ParseColor(v)));
            QToolTip::setPalette(palette);
        }, {ValueKind::Colour});
        // The icon is a loose file beside the program, never an archive member.
        k.add(QStringLiteral("ico"), [](QObject*, const QString& v, TSkStract& e) {
            const QString path = AbsolutePath(v);
            QPixmap icon;
            if (const auto bytes = fs::readFile(path); bytes && icon.loadFromData(*bytes))
                QApplication::setWindowIcon(QIcon(icon));
            else
                e.ReportError(kMsgIconNotFound + path);
        }, {ValueKind::File});
        // The page colour is read while the form is made (makeForm).
        k.describe(QStringLiteral("color"), {ValueKind::Colour});
        return k;
    }();
    return keys;
}

namespace {

// For a form, the engine's own keys win over the window class's keys of the same name. Other types
// get keys only when they are controls with a registered class; any other key yields null and is
// skipped.
const KeySetter* typeKey(const QString& type, const QString& key) {
    if (type == QLatin1String("form")) {
        const KeySetter* own = EngineFormKeys().find(key);
        return own ? own : FormKeys().find(key);
    }
    const TypeRow* row = FindType(type);
    const ControlClass* cls =
        row && row->role == TypeRole::Control ? FindControlClass(row->kind) : nullptr;
    return cls ? cls->keys.find(key) : nullptr;
}

// A control class's own layout key overrides the common key of the same name. A form is not a
// control, so it gets only the common keys.
const KeySetter* layoutKey(const QString& type, const QString& key) {
    const TypeRow* row = FindType(type);
    const ControlClass* cls =
        row && row->role == TypeRole::Control ? FindControlClass(row->kind) : nullptr;
    const KeySetter* own = cls ? cls->keys.findLayout(key) : nullptr;
    return own ? own : CommonKeys().find(key);
}

}  // namespace

void TSkStract::SetProperty(QObject* object, const QString& name, const QString& type) {
    // Each object applied advances the splash bar by one step.
    StepSplash();
    const QString lowerType = type.toLower();
    const QStringList keys = ini_->ReadSection(name);
    auto* widget = qobject_cast<QWidget*>(object);
    // Only child controls carry anchors; their anchors are cleared while the keys run and are put
    // back afterwards only if no key set new ones.
    const bool placed = widget && !widget->isWindow();
    const Anchors remembered = placed ? layout::anchors(widget) : Anchors();
    if (placed) layout::setAnchors(widget, {});

    const auto apply = [&](const KeySetter& set, const QString& key) {
        const QString value = ini_->ReadString(name, key, QString());
        ApplyKey(name, key, value, [&] { set(object, value, *this); });
    };
    // Layout keys run in reverse section order, so when two set the same thing the one written
    // first is applied last and stays.
    for (qsizetype i = keys.size() - 1; i >= 0; --i) {
        // Lookup is by lower-case name, but the value is read with the key as written in the
        // section.
        if (const KeySetter* set = layoutKey(lowerType, keys[i].toLower())) apply(*set, keys[i]);
    }
    for (const QString& key : keys) {
        // A key that matches neither table is skipped without a report.
        if (const KeySetter* set = typeKey(lowerType, key.toLower())) apply(*set, key);
    }

    if (placed && layout::anchors(widget) == Anchors() && remembered != Anchors())
        layout::setAnchors(widget, remembered);
}

void TSkStract::ApplyKey(const QString& section, const QString& key, const QString& value,
                         const std::function<void()>& apply) {
    // An error that already names its section passes through as it is; a bare conversion error is
    // wrapped with the file, section, key and value.
    try {
        apply();
    } catch (const DescriptionValueError&) {
        throw;
    } catch (const ConversionError& error) {
        throw DescriptionValueError(window_->DescriptionFile(), section, key, value, error.text);
    }
}

void TSkStract::ShowSplash(const QString& description) {
    // The form is file*step*left*top*width*height: "logo.bmp*10*5*200*150*12" gives step 10 and
    // the bar at (5,200), 150×12.
    QString rest = description;
    const QString file = SplitFirst(rest, QStringLiteral("*"));
    // Reset before loading, so a missing picture still leaves a step of 1.
    splashStep_ = 1;
    const QImage picture = LoadSplashPicture(file);
    if (picture.isNull()) {
        ReportError(kMsgIconNotFound + file);
        return;
    }
    // A later splash key reuses the window and only replaces the picture; createBar hands back an
    // existing bar.
    if (!splash_) splash_ = std::make_unique<SplashWindow>();
    splash_->setPicture(picture);
    if (!rest.isEmpty()) {
        QProgressBar* bar = splash_->createBar();
        const QRect bounds = bar->geometry();
        // Fields not read keep these starting values: the current step and the bar's own geometry.
        int fields[] = {splashStep_, bounds.left(), bounds.top(), bounds.width(), bounds.height()};
        // A field that cannot be read ends the reading; what was read stays.
        try {
            for (int& field : fields) field = ReadInteger(SplitFirst(rest, QStringLiteral("*")));
        } catch (const ConversionError&) {
        }
        splashStep_ = fields[0];
        bar->setGeometry(fields[1], fields[2], fields[3], fields[4]);
    }
    splash_->show();
    splash_->repaint();
    // Lets the splash paint before the build goes on without returning to the event loop.
    QApplication::processEvents();
}

void TSkStract::StepSplash() {
    QProgressBar* bar = splash_ ? splash_->bar() : nullptr;
    if (!bar) return;
    // The bar wraps instead of stopping: with step 30 it goes 30, 60, 90, then 120 is over 100, so
    // it goes back to 30.
    const int next = bar->value() + splashStep_;
    bar->setValue(next > 100 ? splashStep_ : next);
}

void TSkStract::CloseSplash() {
    splash_.reset();
}

int TSkStract::SplashProgress() const {
    // -1 means there is no bar, whether or not a splash is open.
    return splash_ && splash_->bar() ? splash_->bar()->value() : -1;
}

}  // namespace zv
