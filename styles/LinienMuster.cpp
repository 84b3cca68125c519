#include "styles/LinienMuster.h"

#include "store/FontNumbers.h"
#include "graphics/CadFont.h"
#include "graphics/DcOutput.h"
#include "platform/codepage.h"
#include "store/BinFile.h"
#include "styles/LTypFonts.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstring>

namespace {

// The built-in patterns 2 to 9: dash first, then gap and dash in turn.
struct BuiltinRow {
  int count;
  double lengths[6];
  const char* dxfName;
};
constexpr BuiltinRow kBuiltins[8] = {
    {2, {0.3, 0.1}, "GESTRICHELT"},
    {4, {0.1, 0.1, 0, 0.1}, "STRICHPUNKT"},
    {2, {0.2, 0.1}, "VERDECKT"},
    {6, {0.2, 0.1, 0, 0.1, 0, 0.1}, "GETRENNT"},
    {2, {0, 0.1}, "PUNKT"},
    {4, {0.6, 0.1, 0.2, 0.1}, "MITTE"},
    {6, {0.6, 0.1, 0.2, 0.1, 0.2, 0.1}, "PHANTOM"},
    {6, {0.2, 0.1, 0.2, 0.1, 0, 0.1}, "RAND"},
};

// The line-type file carries at most 31 characters of a font name.
constexpr int kMaxFontName = 31;

// The longest dash or gap and the largest symbol half-extent a pattern may
// have, in pattern units (centimetres of output): far beyond any drawing
// sheet, and small enough that a pattern stroked at any scale the program
// draws at keeps its device coordinates finite.
constexpr double kMaxPatternLength = 1e5;

bool LengthInBounds(double value) { return std::isfinite(value) && value >= 0.0 && value <= kMaxPatternLength; }

// Text fonts of symbols in the line-type file: 1 to 9 by number, others by
// name, character set and style.
void WriteFileFont(BinFile& file, int32_t font) {
  char16_t name[kCadFontNameUnits] = {};
  uint8_t charset = 0, style = 0;
  if (font >= 1 && font <= kCadFontVectorCount) {
    file.WriteShort(font);
    return;
  }
  CadFontGetInfo(font, name, &charset, &style);
  int n = 0;
  while (n < kMaxFontName && name[n] != 0) ++n;
  if (n == 0) {
    // A font the table does not know is kept as the first font.
    file.WriteShort(1);
    return;
  }
  file.WriteShort(0);
  file.WriteByte(n);
  file.WriteWChars(name, n);
  file.WriteByte(charset);
  file.WriteByte(style);
}

int32_t ReadFileFont(BinFile& file, int32_t& charset, int version) {
  int32_t font = file.ReadShort();
  if (font != 0) {
    // The file names fonts beyond the vector fonts by name; another number
    // is a font no table knows, kept as the first font, as it is written.
    if (font < 1 || font > kCadFontVectorCount) font = 1;
    charset = FontCharset(font);
    return font;
  }
  const int n = file.ReadByte();
  if (n < 1 || n > kMaxFontName) throw GraphikOutput::LMFehler{0, -31};
  std::u16string name;
  if (version >= 3) {
    name.resize(static_cast<std::size_t>(n));
    file.ReadWChars(name.data(), n);
  } else {
    std::string bytes(static_cast<std::size_t>(n), '\0');
    file.ReadBytes(bytes.data(), n);
    name = tirk::platform::BytesToUtf16(bytes, 1252);
  }
  charset = file.ReadByte();
  const int style = file.ReadByte();
  return LTypFontByName(name, charset, style);
}

// In drawing files a text's font is the drawing's font number.
void WriteDrawingFont(BinFile& file, int32_t font) { file.WriteShort(MapFontNr(font)); }

int32_t ReadDrawingFont(BinFile& file, int32_t& charset) {
  const int32_t font = MapFontNrCp(file.ReadShort());
  charset = FontCharset(font);
  return font;
}

}  // namespace

const char* BuiltinDxfName(int number) {
  static char names[25][16];
  if (number == 1) return "CONTINUOUS";
  if (number < 2 || number > 25) return "";
  const BuiltinRow& row = kBuiltins[(number - 2) % 8];
  char* out = names[number - 1];
  std::snprintf(out, sizeof names[0], "%s%s", row.dxfName, number >= 18 ? "2" : number >= 10 ? "X2" : "");
  return out;
}

void MakeBuiltinPattern(int number, LinienMuster& p) {
  p.Clear();
  for (auto& e : p.elements) {
    e.kind = 0;
    e.value = 0.0;
    e.symbol.Reset();
  }
  if (number >= 2 && number <= 25) {
    const BuiltinRow& row = kBuiltins[(number - 2) % 8];
    const double factor = number >= 18 ? 0.5 : number >= 10 ? 2.0 : 1.0;
    p.elementCount = row.count;
    for (int i = 0; i < row.count; ++i) {
      p.elements[i].kind = i % 2 == 0 ? 1 : 0;
      p.elements[i].value = row.lengths[i] * factor;
    }
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  p.SetName(tirk::platform::Utf8ToUtf16(text));
  p.Finish();
}

void LinienMuster::Finish() {
  period = 0.0;
  extraValue = 0.0;
  continuous = 1;
  const int n = std::clamp(elementCount, 0, kMaxElements);
  for (int i = 0; i < n; ++i) {
    PatternElement& e = elements[i];
    if (e.kind == 2 || e.kind == 3) {
      if (e.symbol) {
        continuous = 0;
        LMSymbolExtent(*e.symbol);
      }
      continue;
    }
    period += e.value;
    if (e.kind == 0) extraValue = std::max(extraValue, e.value);
  }
  if (period <= 0.0) {
    Clear();
    continuous = 1;
    return;
  }
  if (!continuous) {
    double x = 0.0, y = 0.0;
    MaxSymbolExtent(&x, &y);
    extraValue = std::max(x, y);
  }
}

LinienMuster& LinienMuster::Assign(const LinienMuster& source) {
  if (&source == this) return *this;
  GraphikOutput::LinienMuster::Assign(source);
  std::memcpy(name, source.name, sizeof name);
  return *this;
}

int LinienMuster::BuiltinNumber() const {
  int value = 0, digits = 0;
  for (; digits < kNameChars && name[digits] != 0; ++digits) {
    if (name[digits] < u'0' || name[digits] > u'9' || digits >= 5) return 0;
    value = value * 10 + (name[digits] - u'0');
  }
  return digits > 0 && value >= 1 && value <= 32 ? value : 0;
}

std::u16string_view LinienMuster::NameView() const {
  std::size_t n = 0;
  while (n < kNameChars && name[n] != 0) ++n;
  return std::u16string_view(name, n);
}

std::u16string LinienMuster::Name() const { return std::u16string(NameView()); }

void LinienMuster::SetName(std::u16string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), kNameChars - 1);
  std::fill(std::begin(name), std::end(name), u'\0');
  std::copy_n(text.data(), n, name);
}

void LinienMuster::Write(BinFile& file, int fileContext) const {
  file.WriteString(Name());
  const int n = std::clamp(elementCount, 0, kMaxElements);
  file.WriteShort(n);
  const LMFontWriter font = fileContext ? LMFontWriter(WriteFileFont) : LMFontWriter(WriteDrawingFont);
  for (int i = 0; i < n; ++i) {
    const PatternElement& e = elements[i];
    if ((e.kind == 2 || e.kind == 3) && e.symbol) {
      file.WriteByte(e.kind);
      LMSymbolWrite(*e.symbol, file, font);
    } else if (e.kind == 2 || e.kind == 3) {
      // A symbol element without its symbol is kept as a gap of no length.
      file.WriteByte(0);
      file.WriteDouble(0.0);
    } else {
      file.WriteByte(e.kind);
      file.WriteDouble(e.value);
    }
  }
}

int LinienMuster::Read(BinFile& file, int fileContext, int version) {
  Clear();
  std::fill(std::begin(name), std::end(name), u'\0');
  if (version < 1 || version > 3) return -5;
  if (version == 3) {
    file.ReadStringW(name, kNameChars);
  } else {
    const int length = file.ReadShort();
    if (length < 1 || length > kNameChars - 1) return -9;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    file.ReadBytes(bytes.data(), length);
    if (version == 1) OemTextToAnsi(bytes.data(), length);
    SetName(tirk::platform::BytesToUtf16(bytes, 1252));
  }
  const int count = file.ReadShort();
  if (count < 0 || count > kMaxElements) return -10;
  const LMFontReader font = fileContext ? LMFontReader([version](BinFile& f, int32_t& charset) {
    return ReadFileFont(f, charset, version);
  })
                                        : LMFontReader(ReadDrawingFont);
  const int textType = version;
  for (int i = 0; i < count; ++i) {
    PatternElement& e = elements[i];
    e.kind = static_cast<uint8_t>(file.ReadByte());
    e.value = 0.0;
    e.symbol.Reset();
    elementCount = i + 1;
    if (e.kind == 0 || e.kind == 1) {
      e.value = file.ReadDouble();
      if (!LengthInBounds(e.value)) {
        Clear();
        return -13;
      }
    } else if (e.kind == 2 || e.kind == 3) {
      int result = 0;
      try {
        result = LMSymbolRead(file, e.symbol, font, textType);
      } catch (const GraphikOutput::LMFehler& fault) {
        result = fault.code;
      }
      if (result == 0 && !(LengthInBounds(e.symbol->extentX) && LengthInBounds(e.symbol->extentY))) result = -13;
      if (result != 0) {
        Clear();
        return result;
      }
    } else {
      Clear();
      return -13;
    }
  }
  elementCount = count;
  Finish();
  // Bounded lengths give a bounded period and size; kept as a guard.
  if (!std::isfinite(period) || !std::isfinite(extraValue)) {
    Clear();
    return -13;
  }
  return 0;
}

int LinienMuster::ReadOld(BinFile& file, int number) {
  Clear();
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  SetName(tirk::platform::Utf8ToUtf16(text));
  const int32_t count = file.ReadInt();
  if (count < 0 || count > kMaxElements) return -10;
  for (int i = 0; i < count; ++i) {
    elements[i].kind = i % 2 == 0 ? 1 : 0;
    elements[i].symbol.Reset();
    elements[i].value = file.ReadFloat();
    if (!LengthInBounds(elements[i].value)) {
      Clear();
      return -13;
    }
  }
  elementCount = count;
  Finish();
  return 0;
}

void LinienMuster::PrepareWrite() const {
  const int n = std::clamp(elementCount, 0, kMaxElements);
  for (int i = 0; i < n; ++i)
    if ((elements[i].kind == 2 || elements[i].kind == 3) && elements[i].symbol)
      LMSymbolForEachFont(*elements[i].symbol, [](int32_t font) { MarkFontUsed(font); });
}

void LinienMuster::DrawPreview(RasterCanvas& dc, const RasterCanvas::Rect& rect, double referenceLength) const {
  double w = referenceLength, h = 0.0001;
  if (BuiltinNumber() == 0) {
    w = period > 0.0 ? 1.5 * period : referenceLength;
    if (!continuous) {
      double x = 0.0, y = 0.0;
      MaxSymbolExtent(&x, &y);
      h = 2.0 * y;
    }
  }
  const double rw = rect.right - rect.left, rh = rect.bottom - rect.top;
  if (rw <= 0 || rh <= 0) return;
  const double sx = w != 0.0 ? rw / w : 1.0;
  const double sy = h != 0.0 ? rh / h : 1.0;
  const double scale = std::min(sx, sy);
  if (!(scale > 0.0)) return;
  DcOutput out;
  out.AttachDC(&dc);
  out.SetDeviceRect(rect.left, rect.top, rect.right, rect.bottom);
  const double origin[2] = {0.0, 0.0};
  out.SetScale(scale, origin);
  out.SetLineRGB(0, 0, 0);
  out.SetLinePattern(const_cast<LinienMuster*>(this));
  const double width = rw / scale, middle = rh / scale / 2.0;
  out.DrawLine(0.0, middle, width, middle);
  out.DetachDC();
}

int PatternsEqual(const LinienMuster* a, const LinienMuster* b) {
  if (!a || !b || a->elementCount != b->elementCount) return 0;
  const int n = std::clamp(a->elementCount, 0, LinienMuster::kMaxElements);
  for (int i = 0; i < n; ++i) {
    const auto& x = a->elements[i];
    const auto& y = b->elements[i];
    if (x.kind != y.kind) return 0;
    if (x.kind == 2 || x.kind == 3) {
      if (!x.symbol && !y.symbol) continue;
      if (!x.symbol || !y.symbol || x.symbol->Size() != y.symbol->Size()) return 0;
      if (x.symbol->Size() > 0 &&
          std::memcmp(x.symbol->Program(), y.symbol->Program(), static_cast<std::size_t>(x.symbol->Size())) != 0)
        return 0;
    } else if (x.value != y.value) {
      return 0;
    }
  }
  return 1;
}
