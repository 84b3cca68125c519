#pragma once

// Images read from files: the texture code stores texture images as PNG files
// or as raw image files whose extension names the colour type, and reads both
// back with VexaImage::load.

#include "DataStructures/Url.h"
#include "Image/VexaImage.h"

namespace dadozur {

class ImageFileFormat : public VexaImage {
public:
    VEXA_CLASS_NAME(ImageFileFormat)

    // A new FilePngImage (grayToRGB on) when the extension or the first four
    // bytes say PNG, else null. A missing or too short file raises the file
    // stream's FileException.
    static ImageFileFormat* open(const Url& url);

    const Url& getFileUrl() const { return m_fileUrl; }

protected:
    explicit ImageFileFormat(const Url& url) : m_fileUrl(url) {}

    Url m_fileUrl;
};

// A PNG file read through libpng. 8-bit files (and palette, low-bit-depth
// grey and tRNS files, expanded) give the 8-bit colour types; 16-bit files
// give the 32-bit float types with samples scaled to 0..1, so no precision is
// lost. An unreadable or damaged file leaves the image without pixels, of
// colour type 0 and size 0 x 0.
class FilePngImage : public ImageFileFormat {
public:
    VEXA_CLASS_NAME(FilePngImage)

    FilePngImage(const Url& url, bool grayToRGB);

    bool load(const char* path, bool grayToRGB);

    // Writes types 1 to 4 as 8-bit PNG files; any other type is refused with
    // "unsupported color type" and leaves an existing file alone. The file is
    // replaced only once the new one is complete. grayToRGB has no effect on
    // what is written.
    static bool save(const char* path, const VexaImage* image, bool grayToRGB);
};

} // namespace dadozur
