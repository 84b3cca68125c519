#include "commands/dxf/DxfInput.h"

#include "app/ErrorReport.h"
#include "app/FileDialog.h"
#include "graphics/CadFont.h"
#include "io/DrawingFileIO.h"
#include "resources/StringTable.h"
#include "kernel/dxf_exchange.h"
#include "kernel/arc_pieces.h"
#include "kernel/element_list.h"
#include "kernel/line_types.h"
#include "kernel/startup.h"
#include "kernel/copy_move.h"
#include "store/kernel_lists.h"
#include "kernel/geometry.h"
#include "kernel/object_table.h"
#include "model/ALayerTabelle.h"
#include "model/AoArc.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "model/KernelAccess.h"
#include "model/AoBogen4P.h"
#include "model/AoVoll.h"
#include "kernel/area_outline.h"
#include "model/FigureKernel.h"
#include "store/KernelText.h"
#include "model/AoDach.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "model/LayerText.h"
#include "params/ParamRegistry.h"
#include "platform/c_locale.h"
#include "platform/codepage.h"
#include "platform/sharedfile.h"
#include "platform/textlines.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "styles/LTypDxf.h"
#include "styles/LTypTable.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

namespace DxfInput {
namespace {

constexpr int32_t kMsgOpen = 10091;
constexpr int32_t kMsgRead = 10300;
constexpr int32_t kMsgLocked = 10427;
constexpr int32_t kMsgSilent = 1;  // shows nothing
constexpr int32_t kMsgBinary = 10299;
// What the import left out: the heading and one line per reason.
constexpr int32_t kMsgLeftOut = 10295;
constexpr int32_t kLeftOutTooLarge = 10291, kLeftOutLongLWPolyline = 10292, kLeftOutCutPolyline = 10293,
                  kLeftOutWrongCount = 10294, kLeftOutLargeArray = 10297, kLeftOutNotANumber = 10298;
// The largest coordinate an element of the import may have: the drawing
// keeps every such point, and the squares and products its geometry takes
// of them stay numbers.
constexpr double kLargestCoordinate = 1e100;
constexpr int32_t kParFirstLayer = 5642, kParLastLayer = 5643;
constexpr int32_t kParKeepByLayer = 5644;
constexpr int32_t kHeaderTitle = 13064, kHeaderFilter = 13033, kAskTranslate = 13378;
constexpr int kNameChars = 32;
constexpr int32_t kMaxVertices = 65536;
constexpr double kDegree = 0.017453292519943295;
// The group codes of the format; a code outside them is no DXF.
constexpr int32_t kLowestCode = -5;
constexpr int32_t kHighestCode = 1071;

struct Point {
  double v[3] = {0, 0, 0};
  uint8_t read = 0;
};

struct Entity {
  std::u16string layer = u"0";
  int32_t colour = -1;
  std::u16string lineType = u"BYLAYER";
  double thickness = 0;
  double extrusion[3] = {0, 0, 1};
};

struct Vertex {
  int32_t colour = -1;
  double p[3] = {0, 0, 0};
  int32_t flags = 0;
  double bulge = 0;
  int32_t face[4] = {0, 0, 0, 0};
};

// A DXF layer: used by an entity, its colour and line type of the table and
// the program layer it lands on.
struct LayerEntry {
  bool used = false;
  bool inTable = false;
  int32_t colour = 7;
  std::u16string lineType = u"CONTINUOUS";
  int32_t target = 0;
  bool added = false;
};

// A DXF line type: number is the program line type it maps to, 0 while
// none (the second pass makes a pattern of its dashes, or it draws solid),
// -1 for the special names by layer and by block.
struct LineTypeEntry {
  bool used = false;
  std::vector<double> lengths;
  int32_t number = 0;
};

// A DXF text style and the program font it maps to.
struct StyleEntry {
  std::u16string name;
  int32_t font = 0;
};

// The user ended the import in one of its questions.
struct Cancelled {};

// The reader state: one read at a time.
// A file read line by line through one buffer of its own, with its place
// in bytes for returning to a block's definition.
class Source {
 public:
  std::FILE* stream = nullptr;

  explicit operator bool() const { return stream != nullptr; }
  void Open(std::FILE* f) {
    Close();
    stream = f;
    Restart(0);
  }
  void Close() {
    if (stream) std::fclose(stream);
    stream = nullptr;
    Restart(0);
  }
  void Rewind() {
    if (!stream) return;
    std::rewind(stream);
    Restart(0);
  }
  long Tell() const { return start_ + static_cast<long>(at_); }
  bool Seek(long offset) {
    if (std::fseek(stream, offset, SEEK_SET) != 0) return false;
    Restart(offset);
    return true;
  }
  // One line into bytes (at most n - 1 of them, NUL-terminated; the rest of
  // a longer line is dropped): the bytes up to LF, CR LF or a lone CR. The
  // bytes stored, or -1 at the end of the file.
  int Line(char* bytes, int n) {
    int count = 0;
    for (;;) {
      if (at_ == end_ && !Fill()) {
        bytes[count] = '\0';
        return count == 0 ? -1 : count;
      }
      // As much of the line as the buffer holds and the room takes.
      const char* from = buffer_.data() + at_;
      const std::size_t take = std::min<std::size_t>(end_ - at_, static_cast<std::size_t>(n - 1 - count));
      std::size_t k = 0;
      while (k < take && from[k] != '\n' && from[k] != '\r') ++k;
      std::memcpy(bytes + count, from, k);
      count += static_cast<int>(k);
      at_ += k;
      if (k < take) {
        const char end = buffer_[at_++];
        if (end == '\r' && Peek() == '\n') ++at_;
        bytes[count] = '\0';
        return count;
      }
      if (count == n - 1) {
        bytes[count] = '\0';
        DropRest();
        return count;
      }
    }
  }

 private:
  static constexpr std::size_t kBufferBytes = 1 << 16;

  void Restart(long offset) {
    start_ = offset;
    at_ = end_ = 0;
  }
  bool Fill() {
    if (!stream) return false;
    if (buffer_.empty()) buffer_.resize(kBufferBytes);
    start_ += static_cast<long>(end_);
    at_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), stream);
    return end_ > 0;
  }
  int Peek() {
    if (at_ == end_ && !Fill()) return EOF;
    return static_cast<unsigned char>(buffer_[at_]);
  }
  void DropRest() {
    for (;;) {
      const int c = Peek();
      if (c == EOF) return;
      ++at_;
      if (c == '\n') return;
      if (c == '\r') {
        if (Peek() == '\n') ++at_;
        return;
      }
    }
  }

  std::vector<char> buffer_;
  long start_ = 0;       // the file's place of the buffer's first byte
  std::size_t at_ = 0;   // the next byte in the buffer
  std::size_t end_ = 0;  // the bytes the buffer holds
};

struct Reader {
  std::u16string fileName;
  Source file;
  Source second;  // the header file while one is open
  bool headerAsked = false;
  bool readingHeader = false;
  bool keepByLayer = false;
  bool utf8 = false;  // the file being read is of DXF 2007 or later (its $ACADVER)
  Group group;
  double sizeFactor = 1.0;
  double lineTypeScale = 1.0;
  int pass = 0;
  std::map<std::u16string, LayerEntry> layers;
  std::vector<std::u16string> layerOrder;  // the layer names in the order they came
  int32_t defaultLayer = 0;                // the layer of a name no entity marked
  std::map<std::u16string, LineTypeEntry> lineTypes;
  std::vector<std::u16string> lineTypeOrder;  // the names in the order they came, the special names first
  std::vector<StyleEntry> styles;             // in the order they came
  std::map<std::u16string, std::size_t> styleRows;  // each style's place among them
  uint8_t colourUsed[256] = {};               // colours the entities give explicitly
  std::vector<Vertex> vertices;
  int32_t converted = 0;
  // Blocks by name: their definitions' places in the file, the blocks they
  // insert, the symbol the second pass made of each.
  struct Block {
    bool defined = false;
    bool inHeaderFile = false;
    long position = -1;
    int32_t line = 0;
    std::vector<std::u16string> inserts;
    int32_t symbol = 0;
  };
  std::map<std::u16string, Block> blocks;
  // Whether the second pass made the definitions of the file's blocks, and
  // of the header file's: every block is made at the first BLOCKS section.
  bool blocksMade[2] = {false, false};
  std::u16string currentBlock;  // the definition being read in the first pass
  bool inBlock = false;         // whether one is (its name may be empty)
  int64_t placements = 0;       // what arrays may still place: bounded by the file's size
  // What the import left out, for one message at its end: how often and
  // the line of the first entity (or value) of each reason.
  struct LeftOut {
    int32_t count = 0;
    int32_t line = 0;
    void Note(int32_t at) {
      if (count++ == 0) line = at;
    }
  };
  LeftOut tooLarge, longLWPolylines, cutPolylines, wrongCounts, largeArrays, notNumbers;
  int32_t entityLine = 0;   // the line of the entity being read
  bool outOfRange = false;  // a point made for it lies beyond kLargestCoordinate
  bool recording = false;       // the second pass converts into a definition
  int32_t recorded = 0;         // its elements, newest first
};

// The counter of the names made for blocks whose names are too long.
int32_t g_blockNames = 0;

Reader g_reader;
int32_t g_lastCount = 0;

Group& G() { return g_reader.group; }

std::u16string Upper(std::u16string_view s) { return tirk::platform::Utf16ToUpper(s); }

// The upper case of one character, ASCII without the table.
char16_t UpperOf(char16_t c) {
  if (c < 128) return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
  return Upper(std::u16string_view(&c, 1))[0];
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && UpperOf(a[i]) != UpperOf(b[i])) return false;
  return true;
}

// The blanks the C library skips before a number.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal integer after leading blanks, with a sign, of the bytes up to
// the first that is none of its digits (a NUL ends them); 0 when none (or
// one that no 32-bit integer holds).
int32_t ParseInt(const char* p, const char* end) {
  while (p < end && IsBlank(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end || *p < '0' || *p > '9') return 0;
  int64_t v = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > int64_t{INT32_MAX} + 1) return 0;
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return 0;
  return static_cast<int32_t>(v);
}

// The text as ASCII for the number parsers (any other character stops a number).
std::string Ascii(const std::u16string& text) {
  std::string s;
  s.reserve(text.size());
  for (char16_t c : text) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

int32_t ParseInt(const std::u16string& text) {
  const std::string s = Ascii(text);
  return ParseInt(s.c_str(), s.c_str() + std::strlen(s.c_str()));
}

// A finite real number after leading blanks, as the C library reads it, of
// the NUL-terminated bytes; false when there is none. The plain decimal
// forms are read without the library's locale; a sign '+', a hexadecimal
// number and a value beyond the range of doubles go through it.
bool ParseReal(const char* text, std::size_t n, double& value) {
  const char* p = text;
  const char* end = text + n;
  while (p < end && IsBlank(*p)) ++p;
  if (p < end && *p != '+') {
    double v = 0;
    const auto [after, error] = std::from_chars(p, end, v, std::chars_format::general);
    if (error == std::errc() && (after == end || (*after != 'x' && *after != 'X'))) {
      if (!std::isfinite(v)) return false;
      value = v;
      return true;
    }
  }
  char* stop = nullptr;
  const double v = std::strtod(p, &stop);
  if (stop == p || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// Whether the bytes are UTF-8 throughout (a sequence cut at the end of
// the line counts as such).
bool IsUtf8(const char* bytes, int n) {
  for (int i = 0; i < n;) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    const int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || (len == 2 && b < 0xC2)) return false;
    for (int k = 1; k < len && i + k < n; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

// A character the code page does not hold stands in the file as "\U+" and
// four hexadecimal digits: the character itself in its place (a surrogate,
// which is no character alone, stays as it stands).
void DecodeUnicodeEscapes(std::u16string& text) {
  auto hex = [](char16_t c) -> int {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
  };
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == u'\\' && i + 7 <= text.size() && (text[i + 1] == u'U' || text[i + 1] == u'u') &&
        text[i + 2] == u'+') {
      int value = 0;
      bool ok = true;
      for (std::size_t k = 3; ok && k < 7; ++k) {
        const int d = hex(text[i + k]);
        ok = d >= 0;
        value = value * 16 + d;
      }
      if (ok && value != 0 && (value < 0xD800 || value > 0xDFFF)) {
        text[out++] = static_cast<char16_t>(value);
        i += 7;
        continue;
      }
    }
    text[out++] = text[i++];
  }
  text.resize(out);
}

// The value line as text: ASCII as it stands, other bytes from the code page,
// or as UTF-8 in a file of DXF 2007 or later, which writes its texts so.
void SetText(std::u16string& text, const char* bytes, int n, bool utf8) {
  // A value ends at a zero byte, as the drawing file's texts end there: a
  // name or text holding one would read back otherwise once saved.
  n = static_cast<int>(std::find(bytes, bytes + n, '\0') - bytes);
  bool ascii = true;
  for (int i = 0; i < n; ++i) ascii = ascii && static_cast<unsigned char>(bytes[i]) < 128;
  if (ascii) {
    text.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) text[static_cast<std::size_t>(i)] = static_cast<char16_t>(bytes[i]);
  } else if (utf8 && IsUtf8(bytes, n)) {
    text = tirk::platform::Utf8ToUtf16(std::string_view(bytes, static_cast<std::size_t>(n)));
  } else {
    text = tirk::platform::BytesToUtf16(std::string_view(bytes, static_cast<std::size_t>(n)),
                                        tirk::platform::kAnsiCodePage);
  }
  if (std::memchr(bytes, '\\', static_cast<std::size_t>(n))) DecodeUnicodeEscapes(text);
}

// A real value that reads as no finite number keeps the value before it;
// the first pass counts it.
void NoteNotANumber(int32_t line);

bool IsReal(int32_t c) {
  return (c >= 10 && c <= 59) || (c >= 140 && c <= 147) || (c >= 210 && c <= 239) || (c >= 1010 && c <= 1059);
}
bool IsInt(int32_t c) {
  return (c >= 60 && c <= 79) || (c >= 90 && c <= 99) || (c >= 170 && c <= 178) || (c >= 270 && c <= 275) ||
         (c >= 280 && c <= 289) || (c >= 1060 && c <= 1079);
}

}  // namespace

int32_t Group::Read() {
  char bytes[256];
  for (;;) {
    int n = g_reader.file.Line(bytes, 256);
    if (n < 0) throw Error{1, line, 0};
    ++line;
    code = ParseInt(bytes, bytes + n);
    if (code < kLowestCode || code > kHighestCode) throw Error{1, line, 0};
    n = g_reader.file.Line(bytes, 256);
    if (n < 0) throw Error{1, line, 0};
    ++line;
    if (code == 999) continue;
    SetText(text, bytes, n, g_reader.utf8);
    if (code == 0 || code == 2 || code == 6 || code == 7 || code == 8) {
      bool ascii = true;
      for (char16_t& c : text) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
        ascii = ascii && c < 128;
      }
      if (!ascii) text = Upper(text);
    } else if (IsReal(code)) {
      if (!ParseReal(bytes, static_cast<std::size_t>(n), realValue)) NoteNotANumber(line);
    } else if (IsInt(code)) {
      intValue = ParseInt(bytes, bytes + n);
    }
    return code;
  }
}

int Group::Is(std::u16string_view other) const { return EqualNoCase(text, other) ? 1 : 0; }

std::u16string Group::CopyText(int n) const {
  if (n <= 0) return {};
  return text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(n - 1)));
}

namespace {

void NoteNotANumber(int32_t line) {
  if (g_reader.pass == 0) g_reader.notNumbers.Note(line);
}

std::string Utf8(const std::u16string& s) { return tirk::platform::Utf16ToUtf8(s); }
std::string Utf8Path(const std::u16string& s) { return Utf8(s); }

// -- common groups ----------------------------------------------------------------

LayerEntry& LayerRecord(const std::u16string& name) {
  const auto [it, added] = g_reader.layers.try_emplace(name);
  if (added) g_reader.layerOrder.push_back(name);
  return it->second;
}

void MarkLayer(const std::u16string& name) { LayerRecord(name).used = true; }

LineTypeEntry& LineTypeRecord(const std::u16string& name) {
  const auto [it, added] = g_reader.lineTypes.try_emplace(name);
  if (added) g_reader.lineTypeOrder.push_back(name);
  return it->second;
}

StyleEntry& StyleRecord(const std::u16string& name) {
  const auto [it, added] = g_reader.styleRows.try_emplace(name, g_reader.styles.size());
  if (added) g_reader.styles.push_back(StyleEntry{name, 0});
  return g_reader.styles[it->second];
}

void MarkColour(int32_t colour) {
  if (g_reader.pass == 0 && colour >= 1 && colour <= 255) g_reader.colourUsed[colour] = 1;
}

int ReadCommonGroup(Entity& e) {
  Group& g = G();
  switch (g.code) {
    case 6:
      e.lineType = g.CopyText(kNameChars);
      if (g_reader.pass == 0) LineTypeRecord(e.lineType).used = true;
      return 1;
    case 8:
      e.layer = g.CopyText(kNameChars);
      if (g_reader.pass == 0) MarkLayer(e.layer);
      return 1;
    case 62:
      e.colour = g.intValue;
      MarkColour(e.colour);
      return 1;
    case 39: e.thickness = g.realValue; return 1;
    case 210: e.extrusion[0] = g.realValue; return 1;
    case 220: e.extrusion[1] = g.realValue; return 1;
    case 230: e.extrusion[2] = g.realValue; return 1;
    default: return 0;
  }
}

int ReadPointGroup(int32_t base, Point& p) {
  const int32_t c = G().code;
  for (int k = 0; k < 3; ++k) {
    if (c == base + 10 * k) {
      p.v[k] = G().realValue;
      p.read |= static_cast<uint8_t>(1 << k);
      return 1;
    }
  }
  return 0;
}

void SkipToNextEntity() {
  while (G().Read() != 0) {
  }
}

// -- resolutions ------------------------------------------------------------------

// DXF colours to the program's: the export's map turned round; by layer
// (256), by block (0) and no colour give -1, the layer's.
int16_t g_colourTable[256];

void ResetColourTable() {
  static const int16_t kFirst[8] = {0, 2, 4, 3, 6, 5, 7, 1};
  for (int i = 0; i < 256; ++i) g_colourTable[i] = static_cast<int16_t>(i < 8 ? kFirst[i] : i);
}

// A DXF colour: 0 (by block) and 256 (by layer) count as -1, which keeps
// the program's colour by layer when "Von Ebene" is kept, else takes the
// DXF layer's colour; anything unusable gives 2.
int32_t MapColour(int32_t colour, const std::u16string* layer = nullptr) {
  if (colour == 0 || colour == 256) colour = -1;
  if (colour >= 1 && colour <= 255) return g_colourTable[colour];
  if (colour > 0) return 2;
  if (!layer) return 2;
  if (g_reader.keepByLayer) return colour;
  const auto it = g_reader.layers.find(*layer);
  if (it == g_reader.layers.end()) return 2;
  const int32_t resolved = MapColour(it->second.colour);
  return resolved < 0 ? 2 : resolved;
}

// The DXF line-type names the program knows besides its own export names:
// the English names of line types 1 to 25.
const char* const kEnglishLineTypes[25] = {
    "CONTINUOUS", "DASHED",   "DASHDOT",   "HIDDEN",    "DIVIDE",   "DOT",     "CENTER",  "PHANTOM",  "BORDER",
    "DASHEDX2",   "DASHDOTX2", "HIDDENX2", "DIVIDEX2",  "DOTX2",    "CENTERX2", "PHANTOMX2", "BORDERX2", "DASHED2",
    "DASHDOT2",   "HIDDEN2",  "DIVIDE2",   "DOT2",      "CENTER2",  "PHANTOM2", "BORDER2"};

int32_t LayerOf(const std::u16string& name) {
  const auto it = g_reader.layers.find(name);
  if (it == g_reader.layers.end() || !it->second.used || it->second.target < 0) return g_reader.defaultLayer;
  return it->second.target;
}

// A DXF line type: its mapping, solid (1) for an unknown name or one
// without a mapping; by layer and by block keep the program's line type by
// layer when "Von Ebene" is kept, else take the DXF layer's line type.
int32_t MapLineType(const std::u16string& name, const std::u16string* layer = nullptr) {
  const auto it = g_reader.lineTypes.find(name);
  if (it == g_reader.lineTypes.end() || it->second.number == 0) return 1;
  if (it->second.number > 0) return it->second.number;
  if (!layer) return it->second.number;
  if (g_reader.keepByLayer) return -1;
  const auto l = g_reader.layers.find(*layer);
  if (l == g_reader.layers.end()) return 1;
  const int32_t resolved = MapLineType(Upper(l->second.lineType));
  return resolved <= 0 ? 1 : resolved;
}

void Scale(double& v) { v *= g_reader.sizeFactor; }
void Scale(double* p) {
  for (int i = 0; i < 3; ++i) p[i] *= g_reader.sizeFactor;
}

// -- making elements ---------------------------------------------------------------

// A point of an element being made. One beyond the largest coordinate is
// made at the origin and marks the entity, which is then left out whole.
int32_t NewPoint(double x, double y, double z) {
  if (!(std::fabs(x) <= kLargestCoordinate && std::fabs(y) <= kLargestCoordinate &&
        std::fabs(z) <= kLargestCoordinate)) {
    g_reader.outOfRange = true;
    x = y = z = 0;
  }
  return PktMemNew(x, y, z);
}

// The start of an entity's reading: nothing of it is out of range yet.
void BeginEntity() {
  g_reader.entityLine = G().line;
  g_reader.outOfRange = false;
}

// An element made of an entity with a point out of range goes again.
bool LeftOutAsTooLarge(int32_t obj) {
  if (!g_reader.outOfRange) return false;
  int32_t list = LISPUSH(0, obj);
  LOESOBJLIS(list);
  return true;
}

void AddConverted(int32_t obj) {
  if (obj <= 0) return;
  if (LeftOutAsTooLarge(obj)) return;
  if (g_reader.recording) {
    g_reader.recorded = LISPUSH(g_reader.recorded, obj);
    return;
  }
  ADDOBJ(obj);
  ++g_reader.converted;
}

// The arcs of a list in chain order replaced by their pieces, in order
// (FIGLISBOGZERL keeps a list entered newest first, its pieces last first).
void ArcsIntoPieces(int32_t& figures) {
  REVLIS(figures);
  FIGLISBOGZERL(figures);
  REVLIS(figures);
}

// A point of the object coordinate system of the direction in world
// coordinates. The kernel's arcs lie in plan: a system whose plane is the
// plan's (an extrusion up or down) makes its points in world coordinates at
// once; any other makes them in its own, and ToWorld then cuts the arcs
// into chords there and puts the points where the system has them.
struct Ocs {
  double m[16];
  bool inPlan = true;
  explicit Ocs(const double* n) {
    OCSMAT(n[0], n[1], n[2], m);
    inPlan = std::fabs(m[8]) <= 1e-12 && std::fabs(m[9]) <= 1e-12;
  }
  // The arc type of a counter-clockwise arc of the system seen in plan: an
  // extrusion downwards turns it round.
  int32_t CounterClockwise() const { return inPlan && m[10] < 0 ? 4 : 3; }
  int32_t Clockwise() const { return inPlan && m[10] < 0 ? 3 : 4; }
  void World(double x, double y, double z, double w[3]) const {
    w[0] = x * m[0] + y * m[4] + z * m[8];
    w[1] = x * m[1] + y * m[5] + z * m[9];
    w[2] = x * m[2] + y * m[6] + z * m[10];
  }
  int32_t NewPoint(double x, double y, double z) const {
    double w[3];
    World(x, y, z, w);
    return DxfInput::NewPoint(w[0], w[1], w[2]);
  }
  // A point of an outline, ToWorld to follow.
  int32_t NewOutlinePoint(double x, double y, double z) const {
    return inPlan ? NewPoint(x, y, z) : DxfInput::NewPoint(x, y, z);
  }
  // The figures made in the system's own coordinates into world ones.
  void ToWorld(int32_t& figures) const {
    if (inPlan || figures <= 0) return;
    ArcsIntoPieces(figures);
    std::set<int32_t> moved;
    ForEachFigurePoint(figures, [&](int32_t point) {
      if (!moved.insert(point).second) return;
      double p[3], w[3];
      PKTGET(point, p[0], p[1], p[2]);
      World(p[0], p[1], p[2], w);
      PKTPUT(point, w[0], w[1], w[2]);
    });
  }
};

int32_t NewLine(int32_t a, int32_t b, int32_t pen, int32_t lineType) {
  Ao::Line line;
  line.pen = static_cast<int16_t>(pen);
  line.lineType = static_cast<int16_t>(lineType);
  line.points[0] = a;
  line.points[1] = b;
  return line.Insert();
}

int32_t NewArc(int32_t type, int32_t start, int32_t centre, int32_t end, int32_t pen, int32_t lineType) {
  Ao::Arc arc;
  arc.pen = static_cast<int16_t>(pen);
  arc.lineType = static_cast<int16_t>(lineType);
  arc.type = type;
  arc.start = start;
  arc.centre = centre;
  arc.end = end;
  return arc.Insert();
}

int32_t Polygon(int32_t layer, int32_t figures) {
  int32_t obj = 0;
  PUTPOLY(obj, layer, figures, 0, 0);
  return obj;
}

// A list built in the order of its values, each put behind the last one
// without a walk to the end.
struct ListBuilder {
  int32_t head = 0;
  int32_t tail = 0;
  void Add(int32_t value) { MemListAppendAfter(head, tail, value); }
  void AddAll(int32_t list) {
    for (int32_t cursor = list, value = 0; LISNEXT(cursor, value) != 0;) Add(value);
  }
};

// A list of the same values: an area and a face group each own their list.
int32_t CopyList(int32_t list) {
  ListBuilder copy;
  copy.AddAll(list);
  return copy.head;
}

// A plane face group of the areas, its edges the figures.
int32_t FaceGroup(int32_t layer, int32_t figures, int32_t areas) {
  int32_t record = 0;
  PUTEFL(record, layer, 0, figures, areas, 0, 0);
  if (record <= 0) return 0;
  int32_t obj = 0;
  NEWOBJ(obj, 2, 7, 1, record);
  return obj;
}

// The outline (lines and four-point arcs) moved by d: a solid of its bottom,
// top and side faces when closed, a face group of its side faces when open.
// Every area holds one use of each of its figures; the body's edge list
// holds none.
int32_t ExtrudedOutline(int32_t layer, int32_t figures, bool closed, const double d[3], const double* n,
                        double thickness) {
  std::map<int32_t, int32_t> top, vertical;
  auto lifted = [&](int32_t p) {
    const auto it = top.find(p);
    if (it != top.end()) return it->second;
    double x, y, z;
    PKTGET(p, x, y, z);
    const int32_t q = NewPoint(x + d[0], y + d[1], z + d[2]);
    top.emplace(p, q);
    return q;
  };
  ListBuilder topFigures, sides, edges;
  for (int32_t cursor = figures, figure = 0; LISNEXT(cursor, figure) != 0;) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(figure, cls, type, act, rec);
    if (cls != 1 || (type != 1 && type != 10)) continue;
    int32_t subtype = type, pen = 0, lt = 0, flag = 0, p[8] = {}, count = 0;
    GETFIG(subtype, pen, lt, flag, p, 0, figure, count);
    if (count < 2) continue;
    int32_t copy = 0;
    if (type == 1) {
      copy = NewLine(lifted(p[0]), lifted(p[1]), pen, lt);
    } else {
      Ao::Bogen4P arc;
      arc.pen = static_cast<int16_t>(pen);
      arc.lineType = static_cast<int16_t>(lt);
      arc.first = lifted(p[0]);
      arc.second = lifted(p[1]);
      arc.third = lifted(p[2]);
      arc.fourth = lifted(p[3]);
      copy = arc.Insert();
    }
    if (copy <= 0) continue;
    topFigures.Add(copy);
    const int32_t ends[2] = {p[0], p[count - 1]};
    int32_t up[2];
    for (int k = 0; k < 2; ++k) {
      const auto it = vertical.find(ends[k]);
      if (it != vertical.end()) {
        REFOBJ(it->second);
        up[k] = it->second;
      } else {
        up[k] = NewLine(ends[k], lifted(ends[k]), pen, lt);
        vertical.emplace(ends[k], up[k]);
        edges.Add(up[k]);
      }
    }
    if (closed) REFOBJ(figure);  // the bottom face holds it too
    REFOBJ(copy);
    ListBuilder side;
    for (int32_t f : {figure, up[1], copy, up[0]}) side.Add(f);
    int32_t area = 0;
    PUTFLCH(3, side.head, 0, area);
    if (area > 0) sides.Add(area);
  }
  if (sides.head <= 0) return 0;
  edges.AddAll(figures);
  edges.AddAll(topFigures.head);
  if (!closed) {
    // The top copies are held by the side faces only.
    for (int32_t cursor = topFigures.head, f = 0; LISNEXT(cursor, f) != 0;) DELRECOBJ(f);
    DELLIS(topFigures.head);
    return FaceGroup(layer, edges.head, sides.head);
  }
  int32_t bottom = 0, upper = 0;
  PUTFLCH(1, CopyList(figures), 0, bottom);
  PUTFLCH(1, topFigures.head, 0, upper);
  if (bottom <= 0 || upper <= 0) return 0;
  double nx = 0, ny = 0, nz = 0;
  int32_t error = 0;
  FLNORMALF(bottom, 0, nx, ny, nz, error);
  double along = error == 0 ? nx * n[0] + ny * n[1] + nz * n[2] : 0;
  if (thickness < 0) along = -along;
  if (along > 0) {
    REVFLA(bottom, 1);
    REVFLA(upper, 1);
  }
  REVFLA(bottom, 0);
  ListBuilder faces;
  faces.Add(bottom);
  faces.Add(upper);
  faces.AddAll(sides.head);
  DELLIS(sides.head);
  int32_t record = 0;
  PUTVOLL(record, layer, 0, edges.head, faces.head, 0, 0);
  if (record <= 0) return 0;
  int32_t obj = 0;
  NEWOBJ(obj, 2, 1, 1, record);
  return obj;
}

// The element of one outline: a plane face group for a closed outline, a
// polygon for an open one, each with its thickness a solid or a face group
// of side faces; arcs as chords.
int32_t OutlineElement(int32_t layer, int32_t figures, bool closed, double thickness = 0,
                       const double* extrusion = nullptr) {
  if (figures <= 0) return 0;
  ArcsIntoPieces(figures);
  if (std::fabs(thickness) > 1e-6 && extrusion) {
    const double length =
        std::sqrt(extrusion[0] * extrusion[0] + extrusion[1] * extrusion[1] + extrusion[2] * extrusion[2]);
    double n[3] = {0, 0, 1};
    if (length > 0)
      for (int k = 0; k < 3; ++k) n[k] = extrusion[k] / length;
    const double d[3] = {n[0] * thickness, n[1] * thickness, n[2] * thickness};
    const int32_t obj = ExtrudedOutline(layer, figures, closed, d, n, thickness);
    DELLIS(figures);  // its figures went to the faces' and the edges' own lists
    return obj;
  }
  if (!closed) return Polygon(layer, figures);
  int32_t area = 0;
  PUTFLCH(3, figures, 0, area);
  if (area <= 0) return 0;
  return FaceGroup(layer, CopyList(figures), LISPUSH(0, area));
}

void ConvertLine(const Entity& e, Point a, Point b) {
  Scale(a.v);
  Scale(b.v);
  double thickness = e.thickness;
  Scale(thickness);
  const int32_t pen = MapColour(e.colour, &e.layer), lt = MapLineType(e.lineType, &e.layer), layer = LayerOf(e.layer);
  const int32_t pa = NewPoint(a.v[0], a.v[1], a.v[2]), pb = NewPoint(b.v[0], b.v[1], b.v[2]);
  if (std::fabs(thickness) <= 1e-6) {
    const int32_t line = NewLine(pa, pb, pen, lt);
    if (line > 0) AddConverted(Polygon(layer, LISPUSH(0, line)));
    return;
  }
  // A rectangle upright on the line in the extrusion direction.
  const double* n = e.extrusion;
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  double d[3] = {0, 0, thickness};
  if (length > 0)
    for (int k = 0; k < 3; ++k) d[k] = n[k] / length * thickness;
  const int32_t pc = NewPoint(b.v[0] + d[0], b.v[1] + d[1], b.v[2] + d[2]);
  const int32_t pd = NewPoint(a.v[0] + d[0], a.v[1] + d[1], a.v[2] + d[2]);
  ListBuilder figures;
  for (const auto& [from, to] : {std::pair{pa, pb}, std::pair{pb, pc}, std::pair{pc, pd}, std::pair{pd, pa}}) {
    const int32_t line = NewLine(from, to, pen, lt);
    if (line > 0) figures.Add(line);
  }
  if (figures.head <= 0) return;
  int32_t area = 0;
  PUTFLCH(3, figures.head, 0, area);
  if (area > 0) AddConverted(FaceGroup(layer, CopyList(figures.head), LISPUSH(0, area)));
}

void ConvertCircleOrArc(const Entity& e, Point c, double r, bool full, double a1, double a2) {
  Scale(c.v);
  Scale(r);
  if (!(r > 0)) return;
  const int32_t pen = MapColour(e.colour, &e.layer), lt = MapLineType(e.lineType, &e.layer), layer = LayerOf(e.layer);
  const Ocs ocs(e.extrusion);
  const int32_t centre = ocs.NewOutlinePoint(c.v[0], c.v[1], c.v[2]);
  int32_t figure = 0;
  if (full) {
    const int32_t q = ocs.NewOutlinePoint(c.v[0] + r, c.v[1], c.v[2]);
    figure = NewArc(5, q, centre, q, pen, lt);
  } else {
    const int32_t s = ocs.NewOutlinePoint(c.v[0] + r * std::cos(a1), c.v[1] + r * std::sin(a1), c.v[2]);
    const int32_t t = ocs.NewOutlinePoint(c.v[0] + r * std::cos(a2), c.v[1] + r * std::sin(a2), c.v[2]);
    figure = NewArc(ocs.CounterClockwise(), s, centre, t, pen, lt);
  }
  double thickness = e.thickness;
  Scale(thickness);
  if (figure <= 0) return;
  int32_t figures = LISPUSH(0, figure);
  ocs.ToWorld(figures);
  AddConverted(OutlineElement(layer, figures, full, thickness, e.extrusion));
}

// The outline of a 2D polyline or LWPOLYLINE in its object coordinate system.
void ConvertOutline(const Entity& e, const Vertex* v, int32_t n, double z, bool closed) {
  if (n < 2) return;
  const int32_t pen = MapColour(e.colour, &e.layer), lt = MapLineType(e.lineType, &e.layer), layer = LayerOf(e.layer);
  const Ocs ocs(e.extrusion);
  const int32_t segments = closed ? n : n - 1;
  ListBuilder list;
  const int32_t first = ocs.NewOutlinePoint(v[0].p[0], v[0].p[1], z);
  int32_t from = first;
  for (int32_t i = 0; i < segments; ++i) {
    const int32_t j = (i + 1) % n;
    const int32_t to = j == 0 ? first : ocs.NewOutlinePoint(v[j].p[0], v[j].p[1], z);
    const double b = v[i].bulge;
    int32_t figure = 0;
    if (std::fabs(b) <= 1e-6) {
      figure = NewLine(from, to, pen, lt);
    } else {
      const double dx = v[j].p[0] - v[i].p[0], dy = v[j].p[1] - v[i].p[1];
      if (dx * dx + dy * dy > 0) {
        const double k = (1 - b * b) / (4 * b);
        const int32_t centre =
            ocs.NewOutlinePoint((v[i].p[0] + v[j].p[0]) / 2 - dy * k, (v[i].p[1] + v[j].p[1]) / 2 + dx * k, z);
        figure = NewArc(b > 0 ? ocs.CounterClockwise() : ocs.Clockwise(), from, centre, to, pen, lt);
      }
    }
    if (figure > 0) list.Add(figure);
    from = to;
  }
  if (list.head <= 0) return;
  int32_t figures = list.head;
  ocs.ToWorld(figures);
  AddConverted(OutlineElement(layer, figures, closed, e.thickness, e.extrusion));
}

// The triangles of a mesh or 3DFACE: one edge list, one area list.
struct Mesh {
  int32_t edges = 0;
  int32_t areas = 0;
  int32_t lineType = 1;
  // Edges by their two points (smaller first) and pen, for reuse.
  std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> known;

  // A triangle drawn on some edges and not on others lists an undrawn edge
  // first: its outline runs from the end of the first edge round to it, and
  // the export takes the face's colour from the outline's edges but the
  // last (a triangle whose drawn edge came first was written in colour 1).
  void Triangle(const int32_t p[3], const int32_t pens[3]) {
    const int first = pens[0] == 0 ? 0 : pens[1] == 0 ? 1 : pens[2] == 0 ? 2 : 0;
    int32_t list = 0;
    for (int i = 0; i < 3; ++i) {
      const int k = (first + i) % 3;
      const int32_t a = p[k], b = p[(k + 1) % 3];
      const auto key = std::make_tuple(std::min(a, b), std::max(a, b), pens[k]);
      const auto it = known.find(key);
      if (it != known.end()) {
        REFOBJ(it->second);
        LISAPPEND(list, it->second);
        continue;
      }
      const int32_t line = NewLine(a, b, pens[k], lineType);
      if (line <= 0) continue;
      known.emplace(key, line);
      edges = LISPUSH(edges, line);
      LISAPPEND(list, line);
    }
    if (list <= 0) return;
    int32_t area = 0;
    PUTFLCH(3, list, 0, area);
    if (area > 0) areas = LISPUSH(areas, area);
  }

  int32_t Element(int32_t layer) {
    if (areas <= 0) return 0;
    REVLIS(edges);
    REVLIS(areas);
    return FaceGroup(layer, edges, areas);
  }
};

void Convert3DFace(const Entity& e, Point c[4], int32_t invisible) {
  for (int i = 0; i < 4; ++i) Scale(c[i].v);
  const int32_t pen = MapColour(e.colour, &e.layer), layer = LayerOf(e.layer);
  int32_t p[4];
  for (int i = 0; i < 3; ++i) p[i] = NewPoint(c[i].v[0], c[i].v[1], c[i].v[2]);
  p[3] = KOORDGLEICH(c[3].v[0], c[3].v[1], c[3].v[2], c[2].v[0], c[2].v[1], c[2].v[2])
             ? p[2]
             : NewPoint(c[3].v[0], c[3].v[1], c[3].v[2]);
  int32_t edge[4];
  for (int i = 0; i < 4; ++i) edge[i] = (invisible & (1 << i)) ? 0 : pen;
  Mesh mesh;
  mesh.lineType = MapLineType(e.lineType, &e.layer);
  const int32_t t1[3] = {p[0], p[1], p[2]}, e1[3] = {edge[0], edge[1], 0};
  mesh.Triangle(t1, e1);
  const int32_t t2[3] = {p[0], p[2], p[3]}, e2[3] = {0, edge[2], edge[3]};
  mesh.Triangle(t2, e2);
  AddConverted(mesh.Element(layer));
}

void ConvertPolygonMesh(const Entity& e, const Vertex* v, int32_t count, int32_t flags, int32_t m, int32_t n) {
  if (m <= 0 || n <= 0 || static_cast<int64_t>(m) * n != count) return;
  const int32_t pen = MapColour(e.colour, &e.layer), layer = LayerOf(e.layer);
  std::vector<int32_t> points(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) points[i] = NewPoint(v[i].p[0], v[i].p[1], v[i].p[2]);
  Mesh mesh;
  mesh.lineType = MapLineType(e.lineType, &e.layer);
  const int32_t rows = (flags & 1) ? m : m - 1, columns = (flags & 32) ? n : n - 1;
  for (int32_t i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < columns; ++j) {
      const int32_t a = points[i * n + j], b = points[i * n + (j + 1) % n];
      const int32_t c = points[((i + 1) % m) * n + (j + 1) % n], d = points[((i + 1) % m) * n + j];
      const int32_t t1[3] = {a, b, c}, e1[3] = {pen, pen, 0};
      mesh.Triangle(t1, e1);
      const int32_t t2[3] = {a, c, d}, e2[3] = {0, pen, pen};
      mesh.Triangle(t2, e2);
    }
  }
  AddConverted(mesh.Element(layer));
}

void ConvertPolyfaceMesh(const Entity& e, const Vertex* v, int32_t count) {
  std::vector<int32_t> points;
  int32_t i = 0;
  for (; i < count; ++i) {
    if ((v[i].flags & 128) == 0) continue;
    if ((v[i].flags & 64) == 0) break;
    points.push_back(NewPoint(v[i].p[0], v[i].p[1], v[i].p[2]));
  }
  Mesh mesh;
  mesh.lineType = MapLineType(e.lineType, &e.layer);
  const int32_t layer = LayerOf(e.layer);
  for (; i < count; ++i) {
    if ((v[i].flags & 128) == 0 || (v[i].flags & 64) != 0) continue;
    const int32_t pen = v[i].colour == -1 ? MapColour(e.colour, &e.layer) : MapColour(v[i].colour, &e.layer);
    int32_t corner[4], edge[4], corners = 0;
    for (int k = 0; k < 4; ++k) {
      // Widened: the magnitude of the smallest index has no 32-bit value.
      const int64_t index = std::abs(static_cast<int64_t>(v[i].face[k]));
      if (index == 0) break;
      if (index > static_cast<int64_t>(points.size())) return;  // the whole mesh is invalid
      corner[k] = points[static_cast<std::size_t>(index - 1)];
      edge[k] = v[i].face[k] > 0 ? pen : 0;
      ++corners;
    }
    if (corners == 3) {
      mesh.Triangle(corner, edge);
    } else if (corners == 4) {
      const int32_t t1[3] = {corner[0], corner[1], corner[2]}, e1[3] = {edge[0], edge[1], 0};
      mesh.Triangle(t1, e1);
      const int32_t t2[3] = {corner[0], corner[2], corner[3]}, e2[3] = {0, edge[2], edge[3]};
      mesh.Triangle(t2, e2);
    }
  }
  AddConverted(mesh.Element(layer));
}

// -- entity readers ------------------------------------------------------------------

// The box round the points of converted elements.
void ElementExtents(int32_t list, double box[6]) {
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  ForEachConvertedPoint(list, [&](int32_t point) {
    double v[3];
    PKTGET(point, v[0], v[1], v[2]);
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
  });
  for (int k = 0; k < 3; ++k) {
    if (lo[k] > hi[k]) lo[k] = 0, hi[k] = 0;
    box[k] = lo[k];
    box[3 + k] = hi[k];
  }
}

// An INSERT: in the first pass the block it names is noted as used by the
// definition being read; in the second a placed symbol for every column and
// row of the array.
void ReadInsert() {
  const int32_t startLine = G().line;
  Entity e;
  Point at;
  std::u16string name;
  int32_t columns = 1, rows = 1;
  double columnSpacing = 0, rowSpacing = 0, rotation = 0, scale[3] = {1, 1, 1};
  while (G().Read() != 0) {
    switch (G().code) {
      case 2: name = G().CopyText(256); break;
      case 41: case 42: case 43: scale[G().code - 41] = G().realValue; break;
      case 44: columnSpacing = G().realValue; break;
      case 45: rowSpacing = G().realValue; break;
      case 50: rotation = G().realValue; break;
      case 70: columns = G().intValue; break;
      case 71: rows = G().intValue; break;
      default:
        if (!ReadCommonGroup(e)) ReadPointGroup(10, at);
    }
  }
  if (!(at.read & 2)) return;
  if (g_reader.pass == 0) {
    g_reader.blocks[name];
    // A block that inserts itself is no drawing.
    if (g_reader.inBlock) {
      if (name == g_reader.currentBlock) throw Error{1, startLine, 0};
      g_reader.blocks[g_reader.currentBlock].inserts.push_back(name);
    }
    return;
  }
  Scale(at.v);
  Scale(columnSpacing);
  Scale(rowSpacing);
  const auto it = g_reader.blocks.find(name);
  if (it == g_reader.blocks.end() || it->second.symbol <= 0 || columns <= 0 || rows <= 0) return;
  // A count of the file makes no more placements than the file has bytes
  // to pay for: an array is bounded by the elements it could ever show.
  if (static_cast<int64_t>(columns) * rows > g_reader.placements) {
    g_reader.largeArrays.Note(startLine);
    return;
  }
  g_reader.placements -= static_cast<int64_t>(columns) * rows;
  const int32_t layer = LayerOf(e.layer);
  int32_t nameText = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0, second = 0;
  GETBIBSYM(it->second.symbol, nameText, description, lower, upper, base, members, second);
  double lo[3], hi[3], b[3];
  PKTGET(lower, lo[0], lo[1], lo[2]);
  PKTGET(upper, hi[0], hi[1], hi[2]);
  PKTGET(base, b[0], b[1], b[2]);
  const double corner[8][3] = {
      {lo[0] - b[0], lo[1] - b[1], lo[2] - b[2]}, {hi[0] - b[0], lo[1] - b[1], lo[2] - b[2]},
      {hi[0] - b[0], hi[1] - b[1], lo[2] - b[2]}, {lo[0] - b[0], hi[1] - b[1], lo[2] - b[2]},
      {lo[0] - b[0], lo[1] - b[1], hi[2] - b[2]}, {hi[0] - b[0], lo[1] - b[1], hi[2] - b[2]},
      {hi[0] - b[0], hi[1] - b[1], hi[2] - b[2]}, {lo[0] - b[0], hi[1] - b[1], hi[2] - b[2]},
  };
  const double r = rotation * kDegree, sn = std::sin(r), cs = std::cos(r);
  const Ocs ocs(e.extrusion);
  // Corner k of the placement in column i and row j, in the system of the extrusion.
  const auto placed = [&](int32_t i, int32_t j, int k, double p[3]) {
    const double ox = i * columnSpacing, oy = j * rowSpacing;
    const double x1 = (ox + corner[k][0]) * scale[0], y1 = (oy + corner[k][1]) * scale[1];
    p[0] = cs * x1 - sn * y1 + at.v[0];
    p[1] = sn * x1 + cs * y1 + at.v[1];
    p[2] = corner[k][2] * scale[2] + at.v[2];
  };
  // The array's outer placements hold its largest coordinates: an INSERT
  // that would place a corner out of range is left out whole.
  for (const int32_t j : {0, rows - 1}) {
    for (const int32_t i : {0, columns - 1}) {
      for (int k = 0; k < 8; ++k) {
        double p[3];
        placed(i, j, k, p);
        for (const double v : p) {
          if (!(std::fabs(v) <= kLargestCoordinate / 2)) {
            g_reader.outOfRange = true;
            return;
          }
        }
      }
    }
  }
  for (int32_t j = 0; j < rows; ++j) {
    for (int32_t i = 0; i < columns; ++i) {
      int32_t points[8];
      for (int k = 0; k < 8; ++k) {
        double p[3];
        placed(i, j, k, p);
        points[k] = ocs.NewPoint(p[0], p[1], p[2]);
      }
      int32_t obj = 0;
      PUTBIBQUAD(obj, layer, 5, 6, it->second.symbol, points, 0);
      AddConverted(obj);
    }
  }
}

void ReadLineEntity() {
  Entity e;
  Point a, b;
  while (G().Read() != 0)
    if (!ReadCommonGroup(e) && !ReadPointGroup(10, a)) ReadPointGroup(11, b);
  if (g_reader.pass == 1 && (a.read & 2) && (b.read & 2)) ConvertLine(e, a, b);
}

void ReadCircle(bool arc) {
  Entity e;
  Point c;
  double r = 0, a1 = 0, a2 = 0;
  uint8_t read = 0;
  while (G().Read() != 0) {
    const int32_t code = G().code;
    if (code == 40) r = G().realValue, read |= 1;
    else if (arc && code == 50) a1 = G().realValue, read |= 2;
    else if (arc && code == 51) a2 = G().realValue, read |= 4;
    else if (!ReadCommonGroup(e)) ReadPointGroup(10, c);
  }
  if (g_reader.pass != 1 || !(c.read & 2)) return;
  if (!arc && (read & 1)) ConvertCircleOrArc(e, c, r, true, 0, 0);
  if (arc && read == 7) ConvertCircleOrArc(e, c, r, false, a1 * kDegree, a2 * kDegree);
}

void Read3DFace() {
  Entity e;
  Point c[4];
  int32_t invisible = 0;
  while (G().Read() != 0) {
    if (G().code == 70) {
      invisible = G().intValue;
      continue;
    }
    if (ReadCommonGroup(e)) continue;
    for (int k = 0; k < 4; ++k)
      if (ReadPointGroup(10 + k, c[k])) break;
  }
  if (c[3].read != c[2].read) c[3] = c[2];
  if (g_reader.pass == 1 && (c[0].read & 2) && (c[1].read & 2) && (c[2].read & 2)) Convert3DFace(e, c, invisible);
}

// Text-like entities: their style names are marked; nothing is made.
void ReadTextEntity() {
  Entity e;
  Point p;
  while (G().Read() != 0) {
    if (G().code == 7) {
      if (g_reader.pass == 0) StyleRecord(G().CopyText(kNameChars));
      continue;
    }
    if (!ReadCommonGroup(e)) ReadPointGroup(10, p);
  }
}

// A DIMENSION makes nothing, but the block that draws it is used by the
// definition being read, as an INSERT's is.
void ReadDimension() {
  const int32_t startLine = G().line;
  Entity e;
  Point text;
  std::u16string name;
  while (G().Read() != 0) {
    if (G().code == 2) name = G().CopyText(kNameChars);
    else if (!ReadCommonGroup(e)) ReadPointGroup(12, text);
  }
  if (g_reader.pass != 0 || !(text.read & 2)) return;
  g_reader.blocks[name];
  if (g_reader.inBlock) {
    if (name == g_reader.currentBlock) throw Error{1, startLine, 0};
    g_reader.blocks[g_reader.currentBlock].inserts.push_back(name);
  }
}

void ReadOther() {
  Entity e;
  while (G().Read() != 0) ReadCommonGroup(e);
}

// Stores the vertex while there is room; false when it is dropped.
bool StoreVertex(const Vertex& v) {
  if (g_reader.vertices.size() >= static_cast<std::size_t>(kMaxVertices)) return false;
  g_reader.vertices.push_back(v);
  return true;
}

void ReadPolyline() {
  const int32_t startLine = G().line;
  bool cut = false;
  Entity e;
  Point elevation;
  int32_t flags = 0, m = 0, n = 0;
  g_reader.vertices.clear();
  while (G().Read() != 0) {
    switch (G().code) {
      case 70: flags = G().intValue; break;
      case 71: m = G().intValue; break;
      case 72: n = G().intValue; break;
      default:
        if (!ReadCommonGroup(e)) ReadPointGroup(10, elevation);
    }
  }
  while (G().Is(u"VERTEX")) {
    Vertex v;
    Point p;
    while (G().Read() != 0) {
      switch (G().code) {
        case 42: v.bulge = G().realValue; break;
        case 62:
          v.colour = G().intValue;
          MarkColour(v.colour);
          break;
        case 70: v.flags |= G().intValue; break;
        case 71: case 72: case 73: case 74: v.face[G().code - 71] = G().intValue; break;
        default: ReadPointGroup(10, p);
      }
    }
    for (int k = 0; k < 3; ++k) v.p[k] = p.v[k];
    if (g_reader.pass == 1 && !StoreVertex(v)) cut = true;
  }
  if (g_reader.pass != 1 || g_reader.vertices.empty()) return;
  // It goes in with the vertices there was room for.
  if (cut) g_reader.cutPolylines.Note(startLine);
  Scale(e.thickness);
  Scale(elevation.v);
  for (Vertex& v : g_reader.vertices) Scale(v.p);
  const Vertex* v = g_reader.vertices.data();
  const int32_t count = static_cast<int32_t>(g_reader.vertices.size());
  if (flags & 8) {
    if (count < 2) return;
    const int32_t pen = MapColour(e.colour, &e.layer), lt = MapLineType(e.lineType, &e.layer);
    std::vector<int32_t> points;
    for (int32_t i = 0; i < count; ++i) points.push_back(NewPoint(v[i].p[0], v[i].p[1], v[i].p[2]));
    ListBuilder list;
    const int32_t segments = (flags & 1) ? count : count - 1;
    for (int32_t i = 0; i < segments; ++i) {
      const int32_t line = NewLine(points[i], points[(i + 1) % count], pen, lt);
      if (line > 0) list.Add(line);
    }
    if (list.head > 0) AddConverted(Polygon(LayerOf(e.layer), list.head));
  } else if (flags & 16) {
    ConvertPolygonMesh(e, v, count, flags, m, n);
  } else if (flags & 64) {
    ConvertPolyfaceMesh(e, v, count);
  } else {
    ConvertOutline(e, v, count, elevation.v[2], (flags & 1) != 0);
  }
}

void ReadLWPolyline() {
  const int32_t startLine = G().line;
  bool tooMany = false;
  Entity e;
  int32_t flags = 0, declared = 0;
  double elevation = 0;
  g_reader.vertices.clear();
  bool inVertex = false;
  Vertex v;
  G().Read();
  for (;;) {
    const int32_t code = G().code;
    if (inVertex) {
      if (code == 20) { v.p[1] = G().realValue; G().Read(); continue; }
      if (code == 42) { v.bulge = G().realValue; G().Read(); continue; }
      if (code == 40 || code == 41) { G().Read(); continue; }
      if (!StoreVertex(v)) tooMany = true;
      inVertex = false;
    }
    if (code == 0) break;
    if (code == 10) {
      v = Vertex{};
      v.p[0] = G().realValue;
      inVertex = true;
    } else if (code == 38) {
      elevation = G().realValue;
    } else if (code == 70) {
      flags |= G().intValue;
    } else if (code == 90) {
      declared = G().intValue;
    } else {
      ReadCommonGroup(e);
    }
    G().Read();
  }
  if (g_reader.pass != 1) return;
  if (tooMany) {
    g_reader.longLWPolylines.Note(startLine);
    return;
  }
  if (declared != static_cast<int32_t>(g_reader.vertices.size())) {
    g_reader.wrongCounts.Note(startLine);
    return;
  }
  Scale(e.thickness);
  Scale(elevation);
  for (Vertex& w : g_reader.vertices) Scale(w.p);
  ConvertOutline(e, g_reader.vertices.data(), static_cast<int32_t>(g_reader.vertices.size()), elevation,
                 (flags & 1) != 0);
}

void DispatchEntity(std::u16string_view terminator);

// Reads entities up to the group 0 of the terminator, which stays current;
// an entity with a point out of range is counted as left out.
void DispatchEntities(std::u16string_view terminator) {
  for (;;) {
    while (G().code != 0) G().Read();
    BeginEntity();
    DispatchEntity(terminator);
    if (g_reader.outOfRange) {
      g_reader.tooLarge.Note(g_reader.entityLine);
      g_reader.outOfRange = false;
    }
    if (G().code == 0 && G().text == terminator) return;
  }
}

// The readers of the entity kinds by their names.
struct EntityReader {
  std::u16string_view name;
  void (*read)();
};
constexpr EntityReader kEntityReaders[] = {
    {u"LINE", ReadLineEntity},
    {u"3DFACE", Read3DFace},
    {u"LWPOLYLINE", ReadLWPolyline},
    {u"POLYLINE", ReadPolyline},
    {u"CIRCLE", [] { ReadCircle(false); }},
    {u"ARC", [] { ReadCircle(true); }},
    {u"INSERT", ReadInsert},
    {u"TEXT", ReadTextEntity},
    {u"MTEXT", ReadTextEntity},
    {u"ATTDEF", ReadTextEntity},
    {u"ATTRIB", ReadTextEntity},
    {u"DIMENSION", ReadDimension},
    {u"POINT", ReadOther},
    {u"TRACE", ReadOther},
    {u"SOLID", ReadOther},
    {u"ELLIPSE", ReadOther},
};

// One entity of the group 0 at hand; the terminator stays current, any
// other kind is skipped.
void DispatchEntity(std::u16string_view terminator) {
  const std::u16string_view t = G().text;
  for (const EntityReader& r : kEntityReaders) {
    if (t == r.name) {
      r.read();
      return;
    }
  }
  if (t == terminator) return;
  SkipToNextEntity();
}

// -- sections -------------------------------------------------------------------

void ReadHeader() {
  G().Read();
  for (;;) {
    if (G().code == 0 && G().Is(u"ENDSEC")) return;
    if (G().code == 9 && G().Is(u"$ACADVER")) {
      // AC1021 and later: DXF 2007 and later, whose texts are UTF-8.
      while (G().Read() != 0 && G().code != 9)
        if (G().code == 1 && G().text.size() == 6 && G().text.compare(0, 2, u"AC") == 0)
          g_reader.utf8 = G().text >= u"AC1021";
      continue;
    }
    if (G().code == 9 && G().Is(u"$LTSCALE")) {
      while (G().Read() != 0 && G().code != 9)
        if (G().code == 40 && G().realValue > 0) g_reader.lineTypeScale = G().realValue * g_reader.sizeFactor;
      continue;
    }
    G().Read();
  }
}

void ReadLayerRecord() {
  std::u16string name;
  int32_t colour = 7;
  std::u16string lineType = u"CONTINUOUS";
  while (G().Read() != 0) {
    if (G().code == 2) name = G().CopyText(kNameChars);
    // A negative colour only says the layer is off.
    if (G().code == 62) colour = std::abs(G().intValue);
    if (G().code == 6) lineType = G().CopyText(kNameChars);
  }
  if (name.empty()) return;
  LayerEntry& e = LayerRecord(name);
  e.inTable = true;
  e.colour = colour;
  e.lineType = lineType;
}

void ReadLineTypeRecord() {
  std::u16string name;
  std::vector<double> lengths;
  while (G().Read() != 0) {
    if (G().code == 2) name = G().CopyText(kNameChars);
    // A huge count in group 73 allocates nothing: only the 49 groups read count.
    if (G().code == 49 && lengths.size() < 64) lengths.push_back(G().realValue);
  }
  if (!name.empty() && g_reader.pass == 0) LineTypeRecord(name).lengths = lengths;
}

void ReadStyleRecord() {
  std::u16string name;
  while (G().Read() != 0)
    if (G().code == 2) name = G().CopyText(kNameChars);
  if (!name.empty() && g_reader.pass == 0) StyleRecord(name);
}

void ReadTables() {
  G().Read();
  for (;;) {
    if (G().code != 0) {
      G().Read();
      continue;
    }
    if (G().Is(u"ENDSEC")) return;
    if (G().Is(u"LAYER")) ReadLayerRecord();
    else if (G().Is(u"LTYPE")) ReadLineTypeRecord();
    else if (G().Is(u"STYLE")) ReadStyleRecord();
    else G().Read();
  }
}

// A block whose symbol name the drawing has already (the same file imported
// again, or another file's block of that name): the symbol of that name,
// or of that name and "_" and a number, whose box, base point and elements
// a drawing file would write alike, else 0 and the first of these names
// that no symbol has. Two symbols of one name would not survive the
// drawing file, whose reader takes the first definition of a name for
// both.
int32_t SameSymbolOrFreeName(std::u16string& name, const double corners[3][3], int32_t list) {
  std::string form;
  bool formed = false;
  for (int64_t n = 0;; ++n) {
    std::u16string candidate = name;
    if (n > 0) {
      const std::string suffix = "_" + std::to_string(n);
      candidate.resize(std::min<std::size_t>(candidate.size(), 127 - suffix.size()));
      candidate.append(suffix.begin(), suffix.end());
    }
    const int32_t existing = Biblist::Find(u"DXF", candidate);
    if (existing <= 0 || !IsBibSym(existing)) {
      name = candidate;
      return 0;
    }
    Ao::ByObject<Ao::BibSym> s(existing);
    bool same = s.object.second <= 0;
    const int32_t points[3] = {s.object.lower, s.object.upper, s.object.base};
    for (int i = 0; i < 3 && same; ++i) {
      double p[3];
      same = points[i] > 0 && PktMemGetIfPoint(points[i], p) && p[0] == corners[i][0] && p[1] == corners[i][1] &&
             p[2] == corners[i][2];
    }
    if (!same) continue;
    if (!formed) {
      form = ElementListFileForm(list);
      formed = true;
    }
    if (!form.empty() && ElementListFileForm(s.object.members) == form) return existing;
  }
}

// One BLOCK with its body: in the first pass its place in the file is noted,
// in the second its elements become a library symbol.
int32_t ReadBlock() {
  const long position = g_reader.file.Tell();
  const int32_t line = G().line;
  std::u16string name;
  Entity e;
  Point base;
  while (G().Read() != 0) {
    if (G().code == 2) name = G().CopyText(256);
    else if (!ReadCommonGroup(e)) ReadPointGroup(10, base);
  }
  if (g_reader.pass == 0) {
    Reader::Block& b = g_reader.blocks[name];
    b.defined = true;
    b.inHeaderFile = g_reader.readingHeader;
    b.position = position;
    b.line = line;
    g_reader.currentBlock = name;
    g_reader.inBlock = true;
    DispatchEntities(u"ENDBLK");
    g_reader.inBlock = false;
    g_reader.currentBlock.clear();
    return 0;
  }
  g_reader.recording = true;
  g_reader.recorded = 0;
  DispatchEntities(u"ENDBLK");
  g_reader.recording = false;
  int32_t list = g_reader.recorded;
  g_reader.recorded = 0;
  if (list <= 0) return 0;
  REVLIS(list);
  Scale(base.v);
  if (!(std::fabs(base.v[0]) <= kLargestCoordinate && std::fabs(base.v[1]) <= kLargestCoordinate &&
        std::fabs(base.v[2]) <= kLargestCoordinate)) {
    // No symbol of a block whose base point is out of range; its inserts make nothing.
    LOESOBJLIS(list);
    g_reader.tooLarge.Note(line);
    return 0;
  }
  double box[6];
  ElementExtents(list, box);
  for (int k = 0; k < 3; ++k)
    if (std::fabs(box[3 + k] - box[k]) <= 1e-6) box[3 + k] += 0.1;
  std::u16string symbolName = name;
  // Blanks at the end go, as the drawing file's reader cuts them from a
  // symbol's name: "A" and "A " kept apart here would be one name there.
  while (!symbolName.empty() && (symbolName.back() == u' ' || symbolName.back() == u'\t' ||
                                 symbolName.back() == u'\r' || symbolName.back() == u'\n'))
    symbolName.pop_back();
  if (symbolName.size() > 127) {
    const std::string generated = "BLOCK" + std::to_string(g_blockNames++);
    symbolName.assign(generated.begin(), generated.end());
  }
  const double corners[3][3] = {{box[0], box[1], box[2]}, {box[3], box[4], box[5]}, {base.v[0], base.v[1], base.v[2]}};
  if (const int32_t same = SameSymbolOrFreeName(symbolName, corners, list); same > 0) {
    // The block an earlier import made: used again.
    LOESOBJLIS(list);
    return same;
  }
  Ao::BibSym symbol;
  symbol.lower = PktMemNew(box[0], box[1], box[2]);
  symbol.upper = PktMemNew(box[3], box[4], box[5]);
  symbol.base = PktMemNew(base.v[0], base.v[1], base.v[2]);
  MemPutWString(symbol.name, u"DXF");
  MemPutWString(symbol.description, symbolName);
  symbol.members = list;
  return symbol.Insert();
}

// The blocks in an order in which every block comes after the blocks it
// inserts; false when a block inserts itself, directly or through others
// (line: where its definition starts). The walk keeps its own stack, so
// that blocks nested as deep as the file can hold them need no more room
// than the file.
bool BlockOrder(std::vector<std::u16string>& order, int32_t& line) {
  enum : uint8_t { kNew, kOpen, kDone };
  std::map<const Reader::Block*, uint8_t> state;
  // A block being visited and the next of the blocks it inserts.
  struct Frame {
    const std::u16string* name;
    const Reader::Block* block;
    std::size_t next;
  };
  std::vector<Frame> stack;
  for (const auto& [root, rootBlock] : g_reader.blocks) {
    if (state[&rootBlock] != kNew) continue;
    state[&rootBlock] = kOpen;
    stack.push_back({&root, &rootBlock, 0});
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.next < top.block->inserts.size()) {
        // Every name an INSERT used has its entry.
        const auto it = g_reader.blocks.find(top.block->inserts[top.next++]);
        if (it == g_reader.blocks.end()) continue;
        uint8_t& s = state[&it->second];
        if (s == kDone) continue;
        if (s == kOpen) {
          line = it->second.line;
          return false;
        }
        s = kOpen;
        stack.push_back({&it->first, &it->second, 0});
        continue;
      }
      state[top.block] = kDone;
      if (top.block->defined) order.push_back(*top.name);
      stack.pop_back();
    }
  }
  return true;
}

void ReadBlocks() {
  G().Read();
  for (;;) {
    if (G().code != 0) {
      G().Read();
      continue;
    }
    if (G().Is(u"ENDSEC")) break;
    if (G().Is(u"BLOCK") && g_reader.pass == 0) {
      ReadBlock();
      continue;
    }
    G().Read();
  }
  if (g_reader.pass == 0) return;
  // A further BLOCKS section makes nothing: its blocks were made with the
  // first (else every section would make every block again, a file of
  // many sections taking work and memory as the square of its size).
  bool& made = g_reader.blocksMade[g_reader.readingHeader ? 1 : 0];
  if (made) return;
  made = true;
  // The definitions in their order, each read again from its place.
  const long after = g_reader.file.Tell();
  const Group saved = G();
  std::vector<std::u16string> order;
  int32_t line = 0;
  if (!BlockOrder(order, line)) throw Error{1, line, 0};
  for (const std::u16string& name : order) {
    Reader::Block& b = g_reader.blocks[name];
    if (b.inHeaderFile != g_reader.readingHeader) continue;
    if (b.position < 0 || !g_reader.file.Seek(b.position)) continue;
    G().line = b.line;
    b.symbol = ReadBlock();
  }
  g_reader.file.Seek(after);
  G() = saved;
}

void ReadEntities() {
  while (G().Read() != 0) {
  }
  DispatchEntities(u"ENDSEC");
}

void ReadSections(bool stopAtEntities);

// The layers, line types, styles and blocks of a file that brings only
// entities can come from a second DXF file, the header file: asked for once
// in the first pass, read up to its entities in both passes.
void ReadHeaderFile() {
  if (g_reader.pass == 0 && !g_reader.headerAsked) {
    g_reader.headerAsked = true;
    FileDialogRequest request;
    request.type = 1;
    request.title = tirk::res::Text(kHeaderTitle);
    request.defaultExt = "dxf";
    request.filter = tirk::res::Text(kHeaderFilter);
    request.folder = std::filesystem::path(Utf8Path(g_reader.fileName)).parent_path().string();
    DXFINTAUSCH();
    const int32_t chosen = RunFileDialog(request);
    DXFINTAUSCH();
    if (chosen == 1 && !request.fileName.empty()) {
      const std::filesystem::path path = std::filesystem::path(request.folder) / request.fileName;
      int error = 0;
      g_reader.second.Open(tirk::platform::OpenShared(path, "rb", &error));
      if (!g_reader.second) {
        DXFINTAUSCH();
        const int yes = AskYesNoId(nullptr, true, kAskTranslate, -error, 0);
        DXFINTAUSCH();
        if (yes != 1) throw Cancelled{};
      }
    }
  }
  if (!g_reader.second) return;
  const Group saved = G();
  const bool utf8 = g_reader.utf8;
  G().line = 0;
  g_reader.second.Rewind();
  std::swap(g_reader.file, g_reader.second);
  g_reader.readingHeader = true;
  g_reader.utf8 = false;
  try {
    ReadSections(true);
  } catch (const Error& e) {
    std::swap(g_reader.file, g_reader.second);
    g_reader.readingHeader = false;
    g_reader.utf8 = utf8;
    G() = saved;
    if (g_reader.pass == 0) {
      DXFINTAUSCH();
      const int yes = AskYesNoId(nullptr, true, kAskTranslate, e.code, e.line);
      DXFINTAUSCH();
      if (yes != 1) throw Cancelled{};
    }
    return;
  }
  std::swap(g_reader.file, g_reader.second);
  g_reader.readingHeader = false;
  g_reader.utf8 = utf8;
  G() = saved;
}

void ReadSections(bool stopAtEntities) {
  bool sectionSeen = false;
  for (;;) {
    if (G().Read() != 0) continue;
    if (G().Is(u"EOF")) return;
    if (!G().Is(u"SECTION")) continue;
    if (G().Read() != 2) continue;
    if (G().Is(u"HEADER")) {
      sectionSeen = true;
      ReadHeader();
    } else if (G().Is(u"TABLES")) {
      sectionSeen = true;
      ReadTables();
    } else if (G().Is(u"BLOCKS")) {
      sectionSeen = true;
      ReadBlocks();
    } else if (G().Is(u"ENTITIES")) {
      if (stopAtEntities) return;
      if (!sectionSeen) ReadHeaderFile();
      ReadEntities();
    }
  }
}

// -- between the passes -------------------------------------------------------------

// The description a DXF layer name gives: without the blanks at its end,
// which the drawing file's reader cuts from a description.
std::u16string LayerDescriptionOf(const std::u16string& name) {
  std::u16string description = name;
  tirk::model::TrimTrailingWhite(description);
  return description;
}

// Every used DXF layer gets a layer of the program: the one of its name, or
// a new one. false when one of them is locked.
bool AssignLayers(std::u16string& locked) {
  ALayerTabelle& table = LayerTableInUse();
  const int32_t first = std::clamp(ParInt(kParFirstLayer, 0), 0, 1000);
  const int32_t last = std::max(first, std::clamp(ParInt(kParLastLayer, 999), 0, 1000));
  // The last usable layer takes what no record names; a table that has no
  // such layer puts it on layer 0.
  g_reader.defaultLayer = last < table.GetLayerCount() && !table.IsDeleted(last) ? last : 0;
  // The layers by name and by description, upper-cased; the last one wins.
  std::map<std::u16string, int32_t> byName, byDescription;
  std::set<std::u16string> names;
  for (int32_t n = 0; n < table.GetLayerCount(); ++n) {
    const ALayer* l = table.GetLayer(n);
    if (!l || table.IsDeleted(n)) continue;
    byName[Upper(l->name)] = n;
    names.insert(Upper(l->name));
    if (!l->description.empty()) byDescription[Upper(l->description)] = n;
  }
  for (const std::u16string& name : g_reader.layerOrder) {
    LayerEntry& e = g_reader.layers[name];
    e.target = -1;
    if (!e.used) continue;
    const auto it = byName.find(Upper(name));
    if (it != byName.end()) e.target = it->second;
  }
  for (const std::u16string& name : g_reader.layerOrder) {
    LayerEntry& e = g_reader.layers[name];
    if (!e.used || e.target >= 0) continue;
    const auto it = byDescription.find(Upper(LayerDescriptionOf(name)));
    if (it != byDescription.end()) e.target = it->second;
  }
  // New layers numbered on from the first usable layer, the DXF name their description.
  int32_t counter = first;
  for (const std::u16string& name : g_reader.layerOrder) {
    LayerEntry& e = g_reader.layers[name];
    if (!e.used || e.target >= 0) continue;
    std::u16string number;
    for (;; ++counter) {
      const std::string digits = std::to_string(counter);
      number.assign(digits.begin(), digits.end());
      if (!names.count(number)) break;
    }
    ALayer l;
    l.name = number;
    l.description = LayerDescriptionOf(name);
    l.colour = e.colour;
    const int32_t n = table.Add(l);
    names.insert(number);
    e.target = n > 0 ? n : 0;
    e.added = n > 0;
  }
  for (const std::u16string& name : g_reader.layerOrder) {
    const LayerEntry& e = g_reader.layers[name];
    if (e.used && table.IsLocked(e.target)) locked += (locked.empty() ? u"" : u", ") + name;
  }
  table.SortIndex();
  return locked.empty();
}

// The built-in DXF names of the program line types 1 to 25.
const char* const kGermanLineTypes[25] = {
    "CONTINUOUS",    "GESTRICHELT",   "STRICHPUNKT", "VERDECKT",     "GETRENNT",   "PUNKT",     "MITTE",
    "PHANTOM",       "RAND",          "GESTRICHELTX2", "STRICHPUNKTX2", "VERDECKTX2", "GETRENNTX2", "PUNKTX2",
    "MITTEX2",       "PHANTOMX2",     "RANDX2",      "GESTRICHELT2", "STRICHPUNKT2", "VERDECKT2", "GETRENNT2",
    "PUNKT2",        "MITTE2",        "PHANTOM2",    "RAND2"};

bool IsSpecialLineType(const std::u16string& name) {
  return name == u"BYBLOCK" || name == u"VONBLOCK" || name == u"BYLAYER" || name == u"VONLAYER";
}

void SetLineTypeMapping(const std::u16string& name, int32_t number) {
  const auto it = g_reader.lineTypes.find(name);
  if (it != g_reader.lineTypes.end() && !IsSpecialLineType(name)) it->second.number = number;
}

int32_t DigitsOrMinus1(const std::u16string& text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of(u"0123456789") != std::u16string::npos) return -1;
  return ParseInt(text);
}

// A program line type by name: a pattern of the table, else the name the
// export writes for it; 1 when none has it.
int32_t ProgramLineType(const std::u16string& name) {
  const std::u16string key = Upper(name);
  const int32_t count = GetLinienMusterCount();
  for (int32_t n = 1; n <= count; ++n) {
    std::u16string own;
    LTypGetName(n, own);
    if (Upper(own) == key) return n;
  }
  for (int32_t n = 1; n <= count; ++n)
    if (Upper(LTypDxfName(n)) == key) return n;
  return 1;
}

// The defaults, then the import mapping file: colours ("DXF PROGRAM"
// numbers) up to the first line beginning with "#", then line types (DXF
// name, program name), then text styles (DXF name, font number or face
// name); "//" lines are comments. Only names the file used change.
void ReadMappingFile(const std::u16string& path) {
  // A DXF line type that matches nothing draws solid, unless the file
  // defines its dashes: then the second pass makes a pattern of them (0).
  for (auto& [name, e] : g_reader.lineTypes)
    if (!IsSpecialLineType(name)) e.number = e.lengths.size() >= 2 ? 0 : 1;
  for (int32_t n = 1; n <= 25; ++n) SetLineTypeMapping(tirk::platform::Utf8ToUtf16(kGermanLineTypes[n - 1]), n);
  for (int32_t n = 1; n <= 25; ++n) SetLineTypeMapping(tirk::platform::Utf8ToUtf16(kEnglishLineTypes[n - 1]), n);
  for (int32_t n = 26; n <= 32; ++n) SetLineTypeMapping(tirk::platform::Utf8ToUtf16("LINIENTYP" + std::to_string(n)), n);
  const int32_t patterns = GetLinienMusterCount();
  for (int32_t n = 1; n <= patterns; ++n) {
    std::u16string name;
    LTypGetName(n, name);
    if (!name.empty()) SetLineTypeMapping(Upper(name), n);
  }
  if (const auto it = g_reader.styleRows.find(u"STANDARD"); it != g_reader.styleRows.end())
    g_reader.styles[it->second].font = 4;
  if (path.empty()) return;
  int error = 0;
  std::FILE* file = tirk::platform::OpenShared(std::filesystem::path(Utf8Path(path)), "r", &error);
  if (!file) return;
  char16_t line[256], first[256], second[256];
  int part = 0;
  for (;;) {
    const int n = ReadWideTextLine(file, line, 256);
    if (n < 0) break;
    if (n == 0) continue;
    if (line[0] == u'/' && line[1] == u'/') continue;
    if (line[0] == u'#') {
      if (++part > 2) break;
      continue;
    }
    const char16_t* at = NextToken(line, first, 256);
    NextToken(at, second, 256);
    if (first[0] == u'\0' || second[0] == u'\0') continue;
    if (part == 0) {
      const int32_t dxf = ParseInt(first), program = ParseInt(second);
      const std::u16string a(first), b(second);
      if (a.find_first_not_of(u"+-0123456789") != std::u16string::npos ||
          b.find_first_not_of(u"+-0123456789") != std::u16string::npos)
        continue;
      // A program colour takes what the dialog takes: no pen beyond the colours.
      if (dxf >= 1 && dxf <= 255 && program >= 1 && program <= 255) g_colourTable[dxf] = static_cast<int16_t>(program);
    } else if (part == 1) {
      SetLineTypeMapping(first, ProgramLineType(second));
    } else {
      const std::u16string name(first), font(second);
      int32_t number = DigitsOrMinus1(font);
      if (number < 0) number = CadFontFind(font.c_str(), 0, 0);
      if (const auto it = g_reader.styleRows.find(name); it != g_reader.styleRows.end())
        g_reader.styles[it->second].font = number;
    }
  }
  std::fclose(file);
}

// After the mapping: the used DXF line types mapped to 0 become patterns of
// the file's dashes (scaled); without usable dashes they draw solid.
void MakeLineTypes() {
  for (auto& [name, e] : g_reader.lineTypes) {
    if (e.number != 0) continue;
    if (!e.used || e.lengths.size() < 2) continue;
    std::vector<double> scaled = e.lengths;
    for (double& l : scaled) l *= g_reader.lineTypeScale;
    e.number = LTypFromDxf(scaled.data(), static_cast<int32_t>(scaled.size()), name);
  }
}

// The mapping dialog the GUI installs; without one the mapping stands.
MappingDialogFn g_mappingDialog = nullptr;

int RunMappingDialog() {
  if (!g_mappingDialog) return 1;
  DXFINTAUSCH();
  const int result = g_mappingDialog();
  DXFINTAUSCH();
  return result;
}

int SetupMapping(const std::u16string& mappingPath) {
  // The line types of the used layers' table entries are used too.
  for (const auto& [name, layer] : g_reader.layers)
    if (layer.used) LineTypeRecord(Upper(layer.lineType)).used = true;
  ReadMappingFile(mappingPath);
  return RunMappingDialog();
}

// The layers the import added take the colour and line type of the file's table.
void FinishLayers() {
  ALayerTabelle& table = LayerTableInUse();
  for (const std::u16string& name : g_reader.layerOrder) {
    const LayerEntry& e = g_reader.layers[name];
    if (!e.used || e.target < 0 || table.IsUsed(e.target)) continue;
    const ALayer* l = table.GetLayer(e.target);
    if (!l) continue;
    ALayer copy = *l;
    if (copy.description.empty()) copy.description = LayerDescriptionOf(name);
    const int32_t colour = MapColour(e.colour);
    copy.colour = colour > 0 ? colour : 1;
    const int32_t lineType = MapLineType(Upper(e.lineType));
    copy.lineType = lineType > 0 ? lineType : 1;
    table.SetLayer(e.target, copy);
  }
}

void Reset() {
  g_reader.file.Close();
  g_reader.second.Close();
  g_reader.headerAsked = false;
  g_reader.readingHeader = false;
  g_reader.layers.clear();
  g_reader.layerOrder.clear();
  g_reader.lineTypes.clear();
  g_reader.lineTypeOrder.clear();
  g_reader.styles.clear();
  g_reader.styleRows.clear();
  std::fill(std::begin(g_reader.colourUsed), std::end(g_reader.colourUsed), uint8_t{0});
  g_reader.blocks.clear();
  g_reader.blocksMade[0] = g_reader.blocksMade[1] = false;
  g_reader.currentBlock.clear();
  g_reader.inBlock = false;
  g_reader.recording = false;
  if (g_reader.recorded > 0) LOESOBJLIS(g_reader.recorded);
  g_reader.recorded = 0;
  g_reader.vertices.clear();
  g_reader.vertices.shrink_to_fit();
  for (Reader::LeftOut* l : {&g_reader.tooLarge, &g_reader.longLWPolylines, &g_reader.cutPolylines,
                             &g_reader.wrongCounts, &g_reader.largeArrays, &g_reader.notNumbers})
    *l = Reader::LeftOut{};
  g_reader.outOfRange = false;
}

// The binary form of DXF begins with this sentinel.
bool IsBinaryDxf(std::FILE* file) {
  static constexpr char kSentinel[] = "AutoCAD Binary DXF\r\n\x1a";
  char head[sizeof kSentinel] = {};
  const std::size_t n = std::fread(head, 1, sizeof kSentinel, file);
  std::rewind(file);
  return n == sizeof kSentinel && std::memcmp(head, kSentinel, sizeof kSentinel) == 0;
}

// What the import left out, one line per reason with its count and the
// line of the first; empty when it left out nothing.
std::string LeftOutText() {
  const std::pair<const Reader::LeftOut*, int32_t> reasons[] = {
      {&g_reader.tooLarge, kLeftOutTooLarge},          {&g_reader.longLWPolylines, kLeftOutLongLWPolyline},
      {&g_reader.cutPolylines, kLeftOutCutPolyline},   {&g_reader.wrongCounts, kLeftOutWrongCount},
      {&g_reader.largeArrays, kLeftOutLargeArray},     {&g_reader.notNumbers, kLeftOutNotANumber},
  };
  std::string text;
  for (const auto& [left, id] : reasons) {
    if (left->count == 0) continue;
    const std::string format(tirk::res::Text(id));
    char line[256];
    std::snprintf(line, sizeof line, format.c_str(), left->count, left->line);
    text += line;
    text += '\n';
  }
  return text;
}


}  // namespace

int ReadDxf(const std::u16string& dxfPath, const std::u16string& mappingPath, double sizeFactor) {
  tirk::platform::CLocaleScope cLocale;
  Reset();
  g_reader.group = Group{};
  g_reader.fileName = dxfPath;
  g_reader.sizeFactor = sizeFactor;
  g_reader.lineTypeScale = sizeFactor;
  g_reader.converted = 0;
  g_lastCount = 0;
  ResetColourTable();
  g_reader.keepByLayer = ParInt(kParKeepByLayer, 2) == 2;
  for (const char16_t* special : {u"BYBLOCK", u"VONBLOCK", u"BYLAYER", u"VONLAYER"})
    LineTypeRecord(special).number = -1;
  int error = 0;
  g_reader.file.Open(tirk::platform::OpenShared(std::filesystem::path(Utf8(dxfPath)), "rb", &error));
  if (!g_reader.file) {
    SetPendingError(kMsgOpen, -error, Utf8(dxfPath));
    return 1;
  }
  if (IsBinaryDxf(g_reader.file.stream)) {
    SetPendingError(kMsgBinary, 0, Utf8(dxfPath));
    Reset();
    return 1;
  }
  int result = 1;
  g_reader.vertices.reserve(1024);
  std::error_code sizeError;
  const auto bytes = std::filesystem::file_size(std::filesystem::path(Utf8(dxfPath)), sizeError);
  g_reader.placements = sizeError ? 1000 : static_cast<int64_t>(bytes) + 1000;
  for (g_reader.pass = 0; g_reader.pass < 2; ++g_reader.pass) {
    g_reader.file.Rewind();
    g_reader.group = Group{};
    g_reader.utf8 = false;
    try {
      ReadSections(false);
    } catch (const Error& e) {
      SetPendingError(kMsgRead, e.line, Utf8(dxfPath));
      result = g_reader.pass == 1 ? 0 : 1;
      break;
    } catch (const Cancelled&) {
      SetPendingError(kMsgSilent, 0);
      break;
    }
    if (g_reader.pass == 0) {
      std::u16string locked;
      if (!AssignLayers(locked)) {
        SetPendingError(kMsgLocked, 0, Utf8(locked));
        break;
      }
      std::vector<std::u16string> order;
      int32_t line = 0;
      if (!BlockOrder(order, line)) {
        SetPendingError(kMsgRead, line, Utf8(dxfPath));
        break;
      }
      if (SetupMapping(mappingPath) != 1) {
        SetPendingError(kMsgSilent, 0);
        break;
      }
      MakeLineTypes();
    } else {
      FinishLayers();
      result = 0;
      // The import went in; what it left out is told in one message.
      const std::string leftOut = LeftOutText();
      if (!leftOut.empty()) SetPendingError(kMsgLeftOut, 0, Utf8(dxfPath) + ":\n" + leftOut);
    }
  }
  g_lastCount = g_reader.converted;
  Reset();
  return result;
}

int32_t LastReadElementCount() { return g_lastCount; }

MappingDialogFn SetMappingDialog(MappingDialogFn fn) { return std::exchange(g_mappingDialog, fn); }

namespace {

constexpr int32_t kSpecialLineTypes = 4;

std::u16string Decimal(int32_t n) { return tirk::platform::Utf8ToUtf16(std::to_string(n)); }

LineTypeEntry* LineTypeRow(int32_t row) {
  const std::size_t at = static_cast<std::size_t>(row) + kSpecialLineTypes;
  if (row < 0 || at >= g_reader.lineTypeOrder.size()) return nullptr;
  return &g_reader.lineTypes[g_reader.lineTypeOrder[at]];
}

// The DXF colour of the row-th used colour, 0 when there is none.
int32_t UsedColour(int32_t row) {
  if (row < 0) return 0;
  for (int32_t c = 1; c <= 255; ++c)
    if (g_reader.colourUsed[c] && row-- == 0) return c;
  return 0;
}

}  // namespace

int32_t LTypeRowCount() {
  return std::max<int32_t>(0, static_cast<int32_t>(g_reader.lineTypeOrder.size()) - kSpecialLineTypes);
}

std::u16string GetLTypeCell(int32_t row, int column) {
  const LineTypeEntry* e = LineTypeRow(row);
  if (!e) return column == 1 ? u"???" : u"0";
  return column == 1 ? g_reader.lineTypeOrder[static_cast<std::size_t>(row) + kSpecialLineTypes] : Decimal(e->number);
}

void SetLTypeRow(int32_t row, int32_t number) {
  LineTypeEntry* e = LineTypeRow(row);
  if (e && number >= 0 && number <= GetLinienMusterCount()) e->number = number;
}

int32_t StyleRowCount() { return static_cast<int32_t>(g_reader.styles.size()); }

std::u16string GetStyleCell(int32_t row, int column) {
  if (row < 0 || row >= StyleRowCount()) return column == 1 ? u"???" : u"0";
  const StyleEntry& s = g_reader.styles[static_cast<std::size_t>(row)];
  return column == 1 ? s.name : Decimal(s.font);
}

void SetStyleRow(int32_t row, int32_t number) {
  if (row < 0 || row >= StyleRowCount() || number < 1 || number > CadFont::GetCount()) return;
  g_reader.styles[static_cast<std::size_t>(row)].font = number;
}

int32_t ColourRowCount() {
  int32_t n = 0;
  for (int32_t c = 1; c <= 255; ++c) n += g_reader.colourUsed[c];
  return n;
}

void GetColourRow(int32_t row, int32_t& dxfColour, int32_t& programColour) {
  const int32_t c = UsedColour(row);
  dxfColour = c > 0 ? c : 1;
  programColour = c > 0 ? g_colourTable[c] : 1;
}

void SetColourRow(int32_t row, int32_t number) {
  const int32_t c = UsedColour(row);
  if (c > 0 && number >= 1 && number <= 255) g_colourTable[c] = static_cast<int16_t>(number);
}

ConvertedParts PartsOf(int32_t cls, int32_t type, int32_t rec) {
  ConvertedParts parts;
  if (cls != 2) return parts;
  if (type == 5) {
    int32_t view = 0, extra = 0;
    GETPOLY(rec, parts.layer, parts.figures, view, extra);
  } else if (type == 7) {
    int32_t material = 0, faces = 0, dependents = 0, number = 0;
    GETEFL(rec, parts.layer, material, parts.figures, faces, dependents, number);
  } else if (type == 1) {
    int32_t material = 0, faces = 0, attached = 0, number = 0, label = 0;
    GETVOLL(rec, parts.layer, material, parts.figures, faces, attached, number, label);
  } else if (type == 6) {
    int32_t attached = 0;
    GETBIBQ(rec, parts.layer, parts.symbol, parts.corners, attached);
  }
  return parts;
}

void ForEachFigurePoint(int32_t figures, const std::function<void(int32_t point)>& visit) {
  for (int32_t cursor = figures, figure = 0; LISNEXT(cursor, figure) != 0;) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(figure, cls, type, act, rec);
    if (cls != 1) continue;
    int32_t subtype = type, pen = 0, lt = 0, flag = 0, p[8] = {}, count = 0;
    GETFIG(subtype, pen, lt, flag, p, 0, figure, count);
    for (int32_t i = 0; i < count && i < 8; ++i)
      if (p[i] > 0) visit(p[i]);
  }
}

void ForEachConvertedPoint(int32_t list, const std::function<void(int32_t point)>& visit) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    const ConvertedParts parts = PartsOf(cls, type, rec);
    for (int32_t c : parts.corners)
      if (c > 0) visit(c);
    ForEachFigurePoint(parts.figures, visit);
  }
}

}  // namespace DxfInput
