#pragma once

// Small engine images for tests.

#include "Image/VexaImage.h"
#include "Vexa/Pointer.h"

namespace vexatest {

// An image of one colour everywhere.
inline dadozur::Pointer<dadozur::VexaImage> solidImage(int32_t type, int32_t w, int32_t h, const dadozur::Color4f& c)
{
    dadozur::Pointer<dadozur::VexaImage> image = new dadozur::VexaImage(type, dadozur::Vec2i(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image->setColor(c, x, y);
    return image;
}

} // namespace vexatest
