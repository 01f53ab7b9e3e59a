#pragma once
// A horizontal track bar without tick marks; a Flash or media player may take it
// over to show and set its position.
#include <QSlider>

namespace zv {

class TSkTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TSkTrackBar(QWidget* parent);
    // Stored from the description; no event raises it.
    QString actionText;
};

}  // namespace zv
