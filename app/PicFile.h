#pragma once

#include "platform/dib.h"

#include <cstdint>

// The picture codec: reads, writes, converts and previews raster pictures.
// The codec itself lives in the GUI layer (it needs the class library's
// image support) and is bound at start-up (LoadPicLib); the core reaches it
// only through the wrappers below, so it stays headless. Unbound, every
// wrapper reports message 10310.
//
// Pixel data is a device-independent bitmap: rows from the bottom, each
// padded to four bytes (DibRowBytes); palettes hold 256 RGBQUAD entries.
// Every wrapper returns nonzero on success and puts 0 or a message id into
// *error (codec errors translated: 1 -> 10091 open, 2 -> 10092 read,
// 3 -> 10090 write, 10 and 11 -> 10001, 20 -> 10093 memory, 21 -> 10094
// unknown type, 22 and 23 -> 10197 damaged).
class PicCodec {
 public:
  virtual ~PicCodec() = default;
  // Each returns nonzero on success and sets *error to 0 or a codec error.
  virtual int GetInfo(const char* path, int32_t* width, int32_t* height, int32_t* bitCount, uint32_t* error) = 0;
  // The rows at the file's own depth; the palette for depths up to 8.
  virtual int Read(const char* path, void* bits, uint32_t size, RGBQUAD* palette, int32_t paletteEntries,
                   uint32_t* error) = 0;
  // The format follows the file name's extension.
  virtual int Write(const char* path, const BITMAPINFOHEADER* header, const void* bits, uint32_t* error) = 0;
  // The picture scaled to exactly width x height, 24 bits.
  virtual int GetThumbnail24(const char* path, int32_t width, int32_t height, void* bits, uint32_t size,
                             uint32_t* error) = 0;
};

inline constexpr uint32_t kMsgCodecMissing = 10310;
inline constexpr uint32_t kMsgOutOfMemory = 10093;

// Binds a codec (null unbinds); the caller keeps it alive while bound.
void BindPicCodec(PicCodec* codec);
bool PicCodecBound();
uint32_t PicErrorToMessage(uint32_t codecError);

int PicFileGetInfo(const char* path, int32_t* width, int32_t* height, int32_t* bitCount, uint32_t* error);
int PicFileRead(const char* path, void* bits, uint32_t size, RGBQUAD* palette, int32_t paletteEntries, uint32_t* error);
int PicFileWrite(const char* path, const BITMAPINFOHEADER* header, const void* bits, uint32_t* error);
int PicFileGetThumbnail24(const char* path, int32_t width, int32_t height, void* bits, uint32_t size, uint32_t* error);
// Converts rows of 1, 4, 8 (through the palette), 24 or 32 bits into 24 or
// 32 bits; source and target may be the same buffer.
int PicDibConvert(int32_t width, int32_t height, const RGBQUAD* palette, int32_t paletteEntries, const void* source,
                  uint32_t sourceSize, int32_t sourceBits, void* target, uint32_t targetSize, int32_t targetBits,
                  uint32_t* error);
