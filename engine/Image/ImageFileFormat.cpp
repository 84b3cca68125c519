#include "Image/ImageFileFormat.h"

#include "File/File.h"
#include "Status/Exception.h"

#include <cstdlib>
#include <iostream>
#include <limits>
#include <new>

namespace dadozur {

namespace {

const char* const source = "Image/VexaImage";

VexaImage* readRawImage(const char* path, int32_t colorType)
{
    uint8_t* data = nullptr;
    try {
        File file(path, File::kRead);
        const int32_t width = file.readInt(true);
        const int32_t height = file.readInt(true);
        // Sizes are checked against the bytes the file still holds before
        // anything is allocated: a short file or a damaged header gives null.
        const int64_t limit = std::numeric_limits<int32_t>::max();
        if (width < 0 || height < 0)
            return nullptr;
        const int64_t rowBytes = static_cast<int64_t>(sizeOfColorType(colorType)) * width;
        if (rowBytes > limit || rowBytes * height > limit || rowBytes * height > file.bytesLeft())
            return nullptr;
        const int64_t bytes = rowBytes * height;
        if (bytes > 0) {
            data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(bytes)));
            if (!data)
                throw new OutOfMemoryException(source, 1248);
            file.read(static_cast<int>(bytes), data);
        }
        file.close();
        auto* image = new VexaImage(colorType, Vec2i(width, height), data, true);
        return image;
    } catch (Exception* e) {
        delete e;
    } catch (const std::bad_alloc&) {
    }
    std::free(data);
    return nullptr;
}

} // namespace

VexaImage* VexaImage::load(const char* path, bool grayToRGB)
{
    const Url url(path);
    const String extension = url.getExtension();
    if (const int32_t colorType = colorTypeFromName(extension.c_str()))
        return readRawImage(path, colorType);
    if (extension == ".png") {
        try {
            return new FilePngImage(url, grayToRGB);
        } catch (const std::bad_alloc&) {
            return nullptr;
        } catch (Exception* e) {
            delete e;
            return nullptr;
        }
    }
    std::cerr << "unknown file format: " << (path ? path : "") << std::endl;
    return nullptr;
}

ImageFileFormat* ImageFileFormat::open(const Url& url)
{
    String extension = url.getExtension();
    extension.toUpper();
    if (extension == ".PNG")
        return new FilePngImage(url, true);
    File file(url, File::kRead);
    unsigned char signature[4];
    file.read(4, signature);
    file.close();
    if (signature[0] == 0x89 && signature[1] == 'P' && signature[2] == 'N' && signature[3] == 'G')
        return new FilePngImage(url, true);
    return nullptr;
}

} // namespace dadozur
