#pragma once
// Readers that turn a course file (archive member or loose file) into text, a
// list of lines, a picture or an INI file. Windows-1251 text, any line ends.
#include <QImage>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace zv {

// Raised when a picture cannot be decoded; it reaches the caller.
class PictureError : public std::runtime_error {
public:
    explicit PictureError(const QString& message)
        : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// The lines of a text whose lines end in CR LF, LF or CR; a final line break adds
// no empty line, and an empty text has no lines.
QStringList SplitLines(QStringView text);

// Lines each followed by CR LF; empty for an empty or missing file.
QString ReadMemberText(const QString& name);
QStringList ReadMemberList(const QString& name);
// ".bmp" (any case) as a Windows bitmap, anything else as JPEG; throws PictureError.
QImage ReadMemberBitmap(const QString& name);

}  // namespace zv
