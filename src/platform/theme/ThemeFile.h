#pragma once
// Theme files: Qt style-sheet text whose rules pick controls by class and by
// their theme object (`TTeButton[themeObject="ButtonPrint"]`). Class names of the
// program are written bare (TTeButton, TSkPanel); reading turns them into the
// names Qt matches. A file may be stored compressed: the magic kCompressedMagic,
// then one zlib stream of the text. The text is Windows-1251 like every course
// file, or UTF-8 when it starts with a UTF-8 byte-order mark.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace zv {

inline constexpr char kCompressedMagic[] = "ZVTZ";
// A theme is a few kilobytes; anything that inflates beyond this is not one.
inline constexpr qsizetype kMaxThemeSize = 4 * 1024 * 1024;

inline const QString kMsgBadTheme = QStringLiteral("Файл темы повреждён: ");

struct ThemeText {
    QString styleSheet;  // ready for QWidget::setStyleSheet
    QString error;       // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

// Bytes as stored (plain or compressed) -> style sheet. Never throws.
ThemeText parseThemeFile(const QByteArray& bytes);
// The stored form of a compressed theme; for tools and tests.
QByteArray compressThemeText(const QByteArray& text);
// Bare program class names in selectors -> Qt's names ("TTeButton" -> "zv--TTeButton").
QString qualifyClassNames(const QString& styleSheet);

// Where theme files come from. The default reads the loose file through the
// file-system mapping; the controls layer points it at the resource archive.
// nullopt: the file was found nowhere (the reader has reported it already).
using ThemeFileReader = std::function<std::optional<QByteArray>(const QString& name)>;
void setThemeFileReader(ThemeFileReader reader);
std::optional<QByteArray> readThemeFileBytes(const QString& name);

}  // namespace zv
