#pragma once
// The `flash` and `media` types. Idempotent; after RegisterControlTypes (the
// track bars they take over), before the first engine builds.
namespace zv {
void RegisterMediaTypes();
}
