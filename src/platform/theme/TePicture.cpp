/*
 * A control that loads the picture named in its picture property from the theme files and paints
 * it over its themed box. setPicture reads and decodes the file. paintEvent centres the image in
 * the contents rectangle and scales it down only when it is too large.
 */
#include "platform/theme/TePicture.h"

#include "platform/theme/TeControls.h"
#include "platform/theme/ThemeFile.h"
#include "platform/theme/ThemeScope.h"

#include <QPainter>

namespace zv {

TTePicture::TTePicture(QWidget* parent) : QFrame(parent) {
    setThemeObject(this, kDefaultThemeObject);
    setAttribute(Qt::WA_StyledBackground);
}

void TTePicture::setPicture(const QString& name) {
    // Setting the same name again returns early, so reapplying a style sheet does not read the
    // file a second time.
    if (name == pictureName_) return;
    pictureName_ = name;
    // The image is cleared first, so an empty name, a missing file or undecodable bytes all leave
    // a null image, which paintEvent skips.
    image_ = QImage();
    // Course files are named the Windows way; a style sheet reads better with "/".
    if (!name.isEmpty())
        if (const std::optional<QByteArray> bytes = readThemeFileBytes(QString(name).replace(u'/', u'\\')))
            image_ = QImage::fromData(*bytes);
    update();
}

void TTePicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!theme::paintThemedBox(this, painter)) {
        // The painter is ended around QFrame::paintEvent, which opens its own painter on the
        // widget. It is then reopened for the image.
        painter.end();
        QFrame::paintEvent(event);
        painter.begin(this);
    }
    if (image_.isNull()) return;
    const QRect area = contentsRect();
    QSize shown = image_.size();
    // Only an image larger than the area is reduced, keeping its aspect ratio. For example,
    // 400x200 in a 100x100 area is drawn at 100x50, while a smaller image keeps its own size.
    if (shown.width() > area.width() || shown.height() > area.height())
        shown.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), shown);
    target.moveCenter(area.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
}

}  // namespace zv
