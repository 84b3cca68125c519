#include "graphics/CadFontTT.h"

#include "app/Settings.h"
#include "platform/codepage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

CadGlyphOutline CadFontOutlineBuffer;

namespace {

constexpr int32_t kEnumLimit = 1024;
constexpr int16_t kNamedCreationHeight = 2048;
// The face that stands in for one the system lacks.
constexpr const char* kDefaultSans = "DejaVu Sans";
constexpr const char* kSubstitutesSection = "FontSubstitutes";

FT_Library g_library = nullptr;
bool g_libraryFailed = false;
// Every face opened once, by file and index, until shut-down.
std::map<std::pair<std::string, int32_t>, FT_Face> g_faces;
// The face of the last Select (or StyleFactor), until Deselect.
FT_Face g_selected = nullptr;
// A fontconfig configuration of our own, so that releasing it never touches
// the one the user interface's toolkit draws with.
FcConfig* g_fontconfig = nullptr;

FcConfig* Fontconfig() {
  if (!g_fontconfig) g_fontconfig = FcInitLoadConfigAndFonts();
  return g_fontconfig;
}

FT_Face OpenFace(const CadFontTT::FaceFile& file) {
  if (file.path.empty() || !CadFontIC()) return nullptr;
  const auto key = std::make_pair(file.path, file.index);
  auto it = g_faces.find(key);
  if (it != g_faces.end()) return it->second;
  FT_Face face = nullptr;
  if (FT_New_Face(g_library, file.path.c_str(), file.index, &face) != 0) face = nullptr;
  if (face && !FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    face = nullptr;
  }
  g_faces[key] = face;
  return face;
}

// What the Windows font mapper reports for a face created with the cell
// height h: the OS/2 Windows ascent and descent span the cell.
struct TextMetrics {
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t internalLeading = 0;
  int32_t maxCharWidth = 0;
  double scale = 0.0;  // pixels per font unit
};

TextMetrics Measure(FT_Face face, int32_t cellHeight) {
  double winAscent = face->ascender;
  double winDescent = -face->descender;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF &&
                                                                              os2->usWinAscent + os2->usWinDescent > 0) {
    winAscent = os2->usWinAscent;
    winDescent = os2->usWinDescent;
  }
  // A damaged face without a sensible cell: the em above the base line.
  if (winAscent <= 0 || winDescent < 0) {
    winAscent = std::max<double>(face->units_per_EM, 1);
    winDescent = 0;
  }
  TextMetrics m;
  m.scale = cellHeight / (winAscent + winDescent);
  m.ascent = static_cast<int32_t>(std::lround(winAscent * m.scale));
  m.descent = static_cast<int32_t>(std::lround(winDescent * m.scale));
  m.internalLeading = m.ascent + m.descent - static_cast<int32_t>(std::lround(face->units_per_EM * m.scale));
  m.maxCharWidth = static_cast<int32_t>(std::lround(face->max_advance_width * m.scale));
  return m;
}

// Sets the face's size to the created height and makes it the selected one.
bool SelectFace(FT_Face face, const TextMetrics& m, FT_Face* selected) {
  const auto ppem26 = static_cast<FT_F26Dot6>(std::lround(face->units_per_EM * m.scale * 64));
  if (FT_Set_Char_Size(face, 0, std::max<FT_F26Dot6>(ppem26, 64), 72, 72) != 0) return false;
  *selected = face;
  return true;
}

std::string Utf8Name(const char16_t* name) {
  std::u16string_view v(name);
  return tirk::platform::Utf16ToUtf8(v.substr(0, std::min<std::size_t>(v.size(), kCadFontNameUnits - 1)));
}

// The font file fontconfig matches for a family in a style; empty when none.
CadFontTT::FaceFile MatchFile(FcConfig* config, const std::string& family, int32_t styleIndex) {
  CadFontTT::FaceFile file;
  file.resolved = true;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, (styleIndex & 2) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, (styleIndex & 1) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
      file.path = reinterpret_cast<const char*>(path);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) file.index = index;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

// The family name of a font file's face as fontconfig lists it.
std::string FamilyOfFile(FcConfig* config, const CadFontTT::FaceFile& file) {
  std::string family;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.path.c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, file.index);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* set = FcFontList(config, pattern, objects)) {
    FcChar8* name = nullptr;
    if (set->nfont > 0 && FcPatternGetString(set->fonts[0], FC_FAMILY, 0, &name) == FcResultMatch && name)
      family = reinterpret_cast<const char*>(name);
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return family;
}

bool SameFamily(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

int32_t StyleIndex(int32_t style) { return ((style & kCadFontBold) ? 2 : 0) + ((style & kCadFontItalic) ? 1 : 0); }

// The glyph of a code in the face: OEM faces hold OEM codes, symbol faces
// may keep their glyphs in the private area from U+F000.
FT_UInt GlyphIndex(FT_Face face, uint8_t charset, int32_t code) {
  uint32_t unicode = static_cast<uint32_t>(code);
  if (charset == 255 && code < 256) {
    const char byte = static_cast<char>(code);
    const std::u16string wide = tirk::platform::BytesToUtf16(std::string_view(&byte, 1), 850);
    if (!wide.empty()) unicode = wide[0];
  }
  FT_UInt index = FT_Get_Char_Index(face, unicode);
  if (index == 0 && charset == 2 && unicode < 256) index = FT_Get_Char_Index(face, 0xF000 + unicode);
  return index;
}

using Fixed2 = std::array<int32_t, 2>;

// 16.16 coordinates hold at most 32767 units either way; a damaged face's
// larger ones are held at that bound.
constexpr FT_Pos kMaxCoordinate26 = FT_Pos{32767} * 64;

int32_t FixedFrom26(FT_Pos v) { return static_cast<int32_t>(std::clamp(v, -kMaxCoordinate26, kMaxCoordinate26) * 1024); }

Fixed2 ToFixed(const FT_Vector& v) { return {FixedFrom26(v.x), FixedFrom26(v.y)}; }

Fixed2 Mid(const Fixed2& a, const Fixed2& b) {
  return {static_cast<int32_t>((int64_t{a[0]} + b[0]) / 2), static_cast<int32_t>((int64_t{a[1]} + b[1]) / 2)};
}

// An outline's arrays as FreeType's outline holds them, with counts that
// are not bound to 16 bits.
struct OutlineArrays {
  int contourCount = 0;
  const FT_Vector* points = nullptr;
  const char* tags = nullptr;
  const short* shortEnds = nullptr;
  const int32_t* ends = nullptr;
  int End(int c) const { return ends ? ends[c] : shortEnds[c]; }
};

// The outline of the glyph loaded in the face's slot in the record form of
// TrueType outlines. Cubic pieces (CFF faces) become two quadratic ones each.
void ConvertOutline(const OutlineArrays& o, CadGlyphOutline& out) {
  out.Clear();
  int first = 0;
  for (int c = 0; c < o.contourCount; ++c) {
    const int last = o.End(c);
    const int n = last - first + 1;
    if (n < 2) {
      first = last + 1;
      continue;
    }
    auto point = [&](int i) { return ToFixed(o.points[first + (i % n)]); };
    auto tag = [&](int i) { return FT_CURVE_TAG(o.tags[first + (i % n)]); };
    CadGlyphOutline::Contour contour;
    int start = -1;
    for (int i = 0; i < n; ++i)
      if (tag(i) == FT_CURVE_TAG_ON) {
        start = i;
        break;
      }
    // A contour of control points only starts between its first two.
    contour.start = start >= 0 ? point(start) : Mid(point(0), point(1));
    if (start < 0) start = 0;
    Fixed2 current = contour.start;
    std::vector<Fixed2> conics;
    std::vector<Fixed2> cubics;
    const int steps = start >= 0 && tag(start) == FT_CURVE_TAG_ON ? n : n + 1;
    for (int k = 1; k <= steps; ++k) {
      const int i = start + k;
      const Fixed2 p = k == steps ? contour.start : point(i);
      const int t = k == steps ? FT_CURVE_TAG_ON : tag(i);
      if (t == FT_CURVE_TAG_CONIC) {
        conics.push_back(p);
        continue;
      }
      if (t == FT_CURVE_TAG_CUBIC) {
        cubics.push_back(p);
        continue;
      }
      if (cubics.size() >= 2) {
        const Fixed2 p0 = current, c1 = cubics[0], c2 = cubics[1];
        // Split at the middle; each half gets the quadratic control point
        // (3 (c1 + c2) - p0 - p3) / 4 of its own.
        const Fixed2 m01 = Mid(p0, c1), m12 = Mid(c1, c2), m23 = Mid(c2, p);
        const Fixed2 a = Mid(m01, m12), b = Mid(m12, m23), mid = Mid(a, b);
        auto control = [](const Fixed2& q0, const Fixed2& q1, const Fixed2& q2, const Fixed2& q3) {
          auto at = [&](int k) {
            const double v = (3.0 * (double(q1[k]) + q2[k]) - q0[k] - q3[k]) / 4;
            return static_cast<int32_t>(std::clamp(v, -double(kMaxCoordinate26) * 1024, double(kMaxCoordinate26) * 1024));
          };
          return Fixed2{at(0), at(1)};
        };
        CadGlyphOutline::Record r{CadGlyphOutline::kQSpline, {control(p0, m01, a, mid), mid}};
        contour.records.push_back(std::move(r));
        contour.records.push_back({CadGlyphOutline::kQSpline, {control(mid, b, m23, p), p}});
      } else if (!conics.empty()) {
        conics.push_back(p);
        contour.records.push_back({CadGlyphOutline::kQSpline, std::move(conics)});
      } else if (k != steps) {
        if (contour.records.empty() || contour.records.back().type != CadGlyphOutline::kLine)
          contour.records.push_back({CadGlyphOutline::kLine, {}});
        contour.records.back().points.push_back(p);
      }
      conics.clear();
      cubics.clear();
      current = p;
    }
    out.contours.push_back(std::move(contour));
    first = last + 1;
  }
}

void ConvertOutline(const FT_Outline& o, CadGlyphOutline& out) {
  OutlineArrays arrays;
  arrays.contourCount = o.n_contours;
  arrays.points = o.points;
  arrays.tags = o.tags;
  arrays.shortEnds = o.contours;
  ConvertOutline(arrays, out);
}

uint16_t Word16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

// Bytes of a table of the face from offset on; empty when it is missing or
// shorter.
std::vector<uint8_t> TableBytes(FT_Face face, FT_ULong tag, FT_Long offset, FT_ULong length) {
  std::vector<uint8_t> bytes(length);
  FT_ULong got = length;
  if (length == 0 || FT_Load_Sfnt_Table(face, tag, offset, bytes.data(), &got) != 0 || got != length) bytes.clear();
  return bytes;
}

// Where a glyph's data lies in the glyph table, by the location table.
bool GlyphRange(FT_Face face, FT_UInt glyph, FT_ULong& offset, FT_ULong& length) {
  const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
  if (!head || glyph >= static_cast<FT_UInt>(face->num_glyphs)) return false;
  const bool longOffsets = head->Index_To_Loc_Format != 0;
  const FT_ULong size = longOffsets ? 4 : 2;
  const std::vector<uint8_t> loca = TableBytes(face, TTAG_loca, static_cast<FT_Long>(glyph * size), 2 * size);
  if (loca.empty()) return false;
  FT_ULong from = 0, to = 0;
  if (longOffsets) {
    from = (FT_ULong{Word16(loca, 0)} << 16) | Word16(loca, 2);
    to = (FT_ULong{Word16(loca, 4)} << 16) | Word16(loca, 6);
  } else {
    from = FT_ULong{Word16(loca, 0)} * 2;
    to = FT_ULong{Word16(loca, 2)} * 2;
  }
  if (to <= from) return false;
  offset = from;
  length = to - from;
  return true;
}

// The glyph's left side bearing in the horizontal metrics table; 0 when
// the table lacks it.
int32_t LeftSideBearing(FT_Face face, FT_UInt glyph) {
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  if (!hhea || hhea->number_Of_HMetrics == 0) return 0;
  const FT_UInt metrics = hhea->number_Of_HMetrics;
  const FT_Long at = glyph < metrics ? FT_Long(glyph) * 4 + 2 : FT_Long(metrics) * 4 + FT_Long(glyph - metrics) * 2;
  const std::vector<uint8_t> bytes = TableBytes(face, TTAG_hmtx, at, 2);
  return bytes.empty() ? 0 : static_cast<int16_t>(Word16(bytes, 0));
}

}  // namespace

bool CadFontReadGlyphTable(void* ftFace, uint32_t glyph, int64_t xScale, int64_t yScale, CadGlyphOutline& out) {
  out.Clear();
  auto* face = static_cast<FT_Face>(ftFace);
  if (!face || !FT_IS_SFNT(face)) return false;
  FT_ULong offset = 0, length = 0;
  if (!GlyphRange(face, glyph, offset, length) || length < 10) return false;
  const std::vector<uint8_t> b = TableBytes(face, TTAG_glyf, static_cast<FT_Long>(offset), length);
  if (b.empty()) return false;
  const int contours = static_cast<int16_t>(Word16(b, 0));
  if (contours <= 0) return false;
  // As FreeType places a glyph: its left side bearing of the metrics table
  // from the origin, whatever the glyph's own box says.
  const int32_t shift = LeftSideBearing(face, glyph) - static_cast<int16_t>(Word16(b, 2));
  std::size_t at = 10;
  if (at + 2 * std::size_t(contours) + 2 > b.size()) return false;
  std::vector<int32_t> ends(static_cast<std::size_t>(contours));
  for (int c = 0; c < contours; ++c, at += 2) {
    ends[c] = Word16(b, at);
    if (c > 0 && ends[c] <= ends[c - 1]) return false;
  }
  const std::size_t points = static_cast<std::size_t>(ends.back()) + 1;
  at += 2 + Word16(b, at);  // the instructions are passed over
  std::vector<uint8_t> flags;
  flags.reserve(points);
  while (flags.size() < points) {
    if (at >= b.size()) return false;
    const uint8_t f = b[at++];
    std::size_t repeat = 1;
    if (f & 8) {
      if (at >= b.size()) return false;
      repeat += b[at++];
    }
    for (; repeat > 0 && flags.size() < points; --repeat) flags.push_back(f);
  }
  std::vector<FT_Vector> xy(points);
  // The coordinates, x then y: a byte with its sign in the flags, the same
  // as before, or a signed word.
  for (int axis = 0; axis < 2; ++axis) {
    const uint8_t shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
    const int64_t scale = axis == 0 ? xScale : yScale;
    int32_t v = 0;
    for (std::size_t i = 0; i < points; ++i) {
      const uint8_t f = flags[i];
      if (f & shortBit) {
        if (at >= b.size()) return false;
        v += (f & sameBit) ? b[at] : -int32_t{b[at]};
        ++at;
      } else if (!(f & sameBit)) {
        if (at + 2 > b.size()) return false;
        v += static_cast<int16_t>(Word16(b, at));
        at += 2;
      }
      (axis == 0 ? xy[i].x : xy[i].y) = FT_MulFix(v, static_cast<FT_Fixed>(scale));
    }
  }
  // The bearing moves the scaled points, as in FreeType.
  const FT_Pos moved = FT_MulFix(-shift, static_cast<FT_Fixed>(xScale));
  if (moved != 0)
    for (FT_Vector& p : xy) p.x -= moved;
  std::vector<char> tags(points);
  for (std::size_t i = 0; i < points; ++i) tags[i] = (flags[i] & 1) ? FT_CURVE_TAG_ON : FT_CURVE_TAG_CONIC;
  OutlineArrays arrays;
  arrays.contourCount = contours;
  arrays.points = xy.data();
  arrays.tags = tags.data();
  arrays.ends = ends.data();
  ConvertOutline(arrays, out);
  return !out.contours.empty();
}

namespace {

// A glyph as loaded at one size of a face: whether it loaded as an outline,
// its advance (26.6) and its outline in record form.
struct Glyph {
  bool loaded = false;
  bool outline = false;
  FT_Pos advance = 0;
  CadGlyphOutline contours;
};

// The glyphs loaded so far, per face, size (its scales), glyph and hinting:
// a text draws each of its characters from here, loading and converting a
// glyph once per font and size. Emptied with the faces at shut-down.
struct GlyphKey {
  FT_Face face;
  FT_Fixed xScale, yScale;
  FT_UInt index;
  int hinted;
  bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& k) const {
    std::size_t h = std::hash<const void*>()(k.face);
    for (const auto v : {static_cast<uint64_t>(k.xScale), static_cast<uint64_t>(k.yScale), uint64_t{k.index},
                         static_cast<uint64_t>(k.hinted)})
      h = (h ^ std::hash<uint64_t>()(v)) * 0x100000001B3ull;
    return h;
  }
};
std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> g_glyphs;

const Glyph& LoadGlyph(FT_Face face, FT_UInt index, int unhinted) {
  const GlyphKey key{face, face->size ? face->size->metrics.x_scale : 0, face->size ? face->size->metrics.y_scale : 0,
                     index, unhinted ? 0 : 1};
  const auto [it, added] = g_glyphs.try_emplace(key);
  Glyph& g = it->second;
  if (!added) return g;
  const FT_Int32 flags = FT_LOAD_NO_BITMAP | (unhinted ? FT_LOAD_NO_HINTING : FT_LOAD_DEFAULT);
  g.loaded = FT_Load_Glyph(face, index, flags) == 0;
  if (!g.loaded) {
    // A glyph FreeType refuses though its face holds it (more contours than
    // FreeType takes): read from the glyph table, unhinted, with the advance
    // of the metrics table (whole pixels when hinted, as FreeType's).
    FT_Fixed units = 0;
    if (!face->size || FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &units) != 0) return g;
    if (!CadFontReadGlyphTable(face, index, face->size->metrics.x_scale, face->size->metrics.y_scale, g.contours))
      return g;
    g.loaded = true;
    g.outline = true;
    g.advance = FT_MulFix(units, face->size->metrics.x_scale);
    if (!unhinted) g.advance = (g.advance + 32) & -64;
    return g;
  }
  g.advance = face->glyph->advance.x;
  g.outline = face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
  if (g.outline) ConvertOutline(face->glyph->outline, g.contours);
  return g;
}

// The sum of the ABC widths: the rounded advance of the glyph.
uint32_t Advance(FT_Face face, FT_UInt index) {
  const Glyph& g = LoadGlyph(face, index, 0);
  return g.loaded ? static_cast<uint32_t>((g.advance + 32) >> 6) : 0;
}

std::u16string Folded(const char16_t* name) {
  std::u16string s(name);
  for (char16_t& c : s) c = CadFontFoldCase(c);
  return s;
}

}  // namespace

void* CadFontIC() {
  if (!g_library && !g_libraryFailed) {
    if (FT_Init_FreeType(&g_library) != 0) {
      g_library = nullptr;
      g_libraryFailed = true;
    }
  }
  return g_library;
}

void CadFontCloseIC() {
  g_selected = nullptr;
  g_glyphs.clear();
  g_faces.clear();
  CadFontOutlineBuffer.Clear();
  if (g_library) FT_Done_FreeType(g_library);  // frees every face opened on it
  g_library = nullptr;
  g_libraryFailed = false;
  if (g_fontconfig) FcConfigDestroy(g_fontconfig);
  g_fontconfig = nullptr;
}

void CadFontEnumFaces() {
  FcConfig* config = Fontconfig();
  if (!config) return;
  std::set<std::u16string> names;
  for (int32_t n = kCadFontVectorCount + 1; n <= CadFont::GetCount(); ++n) names.insert(Folded(CadFontAt(n)->name));
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_SPACING, FC_FILE, FC_INDEX, FC_CHARSET, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  if (!set) return;
  for (int i = 0; i < set->nfont; ++i) {
    if (CadFont::GetCount() >= kEnumLimit) break;
    FcPattern* font = set->fonts[i];
    FcChar8* format = nullptr;
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) continue;
    const std::string_view fmt = reinterpret_cast<const char*>(format);
    if (fmt != "TrueType" && fmt != "CFF") continue;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) continue;
    if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) continue;
    const std::u16string wide = tirk::platform::Utf8ToUtf16(reinterpret_cast<const char*>(family));
    if (wide.empty() || wide[0] == u'@') continue;
    auto face = std::make_unique<CadFontTT>(wide.c_str(), 0, 0);
    if (!names.insert(Folded(face->name)).second) continue;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    CadFontTT::FaceFile file;
    file.path = reinterpret_cast<const char*>(path);
    file.index = index;
    file.resolved = true;
    FT_Face ft = OpenFace(file);
    if (!ft) continue;
    face->creationHeight = static_cast<int16_t>(std::clamp<int>(ft->units_per_EM, 16, 16384));
    face->ascent = face->creationHeight;
    face->descent = static_cast<int16_t>(Measure(ft, face->creationHeight).descent);
    int spacing = 0;
    const bool mono = FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch && spacing >= FC_MONO;
    const std::string_view name = reinterpret_cast<const char*>(family);
    // Family bits as the Windows font mapper reports them: modern, roman, swiss.
    face->pitchAndFamily = mono ? 0x30 : name.find("Sans") != std::string_view::npos ? 0x20
                                     : name.find("Serif") != std::string_view::npos ? 0x10 : 0x00;
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch && !FcCharSetHasChar(chars, 'A'))
      face->charset = 2;
    CadFontAppend(std::move(face));
  }
  FcFontSetDestroy(set);
}

CadFontTT::CadFontTT(const char16_t* faceName, int32_t cs, int32_t pf) {
  for (int i = 0; faceName && i < kCadFontNameUnits - 1 && faceName[i]; ++i) name[i] = faceName[i];
  charset = static_cast<uint8_t>(cs);
  pitchAndFamily = static_cast<uint8_t>(pf);
  creationHeight = kNamedCreationHeight;
}

CadFontTT::~CadFontTT() = default;

const CadFontTT::FaceFile& CadFontTT::FileForStyle(int32_t styleIndex) {
  FaceFile& file = files_[static_cast<std::size_t>(styleIndex)];
  if (file.resolved) return file;
  std::string family = Utf8Name(name);
  // A Windows face name the user mapped to a face of this system.
  const std::string substitute = IniReadString(kSubstitutesSection, family, "");
  if (!substitute.empty()) family = substitute;
  file = CadFontMatchFamily(family, styleIndex);
  return file;
}

CadFontTT::FaceFile CadFontMatchFamily(const std::string& family, int32_t styleIndex) {
  CadFontTT::FaceFile file;
  if (FcConfig* config = Fontconfig()) {
    file = MatchFile(config, family, styleIndex);
    if (file.path.empty()) file = MatchFile(config, kDefaultSans, styleIndex);
    if (!file.path.empty()) file.family = FamilyOfFile(config, file);
  }
  file.substituted = !SameFamily(file.family, family);
  file.resolved = true;
  return file;
}

void* CadFontFontconfig() { return Fontconfig(); }

void CadFontConvertOutline(const void* ftOutline, CadGlyphOutline& out) {
  ConvertOutline(*static_cast<const FT_Outline*>(ftOutline), out);
}

int32_t CadFontTT::MapChar(int32_t character) {
  if (charset != 255) return character;
  const char16_t low = static_cast<char16_t>(character & 0xFF);
  const std::string oem = tirk::platform::Utf16ToBytes(
      tirk::platform::BytesToUtf16(std::string(1, static_cast<char>(low)), 1252), 850);
  return (character & ~0xFF) | (oem.size() == 1 ? static_cast<uint8_t>(oem[0]) : low);
}

int32_t CadFontTT::Select(int32_t style) {
  FT_Face face = OpenFace(FileForStyle(StyleIndex(style)));
  if (!face) return 0;
  const TextMetrics m = Measure(face, creationHeight);
  if (!SelectFace(face, m, &g_selected)) return 0;
  descent = static_cast<int16_t>(m.descent);
  ascent = static_cast<int16_t>(m.ascent);
  internalLeading = static_cast<int16_t>(m.internalLeading);
  maxWidth = static_cast<int16_t>(m.maxCharWidth);
  xScale = maxWidth != 0 ? 1.0 / maxWidth : 0.0;
  heightScale = ascent != internalLeading ? 1.0 / (ascent - internalLeading) : 0.0;
  return 1;
}

void CadFontTT::Deselect() { g_selected = nullptr; }

int32_t CadFontTT::DrawChars(int32_t character, double points[][2], uint8_t codes[], int32_t capacity,
                             int32_t proportional, double* advance) {
  const double sy = heightScale;
  const double sx = proportional ? sy : xScale;
  *advance = 0.0;
  if (!g_selected) return 0;
  const FT_UInt index = GlyphIndex(g_selected, charset, MapChar(character));
  const Glyph& glyph = LoadGlyph(g_selected, index, 0);
  const bool loaded = glyph.loaded && glyph.outline;
  // A damaged face's advance is held within what a 16.16 outline can hold.
  int32_t w = loaded ? static_cast<int32_t>(std::clamp<FT_Pos>((glyph.advance + 32) >> 6, -32767, 32767)) : 0;
  int32_t xoff = 0;
  if (!proportional) {
    xoff = (maxWidth - w) / 2;
    w = maxWidth;
  }
  *advance = w * sx;
  if (!loaded) return 0;
  int32_t count = 0;
  auto emit = [&](const Fixed2& p, uint8_t code) {
    if (count >= capacity) return;
    points[count][0] = (CadFontFixedToInt(p[0]) + xoff) * sx;
    points[count][1] = CadFontFixedToInt(p[1]) * sy;
    codes[count] = code;
    ++count;
  };
  for (const auto& contour : glyph.contours.contours) {
    emit(contour.start, kGlyphContour);
    for (const auto& record : contour.records) {
      for (std::size_t i = 0; i < record.points.size(); ++i) {
        const uint8_t first = record.type == CadGlyphOutline::kQSpline ? kGlyphSplineRecord : kGlyphLineRecord;
        emit(record.points[i], i == 0 ? first : kGlyphLine);
      }
    }
  }
  return count;
}

double CadFontTT::CharWidth(int32_t character, int32_t proportional) {
  if (!proportional) return maxWidth * xScale;
  if (!g_selected) return 0.0;
  return Advance(g_selected, GlyphIndex(g_selected, charset, MapChar(character))) * heightScale;
}

int32_t CadFontTT::GetFaceInfo(int32_t, char16_t faceName[kCadFontNameUnits], uint8_t* cs, uint8_t* pf) {
  std::copy_n(name, kCadFontNameUnits, faceName);
  *cs = charset;
  *pf = pitchAndFamily;
  return 0;
}

double CadFontTT::StyleFactor(int32_t style, int32_t kind) {
  const auto i = static_cast<std::size_t>(StyleIndex(style));
  if (heightPerStyle[i] == -1) {
    if (FT_Face face = OpenFace(FileForStyle(static_cast<int32_t>(i)))) {
      const TextMetrics m = Measure(face, creationHeight);
      if (SelectFace(face, m, &g_selected)) {
        heightPerStyle[i] = static_cast<int16_t>(m.ascent - m.internalLeading);
        emHeightPerStyle[i] = static_cast<int16_t>(creationHeight - m.internalLeading);
      }
    }
  }
  if (kind != 2 || heightPerStyle[i] == 0) return 1.0;
  return static_cast<double>(emHeightPerStyle[i]) / heightPerStyle[i];
}

bool CadFontGetGlyphOutline(unsigned character, int unhinted) {
  CadFontOutlineBuffer.Clear();
  if (!g_selected) return false;
  const Glyph& glyph = LoadGlyph(g_selected, FT_Get_Char_Index(g_selected, character), unhinted);
  if (!glyph.loaded || !glyph.outline) return false;
  CadFontOutlineBuffer = glyph.contours;
  return !CadFontOutlineBuffer.contours.empty();
}
