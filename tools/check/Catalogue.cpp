/*
 * Answers the checker's questions from the program's own tables: the host windows and their
 * commands, the engine's commands, the keys each type is read with, and typo suggestions. Host
 * rows and the engine command index are built once, on first use, into function statics that later
 * calls share. Key questions go through tablesOf, which orders a type's key tables from common to
 * specific. KeyOfType searches them from the end, so the specific reading wins, and KeysOfType
 * joins them all. The header asks for LoadTables to be called once before these lookups.
 */
#include "Catalogue.h"

#include "app/MainWindow.h"
#include "controls/Registration.h"
#include "media/MediaRegistration.h"
#include "print/PreviewForm.h"
#include "search/FindWindow.h"
#include "strips/StripRegistration.h"

#include <QHash>
#include <algorithm>

namespace zv::check {
namespace {

// One row per host window. A window that hands its engines' unknown commands
// to a handler of its own adds its row here, naming its table's accessor.
struct HostRow {
    const char* name;
    QStringList files;
    QList<CommandInfo> (*commands)();
};

// File names are written in lower case, because HostOf compares them with the lowered name of the
// file.
const HostRow kHostRows[] = {
    {"главное окно", {"struct_main.txt", "struct_other.txt", "struct_show.txt"}, &TfrmMain::HostCommands},
    {"окно поиска", {"struct_searching.txt"}, &TfrmFind::HostCommands},
    {"окно предварительного просмотра", {"struct_print.txt"}, &TfrmPreviewForm::HostCommands},
};

// The reading shared by "type" and "master", which no key table holds.
const KeyInfo kStructural{ValueKind::Text};

QList<const KeyTable*> tablesOf(const TypeRow& row) {
    switch (row.role) {
        case TypeRole::Form:
            return {&CommonKeys(), &EngineFormKeys(), &FormKeys()};
        case TypeRole::Control: {
            const ControlClass* cls = FindControlClass(row.kind);
            // A control kind with no registered class still gets the common keys.
            if (!cls) return {&CommonKeys()};
            if (cls->build) return {&cls->keys};  // built otherwise: only its own keys are read
            return {&CommonKeys(), &cls->keys};
        }
        case TypeRole::HotKeys:
        case TypeRole::Nothing:
            break;
    }
    // Hot keys and none have no key table; FreeKeys tells callers that their keys are free.
    return {};
}

// Edits from one word to the other; two swapped neighbours count as one, as
// they are the commonest slip of the fingers.
int distance(const QString& a, const QString& b) {
    // A (|a|+1)×(|b|+1) table stored row by row in one vector; at(i, j) is the distance between
    // the first i letters of a and the first j letters of b.
    const size_t width = size_t(b.size() + 1);
    std::vector<int> d(size_t(a.size() + 1) * width);
    auto at = [&](qsizetype i, qsizetype j) -> int& { return d[size_t(i) * width + size_t(j)]; };
    for (qsizetype i = 0; i <= a.size(); ++i) at(i, 0) = int(i);
    for (qsizetype j = 0; j <= b.size(); ++j) at(0, j) = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i)
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
            // E.g. "from" and "form": plain edits need two steps, and this transposition step
            // makes it one.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    return at(a.size(), b.size());
}

}  // namespace

void LoadTables() {
    RegisterControlTypes();
    RegisterStripTypes();
    RegisterMediaTypes();
}

const QList<Host>& Hosts() {
    // Built on the first call, after which every call returns the same list, so the Host pointers
    // that HostOf hands out stay valid.
    static const QList<Host> hosts = [] {
        QList<Host> all;
        for (const HostRow& row : kHostRows) all.append({QString::fromUtf8(row.name), row.files, row.commands()});
        return all;
    }();
    return hosts;
}

const Host* HostOf(const QString& file) {
    const QString lower = file.toLower();
    for (const Host& host : Hosts())
        if (host.files.contains(lower)) return &host;
    return nullptr;
}

const CommandInfo* EngineCommand(const QString& lowerName) {
    static const QList<CommandInfo> commands = EngineCommands();
    static const QHash<QString, const CommandInfo*> byName = [] {
        QHash<QString, const CommandInfo*> index;
        // The pointers refer into the static commands list, which lives, unchanged, for the rest
        // of the run.
        for (const CommandInfo& c : commands) index.insert(c.name, &c);
        return index;
    }();
    // The name must already be lower case; an unknown name gives nullptr.
    return byName.value(lowerName, nullptr);
}

QList<const CommandInfo*> HostCommands(const Host& host, const QString& lowerName) {
    QList<const CommandInfo*> rows;
    for (const CommandInfo& c : host.commands)
        if (c.name == lowerName) rows.append(&c);
    return rows;
}

bool FreeKeys(const TypeRow& row) { return row.role == TypeRole::HotKeys || row.role == TypeRole::Nothing; }

// An HTML view's "action" is the prefix of its links' actions, not an action.
ValueKind KindOfKey(const TypeRow& row, const QString& lowerKey, const KeyInfo& info) {
    if (info.kind == ValueKind::Text && lowerKey == u"action" && row.name != QLatin1StringView("html"))
        return ValueKind::Action;
    return info.kind;
}

bool AppendsValue(const QString& type) {
    static const QStringList kTypes{"combo_box", "list_box", "tree", "tree_ex", "check_box", "list_img"};
    return kTypes.contains(type);
}

QStringList KeysOfType(const TypeRow& row) {
    QStringList keys{QStringLiteral("type"), QStringLiteral("master")};
    // removeDuplicates keeps a key that appears in several tables only once.
    for (const KeyTable* table : tablesOf(row)) keys += table->names();
    keys.removeDuplicates();
    return keys;
}

const KeyInfo* KeyOfType(const TypeRow& row, const QString& lowerKey) {
    if (lowerKey == u"type" || lowerKey == u"master") return &kStructural;
    // The type's own reading of a key (a panel's "width") wins over the common one.
    const QList<const KeyTable*> tables = tablesOf(row);
    for (auto it = tables.rbegin(); it != tables.rend(); ++it)
        if (const KeyInfo* info = (*it)->info(lowerKey)) return info;
    return nullptr;
}

QStringList TypeNames() {
    QStringList names;
    for (const TypeRow* row : TypeRows()) names.append(QString(row->name));
    return names;
}

QString Nearest(const QString& word, const QStringList& candidates) {
    QString best;
    // Only a distance below max(1, len/3) + 1 counts: a 9-letter word allows up to 3 edits, a
    // 2-letter word only 1. On a tie, the earliest candidate wins, since a later one must be
    // strictly closer.
    int bestDistance = std::max<int>(1, int(word.size()) / 3) + 1;
    for (const QString& c : candidates) {
        // Only the word is lowered; the candidates are compared as given.
        const int d = distance(word.toLower(), c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

}  // namespace zv::check
