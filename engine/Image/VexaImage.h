#pragma once

// The engine's pixel buffer: the source of every texture, the light-map
// images, sky-box faces and host images. Rows lie one after the other in
// memory, the bottom row of the picture first.

#include "DataStructures/String.h"
#include "DataStructures/Url.h"
#include "Image/ColorType.h"
#include "Image/Function.h"
#include "Vexa/Object.h"
#include "Vexa/Types.h"

#include <cstdint>
#include <functional>

namespace dadozur {

class File;

class ImageInterface {
public:
    virtual int32_t getColorType() const = 0;
    virtual Vec2i getSize() const = 0;
    // Clamped to the image.
    virtual uint8_t* getPixel(int32_t x, int32_t y) const = 0;
    // Normalised coordinates, clamped to the edge (nothing wraps).
    virtual uint8_t* getPixel(float u, float v) const = 0;
    virtual uint8_t* getData() const = 0;
    virtual int32_t getBytesPerPixel() const = 0;
    virtual int32_t getStride() const = 0;
    // Declared for every image, provided by none: always TodoException.
    virtual void unprovidedOperation();
    // Copies channel s of the source into channel t of this image, pixel by pixel.
    virtual void copyChannel(const ImageInterface& source, int32_t sourceChannel, int32_t targetChannel);
    virtual ~ImageInterface();
};

class VexaImage : public virtual VexaObject,
                  public HashInterface,
                  public ImageInterface,
                  public Function<Color3f, Vec2f> {
public:
    VexaImage();
    VexaImage(int32_t colorType, const Vec2i& size);
    // The memory is used in place; with owning false it is never freed here.
    VexaImage(int32_t colorType, const Vec2i& size, void* data, bool owning);
    ~VexaImage() override;

    VEXA_CLASS_NAME(VexaImage)

    // HashInterface: the address of the pixel memory.
    uint32_t hash() const override;

    // ImageInterface
    int32_t getColorType() const override { return m_colorType; }
    Vec2i getSize() const override { return Vec2i(m_width, m_height); }
    uint8_t* getPixel(int32_t x, int32_t y) const override;
    uint8_t* getPixel(float u, float v) const override;
    uint8_t* getData() const override { return m_data; }
    int32_t getBytesPerPixel() const override;
    int32_t getStride() const override { return m_stride; }

    // Function: the colour at (u, v).
    void evaluate(Color3f& out, const Vec2f& uv) override { getColor(out, uv.x, uv.y); }

    // The image itself when the type is its own; else a new image the caller owns.
    virtual VexaImage* convertTo(int32_t colorType);
    virtual Vec2i getSourceSize() const { return Vec2i(m_sourceWidth, m_sourceHeight); }
    virtual void setSourceSize(int32_t width, int32_t height);
    virtual int32_t getMaxSide() const { return m_width > m_height ? m_width : m_height; }
    virtual int64_t getByteSize() const;
    virtual void getColor(Color3f& out, int32_t x, int32_t y) const;
    virtual void getColor(Color4f& out, int32_t x, int32_t y) const;
    virtual void getColor(Color3f& out, float u, float v) const;
    virtual void getColor(Color4f& out, float u, float v) const;
    virtual void setColor(const Color3f& c, int32_t x, int32_t y);
    virtual void setColor(const Color4f& c, int32_t x, int32_t y);
    virtual void setColor(const Color3f& c, float u, float v);
    virtual void setColor(const Color4f& c, float u, float v);
    // Width and height as 32-bit integers, then the pixel memory; false when any step failed.
    virtual bool writeRaw(const char* path) const;
    virtual void getColor(Color4f& out, const uint8_t* pixel) const;
    virtual void getColor(Color3f& out, const uint8_t* pixel) const;
    virtual void setColor(const Color4f& c, uint8_t* pixel);
    virtual void setColor(const Color3f& c, uint8_t* pixel);

    // Sets the stride and, unless memory is set already, allocates it.
    void allocate();
    // Writes f(u, v) into every pixel, (u, v) running from lo to hi over pixel centres.
    void fill(Function<Color3f, Vec2f>& f, const Vec2f& lo, const Vec2f& hi);
    // A new image of the cut (caller owns it), or null when it leaves the image.
    VexaImage* cutsize(const Vec2i& origin, const Vec2i& size) const;

    // Size operations built on the resamplers (kind 1 nearest neighbour,
    // 2 bilinear, 3 bicubic, 4 Lanczos): the image itself when the size is
    // already that, else a new image the caller owns; null for an unknown kind.
    VexaImage* resizeTo(int32_t width, int32_t height, int32_t kind);
    VexaImage* scaleDown(int32_t factor, int32_t kind);
    VexaImage* fitInto(int32_t longestSide, int32_t kind);
    VexaImage* resizeToPowerOfTwo(int32_t kind);

    // Reads an image file chosen by extension: a colour type's name gives a
    // raw image file, ".png" a PNG file; null when it cannot be read.
    static VexaImage* load(const char* path, bool grayToRGB);

    const Url& getUrl() const { return m_url; }

protected:
    // For the file readers, which learn size and layout while reading.
    void setLayout(int32_t colorType, int32_t width, int32_t height, int32_t stride);
    void adoptData(uint8_t* data, bool owning);

    Url m_url;
    int32_t m_colorType;
    int32_t m_width;
    int32_t m_height;
    int32_t m_sourceWidth;
    int32_t m_sourceHeight;
    int32_t m_stride;
    uint8_t* m_data;
    bool m_owning;
};

// Host memory in BGRA order; always of colour type 5.
class MemoryBgraImage : public VexaImage {
public:
    MemoryBgraImage(void* data, int32_t width, int32_t height, bool ownsMemory);
    ~MemoryBgraImage() override;
    VEXA_CLASS_NAME(MemoryBgraImage)

private:
    bool m_ownsMemory;
};

// Reads a raw image file with 4 bytes per pixel; null on any failure.
MemoryBgraImage* readBgraImage(File& file);

// Reads width, height and rows of an open raw image file into memory from
// malloc, which the caller owns (data stays null for an empty image, and is
// set before the rows are read, so a read error leaves it to the caller).
// False for a damaged header, a file too short for its rows or no memory.
bool readRawPixels(File& file, int32_t bytesPerPixel, int32_t& width, int32_t& height, uint8_t*& data);

// Reads a raw image file (opened here unless open) and hands its pixels to
// make, which takes over the memory; null on any failure, the memory freed.
VexaImage* readRawImageRecord(File& file, int32_t bytesPerPixel,
                              const std::function<VexaImage*(uint8_t* data, int32_t width, int32_t height)>& make);

} // namespace dadozur
