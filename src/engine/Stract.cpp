/*
 * Builds a window's objects from a description file and keeps track of them afterwards. Build
 * reads every section into a work list and makes the form first, then every popup menu, then the
 * other objects on the form's page in section order, each followed at once by its descendants.
 * Sections that cannot be built, and their descendants, are reported and skipped. Each object made
 * is recorded by slot, kind and lower-case name, and its destroyed signal keeps these lists
 * current for the finders. The window's callbacks point at whichever engine is active; an engine
 * clears them on destruction only if it is still the active one.
 */
#include "engine/Stract.h"

#include "archive/IniFile.h"
#include "archive/Values.h"
#include "engine/ActionTargets.h"
#include "engine/Registry.h"
#include "engine/Splash.h"
#include "platform/core/Codec.h"
#include "platform/core/Services.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/TeNotebook.h"

#include <QAccessible>
#include <QApplication>
#include <QProgressBar>
#include <QRegularExpression>
#include <algorithm>

namespace zv {
namespace {

const QString kMsgNoForm = QStringLiteral("Build. В описании нет раздела формы (type=form)");
const QString kMsgNotSupported =
    QStringLiteral("MakeObject. Объект %1: тип %2 в этой версии программы не поддерживается");
const QString kMsgBadName = QStringLiteral(
    "MakeObject. Имя объекта %1 недопустимо: нужны латинские буквы, цифры и _, не с цифры");
const QString kMsgDuplicateName = QStringLiteral("MakeObject. Имя объекта %1 уже занято");
const QString kMsgNoMaster = QStringLiteral("Build. Объект %1 не создан: не найден родитель %2");
const QString kMsgNotContainer =
    QStringLiteral("Build. Объект %1 не создан: %2 не может быть родителем");
const QString kMsgTooDeep =
    QStringLiteral("Build. Объект %1 и вложенные в него не созданы: вложенность больше %2 уровней");
// Deeper nesting than any window can show; it would only exhaust the stack.
constexpr int kMaxNesting = 100;
const QString kMsgMasterCycle =
    QStringLiteral("Build. Объект %1 не создан: круговая ссылка родителей (%2)");

// Property on the window that holds the active engine; ActiveEngineOf reads it, and the destructor
// compares against it.
const char* const kActiveEngine = "zvActiveEngine";

// Case-insensitive comparison through codec::lower, the same folding used for the name keys.
bool sameName(const QString& a, const QString& b) {
    return codec::lower(a) == codec::lower(b);
}

// Screen readers hear what the user sees: Qt names buttons, labels and the
// like by their caption, which follows it as it changes; an object without one
// is named by its hint, and the hint describes every object that has one.
void describeForScreenReaders(QWidget& widget) {
    const QString hint = widget.toolTip();
    if (hint.isEmpty()) return;
    widget.setAccessibleDescription(hint);
    const QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    if (face && face->text(QAccessible::Name).isEmpty()) widget.setAccessibleName(hint);
}

QString actionOf(const QObject* object) {
    const auto* holder = dynamic_cast<const ActionHolder*>(object);
    return holder ? holder->Action() : QString();
}

}  // namespace

TSkStract::TSkStract(std::unique_ptr<EngineWindow> window, const QString& descriptionFile)
    : window_(std::move(window)), dispatcher_(*this), skins_(window_->Widget()) {
    window_->SuspendPainting();
    window_->SetOnMaximizeToggle([this] { FrameMaximized(); });
    window_->SetOnAction([this](const RHelpAction& record) { ExecAction(record); });
    window_->Widget()->setProperty(kActiveEngine, QVariant::fromValue<QObject*>(this));
    window_->SetDescriptionFile(descriptionFile);
}

TSkStract::~TSkStract() {
    ini_.reset();
    // A dialog's window may be gone before its engine (its owner closed); then
    // only what the engine holds itself is freed.
    QWidget* window = window_->Widget();
    if (window && savePosition_) zv::SavePosition(*this);
    if (window) {
        window_->SuspendPainting();
        window->hide();
    }
    // Children go with their parents, so the list is walked from its newest entry.
    std::vector<QPointer<QObject>> owned;
    // Objects are held by QPointer, so one already destroyed with a parent deleted earlier becomes
    // null and its delete does nothing.
    for (const Created& c : objects_) owned.emplace_back(c.object);
    objects_.clear();  // the lists are gone: nothing need leave them one by one
    slotOf_.clear();
    byName_.clear();
    // Newest first, so a child goes before its parent. The slot map is already empty, so forget
    // returns at once for each destroyed object.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) delete it->data();
    favorites_.SaveFavorites();
    CloseSplash();
    // The window may outlive its engines; it must not call into a dead one.
    if (!window) return;
    // Another engine may have been activated on this window since; its callbacks are left alone.
    if (window->property(kActiveEngine).value<QObject*>() == this) {
        window_->SetOnAction({});
        window_->SetOnSizeChanged({});
        window_->SetOnMaximizeToggle({});
        window_->SetOnFrameResized({});
        window->setProperty(kActiveEngine, QVariant());
    }
    window_->ResumePainting();
}

QString TSkStract::sectionType(const QString& section) const {
    // Lower-case, and empty when the section has no type key.
    return ini_->ReadString(section, QStringLiteral("type"), QString()).toLower();
}

bool TSkStract::Build() {
    try {
        // Only a ConversionError gets out of buildDescribed; its text is shown once, and the build
        // still counts as a success if the form page was made.
        return buildDescribed();
    } catch (const ConversionError& error) {
        // The window keeps what was built and stays usable; the author learns
        // which value stopped it, once. Without a page there is nothing to show.
        services().message(error.text);
        return ownPage_ >= 0;
    }
}

bool TSkStract::buildDescribed() {
    // A fresh reader on every build, so a rebuilt description is read anew.
    ini_ = std::make_unique<TPakIniFile>(window_->DescriptionFile());
    const QStringList sections = ini_->ReadSections();
    if (sections.isEmpty()) {
        services().message(kMsgNoData + window_->DescriptionFile() + kMsgNoDataEnd);
        window_->ResumePainting();
        return false;
    }
    // A value that cannot be read ends the build; the window must still paint.
    struct Cleanup {
        TSkStract* engine;
        ~Cleanup() {
            if (std::uncaught_exceptions() > 0) {
                engine->work_.clear();
                engine->childrenOf_.clear();
                engine->ownerNames_.clear();
                engine->CloseSplash();
                engine->window_->ResumePainting();
            }
        }
    } cleanup{this};

    work_.clear();
    unbuilt_.clear();
    ownerNames_.clear();
    nestingReported_ = false;
    for (const QString& section : sections)
        work_.push_back(
            {section, ini_->ReadString(section, QStringLiteral("master"), QString()).toLower()});

    for (WorkEntry& entry : work_) {
        // Every form section goes through makeForm; ownPage_ ends as the page of the last one.
        if (sectionType(entry.name) != QLatin1String("form")) continue;
        entry.taken = true;
        makeForm(entry.name);
    }
    if (ownPage_ < 0) {
        work_.clear();
        ReportError(kMsgNoForm);
        window_->ResumePainting();
        return false;
    }
    // Every menu exists before any control that names it.
    for (WorkEntry& entry : work_) {
        if (sectionType(entry.name) != QLatin1String("pop_menu")) continue;
        entry.taken = true;
        // Menus are parented to the window itself, not to the page.
        MakeObject(window_->Widget(), entry.name, QStringLiteral("pop_menu"));
    }
    placeRemaining();
    work_.clear();
    childrenOf_.clear();
    ownerNames_.clear();

    // The start action runs only after every object exists, so it can reach any of them by name.
    RunAction(window_->StartAction());
    favorites_.ReadFavorite();
    if (splashCloseAuto_)
        CloseSplash();
    else if (splash_ && splash_->bar())
        splash_->bar()->setValue(splash_->bar()->maximum());
    if (savePosition_) positionRestored_ = ReadPosition(*this);
    window_->ResumePainting();

    window_->SetOnSizeChanged([this](int width, int height) { FormSizeChanged(width, height); });
    window_->SetOnFrameResized([this] { FrameResized(); });
    return true;
}

void TSkStract::makeForm(const QString& name) {
    // The colour is read before SetProperty runs, and applied through ApplyKey so that a bad value
    // names its key.
    const QString colour = ini_->ReadString(name, QStringLiteral("color"), QString());
    formName_ = name.toLower();
    MakeObject(window_->Widget(), name, QStringLiteral("form"));
    if (!colour.isEmpty())
        ApplyKey(name, QStringLiteral("color"), colour,
                 [&] { window_->SetPageColor(toQColor(ParseColor(colour))); });
    if (TTeNotebook* book = window_->PageBook()) {
        // A second engine on the same window adds its own page: with two pages already, the new
        // one is "p2".
        book->addPage(QStringLiteral("p%1").arg(book->pageCount()));
    } else {
        book = window_->CreatePageBook();
        // The drag handler goes only on a page book made here; an existing book already has
        // whatever it had.
        if (window_->MoveByDragging()) window_->InstallMoveHandler(book);
    }
    ownPage_ = window_->PageBook()->currentIndex();
}

// Top-level objects in section order, each followed at once by its descendants.
// What is left then has no reachable parent: the tree is broken, and building
// stops there with a report naming the object.
void TSkStract::placeRemaining() {
    QWidget* page = window_->PageBook()->page(ownPage_);
    if (const auto colour = window_->PageColor()) setBackgroundColor(page, *colour);
    childrenOf_.clear();
    for (size_t i = 0; i < work_.size(); ++i)
        if (!work_[i].taken) childrenOf_[work_[i].master].push_back(i);
    for (WorkEntry& entry : work_) {
        // Top level means no master, or the form's own name as master.
        if (entry.taken || (!entry.master.isEmpty() && entry.master != formName_)) continue;
        entry.taken = true;
        if (QWidget* container = MakeObject(page, entry.name, sectionType(entry.name)))
            CreateChildren(container, entry.name);
    }
    // Otherwise the descendants of a failed object would be reported again below as orphans.
    dropDescendantsOfUnbuilt();
    // Only the first orphan is reported; its master tells which of three faults it is.
    const auto orphan = std::find_if(work_.begin(), work_.end(), [](const WorkEntry& e) { return !e.taken; });
    if (orphan == work_.end()) return;
    const QString master = ini_->ReadString(orphan->name, QStringLiteral("master"), QString());
    const TypeRow* masterRow =
        ini_->SectionExists(master) ? FindType(sectionType(master)) : nullptr;
    // Master section missing.
    if (!ini_->SectionExists(master))
        ReportError(kMsgNoMaster.arg(orphan->name, master));
    else if (!masterRow || !masterRow->container || masterRow->role == TypeRole::Form)
        ReportError(kMsgNotContainer.arg(orphan->name, master));
    else
        ReportError(kMsgMasterCycle.arg(orphan->name, master));
}

// Descendants of objects that could not be built were reported with them.
void TSkStract::dropDescendantsOfUnbuilt() {
    // Depth-first with an explicit stack; each dropped child is itself marked unbuilt, so its own
    // children go too.
    QStringList pending(unbuilt_.cbegin(), unbuilt_.cend());
    while (!pending.isEmpty()) {
        const QString name = pending.takeLast();
        for (size_t index : childrenOf_.value(name)) {
            WorkEntry& entry = work_[index];
            if (entry.taken) continue;
            entry.taken = true;
            const QString key = entry.name.toLower();
            unbuilt_.insert(key);
            pending.append(key);
        }
    }
}

// A parent's children in section order, each followed by its own. Deeper than
// a window can show, the nesting is cut with one report.
void TSkStract::CreateChildren(QWidget* parent, const QString& parentName, int depth) {
    const auto found = childrenOf_.constFind(parentName.toLower());
    if (found == childrenOf_.cend()) return;
    // Each child is made in section order. An entry already taken is skipped, so no section is
    // built twice.
    const std::vector<size_t> children = *found;
    for (size_t index : children) {
        WorkEntry& entry = work_[index];
        if (entry.taken) continue;
        entry.taken = true;
        // Depth counts from 0 for children of a top-level object. The entry cut here is marked
        // unbuilt, so dropDescendantsOfUnbuilt removes its own children later.
        if (depth >= kMaxNesting) {
            unbuilt_.insert(entry.name.toLower());
            // nestingReported_ is reset for each build, so each build gives at most one nesting
            // report.
            if (!nestingReported_) ReportError(kMsgTooDeep.arg(entry.name).arg(kMaxNesting));
            nestingReported_ = true;
            continue;
        }
        if (QWidget* container = MakeObject(parent, entry.name, sectionType(entry.name)))
            CreateChildren(container, entry.name, depth + 1);
    }
}

// Returns where the object's children go: its child area or the widget itself for a container, and
// null otherwise or when it was not built. A failure marks the name unbuilt, so its descendants
// are dropped.
QWidget* TSkStract::MakeObject(QWidget* parent, const QString& name, const QString& type) {
    const TypeRow* row = FindType(type);
    if (!row) {
        unbuilt_.insert(name.toLower());
        ReportError(kMsgUnknownType.arg(name, type.toLower()));
        return nullptr;
    }
    switch (row->role) {
        case TypeRole::Form:
            SetProperty(window_->Widget(), name, QStringLiteral("form"));
            return nullptr;
        case TypeRole::HotKeys:
            MakeHotKeys(name);
            return nullptr;
        case TypeRole::Nothing:
            return nullptr;
        case TypeRole::Control:
            break;
    }
    const ControlClass* cls = FindControlClass(row->kind);
    // Names are checked among the window's children for kinds the window owns, else among the
    // parent's, while the object is still created under parent.
    QWidget* owner = row->owner == ObjectOwner::Window ? window_->Widget() : parent;
    if (!cls) {
        unbuilt_.insert(name.toLower());
        ReportError(kMsgNotSupported.arg(name, QString(row->name)));
        return nullptr;
    }
    if (!checkName(name, owner)) {
        unbuilt_.insert(name.toLower());
        return nullptr;
    }
    QObject* object = cls->create(parent, window_->Widget(), name);
    object->setObjectName(name);  // automation and the dump find objects by it
    auto* widget = qobject_cast<QWidget*>(object);
    // Recorded before its keys are applied, so its own build steps can find it by name. It stays
    // recorded if those steps raise.
    remember(object, row->kind);
    if (cls->wire) cls->wire(object, *this);
    if (widget && row->movesWindow && window_->MoveByDragging())
        window_->InstallMoveHandler(widget);
    try {
        // A class with its own build step replaces the plain section keys entirely.
        if (cls->build)
            cls->build(object, name, *this);
        else
            SetProperty(object, name, type);
        if (cls->finish) cls->finish(object);
    } catch (const DescriptionValueError&) {
        throw;
    } catch (const ConversionError& error) {
        // Read outside a key of the section (a list file named by it ...).
        throw DescriptionValueError(window_->DescriptionFile(), name, error.text);
    }
    if (widget) describeForScreenReaders(*widget);
    // A non-container returns null, so the caller makes no children under it.
    if (!row->container) return nullptr;
    return cls->childArea ? cls->childArea(object) : widget;
}

bool TSkStract::checkName(const QString& name, const QObject* owner) {
    // An ASCII identifier: "btn_1" passes, "1btn" and "кнопка" fail.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch()) {
        ReportError(kMsgBadName.arg(name));
        return false;
    }
    auto names = ownerNames_.find(owner);
    if (names == ownerNames_.end()) {
        QSet<QString> taken;
        // Seeded once per owner with the lower-case names of its current children, so a name
        // clashes case-insensitively with objects already there, including another engine's. The
        // cache lasts one build.
        for (const QObject* sibling : owner->children()) taken.insert(codec::lower(sibling->objectName()));
        names = ownerNames_.insert(owner, taken);
    }
    const QString key = codec::lower(name);
    if (names->contains(key)) {
        ReportError(kMsgDuplicateName.arg(name));
        return false;
    }
    names->insert(key);
    return true;
}

void TSkStract::MakeHotKeys(const QString& name) {
    // Every key except type adds one hot key from its value; the key names themselves are not
    // used.
    for (const QString& key : ini_->ReadSection(name))
        if (key.toLower() != QLatin1String("type"))
            window_->AddHotKey(ini_->ReadString(name, key, QString()));
}

void TSkStract::remember(QObject* object, ObjectKind kind) {
    const QString key = codec::lower(object->objectName());
    // The slot is the object's index in objects_, kept for kindOf and forget.
    slotOf_.insert(object, objects_.size());
    objects_.push_back({object, kind, key});
    // Several objects may share a name (under different owners); lookups return the first one
    // made.
    byName_[key].push_back(object);
    // The engine is the connection's context, so the connection ends with the engine.
    connect(object, &QObject::destroyed, this, [this](QObject* gone) { forget(gone); });
}

// An object destroyed elsewhere leaves every list; its place is reused when
// half the list is gone.
void TSkStract::forget(QObject* object) {
    const auto slot = slotOf_.constFind(object);
    if (slot == slotOf_.cend()) return;
    Created& entry = objects_[*slot];
    slotOf_.erase(slot);
    if (auto named = byName_.find(entry.key); named != byName_.end()) {
        std::erase(*named, object);
        if (named->empty()) byName_.erase(named);
    }
    entry.object = nullptr;
    // With 10 entries, the fifth destroyed gives 5×2 = 10, not below 10, so the empty slots are
    // removed and every remaining object's slot is renumbered.
    if (++destroyedSlots_ * 2 < objects_.size()) return;
    std::erase_if(objects_, [](const Created& c) { return !c.object; });
    destroyedSlots_ = 0;
    for (size_t i = 0; i < objects_.size(); ++i) slotOf_[objects_[i].object] = i;
}

const ObjectKind* TSkStract::kindOf(const QObject* object) const {
    const auto slot = slotOf_.constFind(object);
    // The pointer is valid only until forget next compacts objects_.
    return slot == slotOf_.cend() ? nullptr : &objects_[*slot].kind;
}

TSkStract* TSkStract::ActiveEngineOf(const QWidget* window) {
    // Null for a null window, or when the property does not hold an engine.
    return window ? qobject_cast<TSkStract*>(window->property(kActiveEngine).value<QObject*>()) : nullptr;
}

void TSkStract::Activate() {
    TTeNotebook* book = window_->PageBook();
    // An engine whose build made no page has nothing to activate.
    if (!book || ownPage_ < 0) return;
    book->setCurrentIndex(ownPage_);
    installWindowCallbacks();
    const QWidget* w = window_->Widget();
    // Re-lays out the objects for the window's current size, which may have changed while another
    // engine was active.
    FormSizeChanged(w->width(), w->height());
    ShowStateButtons(window_->IsMaximized());
}

void TSkStract::installWindowCallbacks() {
    window_->Widget()->setProperty(kActiveEngine, QVariant::fromValue<QObject*>(this));
    window_->SetOnMaximizeToggle([this] { FrameMaximized(); });
    window_->SetOnSizeChanged([this](int width, int height) { FormSizeChanged(width, height); });
    window_->SetOnAction([this](const RHelpAction& record) { ExecAction(record); });
}

QObject* TSkStract::firstNamed(const QString& name, const ObjectKind* kind) const {
    const auto named = byName_.constFind(codec::lower(name));
    if (named == byName_.cend()) return nullptr;
    for (QObject* object : *named)
        if (!kind || *kindOf(object) == *kind) return object;
    return nullptr;
}

QList<QObject*> TSkStract::Objects(ObjectKind kind) const {
    QList<QObject*> list;
    // Creation order, skipping slots freed by destroyed objects.
    for (const Created& c : objects_)
        if (c.object && c.kind == kind) list.append(c.object);
    return list;
}

QList<QObject*> TSkStract::AllObjects() const {
    QList<QObject*> list;
    for (const Created& c : objects_)
        if (c.object) list.append(c.object);
    return list;
}

QObject* TSkStract::GetControl(const QString& name) {
    QObject* found = firstNamed(name, nullptr);
    if (!found) ReportError(kMsgGetControl + name);
    return found;
}

QObject* TSkStract::GetComponent(const QString& name, ObjectKind kind) {
    QObject* found = firstNamed(name, &kind);
    if (!found) ReportError(kMsgGetComponent + name);
    return found;
}

// Only control types have objects to find; any other type is reported as not found.
QObject* TSkStract::GetComponent(const QString& name, const QString& type) {
    const TypeRow* row = FindType(type);
    if (!row || row->role != TypeRole::Control) {
        ReportError(kMsgGetComponent + name);
        return nullptr;
    }
    return GetComponent(name, row->kind);
}

void* TSkStract::typedPointer(QObject* object, ObjectKind kind) const {
    const ControlClass* cls = FindControlClass(kind);
    // Null when the object is null or its class gives no typed view.
    return object && cls && cls->typed ? cls->typed(object) : nullptr;
}

QObject* TSkStract::FindComboByCommand(const QString& command) const {
    for (QObject* combo : Objects(ObjectKind::ComboBox))
        if (sameName(TextBefore(actionOf(combo), QStringLiteral("*")), command)) return combo;
    return nullptr;
}

QObject* TSkStract::FindSpButtonByAction(const QString& command, const QString& rest) const {
    for (QObject* button : Objects(ObjectKind::SpButton)) {
        QString tail = actionOf(button);
        const QString first = SplitFirst(tail, QStringLiteral("*"));
        // rest is compared with the whole tail after the first '*': for "go*a*b" that is "a*b". An
        // empty rest matches any tail.
        if (sameName(first, command) && (rest.isEmpty() || sameName(tail, rest))) return button;
    }
    return nullptr;
}

void TSkStract::ReportError(const QString& message) {
    // Silent while showErrors_ is off; ShowStateButtons relies on this.
    if (showErrors_)
        services().message(window_->DescriptionFile() + QStringLiteral("\r\n") + message);
}

void TSkStract::ExecAction(const RHelpAction& record) {
    dispatcher_.ExecAction(record);
}
void TSkStract::RunAction(const QString& text) {
    dispatcher_.RunAction(text);
}
void TSkStract::ControlClick(QObject* control) {
    dispatcher_.ControlClick(control);
}
void TSkStract::ControlKey(QObject* control, int key) {
    dispatcher_.ControlKey(control, key);
}
void TSkStract::TreeExSelected(QObject* tree, QTreeWidgetItem* item) {
    dispatcher_.TreeExSelected(tree, item);
}

QWidget* TSkStract::Window() const {
    return window_->Widget();
}

QString TSkStract::TypeOf(const QObject* object) const {
    if (const ObjectKind* kind = kindOf(object)) return QString(RowOf(*kind).name);
    const ObjectKind* parentKind = object ? kindOf(object->parent()) : nullptr;
    // Menu items are not recorded themselves, so they are recognised by a popup menu as parent.
    if (parentKind && *parentKind == ObjectKind::PopMenu) return QStringLiteral("menu_item");
    return {};
}

void TSkStract::FormSizeChanged(int width, int height) {
    // Panels first, then parent panels: the kinds' order in the table.
    for (int k = 0; k < kObjectKindCount; ++k) {
        const ControlClass* cls = FindControlClass(static_cast<ObjectKind>(k));
        if (cls && cls->windowResized)
            for (QObject* object : Objects(static_cast<ObjectKind>(k))) cls->windowResized(object);
    }
    // Ends the painting pause that FrameResized began.
    window_->ResumePainting();
    if (window_->Widget()->isVisible())
        RunAction(QStringLiteral("resize_form*%1*%2").arg(width).arg(height));
}

void TSkStract::FrameResized() {
    // Painting stays suspended until the following FormSizeChanged.
    window_->SuspendPainting();
    for (int k = 0; k < kObjectKindCount; ++k) {
        const ControlClass* cls = FindControlClass(static_cast<ObjectKind>(k));
        if (cls && cls->frameResized)
            for (QObject* object : Objects(static_cast<ObjectKind>(k))) cls->frameResized(object);
    }
}

void TSkStract::FrameMaximized() {
    // Acts only when both button lists are set. Maximized now shows the normal set; neither
    // maximized nor minimized shows the maximized set; minimized changes nothing.
    if (window_->MaximizedOnlyButtons().isEmpty() || window_->NormalOnlyButtons().isEmpty()) return;
    if (window_->IsMaximized())
        ShowStateButtons(false);
    else if (!window_->IsMinimized())
        ShowStateButtons(true);
}

void TSkStract::ShowStateButtons(bool maximized) {
    const bool reporting = showErrors_;
    // Reporting is turned off while the names are looked up, so a missing or empty name in a list
    // is skipped without a message; the earlier setting is then restored.
    showErrors_ = false;
    const auto show = [this](const QString& names, bool visible) {
        for (const QString& name : names.split(u';'))
            if (auto* button = qobject_cast<QWidget*>(GetComponent(name, ObjectKind::SpButton)))
                button->setVisible(visible);
    };
    show(window_->MaximizedOnlyButtons(), maximized);
    show(window_->NormalOnlyButtons(), !maximized);
    showErrors_ = reporting;
}

}  // namespace zv
