/*
 * Registers every control type of the controls layer with the description engine and supplies
 * FormWindow, the engine's view of a TSkForm. Each class function pairs a factory with click
 * wiring, a key table and optional resize hooks. RegisterControlTypes adds these, then the input,
 * tree, HTML and picture types, the form keys and the dialog factory. Parent panels carry state
 * between their two resize hooks in a widget property: the parent client size their percentages
 * were last applied at.
 */
#include "controls/Registration.h"

#include "archive/Paths.h"
#include "controls/ArchivePages.h"
#include "controls/FrmForm.h"
#include "controls/HelpWindow.h"
#include "controls/HtmlRegistration.h"
#include "controls/InputRegistration.h"
#include "controls/PictureRegistration.h"
#include "controls/SkButton.h"
#include "controls/SkForm.h"
#include "controls/SkHtml.h"
#include "controls/SkLabel.h"
#include "controls/SkPanel.h"
#include "controls/SkParPanel.h"
#include "controls/SkSpeedButton.h"
#include "controls/SkSplitter.h"
#include "controls/SkTreeView.h"
#include "controls/TreeRegistration.h"
#include "engine/KeySetters.h"
#include "platform/theme/Layout.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/TeForm.h"
#include "platform/theme/TeNotebook.h"
#include "platform/theme/ThemeLink.h"

#include <QMenu>
#include <QPointer>

namespace zv {
namespace {

// ---- the window ------------------------------------------------------------

class FormWindow : public EngineWindow {
public:
    // The form is held through a QPointer, so Widget() turns null when the form is destroyed
    // instead of dangling.
    explicit FormWindow(TSkForm& form) : form_(&form) {}

    // Null once the window is gone; nothing else is asked of it then.
    QWidget* Widget() override { return form_.data(); }
    QString DescriptionFile() const override { return form_->descriptionFile; }
    void SetDescriptionFile(const QString& name) override { form_->descriptionFile = name; }
    QString StartAction() const override { return form_->startAction; }
    TTeNotebook* PageBook() const override { return form_->pageBook(); }
    TTeNotebook* CreatePageBook() override { return form_->createPageBook(); }
    // An invalid QColor stands for "no page colour" and is reported as nullopt.
    std::optional<QColor> PageColor() const override {
        return form_->pageColor.isValid() ? std::optional<QColor>(form_->pageColor) : std::nullopt;
    }
    void SetPageColor(const QColor& color) override { form_->pageColor = color; }
    bool MoveByDragging() const override { return form_->moveByDragging; }
    void InstallMoveHandler(QWidget* control) override {
        // Every mouse press on the control is forwarded to the form's MoveMouseDown with sender,
        // button, modifiers and the position split into x and y.
        TSkForm* form = form_;
        setMouseDownHandler(control, [form](QWidget* sender, Qt::MouseButton button,
                                            Qt::KeyboardModifiers shift, QPoint pos) {
            form->MoveMouseDown(sender, button, shift, pos.x(), pos.y());
        });
    }
    void AddHotKey(const QString& text) override { form_->AddHotKey(text); }
    QString MaximizedOnlyButtons() const override { return form_->maximizedOnlyButtons; }
    QString NormalOnlyButtons() const override { return form_->normalOnlyButtons; }
    void SetOnAction(ActionCallback callback) override { form_->OnAction = std::move(callback); }
    void SetOnSizeChanged(std::function<void(int, int)> callback) override {
        form_->OnSizeChanged = std::move(callback);
    }
    void SuspendPainting() override { form_->frame()->suspendPainting(); }
    void ResumePainting() override { form_->frame()->resumePainting(); }
    void SetOnMaximizeToggle(std::function<void()> callback) override {
        // Maximize toggles and frame resizes each keep exactly one connection. Passing an empty
        // callback only disconnects the current one.
        rewire(maximizing_, &TTeForm::maximizing, std::move(callback));
    }
    void SetOnFrameResized(std::function<void()> callback) override {
        rewire(resized_, &TTeForm::resized, std::move(callback));
    }
    bool IsMaximized() const override {
        // Compares the frame's exact window state, so a window in any other state reports neither
        // maximized nor minimized.
        return form_->frame()->windowState() == WindowState::Maximized;
    }
    bool IsMinimized() const override {
        return form_->frame()->windowState() == WindowState::Minimized;
    }

private:
    // One handler per frame event: a new one replaces the old.
    void rewire(QMetaObject::Connection& connection, void (TTeForm::*signal)(),
                std::function<void()> callback) {
        // Disconnecting first means a second call never leaves two handlers attached. When there
        // is no previous connection, the call simply returns false.
        QObject::disconnect(connection);
        // The form is the context object, so Qt drops the connection automatically when the form
        // is destroyed.
        if (callback)
            connection =
                QObject::connect(form_->frame(), signal, form_.data(), std::move(callback));
    }

    QPointer<TSkForm> form_;
    QMetaObject::Connection maximizing_;
    QMetaObject::Connection resized_;
};

// ---- setters of these types ------------------------------------------------------

void applyFont(QWidget& control, const FontSpec& font) {
    ApplyFont(control, font);
}

// Panels left open along an axis stay centred along it.
template <class Panel>
void placePanel(Panel& panel, const AnchorSpec& anchor) {
    // Centring is only ever switched on here, never off, so a later anchor cannot undo centring
    // set by an earlier one.
    const OpenAxes open = ApplyAnchor(panel, anchor);
    if (open.horizontal) panel.SetCenterHorz(true);
    if (open.vertical) panel.SetCenterVert(true);
}

// Panels take "N" or "N%" for their width and height.
template <class Panel>
void addPanelSizes(KeysOf<Panel>& keys) {
    keys.addLayout("width", read::Text{}, [](Panel& p, const QString& v) { p.SetWidthSpec(v); })
        .addLayout("height", read::Text{}, [](Panel& p, const QString& v) { p.SetHeightSpec(v); });
}

// The parent's client size a parent panel's percent size was last applied at.
const char* const kPercentBase = "zvPercentBase";

void followWindowSize(TParentPanel& panel) {
    panel.Recenter();
    panel.ApplyPercentSize();
    // Records the parent's client size as a QSize property on the panel, so retakePercent measures
    // later frame resizes against the size the percentage was applied at. Without a parent nothing
    // is recorded.
    if (const QWidget* parent = panel.parentWidget())
        panel.setProperty(kPercentBase, parent->contentsRect().size());
}

// A size a splitter gave a percent-sized panel becomes its new percentage. It is
// measured against the parent size the percentage was applied at: by the time
// the frame reports a resize the parent may have its new size already, and the
// client size (not the full one) keeps apply and re-take from drifting apart.
// A parent under 100 pixels keeps the old percentage.
void retakePercent(TParentPanel& panel) {
    const QWidget* parent = panel.parentWidget();
    if (!parent) return;
    const QVariant stored = panel.property(kPercentBase);
    // Before the first window resize there is no stored base, so the parent's current client size
    // is used instead.
    const QSize base = stored.isValid() ? stored.toSize() : parent->contentsRect().size();
    // A percentage of 0 means a fixed size and is left untouched, so a fixed panel never becomes
    // percent-sized. The check of at least 100 pixels keeps the divisor below from being 0.
    if (panel.placement.percentWidth != 0 && base.width() >= 100)
        panel.placement.percentWidth = panel.width() / (base.width() / 100);
    if (panel.placement.percentHeight != 0 && base.height() >= 100)
        panel.placement.percentHeight = panel.height() / (base.height() / 100);
}

// ---- the control types -------------------------------------------------------

ControlClass buttonClass() {
    ControlClass cls = ControlOf<ObjectKind::Button>(createOn<TSkButton>);
    cls.wire = WireClick<TSkButton>(&QAbstractButton::clicked);
    cls.keys = KeysOf<TSkButton>()
                   .add("text_align", read::TextAlignment{}, &TTeButton::setTextAlignment)
                   .add("transparent", read::Boolean{true}, &TTeButton::setTransparent)
                   .add("word_wrap", read::Boolean{false}, &TTeButton::setWordWrap)
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("action", read::Text{}, setActionText<TSkButton>)
                   .add("caption", read::Text{}, setCaption)
                   .add("hint", read::Text{}, setHint)
                   .add("font", read::Font{}, applyFont)
                   .add("skin", read::Skin{}, skinWithFile)
                   .table();
    return cls;
}

ControlClass speedButtonClass() {
    ControlClass cls = ControlOf<ObjectKind::SpButton>(createOn<TSkSpeedButton>);
    cls.wire = WireClick<TSkSpeedButton>(&QAbstractButton::clicked);
    cls.keys =
        KeysOf<TSkSpeedButton>()
            .add("transparent", read::Boolean{true}, &TTeSpeedButton::setTransparent)
            .add("hint_down", read::Text{},
                 [](TSkSpeedButton& b, const QString& v) { b.hintDown = v; })
            .add("hint_up", read::Text{}, [](TSkSpeedButton& b, const QString& v) { b.hintUp = v; })
            .add("anchor", read::Placement{}, placeOnly)
            .add("action", read::Text{}, setActionText<TSkSpeedButton>)
            .add("caption", read::Text{}, setCaption)
            .add("hint", read::Text{}, setHint)
            .add("group", read::Integer{}, &TTeSpeedButton::setGroupIndex)
            .add("down", read::Boolean{false}, &TSkSpeedButton::SetDown)
            .add("font", read::Font{}, applyFont)
            .add("menu", read::ObjectAs<ObjectKind::PopMenu, QMenu>{},
                 &TTeSpeedButton::setChevronMenu)
            .add("skin", read::Skin{}, themeObjectOnly)
            // The named tree's next and previous buttons.
            .add("but_next_tree", read::Object<ObjectKind::Tree>{},
                 [](TSkSpeedButton& b, TSkTree* t) { t->SetNextButton(&b); })
            .add("but_prev_tree", read::Object<ObjectKind::Tree>{},
                 [](TSkSpeedButton& b, TSkTree* t) { t->SetPrevButton(&b); })
            .table();
    return cls;
}

ControlClass panelClass() {
    ControlClass cls = ControlOf<ObjectKind::Panel>(createOn<TSkPanel>);
    // Panels raise their action on a double click, not a single click.
    cls.wire = WireClick<TSkPanel>(&TTePanel::doubleClicked);
    KeysOf<TSkPanel> keys;
    addPanelSizes(keys);
    // A panel never shows a caption, so a caption key has nothing to change.
    keys.add("visible_ex", read::Boolean{true},
             [](TSkPanel& p, bool toggle) {
                 // A true value calls ToggleVisible once; false leaves visibility as it is.
                 if (toggle) p.ToggleVisible();
             })
        .add("anchor", read::Placement{}, placePanel<TSkPanel>)
        .add("action", read::Text{}, setActionText<TSkPanel>)
        .add("min_width", read::Integer{}, setConstraint<&SizeConstraints::minWidth>)
        .add("max_width", read::Integer{}, setConstraint<&SizeConstraints::maxWidth>)
        .add("min_height", read::Integer{}, setConstraint<&SizeConstraints::minHeight>)
        .add("skin", read::Skin{}, themeObjectOnly);
    cls.keys = keys.table();
    // On a window resize a panel is only recentred; its percent size is not reapplied, unlike a
    // parent panel's.
    cls.windowResized = [](QObject* o) { static_cast<TSkPanel*>(o)->Recenter(); };
    return cls;
}

ControlClass parentPanelClass() {
    ControlClass cls = ControlOf<ObjectKind::ParentPanel>(createOn<TParentPanel>);
    KeysOf<TParentPanel> keys;
    addPanelSizes(keys);
    keys.add("anchor", read::Placement{}, placePanel<TParentPanel>)
        .add("action", read::Text{}, setActionText<TParentPanel>)
        .add("min_width", read::Integer{}, setConstraint<&SizeConstraints::minWidth>)
        .add("min_height", read::Integer{}, setConstraint<&SizeConstraints::minHeight>)
        .add("color", read::Colour{}, &TParentPanel::setColor);
    cls.keys = keys.table();
    // Window resizes apply the percentages and record the base size. Frame resizes take a
    // splitter-given size back as the new percentage.
    cls.windowResized = [](QObject* o) { followWindowSize(*static_cast<TParentPanel*>(o)); };
    cls.frameResized = [](QObject* o) { retakePercent(*static_cast<TParentPanel*>(o)); };
    return cls;
}

ControlClass splitterClass() {
    ControlClass cls = ControlOf<ObjectKind::Split>(createOn<TSkSplitter>);
    cls.keys = KeysOf<TSkSplitter>()
                   .add("action", read::Text{}, setActionText<TSkSplitter>)
                   .add("skin", read::Skin{}, themeObjectOnly)
                   .table();
    return cls;
}

ControlClass labelClass() {
    ControlClass cls = ControlOf<ObjectKind::Label>(createOn<TSkLabel>);
    cls.keys = KeysOf<TSkLabel>()
                   .add("url", read::Boolean{false}, &TSkLabel::SetLinkLook)
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("action", read::Text{}, setActionText<TSkLabel>)
                   .add("cut_length", read::Boolean{false}, &TSkLabel::SetCut)
                   .add("caption", read::Text{}, &TSkLabel::SetFullCaption)
                   .add("hint", read::Text{}, setHint)
                   .add("font", read::Font{},
                        [](TSkLabel& l, const FontSpec& f) {
                            ApplyFont(l, f);
                            l.RefreshCaption();  // a new font changes what fits
                        })
                   .add("text_align", read::TextAlignment{}, &QLabel::setAlignment)
                   .add("html_title", read::Object<ObjectKind::Html>{},
                        [](TSkLabel& l, TSkHtml* html) { html->SetTitleLabel(&l); })
                   .add("word_wrap", read::Boolean{false}, &QLabel::setWordWrap)
                   .add("auto_size", read::Boolean{false}, &TTeLabel::setAutoSize)
                   .add("skin", read::Skin{}, themeObjectOnly)
                   .table();
    return cls;
}

ControlClass scrollBoxClass() {
    ControlClass cls = ControlOf<ObjectKind::ScrollBox>(createOn<TTeScrollBox>);
    cls.keys = KeysOf<TTeScrollBox>()
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("skin", read::Skin{}, themeObjectOnly)
                   .table();
    // Child controls of a scroll box go into its client widget rather than into the box itself.
    cls.childArea = [](QObject* o) { return static_cast<TTeScrollBox*>(o)->clientWidget(); };
    return cls;
}

// ---- the form section ----------------------------------------------------------

template <class Field>
auto setField(Field TSkForm::*field) {
    // A generic key setter for plain TSkForm fields: the value read is assigned to the given
    // member.
    return [field](TSkForm& form, const Field& value) { form.*field = value; };
}

// Calls the given TTeForm limit setter on the form's frame rather than on the form, so min_width
// and min_height constrain the frame.
void setFrameLimit(TSkForm& form, int value, void (TTeForm::*limit)(int)) {
    (form.frame()->*limit)(value);
}

// The window's theme file first, its theme object second.
void skinWindow(TSkForm& form, const SkinSpec& skin, TSkStract& engine) {
    // The skin's first part is recorded as the engine's skin file before its theme link is looked
    // up.
    engine.SetSkinFile(skin.first);
    const QString file = AbsolutePath(skin.first);
    // The frame gets a theme link only when AddSkin succeeds. A non-empty theme object in the
    // second part is applied either way.
    if (engine.Skins().AddSkin(file)) form.frame()->setThemeLink(engine.Skins().FindLink(file));
    if (!skin.second.isEmpty()) form.frame()->setThemeObject(skin.second);
}

KeyTable formKeys() {
    return KeysOf<TSkForm>()
        .add("caption", read::Text{}, &QWidget::setWindowTitle)
        .add("but_help", read::Text{},
             [](TSkForm& f, const QString& topic) {
                 // but_help both shows the help button and stores the topic it opens.
                 f.SetHelpButton(true);
                 f.helpTopic = topic;
             })
        .add("min_width", read::Integer{},
             [](TSkForm& f, int v) { setFrameLimit(f, v, &TTeForm::setMinWidth); })
        .add("min_height", read::Integer{},
             [](TSkForm& f, int v) { setFrameLimit(f, v, &TTeForm::setMinHeight); })
        .add("dialog", read::Boolean{false}, &TSkForm::SetDialog)
        .add("action", read::Text{}, setField(&TSkForm::startAction))
        .add("size", read::Boolean{true}, &TSkForm::SetSizeable)
        .add("moving", read::Boolean{false}, setField(&TSkForm::moveByDragging))
        .add("esc_close", read::Boolean{false}, setField(&TSkForm::closeOnEsc))
        .add("message_font", read::Font{},
             [](TSkForm& f, const FontSpec& wanted) {
                 // Fills both the message font and its colour from one font spec.
                 ParseFont(f.messageFont, f.messageFontColor, wanted);
             })
        .add("effect", read::Text{}, setField(&TSkForm::effectName))
        .add("but_max", read::Text{},
             [](TSkForm& f, const QString& v) {
                 // Field 1 of the value goes to the maximized-only list and field 2 to the
                 // normal-only list, each followed by ";". Repeated but_max keys therefore
                 // accumulate rather than replace.
                 f.maximizedOnlyButtons += NthField(v, 1) + u';';
                 f.normalOnlyButtons += NthField(v, 2) + u';';
             })
        .add("hide_caption", read::Boolean{true},
             [](TSkForm& f, bool hide) {
                 // A false value does nothing, so a later hide_caption false cannot restore a
                 // border that an earlier true removed.
                 if (hide) f.frame()->setBorder(false);
             })
        .add("skin", read::Skin{}, skinWindow)
        .table();
}

}  // namespace

void RegisterControlTypes() {
    useArchiveForPages();
    RegisterControlClass(ObjectKind::Button, buttonClass());
    RegisterControlClass(ObjectKind::SpButton, speedButtonClass());
    RegisterControlClass(ObjectKind::Panel, panelClass());
    RegisterControlClass(ObjectKind::ParentPanel, parentPanelClass());
    RegisterControlClass(ObjectKind::Split, splitterClass());
    RegisterControlClass(ObjectKind::Label, labelClass());
    RegisterControlClass(ObjectKind::ScrollBox, scrollBoxClass());
    RegisterInputTypes();
    RegisterTreeTypes();
    RegisterHtmlType();
    RegisterPictureTypes();
    // The form keys are registered after all control types.
    RegisterFormKeys(formKeys());
    // Described dialogs (form_show) are built on an empty TfrmFORM.
    dispatchHooks().newDialogWindow = [](QWidget* owner) { return WindowOf(*new TfrmFORM(owner)); };
    InstallHelpWindow();
}

std::unique_ptr<EngineWindow> WindowOf(TSkForm& form) {
    // The returned object does not own the form, and destroying it leaves the form alive.
    return std::make_unique<FormWindow>(form);
}

}  // namespace zv
