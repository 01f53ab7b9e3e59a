/*
 * Reads course files through OpenMember, decodes their bytes with codec::decode, and splits the
 * lines itself so that CR LF, LF and CR all end a line. Pictures go to Qt's BMP reader or to
 * jpeg::decode, chosen by extension, and a null image becomes a PictureError with a reason.
 */
#include "archive/Readers.h"

#include "archive/Archive.h"
#include "platform/core/Codec.h"
#include "platform/core/Jpeg.h"

#include <algorithm>

namespace zv {
namespace {

QString memberText(const QString& name) { return codec::decode(OpenMember(name)->data()); }

// The extension as Windows takes it: from the last '.' of the last path component.
QString lowerExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype separator =
        std::max({name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'), name.lastIndexOf(u':')});
    return dot > separator ? codec::lower(QStringView(name).mid(dot)) : QString();
}

QImage decodePicture(const QByteArray& bytes, bool bitmap, QString* reason) {
    if (bitmap) {
        QImage image = QImage::fromData(bytes, "BMP");
        // Qt gives no reason of its own, so one is set here.
        if (image.isNull()) *reason = QStringLiteral("это не рисунок BMP");
        return image;
    }
    // A nullopt from jpeg::decode becomes a null image, which ReadMemberBitmap turns into
    // PictureError.
    return jpeg::decode(bytes, reason).value_or(QImage());
}

}  // namespace

QStringList SplitLines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start).toString());
        // CR LF is one break, so "a\r\n\r\nb" gives "a", "", "b".
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // Text after the last break is the final line; "a\n" gives only "a".
    if (start < text.size()) lines.append(text.mid(start).toString());
    return lines;
}

QString ReadMemberText(const QString& name) {
    const QString text = memberText(name);
    QString result;
    result.reserve(text.size() + text.size() / 16);
    // Every line, the last included, ends in CR LF: "a\nb" gives "a\r\nb\r\n". The reserve above
    // allows for the added characters.
    for (const QString& line : SplitLines(text)) result += line + QStringLiteral("\r\n");
    return result;
}

QStringList ReadMemberList(const QString& name) { return SplitLines(memberText(name)); }

QImage ReadMemberBitmap(const QString& name) {
    // Only ".bmp" in any case is read as a bitmap; every other extension goes to the JPEG decoder.
    const bool bitmap = lowerExtension(name) == QStringLiteral(".bmp");
    QString reason;
    QImage picture = decodePicture(OpenMember(name)->data(), bitmap, &reason);
    if (picture.isNull())
        throw PictureError(QStringLiteral("Не удалось прочитать рисунок %1: %2").arg(name, reason));
    return picture;
}

}  // namespace zv
