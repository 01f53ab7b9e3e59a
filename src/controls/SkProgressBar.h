#pragma once
// A progress bar, 0 to 100, drawn without a percentage text.
#include <QProgressBar>

namespace zv {

class TSkProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TSkProgressBar(QWidget* parent);
};

}  // namespace zv
