#pragma once
// The theme's picture element: a control whose picture the theme names for its
// theme object, e.g.
//   TTePicture[themeObject="logo"] { qproperty-picture: "skin/logo.png"; }
// The file is read through the theme-file reader (so from the course archive)
// and drawn centred, reduced to fit when it is larger than the control.
#include <QFrame>
#include <QImage>

namespace zv {

class TTePicture : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit TTePicture(QWidget* parent);

    QString picture() const { return pictureName_; }
    // Reads the named file; an empty name or a file that is no picture shows none.
    void setPicture(const QString& name);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString pictureName_;
    QImage image_;
};

}  // namespace zv
