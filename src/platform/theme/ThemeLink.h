#pragma once
// A theme file loaded once, which frames and controls are linked to. Linking makes
// the theme apply to the widget and all it holds, above the built-in theme
// (ThemeScope.h says how it reaches them).
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

namespace zv {

class TTeThemeLink : public QObject {
    Q_OBJECT
public:
    // Reads the file at once through the theme-file reader. A damaged file is
    // reported to the user (once for the same bytes) and gives an empty theme,
    // so linked widgets keep the built-in look.
    TTeThemeLink(QObject* owner, const QString& fileName);

    QString fileName() const { return fileName_; }
    bool isLoaded() const { return loaded_; }
    QString errorString() const { return error_; }
    QString styleSheet() const { return styleSheet_; }

    // A widget that has this theme's sheet already is left alone.
    void linkTo(QWidget* widget);

private:
    QString fileName_;
    QString styleSheet_;
    QString error_;
    bool loaded_ = false;
};

}  // namespace zv
