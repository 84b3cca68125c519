#include "app/gui/WxPicCodec.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cstring>

namespace {

constexpr uint32_t kOpenError = 1;
constexpr uint32_t kWriteError = 3;
constexpr uint32_t kMemoryError = 20;
constexpr uint32_t kUnknownType = 21;
constexpr uint32_t kDamaged = 22;

wxString Path(const char* path) { return wxString::FromUTF8(path ? path : ""); }

// The formats the codec reads. Files go only to these handlers, chosen by
// content: the class library's other handlers (PNM among them) do not
// stand up to damaged files.
constexpr wxBitmapType kReadTypes[] = {wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_TGA,
                                       wxBITMAP_TYPE_TIFF};

wxImageHandler* ReaderFor(const wxString& name) {
  for (wxBitmapType type : kReadTypes)
    if (wxImageHandler* handler = wxImage::FindHandler(type); handler && handler->CanRead(name)) return handler;
  return nullptr;
}

// Loads the picture quietly; the error says why it failed.
bool LoadImage(const char* path, wxImage& image, uint32_t* error) {
  wxLogNull quiet;
  const wxString name = Path(path);
  if (!wxFileName::FileExists(name)) {
    *error = kOpenError;
    return false;
  }
  wxImageHandler* handler = ReaderFor(name);
  if (!handler) {
    *error = kUnknownType;
    return false;
  }
  if (!image.LoadFile(name, handler->GetType()) || !image.IsOk()) {
    *error = kDamaged;
    return false;
  }
  return true;
}

// Bottom-up rows of 24 or 32 bits from the image.
void StoreRows(const wxImage& image, uint8_t* bits, int bitCount) {
  const int w = image.GetWidth(), h = image.GetHeight();
  const int row = DibRowBytes(w, bitCount), bytes = bitCount / 8;
  const unsigned char* rgb = image.GetData();
  const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
  for (int y = 0; y < h; ++y) {
    uint8_t* d = bits + std::size_t(h - 1 - y) * row;
    for (int x = 0; x < w; ++x) {
      const unsigned char* s = rgb + 3 * (std::size_t(y) * w + x);
      d[x * bytes] = s[2];
      d[x * bytes + 1] = s[1];
      d[x * bytes + 2] = s[0];
      if (bytes == 4) d[x * bytes + 3] = alpha ? alpha[std::size_t(y) * w + x] : 0;
    }
    std::memset(d + w * bytes, 0, std::size_t(row - w * bytes));
  }
}

}  // namespace

int WxPicCodec::GetInfo(const char* path, int32_t* width, int32_t* height, int32_t* bitCount, uint32_t* error) {
  *width = *height = *bitCount = 0;
  wxImage image;
  if (!LoadImage(path, image, error)) return 0;
  *width = image.GetWidth();
  *height = image.GetHeight();
  *bitCount = image.HasAlpha() ? 32 : 24;
  *error = 0;
  return 1;
}

int WxPicCodec::Read(const char* path, void* bits, uint32_t size, RGBQUAD*, int32_t, uint32_t* error) {
  wxImage image;
  if (!LoadImage(path, image, error)) return 0;
  const int depth = image.HasAlpha() ? 32 : 24;
  if (uint64_t(DibRowBytes(image.GetWidth(), depth)) * image.GetHeight() > size) {
    *error = kMemoryError;
    return 0;
  }
  StoreRows(image, static_cast<uint8_t*>(bits), depth);
  *error = 0;
  return 1;
}

int WxPicCodec::Write(const char* path, const BITMAPINFOHEADER* header, const void* bits, uint32_t* error) {
  const int w = header->biWidth, h = header->biHeight, depth = header->biBitCount;
  if (w <= 0 || h <= 0 || (depth != 24 && depth != 32) || header->biCompression != 0) {
    *error = kDamaged;
    return 0;
  }
  wxImage image(w, h, false);
  if (!image.IsOk()) {
    *error = kMemoryError;
    return 0;
  }
  const int row = DibRowBytes(w, depth), bytes = depth / 8;
  unsigned char* rgb = image.GetData();
  const auto* src = static_cast<const uint8_t*>(bits);
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = src + std::size_t(h - 1 - y) * row;
    for (int x = 0; x < w; ++x) {
      unsigned char* d = rgb + 3 * (std::size_t(y) * w + x);
      d[0] = s[x * bytes + 2];
      d[1] = s[x * bytes + 1];
      d[2] = s[x * bytes];
    }
  }
  wxLogNull quiet;
  const wxString name = Path(path);
  const wxString ext = wxFileName(name).GetExt().Lower();
  if (!wxImage::FindHandler(ext, wxBITMAP_TYPE_ANY)) {
    *error = kUnknownType;
    return 0;
  }
  // A failed save must not leave a half-written file where a good one was:
  // write beside it and rename over it.
  const wxString temp = name + wxT(".part.") + ext;
  if (!image.SaveFile(temp, wxImage::FindHandler(ext, wxBITMAP_TYPE_ANY)->GetType()) ||
      !wxRenameFile(temp, name, true)) {
    wxRemoveFile(temp);
    *error = kWriteError;
    return 0;
  }
  *error = 0;
  return 1;
}

int WxPicCodec::GetThumbnail24(const char* path, int32_t width, int32_t height, void* bits, uint32_t size,
                               uint32_t* error) {
  if (width <= 0 || height <= 0 || uint64_t(DibRowBytes(width, 24)) * height > size) {
    *error = kMemoryError;
    return 0;
  }
  wxImage image;
  if (!LoadImage(path, image, error)) return 0;
  image.Rescale(width, height, wxIMAGE_QUALITY_NORMAL);
  StoreRows(image, static_cast<uint8_t*>(bits), 24);
  *error = 0;
  return 1;
}

int LoadPicLib() {
  static WxPicCodec codec;
  // The handlers go with the library's clean-up, so they are looked for
  // rather than remembered. Only the formats the codec reads and writes.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_TGA)) wxImage::AddHandler(new wxTGAHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_TIFF)) wxImage::AddHandler(new wxTIFFHandler);
  BindPicCodec(&codec);
  return 0;
}

void FreePicLib() { BindPicCodec(nullptr); }
