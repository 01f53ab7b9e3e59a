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
        const QString lowered = key.toLower();  // as codec::lower, but sharing an unchanged key's text
        current->add({key, lowered, trimmed(QStringView(line).mid(equals + 1))});
    }
}

// A key written twice is listed twice; the first occurrence is the one read.
void TPakIniFile::Section::add(Entry entry) {
    entries.push_back(std::move(entry));
    if (entries.size() < kIndexedFrom) return;
    const auto index = [this](size_t i) {
        if (!firstByKey.contains(entries[i].lowered)) firstByKey.insert(entries[i].lowered, qsizetype(i));
    };
    for (size_t i = entries.size() == kIndexedFrom ? 0 : entries.size() - 1; i < entries.size(); ++i) index(i);
}

const TPakIniFile::Entry* TPakIniFile::Section::first(const QString& loweredKey) const {
    if (entries.size() >= kIndexedFrom) {
        const auto it = firstByKey.constFind(loweredKey);
        return it == firstByKey.cend() ? nullptr : &entries[size_t(*it)];
    }
    for (const Entry& entry : entries)
        if (entry.lowered == loweredKey) return &entry;
    return nullptr;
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
    const Entry* entry = found->first(codec::lower(key));
    return entry ? entry->value : defaultValue;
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
