#pragma once
// A read-only INI file held in memory, filled through the archive. Section names
// and keys match in any case; the first of two equal keys is read.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace zv {

class TPakIniFile {
public:
    // Reads the course file of that name (archive member or loose file); a missing
    // file has been reported by the archive and gives an INI file without sections.
    explicit TPakIniFile(const QString& name);
    static TPakIniFile fromText(const QString& text);

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The keys of a section in file order, a key written twice listed twice, so
    // keys that act when applied act as often as written (lines without '=' have no key).
    QStringList ReadSection(const QString& section) const;
    // Every section name once, in the order of first appearance.
    QStringList ReadSections() const;
    bool SectionExists(const QString& section) const;

private:
    TPakIniFile() = default;
    struct Entry {
        QString key;
        QString lowered;  // shares the key's text when it is lower-case already
        QString value;
    };
    // Most sections hold a handful of keys and are searched in order; only a
    // section past kIndexedFrom keys gets an index, so thousands of small sections
    // cost no table each and a huge one is still read without a scan.
    struct Section {
        QString name;
        std::vector<Entry> entries;
        QHash<QString, qsizetype> firstByKey;  // lower-cased key -> first entry; large sections only
        void add(Entry entry);
        const Entry* first(const QString& loweredKey) const;
    };
    static constexpr size_t kIndexedFrom = 16;
    void parse(const QString& text);
    Section& sectionNamed(const QString& name);
    const Section* find(const QString& section) const;
    std::vector<Section> sections_;
    QHash<QString, qsizetype> sectionByName_;  // lower-cased name -> section
};

}  // namespace zv
