/*
 * Turns Qt-style sheets into rules, matches their selectors against live widgets, and builds one
 * cached Look for each set of matching selectors. It can also rewrite several sheets as one sheet
 * in which later sheets still outrank earlier ones. In addSheet, comments are stripped and the
 * text is cut into rules at braces. Each rule's body is split into declarations and its selector
 * list into parsed selectors. Selectors marked forQtOnly stay in their rule but candidatesFor
 * skips them. candidatesFor keeps, for each class, the selectors whose subject could fit, in
 * cascade order. matching filters these by a full match, and lookFor applies their declarations in
 * that order. addSheet empties both caches, so looks are built again afterwards.
 */
#include "platform/theme/ThemeRules.h"

#include <QAbstractButton>
#include <QMetaProperty>
#include <QVarLengthArray>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace zv::theme {
namespace {

// Maps a pseudo-state name to a state bit; a negated entry puts the bit into notStates instead of
// states.
struct PseudoName {
    const char* name;
    States state;
    bool negated;  // `:enabled` is `:!disabled`
};
// Example: `:unchecked` adds Checked to notStates, while `:!unchecked` adds it to states, since
// known->negated != negated is then false.
constexpr PseudoName kPseudoNames[] = {
    {"hover", Hover, false},       {"pressed", Pressed, false},  {"checked", Checked, false},
    {"on", Checked, false},        {"unchecked", Checked, true}, {"off", Checked, true},
    {"disabled", Disabled, false}, {"enabled", Disabled, true},  {"focus", Focus, false},
};

// Characters allowed in type names, ids and pseudo-state names, so `focus-within` reads as one
// name.
bool isNameChar(QChar ch) {
    return ch.isLetterOrNumber() || ch == u'_' || ch == u'-';
}

// Splits at `separator` outside quotes, brackets and parentheses.
QStringList splitTopLevel(const QString& text, QChar separator) {
    // Inside quotes nothing counts, so `[x="a,b"], QLabel` splits into `[x="a,b"]` and ` QLabel`;
    // empty text still gives one empty piece, and callers trim or skip pieces.
    QStringList out;
    QString current;
    int depth = 0;
    QChar quote;
    for (QChar ch : text) {
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar();
        } else if (ch == u'"' || ch == u'\'') {
            quote = ch;
        } else if (ch == u'(' || ch == u'[') {
            ++depth;
        } else if (ch == u')' || ch == u']') {
            --depth;
        } else if (ch == separator && depth == 0) {
            out << current;
            current.clear();
            // The separator itself is dropped, not appended to the next piece.
            continue;
        }
        current += ch;
    }
    out << current;
    return out;
}

QString withoutComments(const QString& css) {
    QString out;
    out.reserve(css.size());
    QChar quote;
    for (qsizetype i = 0; i < css.size(); ++i) {
        const QChar ch = css[i];
        if (quote.isNull() && ch == u'/' && i + 1 < css.size() && css[i + 1] == u'*') {
            const qsizetype end = css.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0) break;
            i = end + 1;
            out += u' ';
            continue;
        }
        if (!quote.isNull() && ch == quote)
            quote = QChar();
        else if (quote.isNull() && (ch == u'"' || ch == u'\''))
            quote = ch;
        out += ch;
    }
    return out;
}

}  // namespace

// Cached per class in a function-local table that is never emptied; the first name is the class
// itself, then its bases outwards, with `zv::TTeButton` written `zv--TTeButton`.
QStringList qualifiedClassNames(const QMetaObject* meta) {
    static QHash<const QMetaObject*, QStringList> names;
    auto it = names.find(meta);
    if (it == names.end()) {
        QStringList chain;
        for (const QMetaObject* m = meta; m; m = m->superClass())
            chain << QString::fromLatin1(m->className())
                         .replace(QStringLiteral("::"), QStringLiteral("--"));
        it = names.insert(meta, chain);
    }
    return *it;
}

namespace {

// The property index is cached per class and name; an index of -1 (not declared) falls back to a
// dynamic property. Missing or non-text values give an empty string.
QString propertyText(const QWidget* w, const QByteArray& name) {
    static QHash<std::pair<const QMetaObject*, QByteArray>, int> indexes;
    const QMetaObject* meta = w->metaObject();
    auto it = indexes.find({meta, name});
    if (it == indexes.end())
        it = indexes.insert({meta, name}, meta->indexOfProperty(name.constData()));
    const QVariant value = *it >= 0 ? meta->property(*it).read(w) : w->property(name.constData());
    return value.toString();
}

}  // namespace

States currentStates(const QWidget* w) {
    States states = 0;
    // Hover is only reported while enabled, so a disabled widget never matches `:hover`.
    if (!w->isEnabled())
        states |= Disabled;
    else if (w->underMouse())
        states |= Hover;
    if (w->hasFocus()) states |= Focus;
    // Pressed and Checked come only from QAbstractButton and its subclasses.
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->isDown()) states |= Pressed;
        if (button->isChecked()) states |= Checked;
    }
    return states;
}

// One rule's declarations are shared by every selector of its comma list; each selector points
// back here.
struct ThemeRules::Rule {
    std::vector<Declaration> declarations;
    std::vector<Selector> selectors;
};

struct ThemeRules::Selector {
    struct Attribute {
        QByteArray name;
        QChar op;  // '=' equal, '~' one of the words, 0 present
        QString value;
    };
    struct Compound {
        QString type;  // empty: any
        bool exactType = false;
        QString id;
        std::vector<Attribute> attributes;
        States states = 0, notStates = 0;
    };
    // The last part is the subject, the widget being styled.
    std::vector<Compound> parts;  // left to right
    std::vector<QChar> joins;     // between parts: ' ' descendant, '>' child
    bool forQtOnly = false;       // a sub-control or a state the program does not track
    // An id adds 0x100, an attribute or pseudo-state 0x10, a type 1; for example
    // `QPushButton#ok:hover` gives 0x111.
    int sheet = 0, order = 0, specificity = 0;  // specificity counted as Qt counts it
    const Rule* rule = nullptr;

    // On the stack for the windows programs have; painting asks for looks often.
    using Chain = QVarLengthArray<const QWidget*, 32>;
    using Known = QVarLengthArray<std::int8_t, 256>;

    // The subject uses the states passed in; holders are checked with their own current states.
    bool matches(const QWidget* w, States states) const {
        if (!matchCompound(parts.back(), w, states)) return false;
        if (parts.size() == 1) return true;
        Chain chain;  // the widget, then its holders outwards
        for (const QWidget* up = w; up; up = up->parentWidget()) chain.push_back(up);
        // For example, a three-part selector on a widget with a single parent fails here without
        // searching.
        if (qsizetype(parts.size()) > chain.size()) return false;  // each part needs a holder of its own
        // What each part gave at each holder: a descendant join tries every holder,
        // and without this a long selector that fails at its left end would try
        // every way of placing its parts on the chain.
        Known known(qsizetype(parts.size()) * chain.size(), -1);
        return matchJoin(int(parts.size()) - 1, 0, chain, known);
    }

    // Whether the parts left of `index` match the holders of chain[level].
    bool matchJoin(int index, qsizetype level, const Chain& chain, Known& known) const {
        // All parts left of the subject are placed.
        if (index == 0) return true;
        const auto matchAt = [&](qsizetype up) {
            std::int8_t& cell = known[(index - 1) * chain.size() + up];
            if (cell < 0)
                cell = matchCompound(parts[index - 1], chain[up], currentStates(chain[up])) &&
                       matchJoin(index - 1, up, chain, known);
            return cell == 1;
        };
        // A child join may only use the holder right above chain[level].
        if (joins[index - 1] == u'>') return level + 1 < chain.size() && matchAt(level + 1);
        // A descendant join tries each holder further out, stopping at the first that fits.
        for (qsizetype up = level + 1; up < chain.size(); ++up)
            if (matchAt(up)) return true;
        return false;
    }

    static bool matchCompound(const Compound& c, const QWidget* w, States states) {
        // Every required state bit must be set and no forbidden bit; `:hover:!checked` needs Hover
        // set and Checked clear.
        if ((states & c.states) != c.states || (states & c.notStates) != 0) return false;
        if (!c.type.isEmpty()) {
            const QStringList names = qualifiedClassNames(w->metaObject());
            // `.Type` compares the class itself only; a plain type accepts any base class.
            if (c.exactType ? names.front() != c.type : !names.contains(c.type)) return false;
        }
        if (!c.id.isEmpty() && w->objectName() != c.id) return false;
        for (const Attribute& a : c.attributes) {
            const QString value = propertyText(w, a.name);
            if (a.op == u'=' && value != a.value) return false;
            if (a.op == u'~' && !value.split(u' ', Qt::SkipEmptyParts).contains(a.value))
                return false;
            // A bare `[name]` needs the property to read as non-empty text.
            if (a.op.isNull() && value.isEmpty()) return false;
        }
        return true;
    }

    // Reads one selector; false when it is not one this reader understands,
    // which leaves it to Qt alone.
    bool parse(const QString& text) {
        qsizetype i = 0;
        const qsizetype n = text.size();
        QChar pendingJoin;
        const auto skipBlanks = [&] {
            bool any = false;
            while (i < n && text[i].isSpace()) ++i, any = true;
            return any;
        };
        skipBlanks();
        while (i < n) {
            Compound c;
            // `*` leaves the type empty and adds no specificity.
            if (text[i] == u'*') {
                ++i;
            } else {
                // `.QLabel` sets exactType; a lone `.` with no name rejects the selector.
                if (text[i] == u'.') c.exactType = true, ++i;
                const qsizetype start = i;
                while (i < n && isNameChar(text[i])) ++i;
                c.type = text.mid(start, i - start);
                if (c.type.isEmpty() && c.exactType) return false;
                if (!c.type.isEmpty()) ++specificity;
            }
            // Ids, attributes and pseudo-states are read until a blank or `>`; any other
            // character, such as a `+` or `~` combinator, rejects the selector.
            while (i < n && !text[i].isSpace() && text[i] != u'>') {
                const QChar ch = text[i];
                if (ch == u'#') {
                    const qsizetype start = ++i;
                    while (i < n && isNameChar(text[i])) ++i;
                    c.id = text.mid(start, i - start);
                    specificity += 0x100;
                } else if (ch == u'[') {
                    const qsizetype end = text.indexOf(u']', i);
                    if (end < 0) return false;
                    const QString body = text.mid(i + 1, end - i - 1);
                    i = end + 1;
                    Attribute a;
                    // `[flat]` tests presence, `[kind="big"]` equality, `[kind~="big"]` one word
                    // of a blank-separated list; `[a|="x"]` is rejected at the check below.
                    const qsizetype eq = body.indexOf(u'=');
                    if (eq < 0) {
                        a.name = body.trimmed().toLatin1();
                    } else {
                        QString name = body.left(eq).trimmed();
                        a.op = u'=';
                        if (name.endsWith(u'~'))
                            a.op = u'~', name.chop(1);
                        else if (!name.isEmpty() && !isNameChar(name.back()))
                            return false;  // |= and the like
                        a.name = name.trimmed().toLatin1();
                        a.value = body.mid(eq + 1).trimmed();
                        // A leading quote strips the first and last characters of the value.
                        if (a.value.size() >= 2 &&
                            (a.value.front() == u'"' || a.value.front() == u'\''))
                            a.value = a.value.mid(1, a.value.size() - 2);
                    }
                    c.attributes.push_back(a);
                    specificity += 0x10;
                } else if (ch == u':') {
                    // `::` marks a sub-control, which only Qt can draw; its name then reads as an
                    // unknown pseudo-state.
                    if (i + 1 < n && text[i + 1] == u':') forQtOnly = true, ++i;
                    ++i;
                    const bool negated = i < n && text[i] == u'!';
                    if (negated) ++i;
                    const qsizetype start = i;
                    while (i < n && isNameChar(text[i])) ++i;
                    const QString name = text.mid(start, i - start).toLower();
                    const auto known = std::find_if(
                        std::begin(kPseudoNames), std::end(kPseudoNames),
                        [&](const PseudoName& p) { return name == QLatin1String(p.name); });
                    // An unknown pseudo-state still counts toward specificity, but the whole
                    // selector is left to Qt.
                    if (known == std::end(kPseudoNames)) {
                        forQtOnly = true;
                    } else {
                        (known->negated != negated ? c.notStates : c.states) |= known->state;
                    }
                    specificity += 0x10;
                } else {
                    return false;
                }
            }
            if (!pendingJoin.isNull()) joins.push_back(pendingJoin);
            parts.push_back(c);
            // Blanks make a descendant join; a `>` after them overrides it with a child join.
            pendingJoin = skipBlanks() ? QChar(u' ') : QChar();
            if (i < n && text[i] == u'>') {
                pendingJoin = u'>';
                ++i;
                skipBlanks();
            }
            if (i < n && pendingJoin.isNull()) return false;
        }
        // A selector ending in `>`, such as `QFrame >`, is rejected.
        return !parts.empty() && pendingJoin != u'>';
    }
};

namespace {

struct RawRule {
    QString selectors;
    QString body;
};

// Each rule runs from just after the previous `}` to the next `{` and its matching-by-position
// `}`; text after the last `}` is ignored.
std::vector<RawRule> rawRules(const QString& styleSheet) {
    std::vector<RawRule> out;
    const QString css = withoutComments(styleSheet);
    qsizetype i = 0;
    while (i < css.size()) {
        const qsizetype open = css.indexOf(u'{', i);
        if (open < 0) break;
        const qsizetype close = css.indexOf(u'}', open);
        if (close < 0) break;
        out.push_back({css.mid(i, open - i), css.mid(open + 1, close - open - 1)});
        i = close + 1;
    }
    return out;
}

// Subject types that may select the same widgets as any other: bases of many
// classes and the universal selector.
bool isBroadType(const QString& type) {
    // An empty type (universal, or only id or attributes), QWidget, QFrame and QAbstract* bases
    // can select widgets of many classes.
    return type.isEmpty() || type == u"QWidget" || type == u"QFrame" ||
           type.startsWith(QStringLiteral("QAbstract"));
}

}  // namespace

ThemeRules::ThemeRules() = default;
ThemeRules::~ThemeRules() = default;

void ThemeRules::addSheet(const QString& styleSheet) {
    // Each sheet gets a higher number, so its selectors sort after every earlier sheet's whatever
    // their specificity; order runs on across sheets.
    const int sheet = ++sheets_;
    for (const RawRule& raw : rawRules(styleSheet)) {
        auto rule = std::make_unique<Rule>();
        for (const QString& part : splitTopLevel(raw.body, u';')) {
            const qsizetype colon = part.indexOf(u':');
            // A part with no colon, or one starting with a colon, is skipped.
            if (colon <= 0) continue;
            QString value = part.mid(colon + 1).trimmed();
            // `color: red !important` gives property `color` and value `red`.
            value.remove(QStringLiteral("!important"), Qt::CaseInsensitive);
            rule->declarations.push_back({part.left(colon).trimmed().toLower(), value.trimmed()});
        }
        for (const QString& text : splitTopLevel(raw.selectors, u',')) {
            Selector s;
            if (!s.parse(text.trimmed())) continue;
            s.sheet = sheet;
            s.order = ++order_;
            rule->selectors.push_back(std::move(s));
        }
        // The Rule sits behind unique_ptr, so this address survives moving it into rules_.
        for (Selector& s : rule->selectors) s.rule = rule.get();
        // A rule without a selector this reader understands, or without declarations, is dropped.
        if (!rule->selectors.empty() && !rule->declarations.empty())
            rules_.push_back(std::move(rule));
    }
    // Cached candidate lists and looks may depend on the new rules, so both are rebuilt on demand.
    candidates_.clear();
    looks_.clear();
}

const std::vector<const ThemeRules::Selector*>& ThemeRules::candidatesFor(
    const QMetaObject* meta) const {
    auto it = candidates_.find(meta);
    if (it != candidates_.end()) return *it;
    std::vector<const Selector*> list;
    const QStringList names = qualifiedClassNames(meta);
    for (const auto& rule : rules_)
        for (const Selector& s : rule->selectors) {
            if (s.forQtOnly) continue;
            const auto& subject = s.parts.back();
            if (subject.type.isEmpty() ||
                (subject.exactType ? names.front() == subject.type : names.contains(subject.type)))
                list.push_back(&s);
        }
    // Sorting by sheet, then specificity, then order puts the winner last, so its declarations are
    // applied last in lookFor.
    std::sort(list.begin(), list.end(), [](const Selector* a, const Selector* b) {
        return std::tie(a->sheet, a->specificity, a->order) <
               std::tie(b->sheet, b->specificity, b->order);
    });
    return *candidates_.insert(meta, std::move(list));
}

// Keeps the cascade order of candidatesFor.
std::vector<const ThemeRules::Selector*> ThemeRules::matching(const QWidget* w,
                                                              States states) const {
    std::vector<const Selector*> out;
    for (const Selector* s : candidatesFor(w->metaObject()))
        if (s->matches(w, states)) out.push_back(s);
    return out;
}

std::vector<Declaration> ThemeRules::declarationsFor(const QWidget* w, States states) const {
    std::vector<Declaration> out;
    for (const Selector* s : matching(w, states))
        out.insert(out.end(), s->rule->declarations.begin(), s->rule->declarations.end());
    return out;
}

const Look& ThemeRules::lookFor(const QWidget* w, States states) const {
    const std::vector<const Selector*> matched = matching(w, states);
    // The key is the raw bytes of the matched pointer list, so widgets matched by the same
    // selectors in the same order share one Look.
    const QByteArray key(reinterpret_cast<const char*>(matched.data()),
                         qsizetype(matched.size() * sizeof(void*)));
    auto it = looks_.find(key);
    if (it == looks_.end()) {
        Look look;
        // Later declarations overwrite what earlier ones set.
        for (const Selector* s : matched)
            for (const Declaration& d : s->rule->declarations) look.apply(d.property, d.value);
        // Held through shared_ptr so a rehash of the table does not move the Look a caller refers
        // to.
        it = looks_.insert(key, std::make_shared<const Look>(std::move(look)));
    }
    return **it;
}

// Qt puts the rules of a holder's sheet above the application's whatever their
// specificity; in one sheet only specificity and order count. A later sheet's
// selectors are all raised by the same number of states, enough to put each above
// every earlier selector of the same or a broader subject, so the sheet keeps its
// own order: raising each only as far as it needs would tie a plain selector with
// a more specific one written before it, and the plain one would win. Repeated
// `:enabled` in one copy and `:disabled` in another select what the selector did,
// each repetition counting as a state. Four ids' worth: a theme that needs more
// would have each selector written with thousands of states; a selector it leaves
// below an earlier one stays there.
constexpr int kMostSteps = 64;

// For each sheet, a first pass finds the steps needed to lift it, and a second writes the lifted
// selectors and records their new specificities.
QString ThemeRules::layeredSheet(const QStringList& sheets,
                                 const std::function<bool(const QString&)>& keep) {
    struct Piece {
        QString text, type;
        int specificity = 0;
        bool parsed = false;
    };
    QString out;
    QHash<QString, int> highest;  // subject type -> highest specificity so far
    int highestOfAll = 0, highestBroad = 0;
    for (qsizetype index = 0; index < sheets.size(); ++index) {
        const std::vector<RawRule> rules = rawRules(sheets[index]);
        std::vector<std::vector<Piece>> pieces(rules.size());
        int steps = 0;
        for (size_t r = 0; r < rules.size(); ++r)
            for (const QString& text : splitTopLevel(rules[r].selectors, u',')) {
                Piece& piece = pieces[r].emplace_back();
                piece.text = text.trimmed();
                Selector s;
                if (!s.parse(piece.text)) continue;
                piece.type = s.parts.back().type;
                piece.specificity = s.specificity;
                piece.parsed = true;
                // A broad subject must clear the highest selector of any type; a specific one must
                // clear its own type and the broad types.
                const int above = isBroadType(piece.type)
                                      ? highestOfAll
                                      : std::max(highest.value(piece.type), highestBroad);
                // Example: an earlier `QPushButton#ok` is 0x101, and a later `QPushButton` is 1,
                // so steps = (0x101 - 1) / 0x10 + 1 = 17, lifting it to 0x111.
                if (index > 0 && piece.specificity <= above)
                    steps = std::max(steps, (above - piece.specificity) / 0x10 + 1);
            }
        // At most 64 steps, 0x400, are added.
        steps = std::min(steps, kMostSteps);
        for (size_t r = 0; r < rules.size(); ++r) {
            QStringList selectors;
            for (const Piece& piece : pieces[r]) {
                if (piece.parsed) {
                    // Recorded even for selectors keep drops, so later sheets still clear them
                    // wherever they apply.
                    int& raised = highest[piece.type];
                    raised = std::max(raised, piece.specificity + steps * 0x10);
                    highestOfAll = std::max(highestOfAll, raised);
                    if (isBroadType(piece.type)) highestBroad = std::max(highestBroad, raised);
                    if (keep && !keep(piece.type)) continue;
                }
                // Selectors this reader cannot parse, and those of a sheet needing no lift, are
                // written unchanged.
                if (!piece.parsed || steps == 0) {
                    selectors << piece.text;
                    continue;
                }
                // At the end: Qt takes a sub-control only as the first state of its compound.
                for (const char* state : {":enabled", ":disabled"})
                    selectors << piece.text + QString::fromLatin1(state).repeated(steps);
            }
            // A rule whose selectors were all dropped by keep is not written.
            if (!selectors.isEmpty())
                out += selectors.join(QStringLiteral(", ")) + QStringLiteral(" {") + rules[r].body +
                       QStringLiteral("}\n");
        }
    }
    return out;
}

}  // namespace zv::theme
