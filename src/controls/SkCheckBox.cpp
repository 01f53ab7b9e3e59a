/*
 * Splits ";"-separated text into lower-cased names of the controls the box switches.
 */
#include "controls/SkCheckBox.h"

#include "archive/Values.h"
#include "platform/core/Codec.h"

namespace zv {

TSkCheckBox::TSkCheckBox(QWidget* parent) : QCheckBox(parent) { setFocusPolicy(Qt::StrongFocus); }

void TSkCheckBox::AddControlled(const QString& text) {
    // SplitFirst takes the first field off rest, so the loop ends once nothing remains.
    for (QString rest = text; !rest.isEmpty();) controlled_ << codec::lower(SplitFirst(rest, QStringLiteral(";")));
}

}  // namespace zv
