/*
 * Shows an archive picture scaled to fit its parent and centred in it. Loading records the natural
 * size, from the JPEG header when one can be read, and decodes through ReadForFit. ReadForFit
 * caches the decoded source per reduction in eighths. FitFrom then stretches it to the size FitFor
 * derives from the parent's size and the min and max scale. A resize of the parent, seen through
 * an event filter, or of the control itself calls RefitToParent, which recentres the picture and
 * refits it only when the shown size no longer matches.
 */
#include "controls/SkImage.h"

#include "archive/Archive.h"
#include "archive/Readers.h"
#include "controls/PictureHelpers.h"
#include "controls/StretchPicture.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Jpeg.h"
#include "platform/core/Services.h"
#include "platform/theme/Layout.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace zv {
namespace {

const QString kSaveFilter = QStringLiteral("*.jpg|*.jpg|*.*|*.*");
const QString kMsgCannotSave = QStringLiteral("Не удалось сохранить рисунок в файл ");

// Ceil that ignores the last bits of rounding noise, so 150.00000000001 is 150.
int ceilSize(double value) { return int(std::ceil(value - 1e-9)); }

// The picture reader takes ".bmp" as a Windows bitmap and anything else as JPEG.
bool isJpegName(const QString& name) {
    return QFileInfo(QString(name).replace(u'\\', u'/')).suffix().toLower() != u"bmp";
}

// ".jpg" is added to a chosen name that has no extension.
QString withJpegExtension(const QString& name) {
    return QFileInfo(QString(name).replace(u'\\', u'/')).suffix().isEmpty() ? name + QStringLiteral(".jpg") : name;
}

}  // namespace

TSkImage::TSkImage(QWidget* parent) : QWidget(parent) { WatchParent(); }

void TSkImage::WatchParent() {
    // At most one parent is watched: the filter leaves the old parent before it goes on the new
    // one, and an unchanged parent changes nothing.
    if (watchedParent_ == parentWidget()) return;
    if (watchedParent_) watchedParent_->removeEventFilter(this);
    watchedParent_ = parentWidget();
    if (watchedParent_) watchedParent_->installEventFilter(this);
}

bool TSkImage::eventFilter(QObject* watched, QEvent* event) {
    // The event is never consumed; a parent resize only triggers a refit.
    if (watched == watchedParent_ && event->type() == QEvent::Resize) RefitToParent();
    return QWidget::eventFilter(watched, event);
}

void TSkImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RefitToParent();
}

void TSkImage::LoadPicture(const QString& name) {
    if (name.isEmpty() || name == pictureName) return;
    pictureName = name;
    // Clearing the cache forces a decode, since ReadForFit returns the cached source only when the
    // reduction is unchanged.
    sourceEighths_ = 0;
    source_ = QImage();
    const QByteArray bytes = OpenMember(name)->data();
    // The header gives the natural size without decoding, so ReadForFit can already choose a
    // reduced decode; bitmaps take the decoded image's size instead.
    const std::optional<QSize> natural = isJpegName(name) ? jpeg::readSize(bytes) : std::nullopt;
    if (natural) {
        naturalWidth = natural->width();
        naturalHeight = natural->height();
    }
    // The bytes already read are passed in so the member is not opened a second time.
    QImage bitmap = ReadForFit(&bytes);
    if (!natural) {
        naturalWidth = bitmap.width();
        naturalHeight = bitmap.height();
    }
    if (FitFrom(bitmap, QSizeF(naturalWidth, naturalHeight))) resize(bitmap.size());
    SetShown(bitmap);
    // Lays the parent's children out anew, which refits the picture.
    if (QWidget* parent = parentWidget(); parent && layout::align(parent) == Align::Client) {
        if (parent->parentWidget()) layout::arrange(parent->parentWidget());
        RefitToParent();
    }
}

// Chooses the decode reduction: while scaling with a known natural size, the wanted size is the
// fit rounded up, and a JPEG gets the reduction in eighths that jpeg::scaleEighthsFor picks;
// bitmaps and pictures of unknown size always use 8.
QImage TSkImage::ReadForFit(const QByteArray* readBytes) {
    QSize wanted;
    if (const std::optional<Fit> fit = naturalWidth > 0 && naturalHeight > 0 && scale
                                           ? FitFor(QSizeF(naturalWidth, naturalHeight))
                                           : std::nullopt;
        fit && fit->factor != 0)
        wanted = QSize(ceilSize(fit->width), ceilSize(fit->height));
    const bool jpegFile = isJpegName(pictureName);
    const int eighths =
        jpegFile && naturalWidth > 0 ? jpeg::scaleEighthsFor(QSize(naturalWidth, naturalHeight), wanted) : 8;
    if (eighths == sourceEighths_) return source_;
    const QByteArray bytes = readBytes ? *readBytes : OpenMember(pictureName)->data();
    QString reason;
    std::optional<QImage> decoded;
    if (jpegFile) {
        decoded = jpeg::decode(bytes, wanted, &reason);
    } else if (QImage bitmap = QImage::fromData(bytes, "BMP"); !bitmap.isNull()) {
        decoded = std::move(bitmap);
    } else {
        reason = QStringLiteral("это не рисунок BMP");
    }
    // On failure the cache is left as it was, and the error names the picture and the decoder's
    // reason.
    if (!decoded) throw PictureError(QStringLiteral("Не удалось прочитать рисунок %1: %2").arg(pictureName, reason));
    source_ = std::move(*decoded);
    sourceEighths_ = eighths;
    return source_;
}

void TSkImage::SetShown(const QImage& bitmap) {
    picture_ = bitmap;
    update();
}

void TSkImage::SetScale(bool on) {
    scale = on;
    if (!on || picture_.isNull()) return;
    QImage copy = picture_;
    if (FitBitmap(copy)) SetShown(copy);
}

void TSkImage::SuspendScale() {
    savedScale = scale;
    SetScale(false);
    suspended = true;
}

void TSkImage::ResumeScale() {
    if (!suspended) return;
    SetScale(savedScale);
    suspended = false;
}

std::optional<TSkImage::Fit> TSkImage::FitFor(QSizeF basis) const {
    const QWidget* parent = parentWidget();
    // A zero minScale or maxScale sets no limit. For example, a parent of 300×200 and a basis of
    // 400×400 give a factor of 0.75 and a size of 300×300. That is too tall, so both sides are
    // multiplied by 200/300, giving 200×200. The height correction comes after the limits, so it
    // can go below minScale.
    if (!parent || basis.width() <= 0) return std::nullopt;
    double factor = parent->width() / basis.width();
    if (minScale != 0 && factor < minScale) factor = minScale;
    if (maxScale != 0 && factor > maxScale) factor = maxScale;
    double width = basis.width() * factor;
    double height = basis.height() * factor;
    if (height > parent->height()) {
        const double correction = parent->height() / height;
        width *= correction;
        height *= correction;
        factor = correction;
    }
    return Fit{factor, width, height};
}

bool TSkImage::FitBitmap(QImage& bitmap) { return FitFrom(bitmap, bitmap.size()); }

// The fit is computed from `basis`, the size the bitmap stands for: its own,
// or the natural size when the bitmap was decoded already reduced.
bool TSkImage::FitFrom(QImage& bitmap, QSizeF basis) {
    const QWidget* parent = parentWidget();
    // In any of these cases nothing is stretched and the widget keeps its size.
    if (!scale || !parent || parent->width() == 0 || parent->height() == 0 || bitmap.isNull() || basis.isEmpty())
        return false;
    const std::optional<Fit> fit = FitFor(basis);
    if (!fit || fit->factor == 0) return false;
    QImage result(ceilSize(fit->width), ceilSize(fit->height), QImage::Format_RGB32);
    // The flag makes the resizeEvent this resize causes return from RefitToParent at once instead
    // of refitting again.
    refitting_ = true;
    resize(result.size());
    refitting_ = false;
    // Suppose a natural size of 1600×1200 is decoded at a quarter as 400×300 into a 400×300
    // parent. The bitmap already has the fitted size, so nothing is stretched, and true reports
    // that it differs from the basis. Only a bitmap that equals both the fit and the basis returns
    // false here.
    if (result.size() == basis.toSize() && bitmap.size() == result.size()) return false;
    if (result.size() == bitmap.size()) return bitmap.size() != basis.toSize();
    StretchPicture(bitmap, result);
    bitmap = result;
    return true;
}

bool TSkImage::NeedsRefit() const {
    // Hidden or unscaled controls, and pictures of unknown size, are never refitted.
    if (isHidden() || !scale || naturalWidth == 0 || naturalHeight == 0) return false;
    const std::optional<Fit> fit = FitFor(QSizeF(naturalWidth, naturalHeight));
    if (!fit || fit->factor == 0) return false;
    return ceilSize(fit->width) != picture_.width() || ceilSize(fit->height) != picture_.height();
}

void TSkImage::RefitToParent() {
    if (refitting_) return;
    const QWidget* parent = parentWidget();
    if (!parent) return;
    refitting_ = true;
    // Integer division truncates toward zero, as the centring must.
    move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    refitting_ = false;
    // Nothing is re-read while the shown picture already has the fitted size.
    if (pictureName.isEmpty() || !NeedsRefit()) return;
    // Shown even when fitting leaves it as read: the fit is then the natural
    // size, which the picture shown before (reduced) no longer matches.
    QImage bitmap = ReadForFit();
    FitFrom(bitmap, QSizeF(naturalWidth, naturalHeight));
    SetShown(bitmap);
    // Centred again because fitting has just resized the widget.
    refitting_ = true;
    move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    refitting_ = false;
}

void TSkImage::SaveAsJpeg() {
    if (pictureName.isEmpty()) return;
    // The suggested name keeps only the base name, so "pics\big.bmp" becomes "big.jpg".
    const QString suggested = QFileInfo(QString(pictureName).replace(u'\\', u'/')).completeBaseName() + QStringLiteral(".jpg");
    const QString chosen = services().askSaveFileName(kSaveFilter, suggested);
    if (chosen.isEmpty()) return;
    const QString target = withJpegExtension(chosen);
    // The picture is read from the archive member again, not taken from the scaled one on screen.
    const QImage bitmap = ReadMemberBitmap(pictureName);
    const std::optional<QByteArray> jpeg = BitmapToJpeg(&bitmap, kSavedJpegQuality);
    QFile file(fs::toHost(target));
    // A failed encoding, a failed open and a short write all end in the same message naming the
    // target.
    if (!jpeg || !file.open(QIODevice::WriteOnly) || file.write(*jpeg) != jpeg->size())
        services().message(kMsgCannotSave + target);
}

void TSkImage::SetAsWallpaper() {
    if (pictureName.isEmpty()) return;
    SetPictureAsWallpaper(ReadMemberBitmap(pictureName));
}

void TSkImage::PrintPicture() {
    if (!pictureName.isEmpty()) PrintPictureFile(parentWidget() ? parentWidget() : this, pictureName);
}

void TSkImage::SetPopupMenu(QMenu* menu) {
    menu_ = menu;
    // No menu restores the default policy; the old connection is removed first so repeated calls
    // do not stack handlers.
    setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    disconnect(this, &QWidget::customContextMenuRequested, this, nullptr);
    if (menu)
        connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            if (menu_) menu_->popup(mapToGlobal(at));
        });
}

void TSkImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // A picture larger than the widget gets a negative offset, and the integer division truncates
    // toward zero.
    const QPoint at = center ? QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2) : QPoint();
    painter.drawImage(at, picture_);
}

void TSkImage::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void TSkImage::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press and a left release that lands inside the widget; the flag is
    // cleared on every release.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    if (click) emit clicked();
}

}  // namespace zv
