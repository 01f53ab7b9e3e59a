#pragma once
// A radio button; buttons on one parent release each other. It raises nothing.
#include <QRadioButton>

namespace zv {

class TSkRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit TSkRadioButton(QWidget* parent);
    // Stored from the description; no event raises it.
    QString actionText;
};

}  // namespace zv
