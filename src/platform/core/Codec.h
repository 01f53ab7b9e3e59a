#pragma once
// The one place where course bytes become text and back. Course files are
// Windows-1251; inside the program everything is QString.
#include <QByteArray>
#include <QString>

namespace zv::codec {

QString decode(QByteArrayView bytes);
// Characters without a Windows-1251 form become '?'.
QByteArray encode(QStringView text);
// Lower-casing that folds Cyrillic too, used wherever names match "in any case".
inline QString lower(QStringView text) { return text.toString().toLower(); }

}  // namespace zv::codec
