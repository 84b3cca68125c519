#include "graphics/formattedtext/TextLayout.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>
#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "graphics/CadFont.h"
#include "graphics/CadFontTT.h"
#include "graphics/formattedtext/TextEngine.h"
#include "platform/codepage.h"

// One face of a font file, opened once: FreeType for metrics and outlines
// (unscaled: font units), HarfBuzz for shaping at the em square.
class EngineFace {
 public:
  EngineFace(FT_Library library, const CadFontTT::FaceFile& file) {
    if (FT_New_Face(library, file.path.c_str(), file.index, &ft) != 0 || !FT_IS_SCALABLE(ft)) {
      if (ft) FT_Done_Face(ft);
      ft = nullptr;
      return;
    }
    hb_blob_t* blob = hb_blob_create_from_file(file.path.c_str());
    hbFace = hb_face_create(blob, static_cast<unsigned>(file.index));
    hb_blob_destroy(blob);
    hbFont = hb_font_create(hbFace);
    const int upem = std::max<int>(ft->units_per_EM, 16);
    hb_font_set_scale(hbFont, upem, upem);
    Measure();
  }
  ~EngineFace() {
    if (hbFont) hb_font_destroy(hbFont);
    if (hbFace) hb_face_destroy(hbFace);
    if (ft) FT_Done_Face(ft);
  }
  EngineFace(const EngineFace&) = delete;
  EngineFace& operator=(const EngineFace&) = delete;

  bool Usable() const { return ft && hbFont; }

  const CadGlyphOutline* Outline(uint16_t glyph) {
    auto [it, added] = outlines.try_emplace(glyph);
    if (added) {
      if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0 &&
          ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Font units to 26.6, the form the record conversion reads.
        FT_Matrix toFixed{64 << 16, 0, 0, 64 << 16};
        FT_Outline_Transform(&ft->glyph->outline, &toFixed);
        CadFontConvertOutline(&ft->glyph->outline, it->second);
      } else {
        // One FreeType refuses although the face holds it: read itself.
        CadFontReadGlyphTable(ft, glyph, int64_t{64} << 16, int64_t{64} << 16, it->second);
      }
    }
    return it->second.contours.empty() ? nullptr : &it->second;
  }

  FT_Face ft = nullptr;
  hb_face_t* hbFace = nullptr;
  hb_font_t* hbFont = nullptr;
  TirkEditFontMetrics metrics;

 private:
  void Measure() {
    TirkEditFontMetrics& m = metrics;
    m.emSquare = static_cast<int16_t>(std::clamp<int>(ft->units_per_EM, 16, 16384));
    int winAscent = ft->ascender, winDescent = -ft->descender;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
      winAscent = os2->usWinAscent;
      winDescent = os2->usWinDescent;
    }
    if (winAscent <= 0 || winDescent < 0) {
      winAscent = m.emSquare;
      winDescent = 0;
    }
    auto clamp16 = [](long v) { return static_cast<int16_t>(std::clamp<long>(v, -32767, 32767)); };
    m.ascent = clamp16(winAscent);
    m.descent = clamp16(winDescent);
    m.cellHeight = clamp16(winAscent + winDescent);
    m.internalLeading = clamp16(m.cellHeight - m.emSquare);
    m.maxCharWidth = clamp16(std::max<long>(ft->max_advance_width, 1));
    m.aveCharWidth = clamp16(os2 && os2->version != 0xFFFF ? os2->xAvgCharWidth : m.emSquare / 2);
    if (m.aveCharWidth <= 0) m.aveCharWidth = static_cast<int16_t>(m.emSquare / 2);
    auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST));
    m.underscorePosition = post ? clamp16(post->underlinePosition) : clamp16(-m.emSquare / 10);
    m.underscoreSize = post && post->underlineThickness > 0 ? clamp16(post->underlineThickness)
                                                            : clamp16(m.emSquare / 20);
    m.strikeoutPosition = os2 && os2->version != 0xFFFF ? clamp16(os2->yStrikeoutPosition) : clamp16(m.emSquare / 4);
    m.strikeoutSize = os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0 ? clamp16(os2->yStrikeoutSize)
                                                                               : m.underscoreSize;
    m.subscriptOffset = os2 && os2->version != 0xFFFF ? clamp16(os2->ySubscriptYOffset) : clamp16(m.emSquare / 7);
  }

  std::unordered_map<uint16_t, CadGlyphOutline> outlines;
};

namespace {

constexpr char16_t kTab = 9, kLineBreak = 11, kParagraphEnd = 13, kSpace = 32, kSoftHyphen = 173, kHyphen = 45;
constexpr int32_t kMaxItems = 1000;
// The bullet string is the first two characters, the numbering string the
// last three.
constexpr char16_t kBulletAndNumber[] = u"\u2022 1) ";

struct FaceCache {
  FT_Library library = nullptr;
  std::map<std::pair<std::string, int32_t>, std::unique_ptr<EngineFace>> faces;
  // Per program font index (and style index), the face found for it.
  std::map<std::pair<int32_t, int32_t>, EngineFace*> byFont;
  std::vector<std::unique_ptr<TirkEditFallbackFont>> fallbacks;  // per script
  std::set<std::u16string> reported;
  hb_buffer_t* buffer = nullptr;
  int32_t tableGeneration = 0;
};
FaceCache& Faces() {
  static FaceCache cache;
  return cache;
}

FontSubstituteReporter g_substituteReporter = nullptr;
int32_t g_faceGeneration = 0;

EngineFace* OpenFaceFile(const CadFontTT::FaceFile& file) {
  if (file.path.empty()) return nullptr;
  FaceCache& c = Faces();
  if (!c.library && FT_Init_FreeType(&c.library) != 0) {
    c.library = nullptr;
    return nullptr;
  }
  auto& slot = c.faces[{file.path, file.index}];
  if (!slot) slot = std::make_unique<EngineFace>(c.library, file);
  return slot->Usable() ? slot.get() : nullptr;
}

int StyleIndexOf(uint8_t style) {
  return ((style & TirkEditCharFormat::kBold) ? 2 : 0) + ((style & TirkEditCharFormat::kItalic) ? 1 : 0);
}

// The face of a program font index in a style (the default font's for an
// index that names no TrueType face).
EngineFace* FaceOfFont(int32_t index, int styleIndex) {
  FaceCache& c = Faces();
  // A font number may come to name another face of the table.
  if (c.tableGeneration != CadFontTableGeneration()) {
    c.byFont.clear();
    c.tableGeneration = CadFontTableGeneration();
  }
  const auto key = std::make_pair(index, styleIndex);
  if (auto it = c.byFont.find(key); it != c.byFont.end()) return it->second;
  int32_t number = FontIndexToNumber(index);
  auto* tt = number > kCadFontVectorCount && number <= CadFont::GetCount() ? dynamic_cast<CadFontTT*>(CadFontAt(number))
                                                                           : nullptr;
  EngineFace* face = nullptr;
  if (tt) {
    const CadFontTT::FaceFile& file = tt->FileForStyle(styleIndex);
    face = OpenFaceFile(file);
    if (face && file.substituted && g_substituteReporter) {
      const std::u16string wanted(tt->name);
      if (c.reported.insert(wanted).second)
        g_substituteReporter(wanted, tirk::platform::Utf8ToUtf16(file.family));
    }
  }
  if (!face) {
    // No face of the program's table: the system's default sans face.
    face = OpenFaceFile(CadFontMatchFamily("sans-serif", styleIndex));
  }
  c.byFont[key] = face;
  return face;
}

EngineFace* FaceOfFallback(const TirkEditFallbackFont& fallback, int styleIndex) {
  const std::string family = tirk::platform::Utf16ToUtf8(std::u16string(fallback.face));
  return OpenFaceFile(CadFontMatchFamily(family, styleIndex));
}

hb_buffer_t* Buffer() {
  FaceCache& c = Faces();
  if (!c.buffer) c.buffer = hb_buffer_create();
  hb_buffer_reset(c.buffer);
  return c.buffer;
}

char32_t CodePointAt(const char16_t* text, int32_t length, int32_t i) {
  const char16_t c = text[i];
  if (U16_IS_LEAD(c) && i + 1 < length && U16_IS_TRAIL(text[i + 1])) return U16_GET_SUPPLEMENTARY(c, text[i + 1]);
  return c;
}

bool IsComplexScript(uint16_t script) {
  switch (script) {
    case USCRIPT_COMMON:
    case USCRIPT_INHERITED:
    case USCRIPT_LATIN:
    case USCRIPT_GREEK:
    case USCRIPT_CYRILLIC:
    case USCRIPT_ARMENIAN:
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
      return false;
    default:
      return true;
  }
}

// The state, found once.
TextLayoutState& L() {
  static TextLayoutState& state = Layout();
  return state;
}

int32_t FindFontRecord(int16_t font, uint8_t style) {
  const uint8_t bits = style & (TirkEditCharFormat::kBold | TirkEditCharFormat::kItalic);
  for (std::size_t i = 0; i < L().fonts.size(); ++i)
    if (L().fonts[i]->font == font && L().fonts[i]->style == bits) return static_cast<int32_t>(i);
  return -1;
}

// --- itemizing --------------------------------------------------------------

int32_t AddRun(const TirkEditRun& run) {
  TextLayoutState& s = L();
  if (s.runCount >= TextLayoutState::kMaxRuns) return -1;
  s.runs[s.runCount] = run;
  return s.runCount++;
}

// Items: maximal stretches of one script and one direction; tabs and line
// ends are items of their own.
struct Item {
  int32_t start, end;  // end exclusive
  ScriptAnalysis analysis;
};

// What ICU says of a code unit of the basic plane, kept block by block:
// its script (a surrogate's is looked up by its code point), whether it
// is white space, and whether its direction class keeps a left-to-right
// paragraph at level 0 wherever it stands (none of the right-to-left and
// Arabic letters, Arabic numbers, embeddings, overrides and isolates;
// numbers and neutrals among left-to-right letters take their level).
struct UnitInfo {
  uint16_t script = USCRIPT_COMMON;
  bool whiteSpace = false;
  bool levelZero = false;
};
std::unique_ptr<UnitInfo[]> g_unitBlocks[256];
const UnitInfo* FillUnitBlock(char16_t c) {
  std::unique_ptr<UnitInfo[]>& block = g_unitBlocks[c >> 8];
  block = std::make_unique<UnitInfo[]>(256);
  for (int i = 0; i < 256; ++i) {
    const UChar32 cp = (c & 0xFF00) | i;
    UnitInfo& u = block[static_cast<std::size_t>(i)];
    UErrorCode e = U_ZERO_ERROR;
    const UScriptCode sc = uscript_getScript(cp, &e);
    u.script = static_cast<uint16_t>(U_FAILURE(e) ? USCRIPT_COMMON : sc);
    u.whiteSpace = u_isUWhiteSpace(cp);
    switch (u_charDirection(cp)) {
      case U_LEFT_TO_RIGHT:
      case U_EUROPEAN_NUMBER:
      case U_EUROPEAN_NUMBER_SEPARATOR:
      case U_EUROPEAN_NUMBER_TERMINATOR:
      case U_COMMON_NUMBER_SEPARATOR:
      case U_BLOCK_SEPARATOR:
      case U_SEGMENT_SEPARATOR:
      case U_WHITE_SPACE_NEUTRAL:
      case U_OTHER_NEUTRAL:
      case U_DIR_NON_SPACING_MARK:
      case U_BOUNDARY_NEUTRAL:
        u.levelZero = !U16_IS_SURROGATE(cp);
        break;
      default:
        break;
    }
  }
  return block.get();
}
inline const UnitInfo& InfoOf(char16_t c) {
  const UnitInfo* block = g_unitBlocks[c >> 8].get();
  if (!block) block = FillUnitBlock(c);
  return block[c & 0xFF];
}

int32_t Itemize(const char16_t* text, int32_t length, Item* items, int32_t capacity) {
  if (length <= 0) return 0;
  static std::vector<UBiDiLevel> levels;
  levels.assign(static_cast<std::size_t>(length), 0);
  bool levelZero = true;
  for (int32_t i = 0; i < length && levelZero; ++i) levelZero = InfoOf(text[i]).levelZero;
  if (!levelZero) {
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(length, 0, &status);
    if (U_SUCCESS(status)) ubidi_setPara(bidi, reinterpret_cast<const UChar*>(text), length, 0, nullptr, &status);
    if (U_SUCCESS(status)) {
      const UBiDiLevel* l = ubidi_getLevels(bidi, &status);
      if (U_SUCCESS(status)) std::copy(l, l + length, levels.begin());
    }
    if (bidi) ubidi_close(bidi);
  }
  static std::vector<uint16_t> scripts;
  scripts.assign(static_cast<std::size_t>(length), USCRIPT_COMMON);
  for (int32_t i = 0; i < length; ++i) {
    if (!U16_IS_SURROGATE(text[i])) {
      scripts[static_cast<std::size_t>(i)] = InfoOf(text[i]).script;
      continue;
    }
    const char32_t cp = CodePointAt(text, length, i);
    UErrorCode e = U_ZERO_ERROR;
    UScriptCode sc = uscript_getScript(static_cast<UChar32>(cp), &e);
    if (U_FAILURE(e)) sc = USCRIPT_COMMON;
    scripts[static_cast<std::size_t>(i)] = static_cast<uint16_t>(sc);
    if (cp > 0xFFFF && i + 1 < length) scripts[static_cast<std::size_t>(++i)] = static_cast<uint16_t>(sc);
  }
  // Common and inherited characters join the script before them, else the one after.
  uint16_t last = USCRIPT_COMMON;
  for (int32_t i = 0; i < length; ++i) {
    uint16_t& sc = scripts[static_cast<std::size_t>(i)];
    if (sc == USCRIPT_COMMON || sc == USCRIPT_INHERITED)
      sc = last;
    else
      last = sc;
  }
  last = USCRIPT_COMMON;
  for (int32_t i = length - 1; i >= 0; --i) {
    uint16_t& sc = scripts[static_cast<std::size_t>(i)];
    if (sc == USCRIPT_COMMON)
      sc = last;
    else
      last = sc;
  }
  auto own = [&](int32_t i) { return text[i] == kTab || text[i] == kParagraphEnd || text[i] == kLineBreak; };
  int32_t n = 0;
  for (int32_t i = 0; i < length && n < capacity;) {
    int32_t j = i + 1;
    if (!own(i))
      while (j < length && !own(j) && scripts[static_cast<std::size_t>(j)] == scripts[static_cast<std::size_t>(i)] &&
             levels[static_cast<std::size_t>(j)] == levels[static_cast<std::size_t>(i)])
        ++j;
    Item& item = items[n++];
    item.start = i;
    item.end = j;
    item.analysis.script = scripts[static_cast<std::size_t>(i)];
    item.analysis.bidiLevel = levels[static_cast<std::size_t>(i)];
    item.analysis.noGlyphIndex = false;
    i = j;
  }
  return n;
}

// Marks white space, character stops and break opportunities.
void LogicalAttributes(const char16_t* text, int32_t start, int32_t end) {
  TextLayoutState& s = L();
  for (int32_t i = start; i < end; ++i) {
    uint8_t a = 0;
    const char16_t c = text[i];
    if (InfoOf(c).whiteSpace || c == kTab) a |= TextLayoutState::kWhiteSpace;
    if (!U16_IS_TRAIL(c)) a |= TextLayoutState::kCharStop;
    s.logicalAttrs[i] = a;
  }
}

void ItemizeSegment(TirkEditDocument& d, int32_t start, int32_t end, bool& firstLine, int32_t paragraphChar,
                    bool prepare) {
  TextLayoutState& s = L();
  int32_t setAside = -1;
  TirkEditCharInfo setAsideInfo;
  if (prepare && end > start) {
    const char16_t lastChar = d.text[end - 1];
    if (lastChar == kLineBreak || lastChar == kParagraphEnd) {
      setAside = end - 1;
      setAsideInfo = d.chars[end - 1];
      --end;
    } else if (lastChar == kSoftHyphen) {
      d.text[end - 1] = kHyphen;
    }
    while (end > start && d.text[end - 1] == kSpace) --end;
    int32_t to = start;
    for (int32_t from = start; from < end; ++from) {
      char16_t c = d.text[from];
      if (c == kSoftHyphen) continue;
      if (d.chars[from].flags & TirkEditCharInfo::kAllCaps) c = static_cast<char16_t>(u_toupper(c));
      d.text[to] = c;
      d.chars[to] = d.chars[from];
      ++to;
    }
    end = to;
    if (setAside >= 0) {
      d.text[end] = kParagraphEnd;
      d.chars[end] = setAsideInfo;
      ++end;
    }
  }
  const TirkEditParaFormat& pf = d.ParaFormatOf(d.chars[paragraphChar].paragraph);
  const int32_t firstAdded = s.runCount;
  static Item items[kMaxItems];
  if (firstLine && (pf.flags & (TirkEditParaFormat::kBullet | TirkEditParaFormat::kNumbered))) {
    const bool bullet = (pf.flags & TirkEditParaFormat::kBullet) != 0;
    const char16_t* str = bullet ? kBulletAndNumber : kBulletAndNumber + 2;
    const int32_t len = bullet ? 2 : 3;
    const int32_t n = Itemize(str, len, items, kMaxItems);
    for (int32_t k = 0; k < n; ++k) {
      TirkEditRun run;
      run.first = run.last = static_cast<int16_t>(paragraphChar);
      run.analysis = items[k].analysis;
      if (bullet) {
        run.flags = TirkEditRun::kBulletString;
        run.last = static_cast<int16_t>(items[k].start | ((items[k].end - 1) << 8));
      } else if (k == 0) {
        run.flags = TirkEditRun::kNumber;
        run.last = static_cast<int16_t>(std::min(s.paragraphNumber + 1, 255));
      } else {
        run.flags = TirkEditRun::kNumberString;
        run.last = static_cast<int16_t>((items[k].start + 2) | ((items[k].end - 1 + 2) << 8));
      }
      AddRun(run);
    }
  }
  if (end > start) {
    const int32_t n = Itemize(d.text + start, end - start, items, kMaxItems);
    LogicalAttributes(d.text, start, end);
    for (int32_t k = 0; k < n; ++k) {
      const int32_t a = start + items[k].start, b = start + items[k].end;
      for (int32_t i = a; i < b;) {
        int32_t j = i + 1;
        while (j < b && d.chars[j].format == d.chars[i].format) ++j;
        TirkEditRun run;
        run.first = static_cast<int16_t>(i);
        run.last = static_cast<int16_t>(j - 1);
        run.analysis = items[k].analysis;
        if (d.text[i] == kTab) run.flags |= TirkEditRun::kTab;
        if (AddRun(run) < 0) return;
        i = j;
      }
    }
  }
  if (s.runCount > firstAdded) {
    s.runs[firstAdded].flags |= TirkEditRun::kLineStart;
    if (firstLine) s.runs[firstAdded].flags |= TirkEditRun::kParagraphStart;
    firstLine = false;
  }
}

// --- shaping ----------------------------------------------------------------

hb_script_t HbScript(uint16_t script) {
  const char* name = uscript_getShortName(static_cast<UScriptCode>(script));
  return name ? hb_script_from_string(name, -1) : HB_SCRIPT_COMMON;
}

// The source text of a run and its length; runs of kinds 1 to 3 take a
// buffer of their own.
const char16_t* RunSource(const TirkEditDocument& d, const TirkEditRun& run, int32_t& offset, int32_t& length,
                          char16_t* own) {
  switch (run.Kind()) {
    case TirkEditRun::kBulletString:
    case TirkEditRun::kNumberString: {
      const int lo = run.last & 0xFF, hi = (run.last >> 8) & 0xFF;
      offset = lo;
      length = hi - lo + 1;
      return kBulletAndNumber;
    }
    case TirkEditRun::kNumber: {
      const std::string digits = std::to_string(run.last);
      for (std::size_t i = 0; i < digits.size(); ++i) own[i] = static_cast<char16_t>(digits[i]);
      offset = 0;
      length = static_cast<int32_t>(digits.size());
      return own;
    }
    default:
      offset = run.first;
      length = run.last - run.first + 1;
      return d.text;
  }
}

// What HarfBuzz makes of a run (clusters from the run's start), kept per
// face, direction, script and the run's text with the characters around it
// that shaping looks at: the same text in the same face is shaped once.
struct ShapedGlyph {
  uint32_t codepoint, cluster;
  int32_t xAdvance, xOffset, yOffset;
};
struct ShapedKey {
  const EngineFace* face = nullptr;
  hb_direction_t direction = HB_DIRECTION_INVALID;
  hb_script_t script = HB_SCRIPT_INVALID;
  int32_t before = 0, length = 0;  // the run within the text
  std::u16string text;             // the run and its context
  bool operator==(const ShapedKey& o) const {
    return face == o.face && direction == o.direction && script == o.script && before == o.before &&
           length == o.length && text == o.text;
  }
};
struct ShapedKeyHash {
  std::size_t operator()(const ShapedKey& k) const {
    std::size_t h = std::hash<std::u16string>()(k.text);
    for (const std::size_t v : {reinterpret_cast<std::size_t>(k.face), static_cast<std::size_t>(k.direction),
                                static_cast<std::size_t>(k.script), static_cast<std::size_t>(k.before),
                                static_cast<std::size_t>(k.length)})
      h = h * 1000003u ^ v;
    return h;
  }
};
constexpr std::size_t kKeptShapedRuns = 4096;
// Characters of context on either side: more than the code points
// HarfBuzz takes around a run (five), even as surrogate pairs.
constexpr int32_t kShapingContext = 16;

const std::vector<ShapedGlyph>& Shaped(EngineFace& face, const char16_t* source, int32_t sourceLength,
                                       int32_t offset, int32_t length, hb_direction_t direction, hb_script_t script) {
  static std::unordered_map<ShapedKey, std::vector<ShapedGlyph>, ShapedKeyHash> cache;
  static int32_t generation = -1;
  // A face's address names it only while the engine keeps its faces.
  if (generation != g_faceGeneration) {
    cache.clear();
    generation = g_faceGeneration;
  }
  const int32_t from = std::max(0, offset - kShapingContext);
  const int32_t to = std::min(sourceLength, offset + length + kShapingContext);
  static ShapedKey probe;
  probe.face = &face;
  probe.direction = direction;
  probe.script = script;
  probe.before = offset - from;
  probe.length = length;
  probe.text.assign(source + from, source + to);
  if (const auto it = cache.find(probe); it != cache.end()) return it->second;
  if (cache.size() >= kKeptShapedRuns) cache.clear();
  hb_buffer_t* buffer = Buffer();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(source), sourceLength, static_cast<unsigned>(offset),
                      length);
  hb_buffer_set_direction(buffer, direction);
  hb_buffer_set_script(buffer, script);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face.hbFont, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  std::vector<ShapedGlyph> glyphs(count);
  for (unsigned g = 0; g < count; ++g)
    glyphs[g] = {info[g].codepoint, info[g].cluster - static_cast<uint32_t>(offset), pos[g].x_advance,
                 pos[g].x_offset, pos[g].y_offset};
  return cache.emplace(probe, std::move(glyphs)).first->second;
}

bool ShapeRun(TirkEditDocument& d, int32_t r, EngineFace& face) {
  TextLayoutState& s = L();
  TirkEditRun& run = s.runs[r];
  run.firstGlyph = static_cast<int16_t>(std::min(s.glyphCount, 32767));
  run.glyphCount = 0;
  run.abcA = run.abcB = run.abcC = 0;
  if (run.Kind() == TirkEditRun::kText && run.first == run.last && d.text[run.first] == kParagraphEnd) return true;
  char16_t own[16];
  int32_t offset = 0, length = 0;
  const char16_t* source = RunSource(d, run, offset, length, own);
  const int32_t sourceLength = run.Kind() == TirkEditRun::kText ? d.length : offset + length;
  if (length <= 0) return true;
  if (TextEngine().charShape && !IsComplexScript(run.analysis.script)) run.analysis.noGlyphIndex = true;
  const hb_direction_t direction = run.analysis.RightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR;
  const std::vector<ShapedGlyph>& shaped =
      Shaped(face, source, sourceLength, offset, length, direction, HbScript(run.analysis.script));
  const auto count = static_cast<unsigned>(shaped.size());
  const auto clusterOf = [&](unsigned g) { return shaped[g].cluster + static_cast<uint32_t>(offset); };
  // A face that lacks the script: a fallback face is looked for once.
  if (run.Kind() == TirkEditRun::kText && !(run.flags2 & 1)) {
    for (unsigned g = 0; g < count; ++g) {
      const int32_t ch = static_cast<int32_t>(clusterOf(g));
      if (shaped[g].codepoint == 0 && ch >= 0 && ch < d.length && d.text[ch] > 32 && !u_isUWhiteSpace(d.text[ch])) {
        run.flags2 |= 1;
        if (FindFallbackFont(d, r)) return false;
        break;
      }
    }
  }
  const int32_t room = TextLayoutState::kMaxGlyphs - s.glyphCount;
  if (static_cast<int32_t>(count) > room) return true;
  const int32_t first = s.glyphCount;
  int64_t width = 0;
  for (unsigned g = 0; g < count; ++g) {
    const int32_t k = first + static_cast<int32_t>(g);
    s.glyphs[k] = static_cast<uint16_t>(shaped[g].codepoint);
    s.advances[k] = shaped[g].xAdvance;
    s.positions[2 * k] = shaped[g].xOffset;
    s.positions[2 * k + 1] = shaped[g].yOffset;
    const bool clusterStart = g == 0 || shaped[g].cluster != shaped[g - 1].cluster;
    s.visualAttrs[k] = clusterStart ? TextLayoutState::kClusterStart : 0;
    s.glyphChars[k] = static_cast<int16_t>(run.Kind() == TirkEditRun::kText ? clusterOf(g) : run.first);
    width += shaped[g].xAdvance;
  }
  if (run.Kind() == TirkEditRun::kText) {
    // Every character maps to the first glyph (in glyph order) of its
    // cluster; characters inside a cluster take the cluster's glyph.
    static std::vector<int32_t> firstGlyphOf;
    firstGlyphOf.assign(static_cast<std::size_t>(run.last - run.first + 1), -1);
    for (unsigned g = 0; g < count; ++g) {
      const int32_t c = static_cast<int32_t>(clusterOf(g)) - run.first;
      if (c >= 0 && c < static_cast<int32_t>(firstGlyphOf.size()) && firstGlyphOf[static_cast<std::size_t>(c)] < 0)
        firstGlyphOf[static_cast<std::size_t>(c)] = first + static_cast<int32_t>(g);
    }
    int32_t current = first;
    for (int32_t c = run.first; c <= run.last; ++c) {
      const int32_t g = firstGlyphOf[static_cast<std::size_t>(c - run.first)];
      if (g >= 0) current = g;
      s.clusterMap[c] = static_cast<uint16_t>(current);
    }
  }
  s.glyphCount += static_cast<int32_t>(count);
  run.glyphCount = static_cast<int16_t>(count);
  run.abcB = static_cast<int32_t>(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
  return true;
}

EngineFace* SelectRecord(TirkEditFont& font) {
  if (!font.face) SelectDesignFont(font, true);
  return font.face;
}

void MeasureInk(int32_t r, int32_t format, EngineFace& face) {
  TextLayoutState& s = L();
  const TirkEditRun& run = s.runs[r];
  const TirkEditFormatMetrics& m = s.metrics[format];
  int32_t top = 0, bottom = 0;
  for (int32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
    if (FT_Load_Glyph(face.ft, s.glyphs[g], FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) {
      // A glyph FreeType refuses: the extent of the outline read itself.
      const CadGlyphOutline* outline = face.Outline(static_cast<uint16_t>(s.glyphs[g]));
      if (!outline) continue;
      int32_t high = INT32_MIN, low = INT32_MAX;
      const auto widen = [&](const std::array<int32_t, 2>& p) {
        high = std::max(high, p[1]);
        low = std::min(low, p[1]);
      };
      WalkGlyphOutline(
          *outline, widen, widen,
          [&](const std::array<int32_t, 2>& c, const std::array<int32_t, 2>& p) {
            widen(c);
            widen(p);
          },
          [] {});
      top = std::max(top, s.positions[2 * g + 1] + CadFontFixedToInt(high));
      bottom = std::min(bottom, s.positions[2 * g + 1] + CadFontFixedToInt(low));
      continue;
    }
    const int32_t y = s.positions[2 * g + 1] + static_cast<int32_t>(face.ft->glyph->metrics.horiBearingY);
    top = std::max(top, y);
    bottom = std::min(bottom, y - static_cast<int32_t>(face.ft->glyph->metrics.height));
  }
  s.runs[r].top = ToTextUnits(m, top);
  s.runs[r].bottom = ToTextUnits(m, bottom);
}

void ShapeAll(TirkEditDocument& d) {
  TextLayoutState& s = L();
  static std::vector<uint8_t> done;
  done.assign(static_cast<std::size_t>(s.runCount), 0);
  // A run given a fallback face is shaped when its font record comes; one
  // whose record came before it is taken in a second round.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t f = 0; f < s.fonts.size(); ++f) {
      TirkEditFont& font = *s.fonts[f];
      EngineFace* face = SelectRecord(font);
      for (int32_t r = 0; r < s.runCount; ++r) {
        if (done[static_cast<std::size_t>(r)]) continue;
        const int32_t format = RunFormat(d, r);
        if (format < 0 || format >= std::max(d.charFormatCount, 1)) {
          done[static_cast<std::size_t>(r)] = 1;
          continue;
        }
        if (s.metrics[format].fontSlot != static_cast<int16_t>(f)) continue;
        ComputeFormatMetrics(d, format);
        if (!face) {
          done[static_cast<std::size_t>(r)] = 1;
          continue;
        }
        if (!ShapeRun(d, r, *face)) continue;
        done[static_cast<std::size_t>(r)] = 1;
        if (s.measureGlyphs) MeasureInk(r, format, *face);
      }
    }
  }
}

// --- line breaking ----------------------------------------------------------

// The advance of every character of [start, end) as laid out in one line
// (a cluster's advance on its first character), in 1/100 mm.
void MeasureCharacters(TirkEditDocument& d, int32_t start, int32_t end, std::vector<double>& widths) {
  widths.assign(static_cast<std::size_t>(end - start), 0.0);
  static Item items[kMaxItems];
  const int32_t n = Itemize(d.text + start, end - start, items, kMaxItems);
  for (int32_t k = 0; k < n; ++k) {
    for (int32_t i = start + items[k].start; i < start + items[k].end;) {
      int32_t j = i + 1;
      while (j < start + items[k].end && d.chars[j].format == d.chars[i].format) ++j;
      const int32_t format = d.chars[i].format;
      if (format >= 0 && format < d.charFormatCount && d.text[i] != kTab) {
        const TirkEditCharFormat& cf = d.charFormats[format];
        TirkEditFont font;
        font.font = cf.font;
        font.style = cf.style & (TirkEditCharFormat::kBold | TirkEditCharFormat::kItalic);
        if (SelectDesignFont(font, true)) {
          TirkEditFormatMetrics m;
          m.scale = static_cast<double>(cf.height) / std::max(font.metrics.cellHeight - font.metrics.internalLeading, 1);
          if (cf.style & (TirkEditCharFormat::kSubscript | TirkEditCharFormat::kSuperscript)) m.scale *= 2.0 / 3.0;
          hb_buffer_t* buffer = Buffer();
          hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(d.text), d.length, static_cast<unsigned>(i),
                              j - i);
          hb_buffer_set_direction(buffer, (items[k].analysis.bidiLevel & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
          hb_buffer_set_script(buffer, HbScript(items[k].analysis.script));
          hb_buffer_guess_segment_properties(buffer);
          hb_shape(font.face->hbFont, buffer, nullptr, 0);
          unsigned count = 0;
          hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
          hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
          for (unsigned g = 0; g < count; ++g) {
            const int32_t c = static_cast<int32_t>(info[g].cluster);
            if (c >= start && c < end) widths[static_cast<std::size_t>(c - start)] += pos[g].x_advance;
          }
          for (int32_t c = i; c < j; ++c) widths[static_cast<std::size_t>(c - start)] *= m.scale;
        }
      }
      i = j;
    }
  }
}

// The x a tab at x moves to: the first of the paragraph's stops beyond x
// (none beyond the right edge), else the next multiple of the default interval.
double TabTarget(const TirkEditParaFormat& pf, double x, int32_t right) {
  for (int t = 0; t < pf.tabCount; ++t) {
    const int32_t stop = TirkEditParaFormat::TabPosition(pf.tabs[t]);
    if (stop > right) break;
    if (stop > x) return stop;
  }
  return std::floor(x / kDefaultTabInterval) * kDefaultTabInterval + kDefaultTabInterval;
}

}  // namespace

TextLayoutState::TextLayoutState()
    : runs(new TirkEditRun[kMaxRuns]),
      glyphs(new uint16_t[kMaxGlyphs]),
      visualAttrs(new uint16_t[kMaxGlyphs]),
      advances(new int32_t[kMaxGlyphs]),
      positions(new int32_t[2 * kMaxGlyphs]),
      glyphChars(new int16_t[kMaxGlyphs]),
      clusterMap(new uint16_t[TirkEditDocument::kTextSlots]()),
      logicalAttrs(new uint8_t[TirkEditDocument::kTextSlots]()),
      metrics(new TirkEditFormatMetrics[TirkEditDocument::kMaxCharFormats]),
      runLevels(new uint8_t[kMaxRuns]),
      visualOrder(new int32_t[kMaxRuns]) {}

TextLayoutState& Layout() {
  static TextLayoutState state;
  return state;
}

int32_t ToDesignUnits(const TirkEditFormatMetrics& m, double v) {
  return m.scale != 0 ? static_cast<int32_t>(v / m.scale + 0.5) : 0;
}
int32_t ToTextUnits(const TirkEditFormatMetrics& m, double v) { return static_cast<int32_t>(v * m.scale + 0.5); }
int32_t AscentUnits(const TirkEditFormatMetrics& m) { return ToTextUnits(m, m.ascent); }
int32_t DescentUnits(const TirkEditFormatMetrics& m) { return ToTextUnits(m, m.descent); }
int32_t BaselineShiftUnits(const TirkEditFormatMetrics& m) { return ToTextUnits(m, m.baselineShift); }
int32_t CellHeightUnits(const TirkEditFormatMetrics& m) { return ToTextUnits(m, m.cellHeight); }
int32_t InternalLeadingUnits(const TirkEditFormatMetrics& m) { return ToTextUnits(m, m.internalLeading); }

void BuildFontTable(TirkEditDocument& d) {
  TextLayoutState& s = L();
  s.fonts.clear();
  for (int32_t i = 0; i < d.charFormatCount; ++i) {
    s.metrics[i].scale = -1.0;
    s.metrics[i].fontSlot = -1;
    const TirkEditCharFormat& cf = d.charFormats[i];
    int32_t slot = FindFontRecord(cf.font, cf.style);
    if (slot < 0) slot = AddFont(cf.font, cf.style & (TirkEditCharFormat::kBold | TirkEditCharFormat::kItalic));
    s.metrics[i].fontSlot = static_cast<int16_t>(slot);
  }
}

int32_t AddFont(int16_t font, uint8_t style) {
  auto record = std::make_unique<TirkEditFont>();
  record->font = font;
  record->style = style;
  L().fonts.push_back(std::move(record));
  return static_cast<int32_t>(L().fonts.size()) - 1;
}

TirkEditFont* GetFont(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(L().fonts.size()) ? L().fonts[static_cast<std::size_t>(index)].get()
                                                                       : nullptr;
}

int32_t FreeFonts(int32_t value) {
  L().fonts.clear();
  return value;
}

bool SelectDesignFont(TirkEditFont& font, bool wantMetrics) {
  const int styleIndex = StyleIndexOf(font.style);
  EngineFace* face = nullptr;
  if (font.font >= 0) {
    face = FaceOfFont(font.font, styleIndex);
  } else {
    const TirkEditFallbackFont* fallback = FallbackFontOf(-font.font - 1);
    face = fallback ? FaceOfFallback(*fallback, styleIndex) : FaceOfFont(DefaultFontIndex(), styleIndex);
    if (face && fallback && fallback->designHeight < 0) {
      const_cast<TirkEditFallbackFont*>(fallback)->designHeight = face->metrics.emSquare;
    }
  }
  font.face = face;
  if (face && wantMetrics) font.metrics = face->metrics;
  return face != nullptr;
}

void ComputeFormatMetrics(const TirkEditDocument& d, int32_t format) {
  TirkEditFormatMetrics& m = L().metrics[format];
  if (m.scale >= 0) return;
  const TirkEditFont* font = GetFont(m.fontSlot);
  TirkEditFontMetrics fm;
  if (font) fm = font->metrics;
  const TirkEditCharFormat& cf = d.CharFormatOf(format);
  const int32_t body = fm.cellHeight - fm.internalLeading;
  m.scale = body > 0 ? static_cast<double>(cf.height) / body : 0.0;
  m.baselineShift = 0;
  constexpr double kThird = 2.0 / 3.0;
  if (cf.style & TirkEditCharFormat::kSubscript) {
    m.scale *= kThird;
    m.baselineShift = static_cast<int16_t>(fm.subscriptOffset / -kThird);
  } else if (cf.style & TirkEditCharFormat::kSuperscript) {
    m.scale *= kThird;
    m.baselineShift = static_cast<int16_t>(fm.cellHeight * 0.25 / kThird);
  }
  m.underscorePosition = fm.underscorePosition;
  m.underscoreSize = fm.underscoreSize;
  m.strikeoutPosition = fm.strikeoutPosition;
  m.strikeoutSize = fm.strikeoutSize;
  m.cellHeight = fm.cellHeight;
  m.ascent = fm.ascent;
  m.descent = fm.descent;
  m.zero = 0;
  m.internalLeading = fm.internalLeading;
  m.maxCharWidth = fm.maxCharWidth;
  m.aveCharWidth = fm.aveCharWidth;
}

namespace {

// The layout state emptied for a new layout.
TextLayoutState& StartLayout(bool measureGlyphs) {
  TextLayoutState& s = L();
  s.runCount = 0;
  s.glyphCount = 0;
  s.cursorY = 0;
  s.firstBaseline = 0;
  s.measureGlyphs = measureGlyphs;
  s.paragraphNumber = 0;
  return s;
}

}  // namespace

int32_t LayoutText(TirkEditDocument& d, bool measureGlyphs) {
  TextLayoutState& s = StartLayout(measureGlyphs);
  if (d.length <= 0) return 0;
  BuildFontTable(d);
  bool firstLine = true;
  int32_t lineStart = 0;
  // The explicit lines may shrink while they are prepared: their ends are
  // found on the text as it was.
  static std::vector<int32_t> ends;
  ends.clear();
  for (int32_t i = 0; i < d.length; ++i)
    if (d.text[i] == kLineBreak || d.text[i] == kParagraphEnd) ends.push_back(i + 1);
  if (ends.empty() || ends.back() != d.length) ends.push_back(d.length);
  for (const int32_t end : ends) {
    const int32_t paragraphChar = end - 1;
    const char16_t closing = d.text[end - 1];
    int32_t pieceStart = lineStart;
    for (int32_t i = lineStart + 1; i <= end; ++i) {
      if (i == end || (d.chars[i].flags & TirkEditCharInfo::kLineStart)) {
        ItemizeSegment(d, pieceStart, i, firstLine, paragraphChar, true);
        pieceStart = i;
      }
    }
    if (closing == kParagraphEnd) {
      firstLine = true;
      ++s.paragraphNumber;
      if (end < d.length && d.chars[end].paragraph != d.chars[end - 1].paragraph) s.paragraphNumber = 0;
    } else if (closing == kLineBreak) {
      firstLine = false;
    }
    lineStart = end;
  }
  ShapeAll(d);
  PlaceLines(d);
  return 1;
}

int32_t LayoutSingleLine(TirkEditDocument& d, double spacing, int32_t cellWidth) {
  TextLayoutState& s = StartLayout(false);
  d.width = 0;
  if (d.length <= 0) return 0;
  BuildFontTable(d);
  bool firstLine = false;
  ItemizeSegment(d, 0, d.length, firstLine, 0, false);
  ShapeAll(d);
  for (int32_t r = 0; r < s.runCount; ++r) s.runLevels[r] = s.runs[r].analysis.bidiLevel;
  ubidi_reorderVisual(s.runLevels.get(), s.runCount, s.visualOrder.get());
  PlaceSingleLine(d, spacing, cellWidth);
  return 1;
}

bool NextLine(int32_t& first, int32_t& end) {
  const TextLayoutState& s = L();
  if (first >= s.runCount) return false;
  end = first + 1;
  while (end < s.runCount && !(s.runs[end].flags & (TirkEditRun::kLineStart | TirkEditRun::kParagraphStart))) ++end;
  return true;
}

int32_t RunFormat(const TirkEditDocument& d, int32_t run) { return d.chars[L().runs[run].first].format; }

int32_t RunWidth(const TirkEditDocument& d, int32_t run) {
  const TirkEditRun& r = L().runs[run];
  const int32_t format = RunFormat(d, run);
  if (format < 0 || format >= TirkEditDocument::kMaxCharFormats) return 0;
  return ToTextUnits(L().metrics[format], static_cast<double>(r.abcA) + r.abcB + r.abcC);
}

bool RunBox(const TirkEditDocument& d, int32_t run, int32_t rect[4], bool fullCell) {
  const TirkEditRun& r = L().runs[run];
  const bool tab = (r.flags & TirkEditRun::kTab) != 0;
  if (r.glyphCount <= 0 && !tab) return false;
  if (!tab && r.abcB <= 0) return false;
  const int32_t advance = RunWidth(d, run);
  if (advance == 0) return false;
  if (tab && !(d.chars[r.first].flags & (TirkEditCharInfo::kUnderline | TirkEditCharInfo::kStrikeout))) return false;
  const int32_t format = RunFormat(d, run);
  if (format < 0 || format >= TirkEditDocument::kMaxCharFormats) return false;
  const TirkEditFormatMetrics& m = L().metrics[format];
  rect[0] = std::min(r.x, r.x + advance);
  rect[2] = std::max(r.x, r.x + advance);
  const int32_t base = r.baseline + BaselineShiftUnits(m);
  if (fullCell) {
    rect[1] = base + AscentUnits(m);
    rect[3] = base - DescentUnits(m);
  } else {
    rect[1] = base + AscentUnits(m) - InternalLeadingUnits(m);
    rect[3] = base;
  }
  return true;
}

bool TextBounds(TirkEditDocument& d, bool recompute, int32_t rect[4], bool measureGlyphs) {
  TextLayoutState& s = L();
  if (recompute) {
    s.bounds[0] = 32000;
    s.bounds[1] = -32000;
    s.bounds[2] = -32000;
    s.bounds[3] = 32000;
    LayoutText(d, measureGlyphs);
    FreeFonts();
    for (int32_t r = 0; r < s.runCount; ++r) {
      s.runs[r].flags &= static_cast<uint8_t>(~TirkEditRun::kClassMask);
      int32_t box[4];
      if (!RunBox(d, r, box, true)) continue;
      s.bounds[0] = std::min(s.bounds[0], box[0]);
      s.bounds[1] = std::max(s.bounds[1], box[1]);
      s.bounds[2] = std::max(s.bounds[2], box[2]);
      s.bounds[3] = std::min(s.bounds[3], box[3]);
    }
  }
  std::copy(s.bounds, s.bounds + 4, rect);
  return rect[0] < rect[2] && rect[3] < rect[1];
}

void RewrapText(TirkEditDocument& d) {
  if (d.length <= 0) return;
  const int32_t width = d.width;
  std::vector<double> widths;
  std::vector<uint8_t> opportunity;
  int32_t lineStart = 0;
  while (lineStart < d.length) {
    int32_t end = lineStart;
    while (end < d.length && d.text[end] != kLineBreak && d.text[end] != kParagraphEnd) ++end;
    // [lineStart, end) is the explicit line; end holds its 11 or 13.
    for (int32_t i = lineStart + 1; i < end; ++i) d.chars[i].flags &= static_cast<uint8_t>(~TirkEditCharInfo::kLineStart);
    const bool firstOfParagraph = lineStart == 0 || d.text[lineStart - 1] == kParagraphEnd;
    const TirkEditParaFormat& pf = d.ParaFormatOf(d.chars[std::min(end, d.length - 1)].paragraph);
    MeasureCharacters(d, lineStart, end, widths);
    // Where a line may break: before character i of the explicit line.
    opportunity.assign(static_cast<std::size_t>(end - lineStart + 1), 0);
    if (end > lineStart) {
      UErrorCode status = U_ZERO_ERROR;
      UBreakIterator* breaks =
          ubrk_open(UBRK_LINE, "", reinterpret_cast<const UChar*>(d.text + lineStart), end - lineStart, &status);
      if (U_SUCCESS(status)) {
        for (int32_t b = ubrk_first(breaks); b != UBRK_DONE; b = ubrk_next(breaks))
          if (b >= 0 && b <= end - lineStart) opportunity[static_cast<std::size_t>(b)] = 1;
      }
      if (breaks) ubrk_close(breaks);
    }
    bool first = firstOfParagraph;
    int32_t start = lineStart;
    while (start < end) {
      const int32_t left = first ? pf.startIndent : pf.startIndent + pf.offset;
      const int32_t right = width - pf.rightIndent;
      double x = left, trailing = 0;
      int32_t fitsTo = -1, lastGrapheme = -1, i = start;
      for (; i < end; ++i) {
        const char16_t c = d.text[i];
        const double w = c == kTab ? TabTarget(pf, x, right) - x : widths[static_cast<std::size_t>(i - lineStart)];
        x += w;
        // Blanks at the end of a line take no room.
        trailing = c == kSpace ? trailing + w : 0;
        if (x - trailing > right && i > start) break;
        if (opportunity[static_cast<std::size_t>(i + 1 - lineStart)]) fitsTo = i + 1;
        if (!U16_IS_LEAD(c)) lastGrapheme = i + 1;
      }
      if (i >= end) break;
      int32_t next = fitsTo > start ? fitsTo : (lastGrapheme > start ? lastGrapheme : i);
      if (next <= start) next = start + 1;
      if (next >= end) break;
      d.chars[next].flags |= TirkEditCharInfo::kLineStart;
      start = next;
      first = false;
    }
    lineStart = end + 1;
  }
  d.width = width;
}

const TirkEditFallbackFont* FallbackFontOf(int32_t script) {
  const FaceCache& c = Faces();
  return script >= 0 && script < static_cast<int32_t>(c.fallbacks.size()) ? c.fallbacks[static_cast<std::size_t>(script)].get()
                                                                           : nullptr;
}

bool FindFallbackFont(TirkEditDocument& d, int32_t r) {
  TextLayoutState& s = L();
  const TirkEditRun& run = s.runs[r];
  const int32_t script = run.analysis.script;
  FaceCache& c = Faces();
  if (c.fallbacks.size() < static_cast<std::size_t>(USCRIPT_CODE_LIMIT)) c.fallbacks.resize(USCRIPT_CODE_LIMIT);
  if (script < 0 || script >= USCRIPT_CODE_LIMIT) return false;
  auto& fallback = c.fallbacks[static_cast<std::size_t>(script)];
  const int32_t format = RunFormat(d, r);
  const TirkEditCharFormat base = d.CharFormatOf(format);
  if (!fallback) {
    auto* config = static_cast<FcConfig*>(CadFontFontconfig());
    if (!config) return false;
    const char32_t cp = CodePointAt(d.text, d.length, run.first);
    RichCharFormat own;
    FontIndexToCharFormat(base.font, own);
    const std::string family = tirk::platform::Utf16ToUtf8(std::u16string(own.faceName));
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, static_cast<FcChar32>(cp));
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcFontSet* set = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
      for (int i = 0; i < set->nfont; ++i) {
        FcCharSet* has = nullptr;
        FcChar8* name = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, cp))
          continue;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch || !name) continue;
        const std::u16string found = tirk::platform::Utf8ToUtf16(reinterpret_cast<const char*>(name));
        if (found == std::u16string(own.faceName)) break;  // the face itself has it: no fallback
        fallback = std::make_unique<TirkEditFallbackFont>();
        std::copy_n(found.begin(), std::min<std::size_t>(found.size(), 31), fallback->face);
        break;
      }
      FcFontSetDestroy(set);
    }
    FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
  }
  if (!fallback) return false;
  TirkEditCharFormat replaced = base;
  replaced.font = static_cast<int16_t>(-script - 1);
  int32_t index = -1;
  for (int32_t i = 0; i < d.charFormatCount; ++i) {
    const TirkEditCharFormat& f = d.charFormats[i];
    if (f.font == replaced.font && f.height == replaced.height && (f.style & 0x0F) == (replaced.style & 0x0F)) {
      index = i;
      break;
    }
  }
  if (index < 0) {
    index = d.AddCharFormat(replaced);
    s.metrics[index].scale = -1.0;
    int32_t slot = FindFontRecord(replaced.font, replaced.style);
    if (slot < 0) slot = AddFont(replaced.font, replaced.style & (TirkEditCharFormat::kBold | TirkEditCharFormat::kItalic));
    s.metrics[index].fontSlot = static_cast<int16_t>(slot);
  }
  for (int32_t c = run.first; c <= run.last; ++c) d.chars[c].format = static_cast<int16_t>(index);
  return true;
}

const CadGlyphOutline* DesignGlyphOutline(int32_t fontSlot, uint16_t glyph) {
  TirkEditFont* font = GetFont(fontSlot);
  if (!font || !SelectRecord(*font)) return nullptr;
  return font->face->Outline(glyph);
}

bool GlyphIsCharacter(int32_t fontSlot, uint16_t glyph, char32_t character) {
  TirkEditFont* font = GetFont(fontSlot);
  if (!font || !SelectRecord(*font)) return false;
  return FT_Get_Char_Index(font->face->ft, character) == glyph;
}

uintptr_t FaceKey(int32_t fontSlot) {
  TirkEditFont* font = GetFont(fontSlot);
  return font && SelectRecord(*font) ? reinterpret_cast<uintptr_t>(font->face) : 0;
}

FontSubstituteReporter SetFontSubstituteReporter(FontSubstituteReporter reporter) {
  return std::exchange(g_substituteReporter, reporter);
}

int32_t TextEngineFaceGeneration() { return g_faceGeneration; }

void FreeTextEngineFaces() {
  ++g_faceGeneration;
  FaceCache& c = Faces();
  L().fonts.clear();
  c.byFont.clear();
  c.faces.clear();
  c.fallbacks.clear();
  c.reported.clear();
  if (c.buffer) hb_buffer_destroy(c.buffer);
  c.buffer = nullptr;
  if (c.library) FT_Done_FreeType(c.library);
  c.library = nullptr;
}
