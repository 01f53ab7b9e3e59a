#pragma once
// A read-only INI file held in memory, filled through the archive. Section names
// and keys match in any case; the first of two equal keys is read.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace zv {

class TPakIniFile {
public:
    explicit TPakIniFile(const QString& name);
    static TPakIniFile fromText(const QString& text);

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The keys of a section in file order (lines without '=' have no key).
    QStringList ReadSection(const QString& section) const;
    QStringList ReadSections() const;
    bool SectionExists(const QString& section) const;

private:
    TPakIniFile() = default;
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };
    void parse(const QString& text);
    const Section* find(const QString& section) const;
    std::vector<Section> sections_;
};

}  // namespace zv
