#pragma once
// The theme's rules read by the program itself, for the controls it paints on its
// own (buttons, panels, labels, frames). Qt's style-sheet style keeps a render-rule
// table of several kilobytes for every widget under a sheet, shown or not, so a
// description of 20,000 buttons would cost hundreds of megabytes; these controls
// are kept out from under any sheet and drawn from a look resolved once per set
// of matching rules. Widgets only Qt can draw (edits, trees, scroll bars, menus)
// still get the sheet itself (ThemeScope.h).
//
// Selectors are read as Qt reads them: type (subclasses match), `.Type` (that
// class only), `*`, `#name`, `[property="value"]`, `[property~="word"]`,
// pseudo-states (`:hover`, `:!checked`), descendant and child combinators.
// Rules of later sheets outrank earlier ones; inside a sheet the more specific
// selector wins, then the later rule.
#include "platform/theme/ThemeLook.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMetaObject;
class QWidget;

namespace zv::theme {

// States a selector can ask for; a control paints with the set it is in.
enum State : unsigned {
    Hover = 1u << 0,
    Pressed = 1u << 1,
    Checked = 1u << 2,
    Disabled = 1u << 3,
    Focus = 1u << 4,
};
using States = unsigned;

// Qt matches "zv--TTeButton" against the class zv::TTeButton and every class it
// derives from: the names of the class and its bases, written so (a shared copy).
QStringList qualifiedClassNames(const QMetaObject* meta);

// The states a widget is in now (hover, pressed and checked for buttons).
States currentStates(const QWidget* w);

struct Declaration {
    QString property;  // lower case
    QString value;
};

class ThemeRules {
public:
    ThemeRules();
    ~ThemeRules();
    ThemeRules(const ThemeRules&) = delete;
    ThemeRules& operator=(const ThemeRules&) = delete;

    // Adds one sheet's rules (class names as Qt matches them, "zv--TTeButton");
    // they outrank every sheet added before.
    void addSheet(const QString& styleSheet);

    // The look of `w` in `states`: every declaration of the rules that select it,
    // in cascade order. Rules naming a sub-control (`::item`) are Qt's business.
    const Look& lookFor(const QWidget* w, States states) const;

    // The sheets as one sheet for a widget Qt draws, later sheets still above
    // earlier ones as they are when set on a holder above the application.
    // Only selectors whose subject type `keep` accepts are written (a root gets
    // the rules that can reach what it holds); a selector this reader does not
    // understand is always written.
    static QString layeredSheet(const QStringList& sheets,
                                const std::function<bool(const QString& subjectType)>& keep = {});

    // The declarations in the order they apply, for tests and the look above.
    std::vector<Declaration> declarationsFor(const QWidget* w, States states) const;

private:
    struct Selector;
    struct Rule;
    const std::vector<const Selector*>& candidatesFor(const QMetaObject* meta) const;
    std::vector<const Selector*> matching(const QWidget* w, States states) const;

    std::vector<std::unique_ptr<Rule>> rules_;
    int sheets_ = 0;
    int order_ = 0;
    mutable QHash<const QMetaObject*, std::vector<const Selector*>> candidates_;
    // Keyed by the selectors that matched; held apart so references stay valid.
    mutable QHash<QByteArray, std::shared_ptr<const Look>> looks_;
};

}  // namespace zv::theme
