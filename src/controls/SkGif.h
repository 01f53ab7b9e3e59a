#pragma once
// The `gif` control: an animated GIF read through the archive, playing from the
// moment it is loaded.
#include <QLabel>

class QBuffer;
class QMovie;

namespace zv {

class TSkGif : public QLabel {
    Q_OBJECT
public:
    explicit TSkGif(QWidget* parent);

    QString gifName;

    // A name that is empty or the one shown already changes nothing; a file
    // that is not an animation throws PictureError.
    void LoadGif(const QString& name);

    int FrameCount() const;
    bool Running() const;

private:
    QBuffer* bytes_ = nullptr;
    QMovie* movie_ = nullptr;
};

}  // namespace zv
