/*
 * Implements the splash window. It is resized to its picture, centred on the primary screen and
 * painted from its origin. The progress bar is made on first request with range 0–100 and no text.
 * Pictures come from loose files, as JPEG or BMP by their ending.
 */
#include "engine/Splash.h"

#include "archive/Paths.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Jpeg.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace zv {

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen) {
    // Showing the splash does not take focus away from the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("splash"));
}

void SplashWindow::setPicture(const QImage& picture) {
    picture_ = picture;
    resize(picture.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

QProgressBar* SplashWindow::createBar() {
    if (!bar_) {
        bar_ = new QProgressBar(this);
        bar_->setRange(0, 100);
        bar_->setValue(0);
        bar_->setTextVisible(false);
    }
    return bar_;
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

QImage LoadSplashPicture(const QString& file) {
    // The ".jpg" test is case-insensitive; the JPEG path is used as written, and anything else
    // goes through AbsolutePath and is decoded as BMP whatever its ending.
    const bool jpeg = file.toLower().endsWith(QLatin1String(".jpg"));
    const auto bytes = fs::readFile(jpeg ? file : AbsolutePath(file));
    if (!bytes) return {};
    if (jpeg) return jpeg::decode(*bytes).value_or(QImage());
    return QImage::fromData(*bytes, "BMP");
}

}  // namespace zv
