#include "archive/IniFile.h"

#include "archive/Archive.h"
#include "archive/Readers.h"
#include "platform/core/Codec.h"

namespace zv {
namespace {

// Blanks and every control character go, as in the INI files courses were written
// for; a no-break space (0xA0 in Windows-1251) is text and stays.
QString trimmed(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ') ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ') --end;
    return text.mid(begin, end - begin).toString();
}

}  // namespace

TPakIniFile::TPakIniFile(const QString& name) { parse(codec::decode(OpenMember(name)->data())); }

TPakIniFile TPakIniFile::fromText(const QString& text) {
    TPakIniFile ini;
    ini.parse(text);
    return ini;
}

void TPakIniFile::parse(const QString& text) {
    Section* current = nullptr;  // lines before the first section belong nowhere
    for (const QString& rawLine : SplitLines(text)) {
        const QString line = trimmed(rawLine);
        if (line.isEmpty() || line.front() == u';') continue;
        if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
            current = &sectionNamed(trimmed(QStringView(line).mid(1, line.size() - 2)));
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!current || equals < 0) continue;
        const QString key = trimmed(QStringView(line).left(equals));
        if (key.isEmpty()) continue;
        // A key written twice is listed twice; the first occurrence is the one read.
        const QString lowered = codec::lower(key);
        if (!current->firstByKey.contains(lowered))
            current->firstByKey.insert(lowered, qsizetype(current->entries.size()));
        current->entries.push_back({key, trimmed(QStringView(line).mid(equals + 1))});
    }
}

// A section written twice is read as one, its later lines appended; so nothing a
// course author wrote is lost and each name is listed once.
TPakIniFile::Section& TPakIniFile::sectionNamed(const QString& name) {
    const QString lowered = codec::lower(name);
    if (const auto it = sectionByName_.constFind(lowered); it != sectionByName_.cend())
        return sections_[size_t(*it)];
    sectionByName_.insert(lowered, qsizetype(sections_.size()));
    sections_.push_back({name, {}, {}});
    return sections_.back();
}

const TPakIniFile::Section* TPakIniFile::find(const QString& section) const {
    const auto it = sectionByName_.constFind(codec::lower(section));
    return it == sectionByName_.cend() ? nullptr : &sections_[size_t(*it)];
}

QString TPakIniFile::ReadString(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    const Section* found = find(section);
    if (!found) return defaultValue;
    const auto it = found->firstByKey.constFind(codec::lower(key));
    return it == found->firstByKey.cend() ? defaultValue : found->entries[size_t(*it)].value;
}

QStringList TPakIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    if (const Section* found = find(section))
        for (const Entry& entry : found->entries) keys.append(entry.key);
    return keys;
}

QStringList TPakIniFile::ReadSections() const {
    QStringList names;
    for (const Section& section : sections_) names.append(section.name);
    return names;
}

bool TPakIniFile::SectionExists(const QString& section) const { return find(section) != nullptr; }

}  // namespace zv
