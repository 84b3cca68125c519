#pragma once

#include "app/PicFile.h"

#include <cstdint>

class wxImage;

// The picture codec over the class library's images: it reads and writes
// PNG, JPEG, BMP, TGA and TIFF, read by their content. Pictures come in at
// 24 bits, or 32 when they carry an alpha channel; the format written
// follows the file name's extension.
class WxPicCodec : public PicCodec {
 public:
  int GetInfo(const char* path, int32_t* width, int32_t* height, int32_t* bitCount, uint32_t* error) override;
  int Read(const char* path, void* bits, uint32_t size, RGBQUAD* palette, int32_t paletteEntries,
           uint32_t* error) override;
  int Write(const char* path, const BITMAPINFOHEADER* header, const void* bits, uint32_t* error) override;
  int GetThumbnail24(const char* path, int32_t width, int32_t height, void* bits, uint32_t size,
                     uint32_t* error) override;
};

// Loads a picture the way the codec does: only the formats it reads, chosen
// by content, and only after the file's header and the size it claims have
// passed its checks. False (and error set to the codec's error) otherwise.
bool LoadCheckedImage(const char* path, wxImage& image, uint32_t* error);
// Whether the codec gives the file to the image library at all: it is of a
// format the codec reads, its header is whole and the size it claims is in
// proportion to the file (the checks before LoadCheckedImage loads).
bool PictureFitsFile(const char* path);

// Binds the codec at start-up (the image handlers are registered once) and
// lets it go at the end.
int LoadPicLib();
void FreePicLib();
