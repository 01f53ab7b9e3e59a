#pragma once
// The interface description engine: reads a description file and builds what it
// describes onto a window — one page of its page book, pop-up menus, hot keys and
// every control, parent before child — applies each object's keys, wires the
// controls to the dispatcher and keeps the objects for lookup by name.
//
// Several engines may build pages of one window; Activate switches between them.
#include "archive/Values.h"
#include "engine/Action.h"
#include "engine/Dispatcher.h"
#include "engine/EngineWindow.h"
#include "engine/Favorites.h"
#include "engine/ObjectClasses.h"
#include "engine/Skin.h"

#include <QObject>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace zv {

class TPakIniFile;
class SplashWindow;

inline const QString kMsgNoData = QStringLiteral("Нету данных в ");
inline const QString kMsgNoDataEnd = QStringLiteral(". Это безусловно End...");
inline const QString kMsgGetControl = QStringLiteral("GetControl. Не найден контрол: ");
inline const QString kMsgGetComponent = QStringLiteral("GetComponent. Не найден контрол: ");
inline const QString kMsgUnknownType =
    QStringLiteral("MakeObject. Объект %1 имеет неизвестный тип %2");
inline const QString kMsgBadValue = QStringLiteral(
    "Неверное значение в файле описания %1: раздел [%2], ключ %3=%4.\r\n%5\r\n"
    "Построение окна остановлено на этом объекте.");
inline const QString kMsgBadSectionValue = QStringLiteral(
    "Неверное значение в файле описания %1: раздел [%2].\r\n%3\r\n"
    "Построение окна остановлено на этом объекте.");

// A value of a description file that cannot be read: the conversion error,
// told with the file, the section, the key and the value.
class DescriptionValueError : public ConversionError {
public:
    DescriptionValueError(const QString& file, const QString& section, const QString& key,
                          const QString& value, const QString& reason)
        : ConversionError(kMsgBadValue.arg(file, section, key, value, reason)) {}
    // Read for the section, not from one key of it.
    DescriptionValueError(const QString& file, const QString& section, const QString& reason)
        : ConversionError(kMsgBadSectionValue.arg(file, section, reason)) {}
};

class TSkStract : public QObject, public DispatchEngine {
    Q_OBJECT
public:
    TSkStract(std::unique_ptr<EngineWindow> window, const QString& descriptionFile);
    ~TSkStract() override;

    // Builds everything the description file describes; false (after its message)
    // when the file has no sections or no form section, so there is no window to
    // show. A value that cannot be read stops the build there with one message
    // naming the file, section, key and value; the objects built so far stay and
    // the window shows them (false only when its page was not made yet).
    bool Build();
    // Shows this engine's page and routes the window's callbacks here.
    void Activate();
    // The engine whose page a described window shows; null for other windows.
    static TSkStract* ActiveEngineOf(const QWidget* window);

    // Lookups in any letter case; a miss is reported while ShowErrors is on.
    QObject* GetControl(const QString& name) override;
    QObject* GetComponent(const QString& name, ObjectKind kind);
    QObject* GetComponent(const QString& name, const QString& type) override;
    template <ObjectKind K>
    ClassOf<K>* Find(const QString& name) {
        return static_cast<ClassOf<K>*>(typedPointer(GetComponent(name, K), K));
    }
    TTeScrollBox* GetScrollBox(const QString& n) { return Find<ObjectKind::ScrollBox>(n); }
    TSkMedia* GetMedia(const QString& n) { return Find<ObjectKind::Media>(n); }
    TSkHtml* GetHtml(const QString& n) { return Find<ObjectKind::Html>(n); }
    TSkPopMenu* GetPopMenu(const QString& n) { return Find<ObjectKind::PopMenu>(n); }
    TSkFlash* GetFlash(const QString& n) { return Find<ObjectKind::Flash>(n); }
    TSkTrackBar* GetTrackBar(const QString& n) { return Find<ObjectKind::TrackBar>(n); }
    TSkImage* GetImage(const QString& n) { return Find<ObjectKind::Image>(n); }
    TSkTree* GetTree(const QString& n) { return Find<ObjectKind::Tree>(n); }
    TSkTreeEx* GetTreeEx(const QString& n) { return Find<ObjectKind::TreeEx>(n); }
    TSkButton* GetButton(const QString& n) { return Find<ObjectKind::Button>(n); }
    TSkSpeedButton* GetSpButton(const QString& n) { return Find<ObjectKind::SpButton>(n); }
    TSkSplitter* GetSplitter(const QString& n) { return Find<ObjectKind::Split>(n); }
    TSkEditBox* GetEditBox(const QString& n) { return Find<ObjectKind::EditBox>(n); }
    TSkLabel* GetLabel(const QString& n) { return Find<ObjectKind::Label>(n); }
    TSkRadioButton* GetRButton(const QString& n) { return Find<ObjectKind::RButton>(n); }
    TSkPanel* GetPanel(const QString& n) { return Find<ObjectKind::Panel>(n); }
    TSkProgressBar* GetProgressBar(const QString& n) { return Find<ObjectKind::ProgressBar>(n); }
    TParentPanel* GetParentPanel(const QString& n) { return Find<ObjectKind::ParentPanel>(n); }
    TSkGrid* GetGrid(const QString& n) { return Find<ObjectKind::Grid>(n); }
    TSkComboBox* GetComboBox(const QString& n) { return Find<ObjectKind::ComboBox>(n); }

    // The first combo box / speed button whose action's first field is `command`
    // (and, for `rest` not empty, whose action after that field is `rest`), in
    // any letter case. Nothing is reported.
    QObject* FindComboByCommand(const QString& command) const;
    QObject* FindSpButtonByAction(const QString& command, const QString& rest) const;

    // The objects of one typed list, and of all lists, in creation order.
    QList<QObject*> Objects(ObjectKind kind) const;
    QList<QObject*> AllObjects() const;

    bool ShowErrors() const override { return showErrors_; }
    void SetShowErrors(bool on) override { showErrors_ = on; }
    void ReportError(const QString& message) override;

    // The dispatcher's entry points.
    void ExecAction(const RHelpAction& record);
    void RunAction(const QString& text);
    void ControlClick(QObject* control);
    void ControlKey(QObject* control, int key);
    void TreeExSelected(QObject* tree, QTreeWidgetItem* item);

    void SetHostCallback(ActionCallback callback) { host_ = std::move(callback); }
    ActionCallback HostCallback() const override { return host_; }
    QString HelpTopic() const override { return helpTopic_; }
    void SetHelpTopic(const QString& topic) override { helpTopic_ = topic; }
    QWidget* Window() const override;
    QString TypeOf(const QObject* object) const override;

    // The window's size callback, the frame's resize and maximize events.
    void FormSizeChanged(int width, int height);
    void FrameResized();
    void FrameMaximized();
    void ShowStateButtons(bool maximized);

    // Applies the keys of section `name` to `object` as type `type` (the window
    // for "form"): the layout keys from last to first, then the type's keys.
    void SetProperty(QObject* object, const QString& name, const QString& type);
    // Runs `apply` for one key of a section; a value it cannot read becomes a
    // DescriptionValueError naming this file, the section, the key and the value.
    void ApplyKey(const QString& section, const QString& key, const QString& value,
                  const std::function<void()>& apply);

    // The splash window a form section may open while the window is built.
    void ShowSplash(const QString& description);
    void StepSplash();
    void CloseSplash();
    // The splash's progress bar position; -1 while there is none.
    int SplashProgress() const;

    // Engine fields that the form section sets.
    void SetSavePosition(bool on) { savePosition_ = on; }
    bool SavePosition() const { return savePosition_; }
    // Whether Build placed the window where the user's settings keep it.
    bool PositionRestored() const { return positionRestored_; }
    void SetSplashCloseAuto(bool on) { splashCloseAuto_ = on; }
    void SetRegistryPath(const QString& path) { registryPath_ = path; }
    QString RegistryPath() const { return registryPath_; }
    void SetSkinFile(const QString& file) { skinFile_ = file; }
    QString SkinFile() const { return skinFile_; }
    TSkSkin& Skins() { return skins_; }
    TSkFavorites* Favorites() override { return &favorites_; }

    EngineWindow& window() const { return *window_; }
    // The page this engine built; -1 before Build.
    int OwnPage() const { return ownPage_; }
    // The description file read by the last Build.
    const TPakIniFile* Description() const { return ini_.get(); }
    Dispatcher& dispatcher() { return dispatcher_; }

private:
    struct WorkEntry {
        QString name;
        QString master;      // lower-cased
        bool taken = false;  // built, or dropped with a report
    };
    QString sectionType(const QString& section) const;
    bool buildDescribed();
    void makeForm(const QString& name);
    void placeRemaining();
    QWidget* MakeObject(QWidget* parent, const QString& name, const QString& type);
    void CreateChildren(QWidget* parent, const QString& parentName, int depth = 1);
    void dropDescendantsOfUnbuilt();
    void MakeHotKeys(const QString& name);
    bool checkName(const QString& name, const QObject* owner);
    void remember(QObject* object, ObjectKind kind);
    void forget(QObject* object);
    void* typedPointer(QObject* object, ObjectKind kind) const;
    QObject* firstNamed(const QString& name, const ObjectKind* kind) const;
    const ObjectKind* kindOf(const QObject* object) const;
    void installWindowCallbacks();

    std::unique_ptr<EngineWindow> window_;
    std::unique_ptr<TPakIniFile> ini_;
    Dispatcher dispatcher_;
    int ownPage_ = -1;
    bool savePosition_ = false;
    bool positionRestored_ = false;
    QString helpTopic_;
    bool splashCloseAuto_ = true;
    std::unique_ptr<SplashWindow> splash_;
    int splashStep_ = 1;
    TSkSkin skins_;
    ActionCallback host_;
    QString skinFile_;
    QString registryPath_;
    QString formName_;
    bool showErrors_ = true;
    TSkFavorites favorites_{*this};
    struct Created {
        QObject* object;  // null once destroyed, until the list is compacted
        ObjectKind kind;
        QString key;  // the name, lower-cased
    };
    // Every created object in creation order, with indexes so that building,
    // lookups and destruction stay linear in the number of objects.
    std::vector<Created> objects_;
    QHash<const QObject*, size_t> slotOf_;          // object -> its place in objects_
    QHash<QString, std::vector<QObject*>> byName_;  // lower-cased name -> objects, in order
    size_t destroyedSlots_ = 0;
    // During Build: every section in order, each master's children (indexes
    // into work_), the sections that could not be built (lower-cased), and the
    // names each owner already holds.
    std::vector<WorkEntry> work_;
    QHash<QString, std::vector<size_t>> childrenOf_;
    QSet<QString> unbuilt_;
    QHash<const QObject*, QSet<QString>> ownerNames_;
    bool nestingReported_ = false;
};

}  // namespace zv
