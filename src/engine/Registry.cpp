/*
 * Keeps window values as strings in the settings store under the engine's registry path. The
 * window's geometry is saved and restored as one semicolon-separated value named after the window.
 * With no path set, both reading and writing report the error and do nothing else.
 */
#include "engine/Registry.h"

#include "archive/Values.h"
#include "engine/Stract.h"
#include "platform/core/Settings.h"

#include <QWidget>

namespace zv {

QString WindowName(const QWidget& window) {
    if (!window.objectName().isEmpty()) return window.objectName();
    QString name = QString::fromLatin1(window.metaObject()->className()).section(QStringLiteral("::"), -1);
    return name.startsWith(u'T') ? name.mid(1) : name;
}

void WriteReg(TSkStract& engine, const QString& name, const QString& value) {
    // Returns the void result of ReportError, so nothing is written.
    if (engine.RegistryPath().isEmpty()) return engine.ReportError(kMsgNoRegistryPath);
    settings::Key(engine.RegistryPath()).write(name, value);
}

QString ReadReg(TSkStract& engine, const QString& name) {
    if (engine.RegistryPath().isEmpty()) {
        engine.ReportError(kMsgNoRegistryPath);
        return {};
    }
    return settings::Key(engine.RegistryPath()).read(name);
}

QString PositionValueName(TSkStract& engine) { return QStringLiteral("pos_") + WindowName(*engine.window().Widget()); }

void SavePosition(TSkStract& engine) {
    const QRect g = engine.window().Widget()->geometry();
    const QString value = QStringLiteral("%1;%2;%3;%4;%5")
                              .arg(g.top())
                              .arg(g.left())
                              .arg(g.width())
                              .arg(g.height())
                              .arg(engine.window().IsMaximized() ? 1 : 0);
    WriteReg(engine, PositionValueName(engine), value);
}

// A value that is not ours (edited by hand, damaged) must not stop the window
// from opening, so it is skipped rather than raised.
bool ReadPosition(TSkStract& engine) {
    // Without a path ReadReg reports and gives "", whose first field does not read, so nothing is
    // restored.
    QString rest = ReadReg(engine, PositionValueName(engine));
    int fields[4];
    for (int& field : fields) {
        const std::optional<int> number = TryReadInteger(SplitFirst(rest, QStringLiteral(";")));
        if (!number) return false;
        field = *number;
    }
    // Fields are stored top first, while setGeometry takes x first: "10;20;800;600;1" puts the
    // window at x 20, y 10, size 800×600.
    engine.window().Widget()->setGeometry(fields[1], fields[0], fields[2], fields[3]);
    return true;
}

}  // namespace zv
