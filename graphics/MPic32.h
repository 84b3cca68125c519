#pragma once

#include "platform/dib.h"

#include <cstdint>
#include <string>

class RasterCanvas;

// One bottom-up picture held in a memory-mapped temporary file instead of
// the heap, so that several large pictures can be open at once. The mapping
// starts with a bitmap file header (56 bytes with padding), then the colour
// table (2, 16 or 256 entries for 1, 4 or 8 bits), then the rows.
class MPic32 {
 public:
  // One file-backed mapping.
  class MPicMap {
   public:
    MPicMap() = default;
    virtual ~MPicMap();
    MPicMap(const MPicMap&) = delete;
    MPicMap& operator=(const MPicMap&) = delete;

    // Reuses the mapping when it holds at least size bytes (created 0);
    // else maps a new temporary file of exactly size bytes (created 1).
    // 0 when that fails (nothing is left behind).
    int Create(uint32_t size, int* created);
    // Maps an existing file read-only; 0 when it cannot.
    int OpenReadOnly(const std::string& path);
    // Unmaps, closes and, when deleteFile, deletes the file.
    void Close(bool deleteFile);

    uint32_t size = 0;
    std::string fileName;
    int file = -1;
    void* view = nullptr;
    bool readOnly = false;
  };

  MPic32() = default;
  virtual ~MPic32();
  MPic32(const MPic32&) = delete;
  MPic32& operator=(const MPic32&) = delete;

  // A black 32-bit picture; 1, or 0 when the mapping cannot be made.
  int Create(int w, int h);
  // Loads a picture file through the codec at its own depth raised to 24
  // (for 2 to 23 bits) and to at least minBits; 0 or the message id.
  uint32_t Load(const char* file, int minBits);
  // Maps an existing bitmap file in place of the picture, privately (what
  // the picture changes never reaches the file); 0 when it cannot be mapped
  // or its headers, colour table and rows do not fit in it.
  int OpenBmp(const char* file);
  // 32-bit rows packed into 24-bit rows in place.
  void ConvertTo24();
  void SwapRedBlue();
  // Through the codec, in the format of the file name; 0 or the message id.
  uint32_t Save(const char* file) const;
  // Same depth (24 or 32) and rectangles that fit, else 0.
  int CopyRect(const MPic32& src, int srcX, int srcY, int w, int h, int dstX, int dstY);
  // The picture turned a quarter turn counter-clockwise into the second
  // mapping; 0, or nonzero when that mapping cannot be made.
  int Turn();
  void Close();

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int BitCount() const { return m_bitCount; }
  BITMAPINFOHEADER* Header() const { return m_header; }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(m_header); }
  uint8_t* Bits() const { return m_bits; }
  BITMAPINFOHEADER* TurnedHeader() const { return m_turnedHeader; }
  uint8_t* TurnedBits() const { return m_turnedBits; }
  const std::string& SourceName() const { return m_sourceName; }
  const MPicMap& ImageMap() const { return m_imageMap; }

 private:
  int32_t m_ownsFiles = 0;
  uint8_t* m_image = nullptr;
  uint8_t* m_turnedImage = nullptr;
  MPicMap m_imageMap;
  MPicMap m_turnedMap;
  std::string m_sourceName;
  BITMAPINFOHEADER* m_header = nullptr;
  uint8_t* m_bits = nullptr;
  BITMAPINFOHEADER* m_turnedHeader = nullptr;
  uint8_t* m_turnedBits = nullptr;
  int32_t m_width = 0;
  int32_t m_height = 0;
  int32_t m_bitCount = 32;
};

void InitDibHeader(BITMAPINFOHEADER* h, int w, int height, int bitCount);
void InitBmpHeaders(void* image, int w, int h, int bitCount);
int PictureImageSize(int w, int h, int bitCount);
// Draws a picture file's thumbnail centred into the rectangle (right and
// bottom exclusive) with its aspect kept; 1 when drawn.
int DrawFileThumbnail(const char* file, RasterCanvas& dc, int left, int top, int right, int bottom);
