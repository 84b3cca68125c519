#include "Image/VexaImage.h"

#include "File/File.h"
#include "Status/Exception.h"
#include "Vexa/MessageBox.h"

#include <half.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>

namespace dadozur {

namespace {

const char* const source = "Image/VexaImage";

// The largest pixel memory an image may have: sizes whose product exceeds it
// (or overflows) are refused before anything is allocated.
constexpr int64_t maxImageBytes = std::numeric_limits<int32_t>::max();

float readChannel(const uint8_t* pixel, int32_t channelSize, int32_t channel)
{
    switch (channelSize) {
    case 1:
        return byteToFloat(pixel[channel]);
    case 2: {
        Imath::half h;
        uint16_t bits;
        std::memcpy(&bits, pixel + 2 * channel, 2);
        h.setBits(bits);
        return static_cast<float>(h);
    }
    default: {
        float f;
        std::memcpy(&f, pixel + 4 * channel, 4);
        return f;
    }
    }
}

void writeChannel(uint8_t* pixel, int32_t channelSize, int32_t channel, float value)
{
    switch (channelSize) {
    case 1:
        pixel[channel] = floatToByte(value);
        break;
    case 2: {
        const uint16_t bits = Imath::half(value).bits();
        std::memcpy(pixel + 2 * channel, &bits, 2);
        break;
    }
    default:
        std::memcpy(pixel + 4 * channel, &value, 4);
        break;
    }
}

void reportUnknownType(int32_t type, const char* title)
{
    char text[48];
    std::snprintf(text, sizeof text, "Unknown color type %d", type);
    showMessageBox(text, title);
}

int32_t clampIndex(int32_t i, int32_t size)
{
    if (i >= size)
        i = size - 1;
    return i < 0 ? 0 : i;
}

} // namespace

// ---------------------------------------------------------------- ImageInterface

ImageInterface::~ImageInterface() = default;

void ImageInterface::unprovidedOperation()
{
    throw new TodoException(source, 435);
}

void ImageInterface::copyChannel(const ImageInterface& src, int32_t s, int32_t t)
{
    const Vec2i size = getSize();
    if (src.getSize() != size)
        throw new Exception(source, 458);
    if (s < 0 || t < 0)
        throw new Exception(source, 461);
    const int32_t sourceType = src.getColorType();
    const int32_t targetType = getColorType();
    if (s >= channelCountOfColorType(sourceType))
        throw new Exception(source, 464);
    if (t >= channelCountOfColorType(targetType))
        throw new Exception(source, 467);
    const int32_t sourceSize = channelSizeOfColorType(sourceType);
    const int32_t targetSize = channelSizeOfColorType(targetType);
    if (sourceSize == 0)
        throw new Exception(source, 614);
    if (targetSize == 0)
        throw new Exception(source, sourceSize == 1 ? 514 : sourceSize == 2 ? 560 : 606);
    if (sourceSize == 2 && targetSize == 1)
        throw new Exception(source, 535);
    if (sourceSize == 4 && targetSize == 1)
        throw new Exception(source, 581);

    for (int32_t x = 0; x < size.x; ++x) {
        for (int32_t y = 0; y < size.y; ++y) {
            const uint8_t* from = src.getPixel(x, y) + s * sourceSize;
            uint8_t* to = getPixel(x, y) + t * targetSize;
            if (sourceSize == targetSize) {
                std::memcpy(to, from, sourceSize);
                continue;
            }
            // Bytes keep their value 0..255 (not scaled) in the wider types.
            float value;
            if (sourceSize == 1) {
                value = *from;
            } else if (sourceSize == 2) {
                uint16_t bits;
                std::memcpy(&bits, from, 2);
                Imath::half h;
                h.setBits(bits);
                value = h;
            } else {
                std::memcpy(&value, from, 4);
            }
            if (targetSize == 2) {
                const uint16_t bits = Imath::half(value).bits();
                std::memcpy(to, &bits, 2);
            } else {
                std::memcpy(to, &value, 4);
            }
        }
    }
}

// ---------------------------------------------------------------- VexaImage

VexaImage::VexaImage()
    : m_colorType(0), m_width(0), m_height(0), m_sourceWidth(0), m_sourceHeight(0), m_stride(0), m_data(nullptr),
      m_owning(true)
{
    allocate();
}

VexaImage::VexaImage(int32_t colorType, const Vec2i& size)
    : m_colorType(colorType), m_width(size.x), m_height(size.y), m_sourceWidth(size.x), m_sourceHeight(size.y),
      m_stride(0), m_data(nullptr), m_owning(true)
{
    allocate();
}

VexaImage::VexaImage(int32_t colorType, const Vec2i& size, void* data, bool owning)
    : m_colorType(colorType), m_width(size.x), m_height(size.y), m_sourceWidth(size.x), m_sourceHeight(size.y),
      m_stride(0), m_data(static_cast<uint8_t*>(data)), m_owning(owning)
{
    allocate();
}

VexaImage::~VexaImage()
{
    if (m_owning)
        std::free(m_data);
    m_data = nullptr;
}

uint32_t VexaImage::hash() const
{
    // The hash interface is 32 bits wide; fold the whole address into it.
    const auto address = reinterpret_cast<uintptr_t>(m_data);
    return static_cast<uint32_t>(address ^ (address >> 32));
}

void VexaImage::allocate()
{
    if (m_width < 0)
        throw new InvalidArgumentException(source, 259, "negative image width");
    if (m_height < 0)
        throw new InvalidArgumentException(source, 265, "negative image height");
    const int64_t bytesPerPixel = sizeOfColorType(m_colorType);
    const int64_t rowBytes = bytesPerPixel * m_width;
    // Both factors are below 2^31, so the product of three cannot overflow 64 bits
    // once the row is known to fit.
    if (rowBytes > maxImageBytes || rowBytes * m_height > maxImageBytes)
        throw new InvalidArgumentException(source, 270, "image size too large");
    m_stride = static_cast<int32_t>(rowBytes);
    if (m_data)
        return;
    const int64_t n = rowBytes * m_height;
    if (n == 0)
        return;
    m_data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(n)));
    if (!m_data)
        throw new OutOfMemoryException(source, 277);
}

void VexaImage::setLayout(int32_t colorType, int32_t width, int32_t height, int32_t stride)
{
    m_colorType = colorType;
    m_width = width;
    m_height = height;
    m_sourceWidth = width;
    m_sourceHeight = height;
    m_stride = stride;
}

void VexaImage::adoptData(uint8_t* data, bool owning)
{
    if (m_owning)
        std::free(m_data);
    m_data = data;
    m_owning = owning;
}

int32_t VexaImage::getBytesPerPixel() const
{
    return sizeOfColorType(m_colorType);
}

uint8_t* VexaImage::getPixel(int32_t x, int32_t y) const
{
    if (!m_data)
        return nullptr;
    x = clampIndex(x, m_width);
    y = clampIndex(y, m_height);
    return m_data + static_cast<ptrdiff_t>(y) * m_stride + static_cast<ptrdiff_t>(x) * getBytesPerPixel();
}

uint8_t* VexaImage::getPixel(float u, float v) const
{
    const float top = 0.99999988f; // 1 - 2^-23
    if (!(u >= 0.0f))
        u = 0.0f;
    else if (u > top)
        u = top;
    if (!(v >= 0.0f))
        v = 0.0f;
    else if (v > top)
        v = top;
    return getPixel(static_cast<int32_t>(m_width * u), static_cast<int32_t>(m_height * v));
}

void VexaImage::setSourceSize(int32_t width, int32_t height)
{
    m_sourceWidth = width;
    m_sourceHeight = height;
}

int64_t VexaImage::getByteSize() const
{
    return static_cast<int64_t>(getBytesPerPixel()) * m_width * m_height;
}

void VexaImage::getColor(Color3f& out, int32_t x, int32_t y) const
{
    getColor(out, getPixel(x, y));
}

void VexaImage::getColor(Color4f& out, int32_t x, int32_t y) const
{
    getColor(out, getPixel(x, y));
}

void VexaImage::getColor(Color3f& out, float u, float v) const
{
    getColor(out, getPixel(u, v));
}

void VexaImage::getColor(Color4f& out, float u, float v) const
{
    getColor(out, getPixel(u, v));
}

void VexaImage::setColor(const Color3f& c, int32_t x, int32_t y)
{
    setColor(c, getPixel(x, y));
}

void VexaImage::setColor(const Color4f& c, int32_t x, int32_t y)
{
    setColor(c, getPixel(x, y));
}

void VexaImage::setColor(const Color3f& c, float u, float v)
{
    setColor(c, getPixel(u, v));
}

void VexaImage::setColor(const Color4f& c, float u, float v)
{
    setColor(c, getPixel(u, v));
}

void VexaImage::getColor(Color4f& out, const uint8_t* pixel) const
{
    const int32_t channels = channelCountOfColorType(m_colorType);
    if (channels == 0 || !pixel) {
        if (channels == 0)
            reportUnknownType(m_colorType, "VexaImage::getColor()");
        out = Color4f(1.0f, 1.0f, 1.0f, 0.0f);
        return;
    }
    const int32_t size = channelSizeOfColorType(m_colorType);
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int32_t i = 0; i < channels; ++i)
        c[i] = readChannel(pixel, size, i);
    if (m_colorType == ColorType::bgra_4x8bit)
        out = Color4f(c[2], c[1], c[0], c[3]);
    else
        out = Color4f(c[0], c[1], c[2], c[3]);
}

void VexaImage::getColor(Color3f& out, const uint8_t* pixel) const
{
    Color4f c;
    if (channelCountOfColorType(m_colorType) == 0) {
        reportUnknownType(m_colorType, "VexaImage::getColor()");
        out = Color3f(1.0f, 1.0f, 1.0f);
        return;
    }
    getColor(c, pixel);
    out = Color3f(c.r, c.g, c.b);
}

void VexaImage::setColor(const Color4f& c, uint8_t* pixel)
{
    const int32_t channels = channelCountOfColorType(m_colorType);
    if (channels == 0) {
        reportUnknownType(m_colorType, "VexaImage::setColor()");
        return;
    }
    if (!pixel)
        return;
    const int32_t size = channelSizeOfColorType(m_colorType);
    if (m_colorType == ColorType::bgra_4x8bit) {
        const float values[4] = {c.b, c.g, c.r, c.a};
        for (int32_t i = 0; i < 4; ++i)
            writeChannel(pixel, size, i, values[i]);
        return;
    }
    const float values[4] = {c.r, c.g, c.b, c.a};
    for (int32_t i = 0; i < channels; ++i)
        writeChannel(pixel, size, i, values[i]);
}

void VexaImage::setColor(const Color3f& c, uint8_t* pixel)
{
    // Full opacity where the pixel has an alpha channel.
    setColor(Color4f(c.x, c.y, c.z, 1.0f), pixel);
}

VexaImage* VexaImage::convertTo(int32_t colorType)
{
    if (colorType == m_colorType)
        return this;
    auto* image = new VexaImage(colorType, Vec2i(m_width, m_height));
    Color4f c;
    for (int32_t x = 0; x < m_width; ++x) {
        for (int32_t y = 0; y < m_height; ++y) {
            getColor(c, x, y);
            image->setColor(c, x, y);
        }
    }
    return image;
}

bool VexaImage::writeRaw(const char* path) const
{
    try {
        File file(path, 2);
        file.writeInt(m_width, true);
        file.writeInt(m_height, true);
        const int32_t rowBytes = getBytesPerPixel() * m_width;
        bool ok = true;
        for (int32_t y = 0; y < m_height && rowBytes > 0; ++y)
            ok = file.write(rowBytes, m_data + static_cast<ptrdiff_t>(y) * m_stride) == 0 && ok;
        return file.close() == 0 && ok;
    } catch (Exception* e) {
        delete e;
        return false;
    }
}

void VexaImage::fill(Function<Color3f, Vec2f>& f, const Vec2f& lo, const Vec2f& hi)
{
    if (!m_data)
        return;
    Color3f c;
    for (int32_t y = 0; y < m_height; ++y) {
        for (int32_t x = 0; x < m_width; ++x) {
            const Vec2f uv(lo.x + (x + 0.5f) / m_width * (hi.x - lo.x), lo.y + (y + 0.5f) / m_height * (hi.y - lo.y));
            f.evaluate(c, uv);
            setColor(c, x, y);
        }
    }
}

VexaImage* VexaImage::cutsize(const Vec2i& origin, const Vec2i& size) const
{
    // The far edges as the engine always tested them, and negative parts too.
    const bool outside = origin.x < 0 || origin.y < 0 || size.x < 0 || size.y < 0
        || static_cast<int64_t>(origin.x) + size.x > m_width || static_cast<int64_t>(origin.y) + size.y > m_height;
    if (outside) {
        std::cerr << "VexaImage::cutsize() : subimage out of bounds" << std::endl;
        std::cerr << "original image size: " << m_width << "x" << m_height << std::endl;
        std::cerr << "cut origin: (" << origin.x << " " << origin.y << ")" << std::endl;
        std::cerr << "cut size: (" << size.x << " " << size.y << ")" << std::endl;
        return nullptr;
    }
    VexaImage* image;
    try {
        image = new VexaImage(m_colorType, size);
    } catch (const std::bad_alloc&) {
        throw new OutOfMemoryException(source, 634);
    }
    const int32_t bytesPerPixel = getBytesPerPixel();
    for (int32_t i = 0; i < size.y; ++i)
        if (size.x > 0)
            std::memcpy(image->getPixel(0, i), getPixel(origin.x, origin.y + i),
                        static_cast<size_t>(size.x) * bytesPerPixel);
    return image;
}

// ---------------------------------------------------------------- MemoryBgraImage

MemoryBgraImage::MemoryBgraImage(void* data, int32_t width, int32_t height, bool ownsMemory)
    : VexaImage(ColorType::bgra_4x8bit, Vec2i(width, height), data, false), m_ownsMemory(ownsMemory)
{
    m_sourceWidth = 0;
    m_sourceHeight = 0;
}

MemoryBgraImage::~MemoryBgraImage()
{
    if (m_ownsMemory)
        std::free(m_data);
    m_data = nullptr;
}

bool readRawPixels(File& file, int32_t bytesPerPixel, int32_t& width, int32_t& height, uint8_t*& data)
{
    data = nullptr;
    width = file.readInt(true);
    height = file.readInt(true);
    if (width < 0 || height < 0)
        return false;
    // Never allocate more than the file can still hold.
    const int64_t rowBytes = int64_t{bytesPerPixel} * width;
    if (rowBytes > maxImageBytes || rowBytes * height > maxImageBytes || rowBytes * height > file.bytesLeft())
        return false;
    const int64_t bytes = rowBytes * height;
    if (bytes > 0) {
        data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(bytes)));
        if (!data)
            return false;
        file.read(static_cast<int>(bytes), data);
    }
    return true;
}

VexaImage* readRawImageRecord(File& file, int32_t bytesPerPixel,
                              const std::function<VexaImage*(uint8_t* data, int32_t width, int32_t height)>& make)
{
    uint8_t* data = nullptr;
    try {
        if (!file.isOpen())
            file.open(1);
        int32_t width = 0;
        int32_t height = 0;
        if (!readRawPixels(file, bytesPerPixel, width, height, data))
            return nullptr;
        return make(data, width, height);
    } catch (Exception* e) {
        delete e;
    } catch (const std::bad_alloc&) {
    }
    std::free(data);
    return nullptr;
}

MemoryBgraImage* readBgraImage(File& file)
{
    return static_cast<MemoryBgraImage*>(
        readRawImageRecord(file, 4, [](uint8_t* data, int32_t width, int32_t height) -> VexaImage* {
            return new MemoryBgraImage(data, width, height, true);
        }));
}

} // namespace dadozur
