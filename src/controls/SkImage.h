#pragma once
// The `image` control: a picture read through the archive that, with scale on,
// fits itself to its parent (the parent's width first, never taller than the
// parent, within the minimum and maximum factors), keeps itself centred there,
// and can be saved as JPEG, made the desktop wallpaper or printed.
#include "engine/ActionTargets.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>

class QMenu;

namespace zv {

class TSkImage : public QWidget, public ActionHolder, public PictureCommands {
    Q_OBJECT
public:
    explicit TSkImage(QWidget* parent);

    bool suspended = false;
    bool savedScale = false;
    bool scale = false;
    QString actionText;
    QString pictureName;
    int naturalWidth = 0;
    int naturalHeight = 0;
    double minScale = 0;  // factors; 0: no bound
    double maxScale = 0;
    bool center = false;  // the picture is drawn in the middle of the control

    void LoadPicture(const QString& name) override;
    void SetScale(bool on);
    void SuspendScale() override;
    void ResumeScale() override;
    // Fits the bitmap to the parent; true when the bitmap was replaced by one of
    // another size. The control takes the fitted size.
    bool FitBitmap(QImage& bitmap);
    bool NeedsRefit() const;
    // The resize handler: centres the control in its parent, then fits the
    // picture anew when the parent's size calls for another one.
    void RefitToParent();
    void SaveAsJpeg() override;
    void SetAsWallpaper() override;
    void PrintPicture() override;

    QString Action() const override { return actionText; }
    const QImage& Picture() const { return picture_; }
    void SetPopupMenu(QMenu* menu);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Steps 2 and 3 of fitting: the factor and the fitted size of a picture of
    // size `basis`; nullopt while the parent has no area.
    struct Fit {
        double factor;
        double width;
        double height;
    };
    std::optional<Fit> FitFor(QSizeF basis) const;
    bool FitFrom(QImage& bitmap, QSizeF basis);
    // The picture file decoded at no more than the fitted size needs, with the
    // fit computed from the natural size, so refits stay cheap.
    // `readBytes`: the file's bytes when the caller has read them already.
    QImage ReadForFit(const QByteArray* readBytes = nullptr);
    void SetShown(const QImage& bitmap);
    void WatchParent();

    QImage picture_;
    QImage source_;       // the last decode of the picture file
    int sourceEighths_ = 0;  // its libjpeg scale; 0: none kept
    QPointer<QWidget> watchedParent_;
    QPointer<QMenu> menu_;
    bool refitting_ = false;
    bool pressed_ = false;
};

}  // namespace zv
