#pragma once
// The empty window a described dialog is built on: 783 x 540 in the theme's face
// colour and UI font.
#include "controls/SkForm.h"

namespace zv {

class TfrmFORM : public TSkForm {
    Q_OBJECT
public:
    explicit TfrmFORM(QWidget* owner = nullptr);
};

}  // namespace zv
