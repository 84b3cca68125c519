// Feeds arbitrary bytes to the image readers: the PNG reader (libpng with the
// engine's error handler) and the raw image reader. Neither may crash, abort,
// hang or allocate without bound.

#include "Image/ImageFileFormat.h"
#include "Image/VexaImage.h"
#include "Status/Exception.h"
#include "Vexa/Pointer.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

using namespace dadozur;

namespace {

std::string scratchPath(const char* extension)
{
    return "/tmp/vexa_fuzz_png_" + std::to_string(::getpid()) + extension;
}

void writeInput(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp)
        return;
    std::fwrite(data, 1, size, fp);
    std::fclose(fp);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string png = scratchPath(".png");
    writeInput(png, data, size);
    Pointer<VexaImage> image = VexaImage::load(png.c_str(), size % 2 == 0);
    if (image && image->getData()) {
        // Every pixel of a loaded image must be readable.
        Color4f c, sum(0, 0, 0, 0);
        const Vec2i s = image->getSize();
        for (int32_t y = 0; y < s.y; ++y)
            for (int32_t x = 0; x < s.x; ++x) {
                image->getColor(c, x, y);
                sum += c;
            }
        volatile float keep = sum.r;
        (void)keep;
    }
    std::remove(png.c_str());

    const std::string raw = scratchPath(".rgba_4x16bit");
    writeInput(raw, data, size);
    Pointer<VexaImage> rawImage = VexaImage::load(raw.c_str(), false);
    std::remove(raw.c_str());
    return 0;
}
