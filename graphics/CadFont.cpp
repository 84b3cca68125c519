#include "graphics/CadFont.h"

#include "graphics/CadFont2D.h"
#include "graphics/CadFontTT.h"

#include <algorithm>
#include <array>

namespace {

// Entry n holds font number n; entry 0 stays empty.
struct FontTable {
  std::array<std::unique_ptr<CadFont>, kCadFontMaxCount + 1> fonts;
  int32_t count = 0;
  int32_t permanent = 0;
  CadFont* current = nullptr;
};

FontTable& Table() {
  static FontTable table;
  return table;
}

void ClearTable() {
  FontTable& t = Table();
  for (auto& f : t.fonts) f.reset();
  t.count = 0;
  t.permanent = 0;
  t.current = nullptr;
}

bool SameName(const char16_t* a, const char16_t* b) {
  for (int i = 0; i < kCadFontNameUnits; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

}  // namespace

char16_t CadFontFoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  return c;
}

int32_t CadFont::GetCount() { return Table().count; }

CadFont* CadFontAt(int32_t fontNumber) {
  if (fontNumber < 1 || fontNumber > kCadFontMaxCount) return nullptr;
  return Table().fonts[static_cast<std::size_t>(fontNumber)].get();
}

int32_t CadFontAppend(std::unique_ptr<CadFont> font) {
  FontTable& t = Table();
  if (t.count >= kCadFontMaxCount) return 0;
  ++t.count;
  t.fonts[static_cast<std::size_t>(t.count)] = std::move(font);
  return t.count;
}

int32_t CadFontLoadAll(const std::string& fontFilePath) {
  CadFontShutdown();
  ClearTable();
  const int32_t code = CadFontLoadFile(fontFilePath);
  if (code == 0) CadFontEnumTrueType();
  Table().permanent = Table().count;
  return code;
}

void CadFontEnumTrueType() {
  if (!CadFontIC()) return;
  FontTable& t = Table();
  const int32_t first = t.count + 1;
  CadFontEnumFaces();
  auto begin = t.fonts.begin() + first;
  auto end = t.fonts.begin() + t.count + 1;
  if (first <= t.count)
    std::stable_sort(begin, end, [](const std::unique_ptr<CadFont>& a, const std::unique_ptr<CadFont>& b) {
      return CadFontCompareNames(*a, *b) < 0;
    });
}

int32_t CadFontCompareNames(const CadFont& a, const CadFont& b) {
  for (int i = 0; i < kCadFontNameUnits; ++i) {
    const char16_t ca = CadFontFoldCase(a.name[i]);
    const char16_t cb = CadFontFoldCase(b.name[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
  return 0;
}

int32_t CadFontPermanentCount() { return Table().permanent; }

int32_t CadFontSelect(int32_t fontNumber, int32_t style) {
  FontTable& t = Table();
  if (fontNumber >= 1 && fontNumber <= t.count) t.current = t.fonts[static_cast<std::size_t>(fontNumber)].get();
  return t.current ? t.current->Select(style) : 0;
}

const CadFont* CadFontCurrent() { return Table().current; }

void CadFontDeselect() {
  if (CadFont* f = Table().current) f->Deselect();
}

int32_t CadFontDrawChars(int32_t character, double points[][2], uint8_t codes[], int32_t capacity, int32_t proportional,
                         double* advance) {
  CadFont* f = Table().current;
  return f ? f->DrawChars(character, points, codes, capacity, proportional, advance) : 0;
}

double CadFontCharWidth(int32_t character, int32_t proportional) {
  CadFont* f = Table().current;
  return f ? f->CharWidth(character, proportional) : 0.0;
}

int32_t CadFontMetrics(double* ascent, double* descent, double* leading, double* maxWidth) {
  CadFont* f = Table().current;
  if (!f) return 0;
  const int32_t trueType = f->IsTrueType();
  *ascent = f->ascent;
  *descent = f->descent;
  *leading = f->internalLeading;
  *maxWidth = f->maxWidth;
  if (trueType == 1) *ascent -= f->internalLeading;
  return trueType;
}

double CadFontStyleFactor(int32_t fontNumber, int32_t style, int32_t kind) {
  if (fontNumber < 1 || fontNumber > Table().count) return 1.0;
  return CadFontAt(fontNumber)->StyleFactor(style, kind);
}

int32_t CadFontGetInfo(int32_t fontNumber, char16_t name[kCadFontNameUnits], uint8_t* charset,
                       uint8_t* pitchAndFamily) {
  if (fontNumber < 1 || fontNumber > Table().count) return fontNumber;
  return CadFontAt(fontNumber)->GetFaceInfo(fontNumber, name, charset, pitchAndFamily);
}

int32_t CadFontEmHeight(int32_t fontNumber) {
  if (fontNumber < 1 || fontNumber > Table().count) return 0;
  CadFont* f = CadFontAt(fontNumber);
  if (!f->IsTrueType()) return 0;
  return static_cast<CadFontTT*>(f)->creationHeight;
}

int32_t CadFontFind(const char16_t* name, int32_t charset, int32_t pitchAndFamily) {
  FontTable& t = Table();
  if (!name || t.count <= kCadFontVectorCount) return 0;
  for (int32_t n = kCadFontVectorCount + 1; n <= t.count; ++n) {
    CadFont* f = t.fonts[static_cast<std::size_t>(n)].get();
    char16_t faceName[kCadFontNameUnits] = {};
    uint8_t cs = 0, pf = 0;
    f->GetFaceInfo(n, faceName, &cs, &pf);
    if (SameName(faceName, name) && cs == charset && (pitchAndFamily == 0 || pf == pitchAndFamily)) return n;
  }
  return 0;
}

int32_t CadFontAddTrueType(const char16_t* name, int32_t charset, int32_t pitchAndFamily) {
  if (Table().count >= kCadFontMaxCount) return Table().count;
  return CadFontAppend(std::make_unique<CadFontTT>(name, charset, pitchAndFamily));
}

namespace {
int32_t g_generation = 0;
}  // namespace

int32_t CadFontTableGeneration() { return g_generation; }

void CadFontReleaseAdded(int32_t keep) {
  ++g_generation;
  FontTable& t = Table();
  const int32_t from = std::max(keep, t.permanent);
  for (int32_t n = from + 1; n <= t.count; ++n) {
    auto& slot = t.fonts[static_cast<std::size_t>(n)];
    if (slot.get() == t.current) t.current = nullptr;
    slot.reset();
  }
  t.count = std::min(from, t.count);
}

void CadFontShutdown() {
  ++g_generation;
  FontTable& t = Table();
  if (t.current) t.current->Deselect();
  for (int32_t n = 1; n <= t.count; ++n) t.fonts[static_cast<std::size_t>(n)].reset();
  t.count = 0;
  t.permanent = 0;
  t.current = nullptr;
  CadFontCloseIC();
}

int32_t CadFontCharsetToCodePage(int32_t charset) {
  switch (charset) {
    case 0: return 1252;    // ANSI
    case 2: return 0;       // symbol
    case 128: return 932;   // Shift-JIS
    case 129: return 949;   // Hangul
    case 134: return 936;   // GB 2312
    case 136: return 950;   // Big5
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Cyrillic
    case 222: return 874;   // Thai
    case 238: return 1250;  // Central European
    case 255: return 850;   // OEM: the codes of the font file's OEM fonts
    default: return 1252;
  }
}

int32_t CadFontFixedToInt(int32_t fixed16) { return (fixed16 >> 16) + ((fixed16 & 0x8000) ? 1 : 0); }
