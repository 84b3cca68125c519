#include "resources/fontgen/VectorFontFile.h"

#include <cstring>

namespace tirk::fontgen {

namespace {

constexpr std::size_t kBlock = 1024;
constexpr std::size_t kHeaderBytes = 18;
constexpr uint8_t kEndOfGlyph = 0x80;

void Put16(std::string& out, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>(u >> 8));
}

void Put32(std::string& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void Set32(std::string& out, std::size_t at, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::size_t RoundUp(std::size_t n) { return (n + kBlock - 1) / kBlock * kBlock; }

std::string GlyphData(const VectorFont& font, std::array<int32_t, 256>& table) {
  std::string data;
  for (std::size_t c = 0; c < 256; ++c) {
    table[c] = 0;
    if (!font.glyphs[c]) continue;
    const VectorGlyph& g = *font.glyphs[c];
    table[c] = static_cast<int32_t>(data.size()) + 1;
    data.push_back(static_cast<char>(g.width));
    data.push_back(static_cast<char>(g.left));
    for (const auto& stroke : g.strokes) {
      data.push_back(static_cast<char>(static_cast<int>(stroke.size()) - 128));
      for (const auto& p : stroke) {
        data.push_back(static_cast<char>(p[0]));
        data.push_back(static_cast<char>(p[1]));
      }
    }
    data.push_back(static_cast<char>(kEndOfGlyph));
  }
  return data;
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Has(std::size_t at, std::size_t n) const { return at <= bytes_.size() && n <= bytes_.size() - at; }
  int32_t I32(std::size_t at) const {
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<uint8_t>(bytes_[at + static_cast<std::size_t>(i)]);
    return static_cast<int32_t>(u);
  }
  int16_t I16(std::size_t at) const {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes_[at]) | (static_cast<uint8_t>(bytes_[at + 1]) << 8));
  }
  int8_t I8(std::size_t at) const { return static_cast<int8_t>(bytes_[at]); }

 private:
  std::string_view bytes_;
};

}  // namespace

std::string EncodeVectorFontFile(const VectorFontFile& file) {
  std::string out("FONT");
  Put32(out, file.codePage);
  Put32(out, static_cast<int32_t>(file.fonts.size()));
  const std::size_t headers = out.size();
  out.resize(headers + kHeaderBytes * file.fonts.size());
  out.resize(RoundUp(out.size()));
  for (std::size_t i = 0; i < file.fonts.size(); ++i) {
    const VectorFont& font = file.fonts[i];
    std::array<int32_t, 256> table{};
    const std::string data = GlyphData(font, table);
    std::string header;
    Put16(header, font.cellWidth);
    Put16(header, font.height);
    Put16(header, font.descent);
    Put16(header, font.leading);
    Put16(header, font.unused);
    Put32(header, static_cast<int32_t>(out.size() / kBlock) + 1);
    Put32(header, static_cast<int32_t>(data.size()));
    out.replace(headers + kHeaderBytes * i, kHeaderBytes, header);
    const std::size_t tableAt = out.size();
    out.resize(tableAt + kBlock);
    for (std::size_t c = 0; c < 256; ++c) Set32(out, tableAt + 4 * c, table[c]);
    out += data;
    out.resize(RoundUp(out.size()));
  }
  return out;
}

bool DecodeVectorFontFile(std::string_view bytes, VectorFontFile& file, std::string& error) {
  const Reader r(bytes);
  file = VectorFontFile{};
  if (!r.Has(0, 12) || bytes.substr(0, 4) != "FONT") {
    error = "no font file";
    return false;
  }
  file.codePage = r.I32(4);
  const int32_t n = r.I32(8);
  if (n < 0 || !r.Has(12, kHeaderBytes * static_cast<std::size_t>(n))) {
    error = "font count beyond the file";
    return false;
  }
  file.fonts.resize(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < file.fonts.size(); ++i) {
    VectorFont& font = file.fonts[i];
    const std::size_t h = 12 + kHeaderBytes * i;
    font.cellWidth = r.I16(h);
    font.height = r.I16(h + 2);
    font.descent = r.I16(h + 4);
    font.leading = r.I16(h + 6);
    font.unused = r.I16(h + 8);
    const int32_t block = r.I32(h + 10);
    const int32_t length = r.I32(h + 14);
    const std::size_t tableAt = static_cast<std::size_t>(block > 0 ? block - 1 : 0) * kBlock;
    if (block < 1 || length < 0 || !r.Has(tableAt, kBlock + static_cast<std::size_t>(length))) {
      error = "font " + std::to_string(i + 1) + ": table or glyph data beyond the file";
      return false;
    }
    const std::size_t dataAt = tableAt + kBlock;
    const std::size_t dataEnd = dataAt + static_cast<std::size_t>(length);
    for (std::size_t c = 0; c < 256; ++c) {
      const int32_t e = r.I32(tableAt + 4 * c);
      if (e <= 0) continue;
      std::size_t p = dataAt + static_cast<std::size_t>(e) - 1;
      if (static_cast<std::size_t>(e) > static_cast<std::size_t>(length) || p + 3 > dataEnd) {
        error = "glyph beyond the font's data";
        return false;
      }
      VectorGlyph g;
      g.width = r.I8(p);
      g.left = r.I8(p + 1);
      p += 2;
      for (;;) {
        if (p >= dataEnd) {
          error = "glyph runs past the font's data";
          return false;
        }
        const auto count = static_cast<uint8_t>(r.I8(p++));
        if (count == kEndOfGlyph) break;
        const std::size_t points = static_cast<std::size_t>(static_cast<int8_t>(count) + 128);
        if (2 * points > dataEnd - p) {
          error = "stroke runs past the font's data";
          return false;
        }
        auto& stroke = g.strokes.emplace_back();
        for (std::size_t k = 0; k < points; ++k, p += 2) stroke.push_back({r.I8(p), r.I8(p + 1)});
      }
      font.glyphs[c] = std::move(g);
    }
  }
  return true;
}

}  // namespace tirk::fontgen
