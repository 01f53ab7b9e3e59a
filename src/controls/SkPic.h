#pragma once
// The `pic` control: the theme's picture of its theme object (skin key).
#include "platform/theme/TePicture.h"

namespace zv {

// Themes select it as TTePicture.
class TSkPic : public TTePicture {
public:
    using TTePicture::TTePicture;
};

}  // namespace zv
