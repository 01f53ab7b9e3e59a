/*
 * A themed splitter whose hiding and showing keeps its place in savedPlace.
 */
#include "controls/SkSplitter.h"

#include "controls/ControlHelpers.h"

namespace zv {

TSkSplitter::TSkSplitter(QWidget* parent) : TTeSplitter(parent) {}

void TSkSplitter::ToggleVisible() { toggleVisibleKeepingPlace(this, savedPlace); }

}  // namespace zv
