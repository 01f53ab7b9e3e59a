#include "platform/theme/ThemeScope.h"

#include "platform/theme/GuiServices.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/TeForm.h"
#include "platform/theme/TeNotebook.h"
#include "platform/theme/TePicture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace zv::theme {
namespace {

ThemeScope* g_scope = nullptr;

std::vector<const QMetaObject*>& selfDrawn() {
    static std::vector<const QMetaObject*> classes = {
        &TTeButton::staticMetaObject,   &TTeSpeedButton::staticMetaObject,
        &TTeLabel::staticMetaObject,    &TTePanel::staticMetaObject,
        &TTeSplitter::staticMetaObject, &TTeNotebookPage::staticMetaObject,
        &TTePicture::staticMetaObject,  &TTeMessageBox::staticMetaObject};
    return classes;
}

// Containers of described controls that Qt would otherwise draw from a sheet:
// their scroll bars get one, what they hold does not.
const std::vector<const QMetaObject*>& containers() {
    static const std::vector<const QMetaObject*> classes = {&TTeScrollBox::staticMetaObject};
    return classes;
}

// Qt's controls whose look only Qt's sheet can give (sub-controls, item views).
const std::vector<const QMetaObject*>& sheetDrawn() {
    static const std::vector<const QMetaObject*> classes = {&QAbstractScrollArea::staticMetaObject,
                                                            &QAbstractSpinBox::staticMetaObject,
                                                            &QLineEdit::staticMetaObject,
                                                            &QComboBox::staticMetaObject,
                                                            &QAbstractButton::staticMetaObject,
                                                            &QProgressBar::staticMetaObject,
                                                            &QAbstractSlider::staticMetaObject,
                                                            &QMenu::staticMetaObject,
                                                            &QMenuBar::staticMetaObject,
                                                            &QLabel::staticMetaObject,
                                                            &QTabBar::staticMetaObject,
                                                            &QTabWidget::staticMetaObject,
                                                            &QGroupBox::staticMetaObject,
                                                            &TTeTitleBar::staticMetaObject};
    return classes;
}

bool isOf(const QWidget* w, const std::vector<const QMetaObject*>& classes) {
    const QMetaObject* meta = w->metaObject();
    return std::any_of(classes.begin(), classes.end(),
                       [meta](const QMetaObject* c) { return meta->inherits(c); });
}

// A speed button with a chevron menu has a sub-control only Qt's sheet draws.
bool drawnFromLook(const QWidget* w) {
    if (const auto* tool = qobject_cast<const QToolButton*>(w);
        tool && tool->popupMode() == QToolButton::MenuButtonPopup)
        return false;
    return isOf(w, selfDrawn()) || isOf(w, containers());
}

// Buttons draw their caption themselves in the look's colour and font; the
// other self-drawn controls take them as their font and palette.
bool drawsOwnCaption(const QWidget* w) {
    return qobject_cast<const TTeButton*>(w) != nullptr ||
           qobject_cast<const TTeSpeedButton*>(w) != nullptr;
}

constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::ButtonText,
                                              QPalette::Text};

}  // namespace

struct ThemeScope::Cascade {
    QStringList sheets;
    ThemeRules rules;
    QHash<QString, QString> rootSheets;  // by the classes a root holds
};

// A widget's own font, palette and filling, and what the theme last made of them:
// when they differ, a key or a command has set the widget's own since.
struct ThemeScope::Base {
    QFont font, applied;
    QPalette palette, appliedPalette;
    bool autoFill = false, appliedAutoFill = false;
};

ThemeScope* ThemeScope::active() {
    return g_scope;
}

void ThemeScope::install(const QString& builtInSheet) {
    if (g_scope || !qApp) return;
    g_scope = new ThemeScope(builtInSheet);
    qApp->installEventFilter(g_scope);
}

void ThemeScope::uninstall() {
    delete g_scope;
    g_scope = nullptr;
}

ThemeScope::ThemeScope(const QString& builtInSheet) : QObject(qApp) {
    sheets_ << builtInSheet;
}

void ThemeScope::addSelfDrawn(const QMetaObject* meta) {
    selfDrawn().push_back(meta);
}

void ThemeScope::watch(QWidget* w) {
    if (watched_.contains(w)) return;
    watched_.insert(w);
    connect(w, &QObject::destroyed, this, &ThemeScope::forget);
}

void ThemeScope::forget(QObject* object) {
    const auto* w = static_cast<const QWidget*>(object);
    watched_.remove(object);
    linked_.remove(w);
    roots_.remove(w);
    ownSheets_.remove(w);
    bases_.remove(w);
}

void ThemeScope::link(QWidget* w, const QString& sheet) {
    qsizetype id = sheets_.indexOf(sheet);
    if (id < 0) {
        id = sheets_.size();
        sheets_ << sheet;
    }
    QList<int>& list = linked_[w];
    if (list == QList<int>{int(id)}) return;
    list = {int(id)};
    watch(w);
    if (!underSheet(w)) restyleTree(w);
}

void ThemeScope::linkLike(QWidget* w, const QWidget* model) {
    QList<int> chain = sheetsOf(model);
    chain.removeFirst();  // the built-in theme comes anyway
    linked_[w] = chain;
    watch(w);
    if (!underSheet(w)) restyleTree(w);
}

void ThemeScope::setOwnSheet(QWidget* w, const QString& sheet) {
    ownSheets_[w] = sheet;
    watch(w);
    // Placed when polished; until then (and under a root, where Qt cascades it
    // under the root's sheet) it stands alone.
    if (!w->testAttribute(Qt::WA_WState_Polished) || underSheet(w))
        w->setStyleSheet(sheet);
    else
        makeSheetRoot(w);
}

QList<int> ThemeScope::sheetsOf(const QWidget* w) const {
    QList<int> chain;
    for (const QWidget* up = w; up; up = up->parentWidget())
        if (auto it = linked_.find(up); it != linked_.end()) chain = *it + chain;
    chain.prepend(0);
    return chain;
}

// A sheet that comes again further down counts only there: its rules decide every
// property they set, and what they do not set they did not set above either. A
// window of a course's theme under the main window's same theme then costs Qt one
// layer, not two raised over each other.
QList<int> ThemeScope::effectiveSheetsOf(const QWidget* w) const {
    const QList<int> all = sheetsOf(w);
    QList<int> chain;
    for (auto id = all.crbegin(); id != all.crend(); ++id)
        if (!chain.contains(*id)) chain.prepend(*id);
    return chain;
}

ThemeScope::Cascade& ThemeScope::cascadeFor(const QWidget* w) {
    const QList<int> chain = effectiveSheetsOf(w);
    const QByteArray key(reinterpret_cast<const char*>(chain.constData()),
                         chain.size() * qsizetype(sizeof(int)));
    auto it = cascades_.find(key);
    if (it == cascades_.end()) {
        auto cascade = std::make_shared<Cascade>();
        for (int id : chain) {
            cascade->sheets << sheets_[id];
            cascade->rules.addSheet(sheets_[id]);
        }
        it = cascades_.insert(key, cascade);
    }
    return **it;
}

bool ThemeScope::underSheet(const QWidget* w) const {
    for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget())
        if (roots_.contains(up)) return true;
    return false;
}

const Look* ThemeScope::look(const QWidget* w, States states) {
    // Qt marks a widget it polished under a sheet, whoever set the sheet.
    if (w->testAttribute(Qt::WA_StyleSheet) || roots_.contains(w) || underSheet(w)) return nullptr;
    return &cascadeFor(w).rules.lookFor(w, states);
}

bool ThemeScope::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish && watched->isWidgetType())
        place(static_cast<QWidget*>(watched));
    return false;
}

// A widget is placed once, when first polished: under a sheet root it is Qt's;
// otherwise it is drawn by the program, given a sheet of its own, or, a plain
// container, given the theme's background, font and colour.
void ThemeScope::place(QWidget* w) {
    if (roots_.contains(w)) return;
    if (underSheet(w)) {
        if (auto own = ownSheets_.find(w); own != ownSheets_.end() && w->styleSheet() != *own)
            w->setStyleSheet(*own);
        return;
    }
    const bool ownSheet = ownSheets_.contains(w) || !w->styleSheet().isEmpty();
    if (!ownSheet && drawnFromLook(w)) {
        applyLook(w);
    } else if (ownSheet || isOf(w, sheetDrawn()) || w->isWindow()) {
        makeSheetRoot(w);
    } else {
        applyLook(w);
    }
}

void ThemeScope::makeSheetRoot(QWidget* w) {
    if (!ownSheets_.contains(w)) ownSheets_.insert(w, w->styleSheet());
    roots_.insert(w);
    watch(w);
    const QString sheet = rootSheet(cascadeFor(w), w) + ownSheets_.value(w);
    if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
}

// The cascade's rules that can reach the root or what it holds: a sheet is parsed
// and kept for every root, so each carries only what it needs. Widgets Qt makes
// later inside a root (menus, pop-up lists, editors) are kept in by kind.
QString ThemeScope::rootSheet(Cascade& cascade, const QWidget* root) {
    static const QSet<QString> kLaterKinds = {
        "QMenu",     "QToolTip",   "QScrollBar", "QAbstractItemView", "QListView",
        "QTreeView", "QTableView", "QLineEdit",  "QHeaderView",       "QComboBox"};
    QSet<QString> held;
    const auto add = [&held](const QWidget* w) {
        const QStringList names = qualifiedClassNames(w->metaObject());
        for (const QString& name : names) held.insert(name);
    };
    add(root);
    for (const QWidget* child : root->findChildren<QWidget*>()) add(child);
    QStringList names(held.begin(), held.end());
    names.sort();
    const QString key = names.join(u' ');
    auto it = cascade.rootSheets.find(key);
    if (it == cascade.rootSheets.end()) {
        const auto keep = [&held](const QString& type) {
            return type.isEmpty() || held.contains(type) || kLaterKinds.contains(type);
        };
        it = cascade.rootSheets.insert(key, ThemeRules::layeredSheet(cascade.sheets, keep));
    }
    return *it;
}

void ThemeScope::applyLook(QWidget* w) {
    const Cascade& cascade = cascadeFor(w);
    const Look& look = cascade.rules.lookFor(w, currentStates(w) & ~Disabled);
    for (const auto& [name, value] : look.properties) w->setProperty(name.constData(), value);
    if (drawsOwnCaption(w)) return;

    const Look& disabled = cascade.rules.lookFor(w, Disabled);
    const bool selfDrawnBox = isOf(w, selfDrawn());
    const bool fills = !selfDrawnBox && look.fillsBackground();
    const bool themed = look.hasFont() || look.color || disabled.color || fills;
    auto base = bases_.value(w);
    if (!themed && !base) return;
    if (!base) {
        base = std::make_shared<Base>(Base{w->font(), w->font(), w->palette(), w->palette(),
                                           w->autoFillBackground(), w->autoFillBackground()});
        bases_.insert(w, base);
        watch(w);
    }
    if (w->font() != base->applied) base->font = w->font();
    if (w->palette() != base->appliedPalette) base->palette = w->palette();
    if (w->autoFillBackground() != base->appliedAutoFill) base->autoFill = w->autoFillBackground();

    const QFont font = look.font.resolve(base->font);
    if (font != w->font()) w->setFont(font);
    QPalette palette = base->palette;
    for (QPalette::ColorRole role : kTextRoles) {
        if (look.color) {
            palette.setColor(QPalette::Active, role, *look.color);
            palette.setColor(QPalette::Inactive, role, *look.color);
        }
        if (disabled.color) palette.setColor(QPalette::Disabled, role, *disabled.color);
    }
    if (fills) palette.setColor(QPalette::Window, *look.background);
    if (palette != w->palette()) w->setPalette(palette);
    w->setAutoFillBackground(fills || base->autoFill);
    base->applied = w->font();
    base->appliedPalette = w->palette();
    base->appliedAutoFill = w->autoFillBackground();
}

void ThemeScope::restyle(QWidget* w) {
    if (!w->testAttribute(Qt::WA_WState_Polished)) return;
    if (roots_.contains(w))
        makeSheetRoot(w);
    else if (!underSheet(w))
        place(w);
    w->update();
}

// New themes for a widget: its sheet roots get the new cascade, the rest placed
// already their looks. A child may be polished before its window is.
void ThemeScope::restyleTree(QWidget* w) {
    if (roots_.contains(w)) {
        makeSheetRoot(w);
        return;
    }
    if (w->testAttribute(Qt::WA_WState_Polished)) {
        applyLook(w);
        w->update();
    }
    for (QObject* child : w->children())
        if (child->isWidgetType()) restyleTree(static_cast<QWidget*>(child));
}

bool paintThemedBox(QWidget* w, QPainter& painter) {
    ThemeScope* scope = ThemeScope::active();
    const Look* look = scope ? scope->look(w, currentStates(w)) : nullptr;
    if (!look) return false;
    paintBox(painter, QRectF(w->rect()), *look);
    return true;
}

void setOwnStyleSheet(QWidget* w, const QString& sheet) {
    if (ThemeScope* scope = ThemeScope::active())
        scope->setOwnSheet(w, sheet);
    else
        w->setStyleSheet(sheet);
}

}  // namespace zv::theme
