#pragma once
// The picture services the controls share: a bitmap as JPEG, a picture made the
// desktop wallpaper, a picture file printed through the print preview, and the
// enlarged-picture window.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace zv {

class TSkHtml;

// The quality of every JPEG the program saves.
inline constexpr int kSavedJpegQuality = 90;

inline const QString kWallpaperFileName = QStringLiteral("wallp.bmp");
inline const QString kMsgWallpaperNotSet =
    QStringLiteral("Не удалось сделать рисунок фоном рабочего стола: на этом рабочем столе "
                   "программа не умеет менять фон. Рисунок сохранён в файле ");
inline const QString kMsgWallpaperNotSaved = QStringLiteral("Не удалось сохранить рисунок для фона рабочего стола в файл ");
inline const QString kMsgPrintUnavailable = QStringLiteral("Печать в этой версии программы недоступна.");

// The bitmap compressed as JPEG at quality 1..100; none for none (or a null bitmap).
std::optional<QByteArray> BitmapToJpeg(const QImage* bitmap, int quality);

// Saves the picture as "wallp.bmp" in the program's per-user folder and makes it
// the desktop wallpaper, not tiled; tells the user when the desktop cannot.
void SetPictureAsWallpaper(const QImage& picture);

// The print preview of an HTML view, owned by `owner`. Until the print preview
// is installed it tells the user that printing is unavailable.
using PreviewHtmlHook = std::function<void(QWidget* owner, TSkHtml* view)>;
PreviewHtmlHook SetPreviewHtmlHook(PreviewHtmlHook hook);
void PreviewPictureView(QWidget* owner, TSkHtml* view);

// A hidden HTML view in `owner` shows the picture (named relative to the program
// folder) as a page of its own for the print preview, and is freed after.
void PrintPictureFile(QWidget* owner, const QString& picture);

// The enlarged-picture window on `picture` named relative to the folder of
// `baseFile` (empty: the program folder), shown modally.
void ShowEnlargedPicture(const QString& baseFile, const QString& picture);

}  // namespace zv
