#include "graphics/CadFont2D.h"

#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/BinFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

std::array<uint8_t, kCadFontGlyphStoreSize> CadFontGlyphStore = {};
uint8_t CadFontFileCharset = 0;

namespace {

constexpr int32_t kBlock = 1024;
constexpr uint8_t kEndOfGlyph = 0x80;
constexpr int kFirstNameId = 20001;

const char16_t* const kBuiltInNames[kCadFontVectorCount] = {
    u"2D Standard", u"2D Litt", u"2D Din", u"2D Simplex", u"2D Complex",
    u"2D Kursiv",   u"2D SansSerif", u"2D Roman", u"2D Gothic"};

// The nine name slots, taken from the string table where it has a text.
std::array<std::u16string, kCadFontVectorCount> g_names;

void LoadNameSlots() {
  for (int i = 0; i < kCadFontVectorCount; ++i) {
    g_names[static_cast<std::size_t>(i)] = kBuiltInNames[i];
    if (tirk::res::HasText(kFirstNameId + i))
      g_names[static_cast<std::size_t>(i)] = tirk::platform::Utf8ToUtf16(tirk::res::Text(kFirstNameId + i));
  }
}

int8_t Byte(int32_t offset) { return static_cast<int8_t>(CadFontGlyphStore[static_cast<std::size_t>(offset)]); }

// The offset just past a glyph whose strokes all lie before end, else 0.
int32_t GlyphEnd(int32_t offset, int32_t end) {
  int32_t p = offset + 2;
  while (p < end) {
    const uint8_t count = CadFontGlyphStore[static_cast<std::size_t>(p)];
    ++p;
    if (count == kEndOfGlyph) return p;
    p += 2 * (static_cast<int8_t>(count) + 128);
  }
  return 0;
}

// Largest y of all points of a glyph, starting from 0.
int32_t GlyphTop(int32_t offset) {
  int32_t top = 0;
  int32_t p = offset + 2;
  for (;;) {
    const uint8_t count = CadFontGlyphStore[static_cast<std::size_t>(p++)];
    if (count == kEndOfGlyph) return top;
    const int32_t n = static_cast<int8_t>(count) + 128;
    for (int32_t i = 0; i < n; ++i, p += 2) top = std::max<int32_t>(top, Byte(p + 1));
  }
}

}  // namespace

int32_t CadFontLoadFile(const std::string& path) {
  LoadNameSlots();
  BinFile file(path, "rb");
  if (!file.IsOpen()) return kCadFontErrRead;
  try {
    char magic[4] = {};
    file.Read(magic, 4);
    if (std::memcmp(magic, "FONT", 4) != 0) return kCadFontErrMagic;
    const int32_t code = file.ReadInt();
    if (code < 1 || code > 4) return kCadFontErrCodePage;
    CadFontFileCharset = code <= 2 ? 255 : code == 3 ? 0 : 238;
    const int32_t n = file.ReadInt();
    if (n > kCadFontVectorCount || n < 0) return kCadFontErrCount;
    CadFont2DReadFonts(file, n);
  } catch (const BinFile::Error&) {
    return kCadFontErrRead;
  }
  return 0;
}

void CadFont2DReadFonts(BinFile& file, int32_t n) {
  struct Header {
    int32_t tableBlock = 0;
    int32_t length = 0;
  };
  file.CheckCount(n, 18);
  std::vector<std::unique_ptr<CadFont2D>> fonts;
  std::vector<Header> headers;
  for (int32_t i = 0; i < n; ++i) {
    auto f = std::make_unique<CadFont2D>();
    f->maxWidth = static_cast<int16_t>(file.ReadShort());
    f->ascent = static_cast<int16_t>(file.ReadShort());
    f->descent = static_cast<int16_t>(file.ReadShort());
    f->internalLeading = static_cast<int16_t>(file.ReadShort());
    file.ReadShort();
    Header h;
    h.tableBlock = file.ReadInt();
    h.length = file.ReadInt();
    headers.push_back(h);
    fonts.push_back(std::move(f));
  }
  int32_t fill = 1;
  for (int32_t i = 0; i < n; ++i) {
    CadFont2D& f = *fonts[static_cast<std::size_t>(i)];
    const Header& h = headers[static_cast<std::size_t>(i)];
    if (h.tableBlock < 1) throw BinFile::Error{BinFile::kDamaged, static_cast<int32_t>(file.Offset()), h.tableBlock};
    file.Seek(static_cast<int64_t>(h.tableBlock - 1) * kBlock);
    file.CheckCount(256, 4);
    for (auto& e : f.table) e = file.ReadInt();
    // Whole blocks of glyph data, each complete in the file.
    const int64_t blocks = (static_cast<int64_t>(std::max(h.length, 0)) + kBlock - 1) / kBlock;
    file.CheckCount(blocks, kBlock);
    const int32_t start = fill;
    for (int64_t b = 0; b < blocks; ++b) {
      if (fill > kCadFontGlyphStoreLimit)
        throw BinFile::Error{BinFile::kDamaged, static_cast<int32_t>(file.Offset()), fill};
      file.Read(&CadFontGlyphStore[static_cast<std::size_t>(fill)], kBlock);
      fill += kBlock;
    }
    // A glyph that starts or runs beyond the font's data counts as missing,
    // so drawing never reads past it.
    const int32_t end = start + std::max(h.length, 0);
    for (auto& e : f.table) {
      if (e <= 0) continue;
      const int64_t offset = static_cast<int64_t>(start) + e - 1;
      e = offset + 2 < end && GlyphEnd(static_cast<int32_t>(offset), end) ? static_cast<int32_t>(offset) : 0;
    }
    f.charset = CadFontFileCharset;
    f.spacing = static_cast<int16_t>(f.maxWidth / 10);
    f.blankAdvance = static_cast<int16_t>(f.table['x'] > 0 ? 3 * f.spacing : 0);
    const int32_t capX = f.table['X'];
    if (capX > 0 && CadFontGlyphStore[static_cast<std::size_t>(capX + 2)] != kEndOfGlyph) {
      const int32_t m = GlyphTop(capX);
      if (m > 0) {
        f.internalLeading = static_cast<int16_t>(f.ascent - m);
        f.ascent = static_cast<int16_t>(m);
      }
    }
    // Digits share the widest digit's width and are centred in it.
    int32_t widest = 0;
    for (int c = '0'; c <= '9'; ++c)
      if (f.table[static_cast<std::size_t>(c)] > 0) widest = std::max<int32_t>(widest, Byte(f.table[static_cast<std::size_t>(c)]));
    for (int c = '0'; c <= '9'; ++c) {
      const int32_t g = f.table[static_cast<std::size_t>(c)];
      if (g <= 0) continue;
      const int32_t w = Byte(g);
      CadFontGlyphStore[static_cast<std::size_t>(g)] = static_cast<uint8_t>(static_cast<int8_t>(widest));
      CadFontGlyphStore[static_cast<std::size_t>(g + 1)] = static_cast<uint8_t>(static_cast<int8_t>(Byte(g + 1) - (widest - w) / 2));
    }
    // Glyphs may share bytes: a digit's new width or left edge may be
    // another glyph's count byte, so every glyph is checked again.
    for (auto& e : f.table)
      if (e > 0 && !GlyphEnd(e, end)) e = 0;
    f.heightScale = f.ascent != 0 ? 1.0 / f.ascent : 0.0;
    f.xScale = f.maxWidth != 0 ? 1.0 / f.maxWidth : 0.0;
    const std::u16string& name = g_names[static_cast<std::size_t>(i)];
    const std::size_t units = std::min<std::size_t>(name.size(), kCadFontNameUnits - 1);
    std::copy_n(name.data(), units, f.name);
  }
  for (auto& f : fonts) CadFontAppend(std::move(f));
}

int32_t CadFont2D::MapChar(int32_t character) {
  const char16_t unit = static_cast<char16_t>(character);
  if (charset == 238 && unit == 0xF8) return 0xDD;
  if (unit < 0x80) return unit;
  const std::string bytes = tirk::platform::Utf16ToBytes(std::u16string_view(&unit, 1), CadFontCharsetToCodePage(charset));
  if (bytes.size() != 1) return '?';
  return static_cast<uint8_t>(bytes[0]);
}

int32_t CadFont2D::DrawChars(int32_t character, double points[][2], uint8_t codes[], int32_t capacity,
                             int32_t proportional, double* advance) {
  const double sy = heightScale;
  const double sx = proportional ? sy : xScale;
  const int32_t g = table[static_cast<std::size_t>(MapChar(character))];
  if (g <= 0) {
    *advance = (proportional ? blankAdvance : maxWidth) * sx;
    return 0;
  }
  int32_t xoff = 0;
  if (proportional) {
    *advance = Byte(g) + spacing;
    xoff = Byte(g + 1) - spacing / 2;
  } else {
    *advance = maxWidth;
  }
  int32_t count = 0;
  int32_t p = g + 2;
  for (;;) {
    const uint8_t strokeCount = CadFontGlyphStore[static_cast<std::size_t>(p++)];
    if (strokeCount == kEndOfGlyph) break;
    const int32_t n = static_cast<int8_t>(strokeCount) + 128;
    for (int32_t i = 0; i < n; ++i, p += 2) {
      if (count >= capacity) {
        *advance *= sx;
        return 0;
      }
      points[count][0] = Byte(p) - xoff;
      points[count][1] = Byte(p + 1);
      codes[count] = i == 0 ? kGlyphMove : kGlyphLine;
      ++count;
    }
  }
  for (int32_t i = 0; i < count; ++i) {
    points[i][0] *= sx;
    points[i][1] *= sy;
  }
  *advance *= sx;
  return count;
}

double CadFont2D::CharWidth(int32_t character, int32_t proportional) {
  if (!proportional) return maxWidth * xScale;
  const int32_t g = table[static_cast<std::size_t>(MapChar(character))];
  if (g <= 0) return blankAdvance * heightScale;
  return (spacing + Byte(g)) * heightScale;
}

int32_t CadFont2D::GetFaceInfo(int32_t fontNumber, char16_t faceName[kCadFontNameUnits], uint8_t* cs,
                               uint8_t* pitchAndFamily) {
  std::copy_n(name, kCadFontNameUnits, faceName);
  *cs = charset;
  *pitchAndFamily = 0;
  return fontNumber;
}
