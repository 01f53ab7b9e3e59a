#pragma once
// The start-up splash: a borderless, stay-on-top picture centred on the screen,
// optionally with a progress bar that moves while a window is built.
#include <QImage>
#include <QRect>
#include <QWidget>

class QProgressBar;

namespace zv {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

    // Shows `picture` at once, the window exactly its size.
    void setPicture(const QImage& picture);
    QProgressBar* bar() const { return bar_; }
    QProgressBar* createBar();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QProgressBar* bar_ = nullptr;
};

// A picture ending in ".jpg" is read as JPEG from the name as written, anything
// else as a bitmap from the program folder; both are loose files. A null image
// when it cannot be read.
QImage LoadSplashPicture(const QString& file);

}  // namespace zv
