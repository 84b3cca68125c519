#include "Image/ImageFileFormat.h"

#include "File/File.h"
#include "Status/Exception.h"

#include <cstdlib>
#include <iostream>
#include <new>

namespace dadozur {

namespace {

VexaImage* readRawImage(const char* path, int32_t colorType)
{
    try {
        File file(path, File::kRead);
        // A short file or a damaged header gives null.
        return readRawImageRecord(file, sizeOfColorType(colorType), [&](uint8_t* data, int32_t width, int32_t height) {
            file.close();
            return new VexaImage(colorType, Vec2i(width, height), data, true);
        });
    } catch (Exception* e) {
        delete e;
    } catch (const std::bad_alloc&) {
    }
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
