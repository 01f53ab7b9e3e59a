/*
 * Reads a GIF from the archive into a buffer and plays it through a QMovie on the label; both are
 * kept as members, which a later load replaces and the queries read.
 */
#include "controls/SkGif.h"

#include "archive/Archive.h"
#include "archive/Readers.h"

#include <QBuffer>
#include <QMovie>

namespace zv {

TSkGif::TSkGif(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

void TSkGif::LoadGif(const QString& name) {
    if (name.isEmpty() || name == gifName) return;
    gifName = name;
    auto* bytes = new QBuffer(this);
    bytes->setData(OpenMember(name)->data());
    bytes->open(QIODevice::ReadOnly);
    auto* movie = new QMovie(bytes, QByteArray(), this);
    if (!movie->isValid()) {
        delete movie;
        delete bytes;
        throw PictureError(QStringLiteral("Не удалось прочитать анимацию %1").arg(name));
    }
    setMovie(movie);
    // The previous movie and buffer are freed only after the label has been given the new movie.
    delete movie_;
    delete bytes_;
    movie_ = movie;
    bytes_ = bytes;
    movie_->start();
}

int TSkGif::FrameCount() const { return movie_ ? movie_->frameCount() : 0; }

bool TSkGif::Running() const { return movie_ && movie_->state() == QMovie::Running; }

}  // namespace zv
