/*
 * Gives the described-dialog window its starting size of 783 by 540.
 */
#include "controls/FrmForm.h"

namespace zv {

TfrmFORM::TfrmFORM(QWidget* owner) : TSkForm(owner) { resize(783, 540); }

}  // namespace zv
