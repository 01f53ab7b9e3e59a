/*
 * Maps registry keys onto groups of one INI file through QSettings. fileName is consulted each
 * time a Key is built, so a new override or environment value takes effect for keys opened
 * afterwards. Each Key owns its own QSettings on that file and syncs after every write or removal,
 * which lets other keys see the change.
 */
#include "platform/core/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace zv::settings {
namespace {

// An empty string means no override is set.
QString& overrideFile() {
    static QString file;
    return file;
}

// "\Software\\Zorvan\" -> "Software/Zorvan": registry paths use backslashes,
// groups slashes; empty steps name nothing.
QString groupOf(const QString& registryPath) {
    // A path made only of separators gives an empty group, and the Key then works at the top level
    // of the file.
    QStringList steps = QString(registryPath).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    return steps.join(u'/');
}

}  // namespace

QString fileName() {
    // The order of choice is the override, then ZORVAN_SETTINGS, then the config folder; an empty
    // value at each step falls through to the next.
    if (!overrideFile().isEmpty()) return overrideFile();
    const QString seam = qEnvironmentVariable("ZORVAN_SETTINGS");
    if (!seam.isEmpty()) return seam;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("Zorvan/zorvan.ini"));
}

void setSettingsFile(const QString& hostPath) { overrideFile() = hostPath; }

Key::Key(const QString& registryPath) : store_(std::make_unique<QSettings>(fileName(), QSettings::IniFormat)) {
    const QString group = groupOf(registryPath);
    if (!group.isEmpty()) store_->beginGroup(group);
}

Key::~Key() = default;

bool Key::contains(const QString& name) const { return store_->contains(name); }

QString Key::read(const QString& name) const { return store_->value(name).toString(); }

void Key::write(const QString& name, const QString& value) {
    // Syncing at once puts the value in the file before this Key's QSettings is destroyed or
    // another Key reads it.
    store_->setValue(name, value);
    store_->sync();
}

void Key::remove(const QString& name) {
    store_->remove(name);
    store_->sync();
}

}  // namespace zv::settings
