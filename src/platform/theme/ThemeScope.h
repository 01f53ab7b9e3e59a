#pragma once
// Where the themes reach each widget. Qt's style-sheet style costs every widget
// under a sheet a render-rule table of several kilobytes, so no window and no
// container carries a sheet: the controls the program draws itself (buttons,
// panels, labels, frames, page books) take their look from ThemeRules, and only
// the widgets Qt must draw from a sheet (edits, lists, trees, scroll bars, menus,
// check boxes, the title bar, windows of other kinds) are given one, each the
// root of its own small styled tree. A widget's themes are the built-in one,
// then those linked to its holders from the window inwards.
#include "platform/theme/ThemeRules.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>

class QPainter;
class QWidget;

namespace zv::theme {

class ThemeScope : public QObject {
public:
    // Null until the built-in theme is installed (tests of single controls run
    // without it, and then controls draw through Qt's style as they are).
    static ThemeScope* active();
    static void install(const QString& builtInSheet);
    // Widgets placed keep what they were given; for tests that install their own.
    static void uninstall();

    // Classes the program draws from their look; the theme layer registers its
    // own, upper layers their frames.
    static void addSelfDrawn(const QMetaObject* meta);

    // Links the theme `sheet` (class names as Qt matches them) to `w` and all it
    // holds, above the themes of its holders. Linking again the same sheet does
    // nothing.
    void link(QWidget* w, const QString& sheet);
    // `w` takes the themes linked to `model` and its holders (a window opened
    // from another, dressed like it).
    void linkLike(QWidget* w, const QWidget* model);
    // A sheet of the widget's own (colours of a tree), kept under the themes.
    void setOwnSheet(QWidget* w, const QString& sheet);

    // The look of `w` in `states`; null when `w` is under a sheet, which Qt draws.
    const Look* look(const QWidget* w, States states);
    // Applies the theme to a polished widget again (its theme object changed).
    void restyle(QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ThemeScope(const QString& builtInSheet);
    struct Cascade;
    struct Base;
    QList<int> sheetsOf(const QWidget* w) const;
    QList<int> effectiveSheetsOf(const QWidget* w) const;
    Cascade& cascadeFor(const QWidget* w);
    bool underSheet(const QWidget* w) const;
    void place(QWidget* w);
    void makeSheetRoot(QWidget* w);
    static QString rootSheet(Cascade& cascade, const QWidget* root);
    void applyLook(QWidget* w);
    void restyleTree(QWidget* w);
    void forget(QObject* w);
    void watch(QWidget* w);

    QStringList sheets_;                        // interned: a sheet's index is its id
    QHash<const QWidget*, QList<int>> linked_;  // sheets linked to a widget, outer first
    QHash<QByteArray, std::shared_ptr<Cascade>> cascades_;
    QSet<const QWidget*> roots_;
    QHash<const QWidget*, QString> ownSheets_;
    QHash<const QWidget*, std::shared_ptr<Base>> bases_;  // font and palette before the theme's
    QSet<const QObject*> watched_;
};

// For the self-drawn controls: paints the themed background and border of `w`;
// false when Qt draws `w` from a sheet (the caller then paints through the style).
bool paintThemedBox(QWidget* w, QPainter& painter);

// The sheet of the widget's own for widgets that carry one (see setOwnSheet);
// without a scope it is set as it is.
void setOwnStyleSheet(QWidget* w, const QString& sheet);

}  // namespace zv::theme
