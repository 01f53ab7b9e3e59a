/*
 * Builds the program's default look from four parts: the Fusion style, a palette, a prioritised
 * font list and a style sheet. installDefaultTheme installs them together at most once per
 * process. The style sheet is written with bare class names and goes through qualifyClassNames
 * before ThemeScope::install receives it. Text colours that description keys may set stay with the
 * palette, so the sheet carries mainly backgrounds, borders, padding and the disabled and hover
 * states.
 */
#include "platform/theme/DefaultTheme.h"

#include "platform/theme/ThemeFile.h"
#include "platform/theme/ThemeScope.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

namespace zv::theme {
namespace {

// Written with the program's bare class names, like a course theme file. Text
// colours and fonts of controls that description keys can set, and the hint
// colours, stay with the palette so those keys keep working.
constexpr const char* kStyleSheet = R"css(
TSkForm, TTeMessageBox {
    background: #f4f7fb;
    border: 1px solid #9fb3cc;
}
TSkForm[frameMaximized="true"] { border: none; }
TTeTitleBar {
    background: #24579e;
}
TTeTitleBar QLabel#caption {
    color: #ffffff;
    font-weight: 600;
    padding-left: 2px;
}
TTeTitleBar QToolButton {
    background: transparent;
    border: none;
    color: #e8f0fb;
    min-width: 44px;
    max-width: 44px;
}
TTeTitleBar QToolButton#systemMenu { min-width: 32px; max-width: 32px; }
TTeTitleBar QToolButton:hover { background: rgba(255, 255, 255, 40); color: #ffffff; }
TTeTitleBar QToolButton:pressed { background: rgba(255, 255, 255, 70); }
TTeTitleBar QToolButton#close:hover { background: #d9413a; }
TTeTitleBar QToolButton#close:pressed { background: #b3332d; }

TTeButton {
    background: #ffffff;
    border: 1px solid #c3cfdd;
    border-radius: 6px;
    padding: 4px 14px;
    min-height: 18px;
}
TTeButton:hover { background: #eef4fe; border-color: #8fb0e6; }
TTeButton:pressed { background: #dbe7fb; border-color: #5f8fd9; }
TTeButton:focus { border-color: #2d6cdf; }
TTeButton:disabled { background: #f0f2f5; border-color: #dde3ea; color: #9aa5b1; }
TTeButton[themeObject="primary"] { background: #2d6cdf; border-color: #2d6cdf; color: #ffffff; }
TTeButton[themeObject="primary"]:hover { background: #245fcc; border-color: #245fcc; }
TTeButton[themeObject="primary"]:pressed { background: #1d4fa8; border-color: #1d4fa8; }
/* The enlarged-picture window's caption buttons: small glyph buttons. */
TTeButton[themeObject="ButtonPrint"], TTeButton[themeObject="ButtonMax"], TTeButton[themeObject="ButtonRes"],
TTeButton[themeObject="ButtonClose"] { padding: 0; min-height: 0; border-radius: 4px; }
TTeButton[themeObject="ButtonClose"]:hover { background: #fbe3e1; border-color: #d9413a; }

TTeSpeedButton {
    background: transparent;
    border: none;
    border-radius: 6px;
    padding: 5px 11px;
}
/* A border only where it shows; the padding shrinks by its width so the caption stays put. */
TTeSpeedButton:hover { background: #e6eefb; border: 1px solid #c9d9f3; padding: 4px 10px; }
TTeSpeedButton:pressed { background: #d4e3fc; }
TTeSpeedButton:checked { background: #d4e3fc; border: 1px solid #8fb0e6; padding: 4px 10px; }
TTeSpeedButton:disabled { color: #9aa5b1; }
TTeSpeedButton[popupMode="1"] { padding-right: 23px; }
TTeSpeedButton[popupMode="1"]:hover, TTeSpeedButton[popupMode="1"]:checked { padding-right: 22px; }
TTeSpeedButton::menu-button {
    border: none;
    border-left: 1px solid transparent;
    width: 18px;
}
TTeSpeedButton:hover::menu-button { border-left-color: #c9d9f3; }

TTePanel { background: transparent; border: none; }
TTePanel[themeObject="caption"] { background: #eef3fa; border-bottom: 1px solid #d5e0ee; }
TTePanel[themeObject="toolbar"] { background: #ffffff; border-bottom: 1px solid #dde3ea; }
TTePanel[themeObject="sidebar"] { background: #eaf1fb; border-right: 1px solid #d5e0ee; }
TTePanel[themeObject="card"] { background: #ffffff; border: 1px solid #dde3ea; border-radius: 8px; }
TTePanel[themeObject="header"] { background: #2d6cdf; }
TTePanel[themeObject="statusbar"] { background: #eef2f7; border-top: 1px solid #dde3ea; }

TTeLabel[themeObject="title"] { font-size: 15pt; font-weight: 600; }
TTeLabel[themeObject="muted"] { color: #6b7785; }

TTeSplitter { background: #e3e9f1; }
TTeSplitter:hover { background: #b9cdea; }

TTeScrollBox { background: transparent; border: none; }

QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 0; }
QScrollBar::handle { background: #c3cfdd; border-radius: 4px; margin: 2px; }
QScrollBar::handle:hover { background: #9fb3cc; }
QScrollBar::handle:vertical { min-height: 24px; }
QScrollBar::handle:horizontal { min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

QLineEdit {
    background: #ffffff;
    border: 1px solid #c3cfdd;
    border-radius: 6px;
    padding: 3px 6px;
    selection-background-color: #2d6cdf;
    selection-color: #ffffff;
}
QLineEdit:focus { border-color: #2d6cdf; }
QLineEdit:disabled { background: #f0f2f5; border-color: #dde3ea; color: #9aa5b1; }
QComboBox QAbstractItemView {
    background: #ffffff; border: 1px solid #c3cfdd; padding: 2px;
    selection-background-color: #e6eefb; selection-color: #1f2933;
}
QListView { background: #ffffff; border: 1px solid #c3cfdd; border-radius: 6px; padding: 2px; }
QListView::item { padding: 3px 4px; border-radius: 4px; }
QListView::item:hover { background: #f0f5fd; }
QListView::item:selected { background: #e6eefb; color: #1f2933; }
QListView:disabled { color: #9aa5b1; }
QCheckBox, QRadioButton { spacing: 6px; background: transparent; }
QCheckBox:disabled, QRadioButton:disabled { color: #9aa5b1; }
QCheckBox::indicator, QRadioButton::indicator { width: 14px; height: 14px; border: 1px solid #8fa3bd; background: #ffffff; }
QCheckBox::indicator { border-radius: 3px; }
QRadioButton::indicator { border-radius: 8px; }
QCheckBox::indicator:hover, QRadioButton::indicator:hover { border-color: #2d6cdf; }
QCheckBox::indicator:checked { background: #2d6cdf; border-color: #2d6cdf; }
QRadioButton::indicator:checked {
    border-color: #2d6cdf;
    background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                stop: 0 #2d6cdf, stop: 0.5 #2d6cdf, stop: 0.6 #ffffff, stop: 1 #ffffff);
}
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { background: #f0f2f5; border-color: #dde3ea; }
QSlider::groove:horizontal { height: 4px; background: #dde3ea; border-radius: 2px; }
QSlider::sub-page:horizontal { background: #2d6cdf; border-radius: 2px; }
QSlider::handle:horizontal {
    background: #ffffff; border: 1px solid #8fb0e6; border-radius: 7px;
    width: 12px; margin: -6px 0;
}
QProgressBar { background: #e3e9f1; border: none; border-radius: 4px; min-height: 8px; max-height: 14px; }
QProgressBar::chunk { background: #2d6cdf; border-radius: 4px; }

QMenu { background: #ffffff; border: 1px solid #c3cfdd; padding: 4px 0; }
QMenu::item { padding: 5px 24px 5px 20px; }
QMenu::item:selected { background: #e6eefb; color: #1f2933; }
QMenu::separator { height: 1px; background: #e3e9f1; margin: 4px 8px; }

TTeMessageBox QLabel#messageText { padding: 4px 2px; }
)css";

// The base, button and tooltip colours match the sheet's white backgrounds, so widgets the sheet
// does not style still look like the styled ones.
QPalette palette() {
    QPalette p;
    // These three colours come from Colors, and each one serves several roles below; the other
    // roles use literal colours.
    const QColor window(Colors::window), text(Colors::text), accent(Colors::accent);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    // AlternateBase is the stripe colour for views that alternate row colours.
    p.setColor(QPalette::AlternateBase, QColor("#f0f4fa"));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::ButtonText, text);
    // Selection uses the accent with white text, the same pairing the sheet gives QLineEdit
    // selections.
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor("#fffef2"));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Link, accent);
    // PlaceholderText is the hint colour. The sheet sets no hint colour, so the palette alone
    // decides it.
    p.setColor(QPalette::PlaceholderText, QColor("#8a96a3"));
    // In the Disabled group, the three text roles get the same grey the sheet uses for :disabled
    // buttons, fields, lists, check boxes and speed buttons. Text of disabled widgets then
    // matches, whether it is drawn from the palette or from the sheet.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor("#9aa5b1"));
    return p;
}

}  // namespace

// Each call converts the raw sheet text anew, and the result is the text installDefaultTheme
// passes on.
QString defaultStyleSheet() { return qualifyClassNames(QString::fromUtf8(kStyleSheet)); }

void installDefaultTheme() {
    // Static, so repeated calls from several places install the theme only once.
    static bool installed = false;
    // With no application object nothing is done and the flag stays false, so a later call made
    // after QApplication exists still installs the theme.
    if (installed || !qApp) return;
    installed = true;
    // QStyleFactory::create returns null when Fusion is unavailable, and the current style is then
    // kept. The style is set before the palette because switching the application style can put
    // the palette back to the style's own colours.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QApplication::setPalette(palette());
    QFont font;
    // setFamilies is an ordered fallback list, so the first family present on the system is used.
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    // 10 points is the base size; sheet rules such as the 15pt title label override it only where
    // they apply.
    font.setPointSize(10);
    QApplication::setFont(font);
    // The sheet goes in last, after the style, palette and font are in place.
    ThemeScope::install(defaultStyleSheet());
}

}  // namespace zv::theme
