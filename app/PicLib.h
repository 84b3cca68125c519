#pragma once

#include <cstdint>
#include <filesystem>

// The binding of the picture codec: reading, writing, converting and
// previewing raster pictures in the device-independent bitmap layout (rows
// bottom up, each padded to 4 bytes; palettes of 256 entries blue, green,
// red, reserved). The codec is loaded once at start-up; its version must be
// 1 and every entry point must be there, else one message is shown and the
// program runs without pictures: every wrapper then reports message 10310.
// Errors of the codec come back as message ids (0 is success).

// The 40-byte bitmap information header of PicFileWrite.
struct PicBitmapHeader {
  int32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;
  int16_t planes = 1;
  int16_t bitCount = 24;
  int32_t compression = 0;
  int32_t imageSize = 0;
  int32_t xPixelsPerMeter = 0;
  int32_t yPixelsPerMeter = 0;
  int32_t coloursUsed = 0;
  int32_t coloursImportant = 0;
};
static_assert(sizeof(PicBitmapHeader) == 40, "the header keeps its 40 bytes");

// Row length in bytes of a picture row of the width at the bit depth.
int32_t PicRowBytes(int32_t width, int32_t bitsPerPixel);

// The codec's entry points, as a codec library offers them. Paths are UTF-8
// (one form serves where the platform had a narrow and a wide one). Error
// values are the codec's own (translated by the wrappers).
struct PicCodec {
  int32_t majorVersion = 0;
  int32_t (*dibConvert)(int32_t width, int32_t height, const uint8_t* palette, int32_t paletteEntries,
                        const uint8_t* source, int32_t sourceSize, int32_t sourceBits, uint8_t* target,
                        int32_t targetSize, int32_t targetBits, uint32_t* error) = nullptr;
  int32_t (*getInfo)(const char* path, int32_t* width, int32_t* height, int32_t* bits, uint32_t* error) = nullptr;
  int32_t (*read)(const char* path, uint8_t* pixels, int32_t size, uint8_t* palette, int32_t paletteEntries,
                  int32_t reserved, uint32_t* error) = nullptr;
  int32_t (*write)(const char* path, const PicBitmapHeader* header, const uint8_t* pixels, int32_t reserved1,
                   int32_t reserved2, uint32_t* error) = nullptr;
  int32_t (*thumbnail24)(const char* path, int32_t width, int32_t height, uint8_t* pixels, int32_t size,
                         int32_t reserved, uint32_t* error) = nullptr;
};

// The codec library that LoadPicLib finds (null: none installed). The
// program's own codec over its picture layer is installed at start-up; until
// then the stand-in below serves.
void SetPicCodecLibrary(const PicCodec* codec);
// The stand-in codec: uncompressed BMP files of 8, 24 and 32 bits.
const PicCodec& BmpPicCodec();

// Binds the codec (once; returns 0 in every case) and lets it go.
int LoadPicLib();
void FreePicLib();
bool PicLibLoaded();

// The codec's error as a message id: 1 -> 10091, 2 -> 10092, 3 -> 10090,
// 10 and 11 -> 10001, 20 -> 10093, 21 -> 10094, 22 and 23 -> 10197, others unchanged.
uint32_t PicErrorToMessage(uint32_t error);

int32_t PicFileGetInfo(const std::filesystem::path& path, int32_t& width, int32_t& height, int32_t& bits,
                       uint32_t& error);
int32_t PicFileRead(const std::filesystem::path& path, uint8_t* pixels, int32_t size, uint8_t* palette,
                    int32_t paletteEntries, uint32_t& error);
int32_t PicFileGetThumbnail24(const std::filesystem::path& path, int32_t width, int32_t height, uint8_t* pixels,
                              int32_t size, uint32_t& error);
int32_t PicDibConvert(int32_t width, int32_t height, const uint8_t* palette, int32_t paletteEntries,
                      const uint8_t* source, int32_t sourceSize, int32_t sourceBits, uint8_t* target,
                      int32_t targetSize, int32_t targetBits, uint32_t& error);
int32_t PicFileWrite(const std::filesystem::path& path, const PicBitmapHeader& header, const uint8_t* pixels,
                     uint32_t& error);
