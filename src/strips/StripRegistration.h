#pragma once
// The strip layer's entries in the description engine's tables.

namespace zv {

// Idempotent; after RegisterControlTypes, before the first engine builds.
void RegisterStripTypes();

}  // namespace zv
