/*
 * Implements the picture services the controls share: JPEG encoding, saving a picture and making
 * it the wallpaper, a replaceable print-preview hook, and the modal enlarged-picture window.
 * Printing a file runs PrintPictureFile, which calls PreviewPictureView. That passes a hidden view
 * to whichever hook SetPreviewHtmlHook last installed, or shows a message when no hook is set.
 */
#include "controls/PictureHelpers.h"

#include "archive/Paths.h"
#include "controls/SkHtml.h"
#include "controls/ViewPic.h"
#include "engine/ModalRun.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Jpeg.h"
#include "platform/core/Services.h"
#include "platform/core/Wallpaper.h"

#include <QApplication>
#include <QCoreApplication>

namespace zv {
namespace {

// A function-local static, so the hook exists on first use regardless of the order in which static
// initialisers run.
PreviewHtmlHook& previewHook() {
    static PreviewHtmlHook hook;
    return hook;
}

}  // namespace

std::optional<QByteArray> BitmapToJpeg(const QImage* bitmap, int quality) {
    if (!bitmap || bitmap->isNull()) return std::nullopt;
    return jpeg::encode(*bitmap, quality);
}

void SetPictureAsWallpaper(const QImage& picture) {
    const QString folder = WindowsFolder();
    const QString file = folder + kWallpaperFileName;
    // An empty folder and a failed BMP save both end in the not-saved message. The wallpaper is
    // only set from a file that was actually written.
    if (folder.isEmpty() || !picture.save(fs::toHost(file), "BMP")) {
        services().message(kMsgWallpaperNotSaved + file);
        return;
    }
    if (!SetDesktopWallpaper(file, false)) services().message(kMsgWallpaperNotSet + fs::toHost(file));
}

// Returns the hook being replaced, so a caller can put it back later.
PreviewHtmlHook SetPreviewHtmlHook(PreviewHtmlHook hook) { return std::exchange(previewHook(), std::move(hook)); }

void PreviewPictureView(QWidget* owner, TSkHtml* view) {
    if (previewHook())
        previewHook()(owner, view);
    else
        services().message(kMsgPrintUnavailable);
}

void PrintPictureFile(QWidget* owner, const QString& picture) {
    auto* view = new TSkHtml(owner);
    view->hide();
    // The program file as base: a relative name is taken from the program folder.
    view->ShowPicture(ProgramFolder() + QCoreApplication::applicationName(), picture);
    PreviewPictureView(owner, view);
    // The view is deleted as soon as the preview call returns, so a hook must not keep the pointer
    // past its own call.
    delete view;
}

void ShowEnlargedPicture(const QString& baseFile, const QString& picture) {
    TfrmViewPic window(QApplication::activeWindow());
    window.OpenPicture(baseFile, picture);
    RunModal(&window);
}

}  // namespace zv
