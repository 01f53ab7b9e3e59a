/*
 * Checks one interface description file the way the engine would build it and records each problem
 * in a Findings list. CheckDescription makes a DescriptionChecker whose run() reads the file
 * through the INI reader and also builds a LineIndex over the same text, so each finding can point
 * at a line. run() works in a fixed order: readTypes fills objects_ with the control sections,
 * then placeObjects fills created_ with the creation order, then an ActionScope is built over
 * objects_. Only after that are duplicates, and each section's keys and values, checked against
 * the type tables. The result says whether the file exists and lists the control names with their
 * types.
 */
#include "Description.h"

#include "CourseSource.h"
#include "archive/IniFile.h"
#include "archive/Readers.h"
#include "engine/HotKey.h"
#include "engine/ValueForms.h"
#include "platform/core/Codec.h"

#include <QRegularExpression>

namespace zv::check {
namespace {

// Where each section and key stands, read by the rules of the INI reader:
// trimmed lines, ";" comments, the first of two equal keys wins.
struct LineIndex {
    // One bracketed header as written, with the line where each key that merged into it first
    // appears.
    struct Section {
        QString name;
        int line = 0;
        QHash<QString, int> keyLines;  // lower-cased key -> first line
    };
    QList<Section> headers;                  // every header, repeats included
    QHash<QString, qsizetype> firstHeader;   // lower-cased name -> index in headers
    // A key met again in a section, including in a repeated header of it: its own line and the
    // line of the first one, whose value the reader keeps.
    struct Repeat {
        QString key;
        int line;
        int firstLine;
    };
    QHash<QString, QList<Repeat>> repeatedKeys;  // lower-cased section -> repeats

    // Lines are numbered from 1, as Findings expects. Blank lines and ';' lines are skipped, and
    // so are lines that are neither a header nor a key line.
    explicit LineIndex(const QString& text) {
        const QStringList lines = SplitLines(text);
        qsizetype current = -1;  // index in headers of the section the lines merge into
        for (int n = 0; n < lines.size(); ++n) {
            const QString line = lines[n].trimmed();
            if (line.isEmpty() || line.front() == u';') continue;
            // A header needs at least two characters to be "[...]". The name between the brackets
            // is trimmed, so "[ Form ]" and "[Form]" give the same name.
            if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
                const QString name = line.mid(1, line.size() - 2).trimmed();
                headers.append({name, n + 1, {}});
                const QString lower = codec::lower(name);
                if (!firstHeader.contains(lower)) firstHeader.insert(lower, headers.size() - 1);
                // A repeated header points current back at the first header of that name. Its keys
                // then merge there, and repeats across both copies are found.
                current = firstHeader.value(lower);
                continue;
            }
            const qsizetype equals = line.indexOf(u'=');
            // equals <= 0 drops a line with no '=' or one that starts with '='. Keys before any
            // header have no section to go into.
            if (current < 0 || equals <= 0) continue;
            const QString key = line.left(equals).trimmed();
            const QString lower = codec::lower(key);
            Section& s = headers[current];
            // The first line of a key stays in keyLines. Later ones only go to repeatedKeys, under
            // the section's lower-cased name.
            if (s.keyLines.contains(lower))
                repeatedKeys[codec::lower(s.name)].append({key, n + 1, s.keyLines.value(lower)});
            else
                s.keyLines.insert(lower, n + 1);
        }
    }
    // Returns 0 when the section has no header, which Findings prints as a problem of the whole
    // file.
    int sectionLine(const QString& section) const {
        const auto it = firstHeader.constFind(codec::lower(section));
        return it == firstHeader.cend() ? 0 : headers[*it].line;
    }
    // Falls back to the header's line when the key is not written, so a missing type= is reported
    // at the section header. Returns 0 when the section is unknown.
    int keyLine(const QString& section, const QString& key) const {
        const auto it = firstHeader.constFind(codec::lower(section));
        if (it == firstHeader.cend()) return 0;
        return headers[*it].keyLines.value(codec::lower(key), headers[*it].line);
    }
};

// Holds the state that checking one file builds up. It is made once per call and used by a single
// run().
class DescriptionChecker {
public:
    // shown_ is the file name every finding carries, taken from course.shown. file_ is the path
    // used to open and test the file.
    DescriptionChecker(const QString& file, CourseSource& course, Findings& out)
        : file_(file), shown_(course.shown(file)), course_(course), out_(out) {}

    DescriptionResult run(const std::function<void(const QString&)>& dialogOpened,
                          const std::function<bool(const QString&, const QString&)>& topicHasPage) {
        DescriptionResult result;
        // A missing file is not an error here: found stays false and the caller decides what that
        // means.
        if (!course_.exists(file_)) return result;
        result.found = true;
        const QString text = codec::decode(course_.open(file_));
        ini_ = std::make_unique<TPakIniFile>(TPakIniFile::fromText(text));
        lines_ = std::make_unique<LineIndex>(text);
        sections_ = ini_->ReadSections();
        if (sections_.isEmpty()) {
            out_.error(shown_, 0, QStringLiteral("в файле нет ни одного раздела"));
            return result;
        }
        readTypes();
        placeObjects();
        // The scope holds a pointer to objects_, which readTypes has already filled. It must exist
        // before checkSection checks any action string.
        scope_ = std::make_unique<ActionScope>(ActionScope{course_, HostOf(fileName()), &objects_, dialogOpened,
                                                           topicHasPage});
        checkDuplicates();
        for (const QString& section : sections_) checkSection(section);
        result.objects = objects_;
        return result;
    }

private:
    // Takes the part after the last '\\' or '/'. With neither, lastIndexOf gives -1 and the whole
    // path is kept; for example "forms\\main.txt" gives "main.txt".
    QString fileName() const {
        const qsizetype slash = std::max(file_.lastIndexOf(u'\\'), file_.lastIndexOf(u'/'));
        return file_.mid(slash + 1);
    }
    // Lower-cased, so comparisons in this class such as == u"form" ignore case.
    QString typeOf(const QString& section) const {
        return ini_->ReadString(section, QStringLiteral("type"), QString()).toLower();
    }

    // Reports sections whose type is missing or unknown, adding a near spelling when Nearest finds
    // one. Warns on control types that have no control class.
    void readTypes() {
        bool hasForm = false;
        const QStringList typeNames = TypeNames();
        for (const QString& section : sections_) {
            const QString type = typeOf(section);
            const TypeRow* row = FindType(type);
            if (!row) {
                const QString nearest = Nearest(type, typeNames);
                out_.error(shown_, lines_->keyLine(section, QStringLiteral("type")),
                           type.isEmpty() ? QStringLiteral("у объекта %1 не указан тип (type=)").arg(section)
                                          : QStringLiteral("объект %1: неизвестный тип %2%3")
                                                .arg(section, type,
                                                     nearest.isEmpty() ? QString()
                                                                       : QStringLiteral(" (может быть, %1?)").arg(nearest)));
                continue;
            }
            if (row->role == TypeRole::Form) hasForm = true;
            if (row->role == TypeRole::Control && !FindControlClass(row->kind))
                out_.warning(shown_, lines_->keyLine(section, QStringLiteral("type")),
                             QStringLiteral("объект %1: тип %2 в этой версии программы не поддерживается")
                                 .arg(section, type));
            // Controls without a class still enter objects_, so keys naming them are checked
            // against their type rather than reported as missing.
            if (row->role == TypeRole::Control) objects_.insert(section.toLower(), type);
        }
        if (!hasForm) out_.error(shown_, 0, QStringLiteral("в файле нет раздела формы (type=form)"));
    }

    // Only a control with the container flag and a control class gets children placed under it. A
    // form or pop-up menu is never a container here, because role must be Control.
    bool makesContainer(const QString& section) const {
        const TypeRow* row = FindType(typeOf(section));
        return row && row->role == TypeRole::Control && row->container && FindControlClass(row->kind);
    }

    // The order the engine creates objects in: forms, pop-up menus, then each
    // top-level object followed at once by its descendants, in section order.
    void placeObjects() {
        // A section not yet placed. master is lower-cased so it compares with the lower-cased
        // parent names.
        struct Entry {
            QString name;
            QString master;
        };
        std::vector<Entry> work;
        for (const QString& s : sections_)
            work.push_back({s, ini_->ReadString(s, QStringLiteral("master"), QString()).toLower()});
        QString formName;
        // Moves every entry that passes the test into created_, numbering from the current size so
        // positions keep rising across calls. i advances only when nothing was erased at it.
        auto take = [&](const std::function<bool(const Entry&)>& wanted) {
            for (size_t i = 0; i < work.size();) {
                if (!wanted(work[i])) {
                    ++i;
                    continue;
                }
                created_.insert(work[i].name.toLower(), int(created_.size()));
                work.erase(work.begin() + std::ptrdiff_t(i));
            }
        };
        // Forms go first. With several forms, formName ends as the last one, and only that name
        // counts as a top-level master below.
        take([&](const Entry& e) {
            const bool form = typeOf(e.name) == u"form";
            if (form) formName = e.name.toLower();
            return form;
        });
        take([&](const Entry& e) { return typeOf(e.name) == u"pop_menu"; });
        // Works depth first: each child of parent is placed, then its own children if it is a
        // container. The scan then restarts at 0, since the recursion may have erased entries
        // before i.
        std::function<void(const QString&)> children = [&](const QString& parent) {
            for (size_t i = 0; i < work.size();) {
                if (work[i].master != parent) {
                    ++i;
                    continue;
                }
                const Entry e = work[i];
                work.erase(work.begin() + std::ptrdiff_t(i));
                created_.insert(e.name.toLower(), int(created_.size()));
                if (makesContainer(e.name)) children(e.name.toLower());
                i = 0;
            }
        };
        // An entry is top level when it has no master or names the form. For example, A
        // (master=form, a container), B (master=A) and C (no master), in that order, are placed A,
        // B, C after forms and menus.
        for (size_t i = 0; i < work.size();) {
            const Entry e = work[i];
            if (!e.master.isEmpty() && e.master != formName) {
                ++i;
                continue;
            }
            work.erase(work.begin() + std::ptrdiff_t(i));
            created_.insert(e.name.toLower(), int(created_.size()));
            if (makesContainer(e.name)) children(e.name.toLower());
            i = 0;
        }
        // Whatever is left never had its parent placed.
        for (const Entry& e : work) reportOrphan(e.name);
    }

    // Picks one reason in this order: the parent section is missing, the parent cannot be a
    // parent, or the parents form a loop.
    void reportOrphan(const QString& section) {
        const QString master = ini_->ReadString(section, QStringLiteral("master"), QString());
        const int line = lines_->keyLine(section, QStringLiteral("master"));
        if (!ini_->SectionExists(master)) {
            out_.error(shown_, line, QStringLiteral("объект %1 не будет создан: родитель %2 не описан").arg(section, master));
            return;
        }
        const TypeRow* row = FindType(typeOf(master));
        // A parent of an unknown or unsupported type is reported with it.
        if (!row || (row->role == TypeRole::Control && !FindControlClass(row->kind))) return;
        // The last branch is reached when the parent could be a container but was itself never
        // placed; the message calls this a loop of parents.
        if (!makesContainer(master))
            out_.error(shown_, line,
                       QStringLiteral("объект %1 не будет создан: %2 (тип %3) не может быть родителем")
                           .arg(section, master, QString(row->name)));
        else
            out_.error(shown_, line,
                       QStringLiteral("объект %1 не будет создан: круговая ссылка родителей (%2)").arg(section, master));
    }

    // Works from LineIndex because the INI reader merges repeated headers and hides repeated keys.
    // Headers compare lower-cased, so "[Btn]" after "[btn]" is reported with the first one's line.
    void checkDuplicates() {
        // Only control names must match: an ASCII letter or _ first, then letters, digits or _.
        // For example, "btn_1" passes, while "1btn" and "кнопка" fail.
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        QHash<QString, int> seen;
        for (const LineIndex::Section& header : lines_->headers) {
            const QString lower = codec::lower(header.name);
            if (seen.contains(lower))
                out_.error(shown_, header.line,
                           QStringLiteral("объект %1 описан второй раз (первый в строке %2); ключи разделов сольются")
                               .arg(header.name)
                               .arg(seen.value(lower)));
            else
                seen.insert(lower, header.line);
        }
        for (const QString& section : sections_) {
            const TypeRow* row = FindType(typeOf(section));
            if (row && row->role == TypeRole::Control && !identifier.match(section).hasMatch())
                out_.error(shown_, lines_->sectionLine(section),
                           QStringLiteral("имя объекта %1 недопустимо: нужны латинские буквы, цифры и _, не с цифры")
                               .arg(section));
            // Repeats are looked up by lower-cased section name, the same key LineIndex stored
            // them under.
            for (const LineIndex::Repeat& r : lines_->repeatedKeys.value(codec::lower(section)))
                out_.warning(shown_, r.line,
                             QStringLiteral("ключ %1 повторён в %2; читается первое значение (строка %3)")
                                 .arg(r.key, section)
                                 .arg(r.firstLine));
        }
    }

    // Sections of unknown type were already reported in readTypes and are skipped. In hot key
    // sections every key except type is read as a shortcut with an action. Types with free keys
    // are not checked. Every other key must be known to the type, and its value must fit the kind
    // the tables give.
    void checkSection(const QString& section) {
        const QString type = typeOf(section);
        const TypeRow* row = FindType(type);
        if (!row) return;
        const QStringList keys = ini_->ReadSection(section);
        if (row->role == TypeRole::HotKeys) {
            for (const QString& key : keys)
                if (key.toLower() != u"type") checkHotKey(section, key, ini_->ReadString(section, key, QString()));
            return;
        }
        if (FreeKeys(*row)) return;
        const QStringList known = KeysOfType(*row);
        for (const QString& key : keys) {
            const QString lower = key.toLower();
            // keyLine gives the first line of the key, which is the line whose value the reader
            // returns.
            const int line = lines_->keyLine(section, key);
            const KeyInfo* info = KeyOfType(*row, lower);
            if (!info) {
                const QString nearest = Nearest(lower, known);
                out_.error(shown_, line,
                           QStringLiteral("тип %1 не знает ключа %2%3")
                               .arg(type, key,
                                    nearest.isEmpty() ? QString() : QStringLiteral(" (может быть, %1?)").arg(nearest)));
                continue;
            }
            const QString value = ini_->ReadString(section, key, QString());
            checkValue(section, row, lower, *info, value, line);
        }
    }

    // The value is split at '*' into a shortcut and the action after it. Each part is checked on
    // its own at the key's line.
    void checkHotKey(const QString& section, const QString& key, const QString& value) {
        const int line = lines_->keyLine(section, key);
        QString rest = value;
        const QString shortcut = SplitFirst(rest, QStringLiteral("*"));
        if (TextToShortCut(shortcut) == 0)
            out_.error(shown_, line, QStringLiteral("горячая клавиша %1 не даёт никакой клавиши").arg(shortcut));
        CheckAction(rest, *scope_, {shown_, line, false}, out_);
    }

    // Value errors read "key=value: reason", so the author sees the exact text that failed.
    void problem(int line, const QString& key, const QString& value, const QString& why) {
        out_.error(shown_, line, QStringLiteral("%1=%2: %3").arg(key, value, why));
    }

    // An empty file name is allowed and is not looked up.
    void checkFile(int line, const QString& key, const QString& file) {
        if (!file.isEmpty() && !course_.exists(file))
            problem(line, key, file, QStringLiteral("файл не найден ни в архиве, ни рядом с ним"));
    }

    // The kind comes from KindOfKey, given both the type row and the key's info. Readers that fail
    // throw ConversionError, whose text becomes the error. The kinds whose parsers fall back to a
    // default are tested by comparing results instead, and only warn.
    void checkValue(const QString& section, const TypeRow* row, const QString& key, const KeyInfo& info,
                    const QString& value, int line) {
        using enum ValueKind;
        try {
            switch (KindOfKey(*row, key, info)) {
                case Integer:
                    ReadInteger(value);
                    break;
                case Size:
                    // A size may be a percentage: "50%" is read as the integer 50.
                    ReadInteger(value.endsWith(u'%') ? value.chopped(1) : value);
                    break;
                case Colour:
                    ParseColor(value);
                    break;
                case Font:
                    ReadFontSpec(value);
                    break;
                case Anchor:
                    ReadAnchorSpec(value);
                    break;
                case Cursor:
                    ReadCursorId(value);
                    break;
                case Boolean:
                    // Parsing with both fallbacks shows whether the text was recognised. A known
                    // word gives the same answer either way; anything else returns the fallback,
                    // so the two results differ.
                    if (ParseBool(value, true) != ParseBool(value, false))
                        out_.warning(shown_, line,
                                     QStringLiteral("%1=%2: не 1, 0, true или false; действует умолчание %3")
                                         .arg(key, value, info.defaultValue));
                    break;
                case Alignment:
                    // The parser gives Center for names it does not know. Center is therefore
                    // accepted only when "center" was actually written; Align below uses None the
                    // same way.
                    if (TextAlignmentFromName(value) == TextAlign::Center && value.toLower() != u"center")
                        out_.warning(shown_, line, QStringLiteral("%1=%2: неизвестное выравнивание текста").arg(key, value));
                    break;
                case Align:
                    if (ControlAlignFromName(value) == ControlAlign::None && value.toLower() != u"none")
                        out_.warning(shown_, line, QStringLiteral("%1=%2: неизвестное выравнивание").arg(key, value));
                    break;
                case File:
                    checkFile(line, key, value);
                    break;
                case Skin: {
                    const SkinSpec skin = ReadSkinSpec(value);
                    // The window names its theme file first; a control names an extra theme file second.
                    checkFile(line, key, row->role == TypeRole::Form ? skin.first : skin.second);
                    break;
                }
                case Object:
                    checkObject(section, key, value, info.objectType, line);
                    break;
                case Action:
                    // A menu's default action ends in the favourite's or history entry's value.
                    CheckAction(value, *scope_, {shown_, line, key == u"glob_action" || AppendsValue(row->name)},
                                out_);
                    break;
                case ActionList:
                    // Each action in the list is checked on its own, all at the one line of the
                    // key.
                    for (const QString& action : value.split(u';'))
                        CheckAction(action, *scope_, {shown_, line, false}, out_);
                    break;
                case KeyList:
                    // Empty entries, as in "F3;;Ctrl+F", are skipped. Every other entry must give
                    // a key.
                    for (const QString& shortcut : value.split(u';'))
                        if (!shortcut.trimmed().isEmpty() && TextToShortCut(shortcut) == 0)
                            out_.error(shown_, line,
                                       QStringLiteral("горячая клавиша %1 не даёт никакой клавиши").arg(shortcut));
                    break;
                case Text:
                    break;
            }
        } catch (const ConversionError& error) {
            problem(line, key, value, error.text);
        }
    }

    // A key naming another object needs a control seen in readTypes, of the wanted type when the
    // key asks for one. That control must also be created before the section naming it. Names
    // compare lower-cased.
    void checkObject(const QString& section, const QString& key, const QString& name, const QString& wanted,
                     int line) {
        if (name.isEmpty()) return;
        const QString lower = name.toLower();
        const auto found = objects_.constFind(lower);
        if (found == objects_.cend()) {
            problem(line, key, name, QStringLiteral("объекта с таким именем нет"));
            return;
        }
        if (!wanted.isEmpty() && *found != wanted) {
            problem(line, key, name, QStringLiteral("объект имеет тип %1, а нужен %2").arg(*found, wanted));
            return;
        }
        // For example, section btn at place 5 naming panel at place 7 gives theirs 7 > mine 5, so
        // the key would not find it. A target never placed (theirs -1) also fails, while an
        // unplaced section (mine -1) skips the order test.
        const int mine = created_.value(section.toLower(), -1);
        const int theirs = created_.value(lower, -1);
        if (theirs < 0 || (mine >= 0 && theirs > mine))
            problem(line, key, name,
                    QStringLiteral("объект создаётся позже, чем %1, и ключ его не найдёт; опишите %2 раньше")
                        .arg(section, name));
    }

    QString file_;
    QString shown_;
    CourseSource& course_;
    Findings& out_;
    // ini_, lines_ and scope_ are made in run(). Every other method relies on run having set them
    // first.
    std::unique_ptr<TPakIniFile> ini_;
    std::unique_ptr<LineIndex> lines_;
    std::unique_ptr<ActionScope> scope_;
    QStringList sections_;
    QHash<QString, QString> objects_;  // lower-cased name -> type, controls only
    QHash<QString, int> created_;      // lower-cased name -> place in the creation order
};

}  // namespace

// Each call gets a fresh checker, so no state carries over between files.
DescriptionResult CheckDescription(const QString& file, CourseSource& course, Findings& out,
                                   const std::function<void(const QString&)>& dialogOpened,
                                   const std::function<bool(const QString&, const QString&)>& topicHasPage) {
    return DescriptionChecker(file, course, out).run(dialogOpened, topicHasPage);
}

}  // namespace zv::check
