#pragma once
// The per-user settings store that stands in for the registry of the current
// user: one INI file in the user's config folder. A registry key path such as
// "Software\Zorvan\Course" is a group of that file ("Software/Zorvan/Course");
// every value is a string.
//
// Headless seam: ZORVAN_SETTINGS=FILE (a host path) puts the store in FILE;
// tests may call setSettingsFile instead.
#include <QString>
#include <memory>

class QSettings;

namespace zv::settings {

// The store's file: the seam's file when set, else the user's config folder.
QString fileName();
// Overrides the file (a host path); empty goes back to the environment and default.
void setSettingsFile(const QString& hostPath);

// One registry key: a group of the store. Keys are opened per use, as the
// registry is, so two keys on one group see each other's writes at once.
class Key {
public:
    explicit Key(const QString& registryPath);
    ~Key();

    bool contains(const QString& name) const;
    // Empty when the value does not exist.
    QString read(const QString& name) const;
    void write(const QString& name, const QString& value);
    void remove(const QString& name);

private:
    std::unique_ptr<QSettings> store_;
};

}  // namespace zv::settings
