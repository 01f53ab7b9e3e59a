#pragma once
// The controls layer's entries in the description engine's tables: a factory,
// the event wiring and the key table of each control type, the keys of the
// `form` section, and the engine's view of a TSkForm.
#include "engine/EngineWindow.h"

#include <memory>

namespace zv {

class TSkForm;

// Idempotent; call once before the first engine builds (main, tests).
void RegisterControlTypes();

// What the engine needs of `form`; the form must outlive the returned object.
std::unique_ptr<EngineWindow> WindowOf(TSkForm& form);

}  // namespace zv
