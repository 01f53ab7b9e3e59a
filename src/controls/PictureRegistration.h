#pragma once
// The picture controls' entries in the engine's type table (image, gif, pic) and
// the enlarged-picture window of HTML views' picture links.
namespace zv {

// Called by RegisterControlTypes.
void RegisterPictureTypes();

}  // namespace zv
