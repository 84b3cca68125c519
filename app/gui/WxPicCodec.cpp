#include "app/gui/WxPicCodec.h"

#include "app/gui/DibImage.h"
#include "platform/replacefile.h"
#include "platform/tempname.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// The size a picture file claims in its header, read for the formats the
// codec reads; false when the header gives none.
uint32_t Be(const std::vector<uint8_t>& b, std::size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | b[at + i];
  return v;
}
uint32_t Le(const std::vector<uint8_t>& b, std::size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

bool ClaimedSize(const std::vector<uint8_t>& b, wxBitmapType type, uint64_t& w, uint64_t& h) {
  const std::size_t n = b.size();
  switch (type) {
    case wxBITMAP_TYPE_PNG:
      if (n < 24) return false;
      w = Be(b, 16, 4), h = Be(b, 20, 4);
      return true;
    case wxBITMAP_TYPE_BMP:
      if (n < 26) return false;
      if (Le(b, 14, 4) == 12) {
        w = Le(b, 18, 2), h = Le(b, 20, 2);
      } else {
        w = static_cast<uint64_t>(std::abs(int64_t(int32_t(Le(b, 18, 4)))));
        h = static_cast<uint64_t>(std::abs(int64_t(int32_t(Le(b, 22, 4)))));
      }
      return true;
    case wxBITMAP_TYPE_TGA:
      if (n < 18) return false;
      w = Le(b, 12, 2), h = Le(b, 14, 2);
      return true;
    default:
      return false;
  }
}

// Bytes of the file at a place; false where they run past its end.
bool ReadAt(std::ifstream& in, uint64_t fileBytes, uint64_t at, uint64_t n, std::vector<uint8_t>& out) {
  if (at > fileBytes || n > fileBytes - at) return false;
  out.resize(static_cast<std::size_t>(n));
  in.clear();
  in.seekg(static_cast<std::streamoff>(at));
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n)));
}

// Width and length of a TIFF's first directory (the page the library
// reads), and the bits of a pixel, wherever in the file the directory lies:
// the header, the directory and a table of bits are read, nothing more.
// Both the classic layout and the big one (8-byte offsets) are read; false
// when the header or the directory is not there.
bool TiffClaimedSize(std::ifstream& in, uint64_t fileBytes, uint64_t& w, uint64_t& h) {
  std::vector<uint8_t> b;
  if (!ReadAt(in, fileBytes, 0, std::min<uint64_t>(fileBytes, 16), b) || b.size() < 8) return false;
  const bool big = b[0] == 'M';
  auto get = [big](const std::vector<uint8_t>& v, std::size_t at, int bytes) {
    uint64_t x = 0;
    for (int i = 0; i < bytes; ++i) x = x << 8 | v[at + (big ? i : bytes - 1 - i)];
    return x;
  };
  const bool wide = get(b, 2, 2) == 43;
  if (wide && b.size() < 16) return false;
  // The sizes of the layout: the entry count, an entry, its value field.
  const int countBytes = wide ? 8 : 2, entryBytes = wide ? 20 : 12, valueBytes = wide ? 8 : 4;
  const uint64_t dir = wide ? get(b, 8, 8) : get(b, 4, 4);
  std::vector<uint8_t> count;
  if (!ReadAt(in, fileBytes, dir, countBytes, count)) return false;
  const uint64_t room = (fileBytes - dir - countBytes) / entryBytes;
  const uint64_t entries = std::min<uint64_t>(get(count, 0, countBytes), room);
  std::vector<uint8_t> d;
  if (!ReadAt(in, fileBytes, dir + countBytes, entries * entryBytes, d)) return false;
  w = h = 0;
  uint64_t samples = 1, bits = 1;
  for (uint64_t i = 0; i < entries; ++i) {
    const std::size_t e = static_cast<std::size_t>(i * entryBytes);
    const uint64_t tag = get(d, e, 2), type = get(d, e + 2, 2), n = get(d, e + 4, valueBytes);
    const std::size_t field = e + 4 + valueBytes;
    // A short (type 3), a long (4) or an 8-byte value (16).
    const uint64_t value = type == 3 ? get(d, field, 2) : type == 16 && wide ? get(d, field, 8) : get(d, field, 4);
    // A tag given twice counts with the larger of its values: the library
    // keeps the first of them, and a directory that names the width or
    // the length again with a small value must not hide a huge one.
    if (tag == 256) w = std::max(w, value);
    if (tag == 257) h = std::max(h, value);
    if (tag == 277) samples = std::max(samples, value);
    if (tag == 258) {
      // Shorts that do not fit into the field lie elsewhere in the file;
      // they are alike.
      std::vector<uint8_t> first;
      const uint64_t at = get(d, field, valueBytes);
      bits = std::max(bits, type != 3 || n * 2 <= static_cast<uint64_t>(valueBytes) ? value
                            : ReadAt(in, fileBytes, at, 2, first)                   ? get(first, 0, 2)
                                                                                    : 1);
    }
  }
  // A pixel of more than 32 bits counts as the pixels of its bits: the
  // library makes room for whole rows of samples, and a short file that
  // claims thousands of samples a pixel would have it ask for gigabytes.
  // (Each value is bounded first, so that the products stay in range.)
  constexpr uint64_t kBound = uint64_t{1} << 32;
  samples = std::clamp<uint64_t>(samples, 1, kBound);
  bits = std::min<uint64_t>(bits, uint64_t{1} << 16);
  const uint64_t per = std::max<uint64_t>(1, (samples * bits + 31) / 32);
  w = std::min<uint64_t>(std::min(w, kBound) * per, uint64_t{1} << 31);
  h = std::min(h, kBound);
  return w > 0 && h > 0;
}

// The first frame header of a JPEG among its markers, wherever it lies: the
// walk over the segments reads the bytes it steps on from the head read
// already, past it from the file (each step goes on by two bytes at least,
// so the steps are in proportion to the file).
bool JpegClaimedSize(std::ifstream& in, uint64_t fileBytes, const std::vector<uint8_t>& head, uint64_t& w,
                     uint64_t& h) {
  std::vector<uint8_t> piece;
  for (uint64_t at = 2; at + 9 <= fileBytes;) {
    const uint8_t* b = nullptr;
    if (at + 9 <= head.size()) {
      b = head.data() + at;
    } else {
      if (!ReadAt(in, fileBytes, at, 9, piece)) return false;
      b = piece.data();
    }
    if (b[0] != 0xFF) return false;
    const uint8_t marker = b[1];
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      h = uint64_t{b[5]} << 8 | b[6], w = uint64_t{b[7]} << 8 | b[8];
      return true;
    }
    at += 2 + (uint64_t{b[2]} << 8 | b[3]);
  }
  return false;
}

// A picture may hold many pixels per byte of its file (a compressed plain
// area), but not without bound: a short file that claims a huge picture is
// refused before the handler makes room for it and works through it, so
// the work stays in proportion to the file.
constexpr uint64_t kPixelsPerFileByte = 8192;
constexpr uint64_t kPixelsAlwaysAllowed = uint64_t{1} << 16;

// The bytes of a format's header: a file shorter than that is no picture
// (the handler would read what is not there, and take it for a size).
uint64_t HeaderBytes(wxBitmapType type) {
  switch (type) {
    case wxBITMAP_TYPE_PNG:
      return 8 + 25;  // the signature and the header chunk
    case wxBITMAP_TYPE_BMP:
      return 14 + 12;  // the file header and the smallest info header
    case wxBITMAP_TYPE_TGA:
      return 18;
    case wxBITMAP_TYPE_TIFF:
      return 8;
    case wxBITMAP_TYPE_JPEG:
      return 4;  // the start marker and the next one
    default:
      return 0;
  }
}

// Whether the chunks of a PNG file lie within the file, up to its end
// chunk. The library reads a chunk as long as its length says, past the end
// of the file too (a length read there is whatever the buffer held), and
// works through every byte: a 73-byte file claiming a chunk of 2 GB keeps it
// busy for seconds. So a chunk that runs past the end, and a file that ends
// before its end chunk, are refused first.
bool PngChunksFit(std::ifstream& in, uint64_t fileBytes) {
  uint64_t at = 8;
  while (at + 12 <= fileBytes) {
    unsigned char head[8];
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    const uint64_t length = uint64_t{head[0]} << 24 | uint64_t{head[1]} << 16 | uint64_t{head[2]} << 8 | head[3];
    if (at + 12 + length > fileBytes) return false;
    if (std::memcmp(head + 4, "IEND", 4) == 0) return true;
    at += 12 + length;
  }
  return false;
}

// Whether the class library's TGA reader can be trusted with the header.
// It takes an indexed picture without a colour map (or one of colour type
// 0 whose map length is not 0) as indexed all the same and reads the
// colours from a map it never made; it puts the colours of a map that does
// not start at entry 0 past the end of the map; and it decides whether the
// picture has alpha by the map's depth alone, so pixels that carry alpha
// (16-bit indices, 16 or 32-bit colours, 16-bit grey) beside a map without
// alpha are written into an alpha channel that does not exist. Such files
// are refused here, before it sees them.
bool TgaHeaderTrusted(const std::vector<uint8_t>& b) {
  if (b.size() < 18) return false;
  const uint8_t colourType = b[1], imageType = b[2], mapBits = b[7], pixelBits = b[16];
  const uint32_t mapStart = Le(b, 3, 2), mapLength = Le(b, 5, 2);
  const bool indexed = imageType == 1 || imageType == 9;
  const bool grey = imageType == 3 || imageType == 11;
  if (indexed && (colourType != 1 || pixelBits != 8)) return false;
  if (colourType != 1) return true;
  if (mapLength == 0 || mapStart != 0) return false;
  if (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32) return false;
  const bool mapAlpha = mapBits == 16 || mapBits == 32;
  const bool pixelAlpha = !indexed && (grey ? pixelBits == 16 : pixelBits == 16 || pixelBits == 32);
  return indexed || mapAlpha == pixelAlpha;
}

// Whether the handler may be given the file: its header is whole (and, for
// a TGA, one the handler can be trusted with) and the size it claims is in
// proportion to the file.
bool SizeFitsFile(const wxString& name, wxBitmapType type) {
  std::ifstream in(name.utf8_string(), std::ios::binary);
  in.seekg(0, std::ios::end);
  const auto fileBytes = static_cast<uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
  if (fileBytes < HeaderBytes(type)) return false;
  if (type == wxBITMAP_TYPE_PNG && !PngChunksFit(in, fileBytes)) return false;
  in.clear();
  in.seekg(0);
  std::vector<uint8_t> head(static_cast<std::size_t>(std::min<uint64_t>(fileBytes, 256 * 1024)));
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  if (type == wxBITMAP_TYPE_TGA && !TgaHeaderTrusted(head)) return false;
  uint64_t w = 0, h = 0;
  const bool claims = type == wxBITMAP_TYPE_TIFF   ? TiffClaimedSize(in, fileBytes, w, h)
                      : type == wxBITMAP_TYPE_JPEG ? JpegClaimedSize(in, fileBytes, head, w, h)
                                                   : ClaimedSize(head, type, w, h);
  if (!claims) return true;  // the handler judges the header
  return w * h <= kPixelsAlwaysAllowed + kPixelsPerFileByte * fileBytes;
}

}  // namespace

bool PictureFitsFile(const char* path) {
  wxLogNull quiet;
  const wxString name = Path(path);
  wxImageHandler* handler = wxFileName::FileExists(name) ? ReaderFor(name) : nullptr;
  return handler && SizeFitsFile(name, handler->GetType());
}

// Loads the picture quietly; the error says why it failed.
bool LoadCheckedImage(const char* path, wxImage& image, uint32_t* error) {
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
  if (!SizeFitsFile(name, handler->GetType()) || !image.LoadFile(name, handler->GetType()) || !image.IsOk()) {
    *error = kDamaged;
    return false;
  }
  return true;
}

namespace {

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
  if (!LoadCheckedImage(path, image, error)) return 0;
  *width = image.GetWidth();
  *height = image.GetHeight();
  *bitCount = image.HasAlpha() ? 32 : 24;
  *error = 0;
  return 1;
}

int WxPicCodec::Read(const char* path, void* bits, uint32_t size, RGBQUAD*, int32_t, uint32_t* error) {
  wxImage image;
  if (!LoadCheckedImage(path, image, error)) return 0;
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
  const wxImage image = DibImage(static_cast<const uint8_t*>(bits), w, h, depth);
  if (!image.IsOk()) {
    *error = kMemoryError;
    return 0;
  }
  wxLogNull quiet;
  const wxString name = Path(path);
  const wxString ext = wxFileName(name).GetExt().Lower();
  if (!wxImage::FindHandler(ext, wxBITMAP_TYPE_ANY)) {
    *error = kUnknownType;
    return 0;
  }
  // A read-only picture is not replaced.
  if (tirk::platform::IsWriteProtected(path)) {
    *error = kWriteError;
    return 0;
  }
  // A failed save must not leave a half-written file where a good one was:
  // write into a new file of a name of its own beside it (never another
  // file of the user's) and rename that over it.
  const wxFileName place(name);
  const std::string folder = place.GetPath().empty() ? std::string(".") : place.GetPath().utf8_string();
  const std::optional<tirk::platform::UniqueTempFile> made = tirk::platform::OpenUniqueTempFile(folder, "pic");
  const wxString temp = made ? wxString::FromUTF8(made->path) : wxString();
  // The picture gets the permissions of the one it replaces (or a new
  // file's), not those of the private working file.
  if (made) tirk::platform::TakePermissions(made->fd, path);
  // The image library answers a write that failed (a full disk, a file-size
  // limit) as a save that worked for some formats (PNG, JPEG): the stream is
  // this codec's, and its last error and its close decide. (The TIFF writer
  // leaves the stream's file closed: its state, not its being open, counts.)
  bool saved = false;
  if (made) {
    // The stream writes the file made, through its descriptor, and closes it.
    wxFileOutputStream out(made->fd);
    saved = out.IsOk() && image.SaveFile(out, wxImage::FindHandler(ext, wxBITMAP_TYPE_ANY)->GetType()) &&
            out.GetLastError() == wxSTREAM_NO_ERROR && out.GetFile()->Flush() && out.Close();
  }
  if (!saved || !wxRenameFile(temp, name, true)) {
    if (made) wxRemoveFile(temp);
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
  if (!LoadCheckedImage(path, image, error)) return 0;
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
