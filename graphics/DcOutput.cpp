#include "graphics/DcOutput.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "graphics/CadFont.h"
#include "graphics/LinienMuster.h"
#include "graphics/OrvEingabeGO.h"
#include "graphics/formattedtext/TrueTypeLine.h"

int32_t DcOutput::s_useWindowsClipping = 0;

namespace {

constexpr int kBatchCapacity = 2000;

// The output palette: white, black, the primaries and their halves, six
// greys, a 5 x 5 x 4 colour cube, then black.
void FillOutputPalette(RasterCanvas::Palette& p) {
  auto set = [&](int i, int r, int g, int b) {
    p.entries[i] = RGBQUAD{static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r), 0};
  };
  for (int i = 0; i < 256; ++i) set(i, 0, 0, 0);
  const int base[15][3] = {{255, 255, 255}, {0, 0, 0},     {255, 0, 0},   {0, 255, 0},     {255, 255, 0},
                           {0, 0, 255},     {0, 255, 255}, {255, 0, 255}, {128, 128, 128}, {128, 0, 0},
                           {0, 128, 0},     {128, 128, 0}, {0, 0, 128},   {0, 128, 128},   {128, 0, 128}};
  for (int i = 0; i < 15; ++i) set(i, base[i][0], base[i][1], base[i][2]);
  const int greys[6] = {64, 96, 128, 160, 192, 224};
  for (int i = 0; i < 6; ++i) set(15 + i, greys[i], greys[i], greys[i]);
  const int levels[5] = {0, 64, 128, 192, 255};
  const int blues[4] = {0, 85, 170, 255};
  int i = 21;
  for (int r : levels)
    for (int g : levels)
      for (int b : blues) set(i++, r, g, b);
}

struct SharedDeviceState {
  RasterCanvas::Palette palette;
  int paletteUses = 0;
  int nullPenUses = 0;
  RasterCanvas::Point batchPoints[kBatchCapacity];
  uint8_t batchCodes[kBatchCapacity];
  int batchCount = 0;
  int batchNesting = 0;
  int batchOn = 0;
  int pensCreated = 0;
  std::vector<RasterCanvas::Point> fillPoints;
};

// Set up before any constructor runs: asked several times for every line,
// without the guard of a first use.
constinit SharedDeviceState g_shared{};

SharedDeviceState& Shared() { return g_shared; }

constexpr RasterCanvas::Pen kNullPen{RasterCanvas::kNull, 0};

int32_t Round(double v) { return static_cast<int32_t>(v + 0.5); }

// Pixel runs of stroked glyphs by their rounded stroke ends in device
// pixels, relative to the lowest column and row: the lines' pixels depend on
// nothing else. The key carries its hash, made while the ends are rounded.
// Emptied when it grows past its bound.
struct RunKey {
  std::size_t hash = 0;
  std::vector<int32_t> ends;
  bool operator==(const RunKey& o) const { return ends == o.ends; }
};
struct RunKeyHash {
  std::size_t operator()(const RunKey& k) const { return k.hash; }
};
using StrokeRunCache = std::unordered_map<RunKey, std::vector<GraphikOutput::GlyphRun>, RunKeyHash>;
constexpr std::size_t kKeptStrokeGlyphs = 20000;
constexpr std::size_t kKeptStrokeRuns = 1000000;

constexpr int kMaxKeptStrokes = 1000;

struct KeptStrokes {
  StrokeRunCache cache;
  std::size_t runs = 0;
  RunKey key;
};

KeptStrokes& Strokes() {
  static KeptStrokes kept;
  return kept;
}

// Whole texts of stroked glyphs by everything their layout and glyphs are
// computed from: the characters, font, flags, alignment, axes and spacing
// and the origin's fraction and binary exponent, per coordinate. Each
// keeps the runs its glyphs drew, relative to the whole origin it was drawn
// at, and the bounds of every value computed from the origin. Within one
// binary exponent the doubles lie on one evenly spaced grid that whole
// numbers move along, so each sum of a value from the origin and one that
// is not rounds to the shifted result: a text moved by whole pixels whose
// values all stay within the exponent of the first drawing draws its
// glyphs' very pixels moved. A text whose values cross a power of two is
// kept at its very origin instead (the exponents kAtOrigin, the origin in
// place of the fraction): drawn there again it computes the same values.
constexpr int32_t kAtOrigin = INT32_MIN;

// What a text's key holds beside its characters: the values compared as
// words, the whole numbers as they are stored (a probe's are written one
// by one just before).
struct TextFields {
  double values[7] = {};  // the axes, the spacing, the origin's fraction (or the origin)
  int32_t exponent[2] = {0, 0};
  int32_t font = 0, flags = 0, align = 0, length = 0;
};
// The key of the text being drawn, over the caller's characters.
struct TextProbe : TextFields {
  std::size_t hash = 0;
  std::u16string_view text;
};
struct TextKey : TextFields {
  std::size_t hash = 0;
  std::u16string text;
};
// Equal keys, whatever their hashes; the values bit for bit. What tells
// the texts met one after another apart goes first: the origin's fraction
// (or the origin) and its exponents, then the other words together, the
// characters last.
inline bool SameWords(const TextFields& a, const TextFields& b) {
  auto value = [&a, &b](int i) { return std::bit_cast<uint64_t>(a.values[i]) ^ std::bit_cast<uint64_t>(b.values[i]); };
  auto whole = [](int32_t u, int32_t v) { return static_cast<uint32_t>(u) ^ static_cast<uint32_t>(v); };
  if ((value(5) | value(6)) != 0 || (whole(a.exponent[0], b.exponent[0]) | whole(a.exponent[1], b.exponent[1])) != 0)
    return false;
  const uint32_t ints =
      whole(a.font, b.font) | whole(a.flags, b.flags) | whole(a.align, b.align) | whole(a.length, b.length);
  return (value(0) | value(1) | value(2) | value(3) | value(4) | ints) == 0;
}
template <class A, class B>
bool SameFields(const A& a, const B& b) {
  if (!SameWords(a, b)) return false;
  // The lengths being equal, the characters.
  const char16_t *p = a.text.data(), *q = b.text.data();
  for (std::size_t i = 0, n = a.text.size(); i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}
template <class A, class B>
bool SameText(const A& a, const B& b) {
  return a.hash == b.hash && SameFields(a, b);
}
void AssignKey(TextKey& k, const TextProbe& p) {
  k.hash = p.hash;
  k.text.assign(p.text);
  static_cast<TextFields&>(k) = p;
}
struct TextKeyHash {
  using is_transparent = void;
  std::size_t operator()(const TextKey& k) const { return k.hash; }
  std::size_t operator()(const TextProbe& k) const { return k.hash; }
};
struct TextKeyEqual {
  using is_transparent = void;
  bool operator()(const TextKey& a, const TextKey& b) const { return SameText(a, b); }
  bool operator()(const TextProbe& a, const TextKey& b) const { return SameText(a, b); }
  bool operator()(const TextKey& a, const TextProbe& b) const { return SameText(a, b); }
};
struct KeptText {
  // What drawing a found text reads first, together (the bounds for whole-
  // pixel moves last: texts kept at their very origin need none).
  double endsLo[2] = {0, 0}, endsHi[2] = {0, 0};  // the glyphs' stroke ends
  // The glyphs' runs relative to the whole origin, by rows upwards, one
  // run for pixels that touch in a row.
  std::vector<GraphikOutput::GlyphRun> runs;
  int32_t runsLo[2] = {0, 0}, runsHi[2] = {0, 0};  // their columns and rows
  bool empty = true;                               // no glyph noted
  bool atOrigin = false;
  // Of a text kept at its very origin: the one of them found after it
  // the last time.
  std::pair<const TextKey, KeptText>* next = nullptr;
  // The cap and extended boxes as the layout computed them: relative to
  // the whole origin (exact within the exponent's range, and moved by
  // whole pixels exactly again), or where the text is kept at its very
  // origin, as they are.
  Vektor2 boxes[8];
  // The extended box's lowest and highest coordinates, as the boxes are
  // (rounding being monotonic, moved they are those of the moved box).
  double extLo[2] = {0, 0}, extHi[2] = {0, 0};
  double lo[2] = {0, 0}, hi[2] = {0, 0};            // every value computed from the origin
  double rangeLo[2] = {0, 0}, rangeHi[2] = {0, 0};  // where those may lie: the exponent's range
};
using KeptTextTable = std::unordered_map<TextKey, KeptText, TextKeyHash, TextKeyEqual>;
constexpr std::size_t kKeptTexts = 20000;
constexpr std::size_t kKeptTextRuns = 1000000;
// Of them kept at their very origin: a view moved by whole pixels meets
// those again nowhere, and they go before the others do.
constexpr std::size_t kKeptAtOrigin = 10000;
// Texts met once, by hash, in sets of four.
constexpr std::size_t kSeenSets = 8192, kSeenWays = 4;

struct KeptTexts {
  // The texts kept for whole-pixel moves, and those kept at their very
  // origin. These are many, and are met again in the order they were met
  // the last time: the one found after the last one found is tried first.
  KeptTextTable cache, origins;
  KeptTextTable::value_type* lastOrigin = nullptr;
  std::size_t runs = 0;
  int32_t fontGeneration = -1;
  // The hashes of texts met once and not kept: a text is noted when it is
  // met again, so that texts drawn only once cost no keeping.
  std::vector<std::size_t> seen = std::vector<std::size_t>(kSeenSets * kSeenWays, 0);
  // The texts found last and their keys, in a ring: the texts of a chain
  // mostly come one after another with one key, and neighbouring chains
  // take turns with a few keys (none while nothing was found since the
  // cache was emptied).
  struct Recent {
    const KeptText* text = nullptr;
    TextKey key;
  };
  static constexpr std::size_t kRecent = 4;
  Recent recent[kRecent];
  // The ring's slots, the latest found first: a text found in one moves
  // it to the front, so that the texts of one chain, one after another,
  // are compared with their own key first.
  uint8_t order[kRecent] = {0, 1, 2, 3};
  // Moved on whenever a kept text may be gone, so that a pointer to one
  // taken before stays good while it stands.
  uint64_t generation = 0;
  void Clear() {
    ++generation;
    cache.clear();
    origins.clear();
    lastOrigin = nullptr;
    runs = 0;
    for (Recent& r : recent) r.text = nullptr;
    lookup.valid = false;
    lookup.handedOn = false;
  }
  // The text looked up last, before its layout, and what was found: the
  // drawing that follows takes it from here.
  struct Lookup {
    bool valid = false;
    // Looked up by DrawText for the base's steps that follow at once:
    // FindKeptText takes it as it is.
    bool handedOn = false;
    const char16_t* text = nullptr;
    int n = 0;
    double origin[2] = {0, 0};
    double whole[2] = {0, 0};
    TextProbe probe;
    const KeptText* found = nullptr;
  } lookup;
  // The recent text of the probe's key, the latest found first, or none.
  template <class InRange>
  const KeptText* FindRecent(const TextProbe& probe, const InRange& inRange) {
    for (std::size_t k = 0; k < kRecent; ++k) {
      const Recent& r = recent[order[k]];
      if (!r.text) return nullptr;
      if (SameFields(r.key, probe) && inRange(*r.text)) {
        ToFront(k);
        return r.text;
      }
    }
    return nullptr;
  }
  // The k-th slot of the order made the first.
  void ToFront(std::size_t k) {
    const uint8_t slot = order[k];
    for (; k > 0; --k) order[k] = order[k - 1];
    order[0] = slot;
  }
  // The found text put in place of the one found longest ago.
  void NoteRecent(const KeptText* text, const TextProbe& probe) {
    ToFront(kRecent - 1);
    Recent& r = recent[order[0]];
    r.text = text;
    AssignKey(r.key, probe);
  }
  // Every text kept at its very origin forgotten (the recent texts are
  // never among them).
  void ForgetAtOrigin() {
    ++generation;
    for (const auto& entry : origins) runs -= entry.second.runs.size();
    origins.clear();
    lastOrigin = nullptr;
  }
  // The text being noted, the origin and the whole origin it is drawn at.
  TextKey key;
  KeptText noted;
  double origin[2] = {0, 0};
  double base[2] = {0, 0};
  // Whether the hash was met before; else it is remembered, in place of
  // the one met longest ago in its set.
  bool SeenBefore(std::size_t hash) {
    std::size_t* set = seen.data() + hash % kSeenSets * kSeenWays;
    for (std::size_t i = 0; i < kSeenWays; ++i)
      if (set[i] == hash) return true;
    std::copy_backward(set, set + kSeenWays - 1, set + kSeenWays);
    set[0] = hash;
    return false;
  }
};

// Emptied when a font number may name another face.
[[gnu::noinline]] void Renew(KeptTexts& kept) {
  kept.Clear();
  kept.fontGeneration = CadFontTableGeneration();
}
inline KeptTexts& Texts() {
  static KeptTexts kept;
  if (kept.fontGeneration != CadFontTableGeneration()) [[unlikely]]
    Renew(kept);
  return kept;
}

// The binary exponent of a positive finite double, and the doubles of
// that exponent less a margin of two pixels at either end.
int32_t Exponent(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return static_cast<int32_t>((bits >> 52) & 0x7FF) - 1023;
}
void ExponentRange(int32_t e, double& lo, double& hi) {
  const uint64_t bits = static_cast<uint64_t>(e + 1023) << 52;
  double p;
  std::memcpy(&p, &bits, sizeof p);
  lo = p + 2;
  hi = 2 * p - 2;
}

template <class K>
std::size_t HashText(const K& k) {
  uint64_t h = 0xCBF29CE484222325ull;
  auto mix = [&](uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
  for (char16_t c : k.text) mix(c);
  mix(static_cast<uint32_t>(k.font));
  mix(static_cast<uint32_t>(k.flags));
  mix(static_cast<uint32_t>(k.align));
  mix(static_cast<uint32_t>(k.exponent[0]) | static_cast<uint64_t>(static_cast<uint32_t>(k.exponent[1])) << 32);
  for (double v : k.values) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    mix(bits);
  }
  // Mixed down: origins differ in their high bits, sets are chosen by the low ones.
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

// The key of a text kept at its very origin o, but for its hash.
template <class K>
void FieldsAtOrigin(K& k, const Vektor2& o) {
  k.exponent[0] = k.exponent[1] = kAtOrigin;
  k.values[5] = o.x;
  k.values[6] = o.y;
}
template <class K>
void KeyAtOrigin(K& k, const Vektor2& o) {
  FieldsAtOrigin(k, o);
  k.hash = HashText(k);
}

// The runs by rows, then columns, those that overlap or touch in a row made one.
void MergeRuns(std::vector<GraphikOutput::GlyphRun>& runs) {
  using Run = GraphikOutput::GlyphRun;
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.y != b.y ? a.y < b.y : a.x1 < b.x1; });
  std::size_t n = 0;
  for (const Run& r : runs) {
    if (n > 0 && runs[n - 1].y == r.y && static_cast<int64_t>(r.x1) <= static_cast<int64_t>(runs[n - 1].x2) + 1) {
      runs[n - 1].x2 = std::max(runs[n - 1].x2, r.x2);
      continue;
    }
    runs[n++] = r;
  }
  runs.resize(n);
  runs.shrink_to_fit();
}

// The columns and rows of the runs.
void RunBounds(const std::vector<GraphikOutput::GlyphRun>& runs, int32_t lo[2], int32_t hi[2]) {
  lo[0] = lo[1] = hi[0] = hi[1] = 0;
  if (runs.empty()) return;
  lo[0] = lo[1] = INT32_MAX;
  hi[0] = hi[1] = INT32_MIN;
  for (const GraphikOutput::GlyphRun& r : runs) {
    lo[0] = std::min(lo[0], r.x1), hi[0] = std::max(hi[0], r.x2);
    lo[1] = std::min(lo[1], r.y), hi[1] = std::max(hi[1], r.y);
  }
}

// The pixels each line of the batch or of a single line draws: from the
// first end up to the second, and the second. Ends are device pixels
// relative to the lowest column and row (up to span); runs count rows
// upwards from it.
std::vector<GraphikOutput::GlyphRun> RasterizeStrokes(const int32_t* ends, int strokes, int32_t spanX, int32_t spanY) {
  // One column more for the last pixel of a line ending at the right.
  const int32_t width = spanX + 2, height = spanY + 1;
  RasterCanvas scratch(width, height);
  scratch.Clear(0xFFFFFF);
  scratch.SelectPen(RasterCanvas::Pen{});
  for (int k = 0; k < strokes; ++k) {
    const int32_t* e = ends + 4 * k;
    scratch.MoveTo(e[0], spanY - e[1]);
    scratch.LineTo(e[2], spanY - e[3]);
    scratch.LineTo(e[2] + 1, spanY - e[3]);
  }
  std::vector<GraphikOutput::GlyphRun> runs;
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* row = scratch.Pixels() + static_cast<std::size_t>(y) * width;
    for (int32_t x = 0; x < width;) {
      if (row[x] == 0xFFFFFF) {
        ++x;
        continue;
      }
      const int32_t start = x;
      while (x < width && row[x] != 0xFFFFFF) ++x;
      runs.push_back({spanY - y, start, x - 1});
    }
  }
  return runs;
}

}  // namespace

RasterCanvas::Palette* DcOutput::AcquireOutputPalette() {
  SharedDeviceState& s = Shared();
  if (s.paletteUses++ == 0) FillOutputPalette(s.palette);
  return &s.palette;
}

void DcOutput::ReleaseOutputPalette() {
  SharedDeviceState& s = Shared();
  if (s.paletteUses > 0) --s.paletteUses;
}

void DcOutput::SetOutputPaletteEntry(int index, COLORREF colour) {
  SharedDeviceState& s = Shared();
  if (s.paletteUses == 0 || index < 0 || index > 255) return;
  s.palette.entries[index] =
      RGBQUAD{static_cast<uint8_t>((colour >> 16) & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
              static_cast<uint8_t>(colour & 0xFF), 0};
}

COLORREF DcOutput::ColourRefFromIndex(int colour) {
  if (colour == -2) return RGB(128, 128, 128);
  if (colour < 0 || colour > 255) return PALETTEINDEX(1);
  return PALETTEINDEX(colour);
}

int DcOutput::PenStyleForLineType(int lineType) {
  if (lineType < 1 || lineType > 32) return 0;
  static const int8_t styles[33] = {0, 0, 1, 3, 1, 4, 2, 1, 3, 4, 2, 1, 3, 4, 2, 1, 3,
                                    4, 2, 1, 3, 4, 2, 1, 3, 4, 1, 3, 4, 2, 1, 3, 0};
  return styles[lineType];
}

int DcOutput::PensCreated() { return Shared().pensCreated; }

DcOutput::DcOutput() {
  AcquireOutputPalette();
  ++Shared().nullPenUses;
}

DcOutput::~DcOutput() {
  DetachDC();
  m_ownedDc.reset();
  --Shared().nullPenUses;
  ReleaseOutputPalette();
}

int DcOutput::AttachDC(RasterCanvas* dc) {
  if (!m_cdc && dc) {
    m_savedDcLevel = dc->SaveDC();
    m_cdc = dc;
    m_cdc->SelectPalette(&Shared().palette);
    m_cdc->RealizePalette();
  }
  m_createdPen.reset();
  m_createdBrush.reset();
  m_settled.valid = false;
  m_keptPen.valid = false;
  m_dcPenTaken = m_dcBrushTaken = false;
  m_current.lineColour = -1;
  m_current.lineType = 0;
  m_current.fillColour = -1;
  m_current.drawMode = -1;
  m_realised = m_current;
  return 0;
}

void DcOutput::OwnAttachedDC(std::unique_ptr<RasterCanvas> dc) {
  DetachDC();
  m_ownedDc = std::move(dc);
  AttachDC(m_ownedDc.get());
}

int DcOutput::DetachDC() {
  if (m_cdc) {
    m_cdc->SelectClipRect(nullptr);
    if (m_savedDcLevel != 0) m_cdc->RestoreDC(m_savedDcLevel);
    m_cdc = nullptr;
  }
  m_createdPen.reset();
  m_createdBrush.reset();
  m_settled.valid = false;
  m_keptPen.valid = false;
  return 0;
}

void DcOutput::FlipY(int32_t p[2]) { p[1] = m_deviceBottom + m_deviceTop - p[1]; }

void DcOutput::SetClipBox(const Box& world) {
  GraphikOutput::SetClipBox(world);
  if (!s_useWindowsClipping || !m_cdc) return;
  FlushBatch();
  // The region covers the pixels of the clip box, rows flipped like every
  // drawing operation.
  int32_t lo[2] = {Round(m_deviceClipBox[0]), Round(m_deviceClipBox[1])};
  int32_t hi[2] = {Round(m_deviceClipBox[2]), Round(m_deviceClipBox[3])};
  FlipY2(lo, 0);
  FlipY2(hi, 0);
  const RasterCanvas::Rect r{lo[0], hi[1], hi[0] + 1, lo[1] + 1};
  m_cdc->SelectClipRect(&r);
}

std::unique_ptr<DcOutput::Pen> DcOutput::CreatePen() {
  int w = m_current.lineType;
  if (w < 1 || w > 32) w = 1;
  const AttributeSet& c = m_current;
  AttributeSet& r = m_realised;
  if (c.lineColour == r.lineColour && w == r.lineType) {
    if (c.lineColour != -3) {
      KeepPen();
      return nullptr;
    }
    if (c.red == r.red && c.green == r.green && c.blue == r.blue) return nullptr;
  }
  auto pen = std::make_unique<Pen>();
  pen->style = PenStyleForLineType(w);
  pen->colour = c.lineColour == -3 ? RGB(c.red, c.green, c.blue) : ColourRefFromIndex(c.lineColour);
  r.lineType = w;
  r.lineColour = c.lineColour;
  r.red = c.red;
  r.green = c.green;
  r.blue = c.blue;
  return pen;
}

void DcOutput::TakePen(std::unique_ptr<Pen> pen) {
  ++Shared().pensCreated;
  m_cdc->SelectPen(*pen);
  m_dcPenTaken = true;
  m_createdPen = std::move(pen);
}

inline void DcOutput::SelectPenHere() {
  if (!m_cdc) return;
  // Asked before every line, mostly of the pen just selected.
  if (m_current.drawMode == m_realised.drawMode && PenKept()) return;
  SelectPenAnew();
}

void DcOutput::SelectPen() { SelectPenHere(); }

[[gnu::noinline]] void DcOutput::SelectPenAnew() {
  m_keptPen.valid = false;
  if (auto pen = CreatePen()) {
    FlushBatch();
    TakePen(std::move(pen));
  }
  if (m_current.drawMode != m_realised.drawMode) {
    FlushBatch();
    if (m_current.drawMode != -1) m_cdc->SetROP2(m_current.drawMode);
    m_realised.drawMode = m_current.drawMode;
  }
}

void DcOutput::SelectBrush() {
  if (!m_cdc) return;
  if (m_current.fillColour != m_realised.fillColour) {
    m_createdBrush =
        std::make_unique<RasterCanvas::Brush>(RasterCanvas::Brush{false, ColourRefFromIndex(m_current.fillColour)});
    m_cdc->SelectBrush(*m_createdBrush);
    m_dcBrushTaken = true;
    m_realised.fillColour = m_current.fillColour;
  }
  if (m_current.drawMode != m_realised.drawMode) {
    if (m_current.drawMode != -1) m_cdc->SetROP2(m_current.drawMode);
    m_realised.drawMode = m_current.drawMode;
  }
}

namespace {

// A line drawn at once, outside a batch, with its last pixel.
[[gnu::noinline]] void UnbatchedLine(RasterCanvas& dc, RasterCanvas::Point p1, RasterCanvas::Point p2) {
  dc.MoveTo(p1.x, p1.y);
  dc.LineTo(p2.x, p2.y);
  dc.LineTo(p2.x + 1, p2.y);
}

}  // namespace

inline void DcOutput::PointToContext(const double p[2], RasterCanvas::Point& out) {
  int32_t q[2] = {Round(p[0]), Round(p[1])};
  DevicePointHook(q);
  FlipY2(q, 0);
  out = {q[0], q[1]};
}

void DcOutput::DrawDevicePoint(const double p[2]) {
  if (!m_cdc) return;
  const double* c = m_deviceClipBox;
  if (p[0] < c[0] || p[0] > c[2] || p[1] < c[1] || p[1] > c[3]) return;
  RasterCanvas::Point q;
  PointToContext(p, q);
  const COLORREF colour = m_current.lineColour == -3 ? RGB(m_current.red, m_current.green, m_current.blue)
                                                     : ColourRefFromIndex(m_current.lineColour);
  m_cdc->SetPixel(q.x, q.y, colour);
}

void DcOutput::DrawDeviceLine(double x1, double y1, double x2, double y2) {
  if (!m_cdc) return;
  const double a[2] = {x1, y1}, b[2] = {x2, y2};
  RasterCanvas::Point p1, p2;
  PointToContext(a, p1);
  PointToContext(b, p2);
  ContextLine(p1, p2, Shared().batchNesting != 0);
}

inline void DcOutput::ContextLine(RasterCanvas::Point p1, RasterCanvas::Point p2, bool batched) {
  SharedDeviceState& s = Shared();
  if (!batched) {
    UnbatchedLine(*m_cdc, p1, p2);
    return;
  }
  if (s.batchCount >= kBatchCapacity - 3) FlushBatch();
  auto append = [&](RasterCanvas::Point p, uint8_t code) {
    s.batchPoints[s.batchCount] = p;
    s.batchCodes[s.batchCount] = code;
    ++s.batchCount;
  };
  if (s.batchCount == 0) {
    append(p1, RasterCanvas::kMoveTo);
    append(p2, RasterCanvas::kLineTo);
    return;
  }
  const RasterCanvas::Point last = s.batchPoints[s.batchCount - 1];
  if (p1.x != last.x || p1.y != last.y) {
    append({last.x + 1, last.y}, RasterCanvas::kLineTo);
    append(p1, RasterCanvas::kMoveTo);
  }
  const RasterCanvas::Point now = s.batchPoints[s.batchCount - 1];
  const bool sameEnd = s.batchCodes[s.batchCount - 1] == RasterCanvas::kLineTo && now.x == p2.x && now.y == p2.y;
  if (!sameEnd) append(p2, RasterCanvas::kLineTo);
}

void DcOutput::FlushBatch() {
  SharedDeviceState& s = Shared();
  if (s.batchCount == 0) return;
  if (m_cdc) {
    const int n = s.batchCount;
    const RasterCanvas::Point last = s.batchPoints[n - 1];
    s.batchPoints[n] = {last.x + 1, last.y};
    s.batchCodes[n] = RasterCanvas::kLineTo;
    if (n == 2) {
      m_cdc->MoveTo(s.batchPoints[0].x, s.batchPoints[0].y);
      m_cdc->LineTo(s.batchPoints[1].x, s.batchPoints[1].y);
      m_cdc->LineTo(s.batchPoints[2].x, s.batchPoints[2].y);
    } else {
      m_cdc->PolyDraw(s.batchPoints, s.batchCodes, n + 1);
    }
  }
  s.batchCount = 0;
}

void DcOutput::SetBatch(int on) { Shared().batchOn = on; }

namespace {

void BeginBatchedPrimitive(SharedDeviceState& s) {
  if (s.batchOn) ++s.batchNesting;
}

// Whether the outermost primitive ended, its batch to be flushed.
bool EndBatchedPrimitive(SharedDeviceState& s) {
  if (!s.batchOn) return false;
  const int was = s.batchNesting;
  if (s.batchNesting > 0) --s.batchNesting;
  return was == 1;
}

// A point ClipSegmentToBoxXY leaves where it is, as the base's line asks.
bool InsideBoxXY(double x, double y, const Box& box) {
  return !(x < box.xmin) && !(x > box.xmax) && !(y < box.ymin) && !(y > box.ymax);
}

}  // namespace

void DcOutput::BeginPrimitive() { BeginBatchedPrimitive(Shared()); }

void DcOutput::EndPrimitive() {
  if (EndBatchedPrimitive(Shared())) FlushBatch();
}

inline bool DcOutput::OwnLineStages() {
  const std::type_info& type = typeid(*this);
  if (&type != m_stagesCheckedFor) {
    m_ownLineStages = type == typeid(OrvEingabeGO) || type == typeid(DcOutput);
    m_stagesCheckedFor = &type;
  }
  return m_ownLineStages;
}

// Every plain line of the view passes here: its common case flattened
// (every step in line), any other out of the line through the base.
[[gnu::flatten]] int DcOutput::DrawLine(double x1, double y1, double x2, double y2) {
  // The base's steps in its order, each as this class takes it; the checks
  // ahead of them read only what those steps leave alone.
  if (m_coordMode == 0 && m_cdc && !(m_current.pattern && m_current.pattern->elementCount > 1) && OwnLineStages()) {
    double a[2] = {x1, y1}, b[2] = {x2, y2};
    TransformPoint(a[0], a[1]);
    TransformPoint(b[0], b[1]);
    if (InsideBoxXY(a[0], a[1], m_clipBox) && InsideBoxXY(b[0], b[1], m_clipBox)) {
      // The line is a primitive of its own: batched while batching is on or
      // an outer primitive is open (as BeginPrimitive would leave the
      // nesting), its batch flushed at its end when it is the outermost (as
      // EndPrimitive would); the nesting itself comes out as it was.
      const SharedDeviceState& s = Shared();
      const bool batched = s.batchOn || s.batchNesting != 0;
      const bool outermost = s.batchOn && s.batchNesting == 0;
      ToDevice(a[0], a[1]);
      ToDevice(b[0], b[1]);
      SelectPenHere();
      // This class's point hook does nothing.
      int32_t q[4] = {Round(a[0]), Round(a[1]), Round(b[0]), Round(b[1])};
      FlipY2(q, 0);
      FlipY2(q + 2, 0);
      ContextLine({q[0], q[1]}, {q[2], q[3]}, batched);
      if (outermost) FlushBatch();
      return 1;
    }
  }
  return BaseLine(x1, y1, x2, y2);
}

int DcOutput::BaseLine(double x1, double y1, double x2, double y2) { return GraphikOutput::DrawLine(x1, y1, x2, y2); }

void DcOutput::FillPolygon(int outline) {
  GraphikOutput::FillPolygon(outline);
  FlushBatch();
  const FillPolygonState poly = CurrentFillPolygon();
  if (poly.contourCount <= 0 || !m_cdc) return;
  SelectBrush();
  RasterCanvas::Pen previous;
  if (outline == 0)
    previous = m_cdc->SelectPen(kNullPen);
  else
    SelectPen();
  std::vector<RasterCanvas::Point>& pts = Shared().fillPoints;
  pts.resize(static_cast<std::size_t>(poly.polygonPoints));
  for (int i = 0; i < poly.polygonPoints; ++i) {
    double p[2] = {poly.xs[i], poly.ys[i]};
    if (m_coordMode == 0) ToDevice(p[0], p[1]);
    PointToContext(p, pts[i]);
  }
  m_cdc->PolyPolygon(pts.data(), poly.contourLengths, poly.contourCount);
  if (outline == 0) m_cdc->SelectPen(previous);
}

namespace {

bool SameAttributes(const GraphikOutput::AttributeSet& a, const GraphikOutput::AttributeSet& b) {
  return a.lineColour == b.lineColour && a.lineType == b.lineType && a.fillColour == b.fillColour &&
         a.drawMode == b.drawMode && a.pattern == b.pattern && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

void DcOutput::SelectForGlyphRuns() {
  const AttributeSet before = m_realised;
  const int pens = Shared().pensCreated;
  SelectBrush();
  SelectPen();
  // Selecting is a function of both attribute sets: where it changed
  // nothing, it changes nothing again while they stay the same.
  m_settled.valid = pens == Shared().pensCreated && SameAttributes(before, m_realised);
  m_settled.current = m_current;
  m_settled.realised = m_realised;
}

bool DcOutput::GlyphRunsAllowed() {
  if (!m_cdc || m_current.drawMode != 13) return false;
  if (!(m_settled.valid && SameAttributes(m_settled.current, m_current) &&
        SameAttributes(m_settled.realised, m_realised)))
    SelectForGlyphRuns();
  const RasterCanvas::Pen& pen = m_cdc->CurrentPen();
  const RasterCanvas::Brush& brush = m_cdc->CurrentBrush();
  return m_cdc->GetROP2() == 13 && pen.style == RasterCanvas::kSolid && !brush.null &&
         (pen.colour == brush.colour || m_cdc->Resolve(pen.colour) == m_cdc->Resolve(brush.colour));
}

void DcOutput::DrawGlyphRuns(const std::vector<GlyphRun>& runs, int32_t x, int32_t y) {
  FlushBatch();
  int32_t q[2] = {x, y};
  DevicePointHook(q);
  FlipY2(q, 0);
  m_cdc->FillRuns(runs.data(), runs.size(), q[0], q[1], true);
}

bool DcOutput::StrokeBounds(const Vektor2* ends, int n, const double lo[2], const double hi[2], StrokeSpan& span) {
  return KeptStrokeBounds(ends, n, lo, hi, span);
}

uint64_t DcOutput::StrokeKey(const Vektor2* ends, int n, int32_t minX, int32_t minY, int32_t* key) {
  return KeptStrokeKey(ends, n, minX, minY, key);
}

bool DcOutput::DrawKeptStrokes(const Vektor2* ends, int strokes) {
  if (strokes <= 0 || strokes > kMaxKeptStrokes) return false;
  // Inside the clip box no line is cut, and at non-negative coordinates
  // rounding commutes with whole-pixel moves; it keeps the order, so the
  // lowest rounded column and row are those of the lowest ends.
  const double* c = m_deviceClipBox;
  const double lo[2] = {std::max(c[0], 0.0), std::max(c[1], 0.0)}, hi[2] = {c[2], c[3]};
  const int n = 2 * strokes;
  StrokeSpan span;
  if (!StrokeBounds(ends, n, lo, hi, span)) return false;
  // Larger glyphs are few and would keep many runs.
  constexpr int32_t kLargest = 512;
  if (span.maxX - span.minX > kLargest || span.maxY - span.minY > kLargest || !GlyphRunsAllowed()) return false;
  // Device pixels relative to the lowest column and row; the canvas's rows
  // run the other way.
  KeptStrokes& kept = Strokes();
  RunKey& key = kept.key;
  key.ends.resize(static_cast<std::size_t>(2 * n));
  key.hash = static_cast<std::size_t>(StrokeKey(ends, n, span.minX, span.minY, key.ends.data()));
  auto it = kept.cache.find(key);
  if (it == kept.cache.end()) {
    if (kept.cache.size() >= kKeptStrokeGlyphs || kept.runs >= kKeptStrokeRuns) {
      kept.cache.clear();
      kept.runs = 0;
    }
    const int32_t spanX = span.maxX - span.minX, spanY = span.maxY - span.minY;
    it = kept.cache.emplace(key, RasterizeStrokes(key.ends.data(), strokes, spanX, spanY)).first;
    kept.runs += it->second.size();
  }
  FlushBatch();
  int32_t corner[2] = {span.minX, span.minY};
  DevicePointHook(corner);
  FlipY2(corner, 0);
  m_cdc->FillRuns(it->second.data(), it->second.size(), corner[0], corner[1], true);
  if (m_textNote.on) NoteKeptStrokes(span, it->second);
  return true;
}

void DcOutput::NoteKeptStrokes(const StrokeSpan& span, const std::vector<GlyphRun>& runs) {
  KeptTexts& texts = Texts();
  KeptText& t = texts.noted;
  // The ends and their sums with a half lie within a pixel of the rounded span.
  const Vektor2 lo(span.minX - 1.0, span.minY - 1.0), hi(span.maxX + 1.0, span.maxY + 1.0);
  m_textNote.Widen(lo);
  m_textNote.Widen(hi);
  if (t.empty) {
    t.endsLo[0] = lo.x, t.endsLo[1] = lo.y, t.endsHi[0] = hi.x, t.endsHi[1] = hi.y;
    t.empty = false;
  } else {
    t.endsLo[0] = std::min(t.endsLo[0], lo.x), t.endsLo[1] = std::min(t.endsLo[1], lo.y);
    t.endsHi[0] = std::max(t.endsHi[0], hi.x), t.endsHi[1] = std::max(t.endsHi[1], hi.y);
  }
  // The glyph's runs relative to the whole origin.
  const int32_t x = span.minX - static_cast<int32_t>(texts.base[0]);
  const int32_t y = span.minY - static_cast<int32_t>(texts.base[1]);
  for (const GlyphRun& r : runs) t.runs.push_back({r.y + y, r.x1 + x, r.x2 + x});
}

namespace {

// Every value moves by the same whole pixels, the fractions being equal.
bool InRange(const KeptText& t, const double whole[2]) {
  for (int a = 0; a < 2; ++a)
    if (t.lo[a] + whole[a] < t.rangeLo[a] || t.hi[a] + whole[a] > t.rangeHi[a]) return false;
  return true;
}

// The whole pixels of a positive origin (truncation is the floor).
Vektor2 WholeOf(const Vektor2& o) {
  return Vektor2(static_cast<double>(static_cast<int64_t>(o.x)), static_cast<double>(static_cast<int64_t>(o.y)));
}

// Every field of the probe but its hash, each stored as it is read (no
// key copied in wider loads than it was written in): the origin's
// fraction and exponents, or the origin itself (kAtOrigin).
void SetProbe(TextProbe& probe, const TextStyle& style, const char16_t* text, int n, double x, double y,
              int32_t exponentX, int32_t exponentY) {
  probe.text = std::u16string_view(text, static_cast<std::size_t>(n));
  probe.length = n;
  probe.font = style.font;
  probe.flags = style.flags;
  probe.align = style.align;
  probe.exponent[0] = exponentX;
  probe.exponent[1] = exponentY;
  probe.values[0] = style.xAxis.x;
  probe.values[1] = style.xAxis.y;
  probe.values[2] = style.yAxis.x;
  probe.values[3] = style.yAxis.y;
  probe.values[4] = style.spacing;
  probe.values[5] = x;
  probe.values[6] = y;
}

// The kept text of a text at origin o, or none (also noted in the look-up);
// the probe is the key a text not found is noted under.
const KeptText* LookUp(KeptTexts& texts, const TextStyle& style, const char16_t* text, int n, const Vektor2& o) {
  KeptTexts::Lookup& l = texts.lookup;
  l.valid = true;
  l.text = text;
  l.n = n;
  l.origin[0] = o.x;
  l.origin[1] = o.y;
  const Vektor2 wholeOrigin = WholeOf(o);
  const double whole[2] = {wholeOrigin.x, wholeOrigin.y};
  l.whole[0] = whole[0];
  l.whole[1] = whole[1];
  // Every field set (the hash once it is needed).
  TextProbe& probe = l.probe;
  probe.hash = 0;
  SetProbe(probe, style, text, n, o.x - whole[0], o.y - whole[1], Exponent(o.x), Exponent(o.y));
  auto inRange = [&whole](const KeptText& t) { return InRange(t, whole); };
  const KeptText*& found = l.found;
  found = nullptr;
  if (const KeptText* recent = texts.FindRecent(probe, inRange)) return found = recent;
  // Kept at its very origin, where its values cross a power of two (a text
  // kept otherwise, moved there, would cross one): the text found after
  // the one found there last.
  TextProbe atOrigin;
  SetProbe(atOrigin, style, text, n, o.x, o.y, kAtOrigin, kAtOrigin);
  auto probeAtOrigin = [&](std::size_t hash) {
    SetProbe(probe, style, text, n, o.x, o.y, kAtOrigin, kAtOrigin);
    probe.hash = hash;
  };
  if (KeptTextTable::value_type* last = texts.lastOrigin)
    if (last->second.next && SameFields(last->second.next->first, atOrigin)) {
      texts.lastOrigin = last->second.next;
      probeAtOrigin(texts.lastOrigin->first.hash);
      return found = &texts.lastOrigin->second;
    }
  probe.hash = HashText(probe);
  const auto it = texts.cache.find(probe);
  if (it != texts.cache.end() && inRange(it->second)) {
    found = &it->second;
    texts.NoteRecent(found, probe);
    return found;
  }
  atOrigin.hash = HashText(atOrigin);
  const auto there = texts.origins.find(atOrigin);
  if (there != texts.origins.end() || it != texts.cache.end()) probeAtOrigin(atOrigin.hash);
  if (there != texts.origins.end()) {
    // Not met again soon, but in the same order.
    if (texts.lastOrigin) texts.lastOrigin->second.next = &*there;
    texts.lastOrigin = &*there;
    found = &there->second;
  }
  return found;
}

}  // namespace

bool DcOutput::FindKeptText(const TextStyle& style, const char16_t* text, int n, const Vektor2& o, Vektor2 c[4],
                            Vektor2 e[4]) {
  KeptTexts& texts = Texts();
  KeptTexts::Lookup& l = texts.lookup;
  const KeptText* t = nullptr;
  if (std::exchange(l.handedOn, false) && l.valid && l.text == text && l.n == n && l.origin[0] == o.x &&
      l.origin[1] == o.y) {
    t = l.found;
  } else {
    l.valid = false;
    if (!m_cdc || m_coordMode != 2 || !(o.x >= 2 && o.y >= 2 && o.x < 1e9 && o.y < 1e9)) return false;
    t = LookUp(texts, style, text, n, o);
  }
  if (!t) return false;
  // The whole pixels made again, not read back from the look-up.
  const Vektor2 whole = WholeOf(o);
  const Vektor2 move = t->atOrigin ? Vektor2(0, 0) : whole;
  for (int i = 0; i < 4; ++i) {
    c[i] = Vektor2(t->boxes[i].x + move.x, t->boxes[i].y + move.y);
    e[i] = Vektor2(t->boxes[4 + i].x + move.x, t->boxes[4 + i].y + move.y);
  }
  return true;
}

inline void DcOutput::FillKeptRuns(const std::vector<GlyphRun>& runs, const int32_t lo[2], const int32_t hi[2],
                                   const double whole[2]) {
  FlushBatch();
  int32_t corner[2] = {static_cast<int32_t>(whole[0]), static_cast<int32_t>(whole[1])};
  DevicePointHook(corner);
  FlipY2(corner, 0);
  // Rows upwards from the corner's row.
  const RasterCanvas::Rect box{corner[0] + lo[0], corner[1] - hi[1], corner[0] + hi[0] + 1, corner[1] - lo[1] + 1};
  m_cdc->FillRunsWithin(runs.data(), runs.size(), corner[0], corner[1], box);
}

void DcOutput::DrawText(double x, double y, int length, const char16_t* text) { DrawTextByRuns(x, y, length, text); }

bool DcOutput::DrawTextByRuns(double x, double y, int length, const char16_t* text) {
  int n = length;
  if (length < 1 && text)
    for (n = 0; text[n];) ++n;
  // The base's steps where another class's stages, a decoration, a face
  // of the text engine or a world transform of its own could be in play.
  if (n < 1 || !text || !m_cdc || m_coordMode != 0 || (m_textStyle.flags & (2 | 4 | 8 | 16 | 32)) != 0 ||
      IsTrueTypeTextFont(m_textStyle.font) || !OwnLineStages()) {
    GraphikOutput::DrawText(x, y, length, text);
    return false;
  }
  // The origin and the axes in device units, as the base makes them.
  const Vektor2 worldX = m_textStyle.xAxis, worldY = m_textStyle.yAxis;
  const Vektor2 ox = DevicePointOf(x + worldX.x, y + worldX.y), oy = DevicePointOf(x + worldY.x, y + worldY.y);
  const Vektor2 o = DevicePointOf(x, y);
  if (!(o.x >= 2 && o.y >= 2 && o.x < 1e9 && o.y < 1e9)) {
    GraphikOutput::DrawText(x, y, length, text);
    return false;
  }
  KeptTexts& texts = Texts();
  m_textStyle.xAxis = Vektor2(ox.x - o.x, ox.y - o.y);
  m_textStyle.yAxis = Vektor2(oy.x - o.x, oy.y - o.y);
  const KeptText* t = LookUp(texts, m_textStyle, text, n, o);
  m_textStyle.SetAxes(worldX, worldY, m_textStyle.spacing);
  KeptTexts::Lookup& l = texts.lookup;
  if (t) {
    // Its extended box wholly inside the clip box and not too small to
    // draw glyphs in, its stroke ends inside too: its runs, in the fill
    // colour the base draws glyphs in.
    const Vektor2 move = t->atOrigin ? Vektor2(0, 0) : WholeOf(o);
    const double* cb = m_deviceClipBox;
    const double xmin = std::min(cb[0], cb[2]), xmax = std::max(cb[0], cb[2]);
    const double ymin = std::min(cb[1], cb[3]), ymax = std::max(cb[1], cb[3]);
    const Vektor2 e0(t->boxes[4].x + move.x, t->boxes[4].y + move.y), e3(t->boxes[7].x + move.x, t->boxes[7].y + move.y);
    const Vektor2 side(e3.x - e0.x, e3.y - e0.y);
    const double* whole = l.whole;
    const double clipLo[2] = {std::max(cb[0], 0.0), std::max(cb[1], 0.0)}, clipHi[2] = {cb[2], cb[3]};
    bool drawable = t->extLo[0] + move.x >= xmin && t->extHi[0] + move.x <= xmax && t->extLo[1] + move.y >= ymin &&
                    t->extHi[1] + move.y <= ymax && side.x * side.x + side.y * side.y >= 4.0;
    for (int a = 0; a < 2 && drawable; ++a)
      if (t->endsLo[a] + whole[a] < clipLo[a] || t->endsHi[a] + whole[a] > clipHi[a]) drawable = false;
    if (drawable) {
      CoordModeGuard guard(*this, 2);
      const int32_t savedFill = SetFillColour(m_current.lineColour);
      if (GlyphRunsAllowed()) {
        FillKeptRuns(t->runs, t->runsLo, t->runsHi, whole);
        SetFillColour(savedFill);
        l.valid = false;
        return true;
      }
      SetFillColour(savedFill);
    }
  }
  // The look-up handed on to the base's steps, which make the same origin.
  l.handedOn = true;
  GraphikOutput::DrawText(x, y, length, text);
  return false;
}

// The view and text style a run's kept texts were found and drawn under:
// while they stand, and the kept texts with them, each is found again the
// same at the same whole pixels. The epoch moves on whenever they change
// from one run to the next.
uint64_t DcOutput::TextRunEpoch(int32_t font, int32_t flags, double spacing) {
  using Key = std::array<double, 18>;
  struct Last {
    Key key{};
    uint64_t epoch = 0;
  };
  static Last last;
  auto word = [](auto v) { return std::bit_cast<double>(static_cast<uint64_t>(v)); };
  const Key key = {word(reinterpret_cast<uintptr_t>(this)),
                   word(reinterpret_cast<uintptr_t>(m_cdc)),
                   word(static_cast<uint32_t>(m_coordMode)),
                   word(static_cast<uint32_t>(m_transformIndex)),
                   m_scale,
                   m_window.xmin,
                   m_window.ymin,
                   word(static_cast<uint32_t>(m_deviceLeft)),
                   word(static_cast<uint32_t>(m_deviceTop)),
                   word(static_cast<uint32_t>(m_deviceBottom)),
                   m_deviceClipBox[0],
                   m_deviceClipBox[1],
                   m_deviceClipBox[2],
                   m_deviceClipBox[3],
                   word(static_cast<uint32_t>(font)),
                   word(static_cast<uint32_t>(flags)),
                   spacing,
                   word(Texts().generation)};
  if (last.epoch == 0 || std::memcmp(key.data(), last.key.data(), sizeof key) != 0) {
    last.key = key;
    ++last.epoch;
  }
  return last.epoch;
}

void DcOutput::DrawTextRun(int32_t font, int32_t flags, double spacing, const PlacedText* texts, int32_t count,
                           TextRunMemo* memo) {
  // Without a transform of its own, on this class's own stages.
  if (!memo || count < 1 || m_transformIndex >= 0 || !OwnLineStages()) {
    GraphikOutput::DrawTextRun(font, flags, spacing, texts, count, memo);
    return;
  }
  const uint64_t epoch = TextRunEpoch(font, flags, spacing);
  if (memo->valid && memo->output == this && memo->epoch == epoch) {
    // Every text found before, its runs in the fill colour the base draws
    // glyphs in, as DrawText draws each.
    CoordModeGuard guard(*this, 2);
    const int32_t savedFill = SetFillColour(m_current.lineColour);
    if (GlyphRunsAllowed()) {
      for (const TextRunMemo::Kept& k : *memo) {
        const KeptText* t = static_cast<const KeptText*>(k.text);
        const double whole[2] = {static_cast<double>(k.whole[0]), static_cast<double>(k.whole[1])};
        FillKeptRuns(t->runs, t->runsLo, t->runsHi, whole);
      }
      SetFillColour(savedFill);
      SetTextFont(font);
      SetTextAlign(65);
      SetTextFlagsAndAxes(flags, memo->lastX, memo->lastY, spacing);
      Texts().lookup.valid = false;
      return;
    }
    SetFillColour(savedFill);
  }
  memo->Forget();
  TextRunMemo::Kept* kept = memo->Resize(count);
  memo->lastX = texts[count - 1].xAxis;
  memo->lastY = texts[count - 1].yAxis;
  bool all = true;
  for (int32_t i = 0; i < count; ++i) {
    const PlacedText& t = texts[i];
    SetTextFont(font);
    SetTextAlign(65);
    SetTextFlagsAndAxes(flags, t.xAxis, t.yAxis, spacing);
    if (DrawTextByRuns(t.at.x, t.at.y, -1, t.text)) {
      // Whole pixels of an origin within 2 and 1e9.
      const KeptTexts::Lookup& l = Texts().lookup;
      kept[i] = {l.found, {static_cast<int32_t>(l.whole[0]), static_cast<int32_t>(l.whole[1])}};
    } else {
      all = false;
    }
  }
  // Kept only where every text was drawn from its runs, the view and the
  // kept texts as they were at the start.
  if (all && TextRunEpoch(font, flags, spacing) == epoch) {
    memo->output = this;
    memo->epoch = epoch;
    memo->valid = true;
  }
}

int DcOutput::BeginKeptText(const TextStyle& style, const char16_t* text, int n, const Vektor2& o, const Vektor2 c[4],
                            const Vektor2 e[4]) {
  KeptTexts& texts = Texts();
  KeptTexts::Lookup& l = texts.lookup;
  // Looked up by FindKeptText just before, or else now.
  if (!(l.valid && l.text == text && l.n == n && l.origin[0] == o.x && l.origin[1] == o.y)) {
    l.valid = false;
    if (!m_cdc || m_coordMode != 2 || !(o.x >= 2 && o.y >= 2 && o.x < 1e9 && o.y < 1e9)) return 0;
    LookUp(texts, style, text, n, o);
  }
  l.valid = false;
  const double* whole = l.whole;
  const TextProbe& probe = l.probe;
  const KeptText* found = l.found;
  if (found) {
    const KeptText& t = *found;
    const double* clip = m_deviceClipBox;
    const double clipLo[2] = {std::max(clip[0], 0.0), std::max(clip[1], 0.0)}, clipHi[2] = {clip[2], clip[3]};
    for (int a = 0; a < 2; ++a)
      if (t.endsLo[a] + whole[a] < clipLo[a] || t.endsHi[a] + whole[a] > clipHi[a]) return 0;
    // Found within its range: drawn where the output draws glyph runs.
    if (!GlyphRunsAllowed()) return 0;
    FillKeptRuns(t.runs, t.runsLo, t.runsHi, whole);
    return 1;
  }
  if (!texts.SeenBefore(probe.hash)) return 0;
  // Noted: the origin, the layout's boxes, and the boxes as the layout
  // computed them before moving them onto the origin.
  AssignKey(texts.key, probe);
  texts.noted = KeptText{};
  texts.origin[0] = o.x;
  texts.origin[1] = o.y;
  texts.base[0] = whole[0];
  texts.base[1] = whole[1];
  m_textNote = TextNote{};
  m_textNote.on = true;
  m_textNote.lo[0] = m_textNote.hi[0] = o.x;
  m_textNote.lo[1] = m_textNote.hi[1] = o.y;
  for (int i = 0; i < 4; ++i) {
    texts.noted.boxes[i] = c[i];
    texts.noted.boxes[4 + i] = e[i];
  }
  const Vektor2 back(o.x - c[0].x, o.y - c[0].y);
  for (int i = 0; i < 4; ++i)
    for (const Vektor2& p : {c[i], e[i]}) {
      m_textNote.Widen(p);
      m_textNote.Widen(Vektor2(p.x + back.x, p.y + back.y));
    }
  return 2;
}

void DcOutput::EndKeptText() {
  const TextNote note = m_textNote;
  m_textNote = TextNote{};
  KeptTexts& texts = Texts();
  KeptText& t = texts.noted;
  if (note.spoilt || t.empty) return;
  bool inRange = texts.key.exponent[0] != kAtOrigin;
  for (int a = 0; a < 2 && inRange; ++a) {
    ExponentRange(texts.key.exponent[a], t.rangeLo[a], t.rangeHi[a]);
    inRange = note.lo[a] >= t.rangeLo[a] && note.hi[a] <= t.rangeHi[a];
  }
  if (!inRange) {
    // Its values cross a power of two: kept for its very origin, where they come out the same.
    if (texts.key.exponent[0] != kAtOrigin) KeyAtOrigin(texts.key, Vektor2(texts.origin[0], texts.origin[1]));
    constexpr double kAll = std::numeric_limits<double>::infinity();
    t.rangeLo[0] = t.rangeLo[1] = -kAll;
    t.rangeHi[0] = t.rangeHi[1] = kAll;
  }
  if (!inRange && texts.origins.size() >= kKeptAtOrigin) texts.ForgetAtOrigin();
  if (texts.cache.size() + texts.origins.size() >= kKeptTexts || texts.runs >= kKeptTextRuns) texts.Clear();
  for (int a = 0; a < 2; ++a) {
    t.lo[a] = note.lo[a] - texts.base[a];
    t.hi[a] = note.hi[a] - texts.base[a];
    t.endsLo[a] -= texts.base[a];
    t.endsHi[a] -= texts.base[a];
  }
  t.atOrigin = !inRange;
  if (inRange)
    for (Vektor2& p : t.boxes) p = Vektor2(p.x - texts.base[0], p.y - texts.base[1]);
  t.extLo[0] = t.extHi[0] = t.boxes[4].x;
  t.extLo[1] = t.extHi[1] = t.boxes[4].y;
  for (int i = 5; i < 8; ++i) {
    t.extLo[0] = std::min(t.extLo[0], t.boxes[i].x), t.extHi[0] = std::max(t.extHi[0], t.boxes[i].x);
    t.extLo[1] = std::min(t.extLo[1], t.boxes[i].y), t.extHi[1] = std::max(t.extHi[1], t.boxes[i].y);
  }
  MergeRuns(t.runs);
  RunBounds(t.runs, t.runsLo, t.runsHi);
  const std::size_t runs = t.runs.size();
  if ((inRange ? texts.cache : texts.origins).emplace(texts.key, std::move(t)).second) texts.runs += runs;
  t = KeptText{};
}

RasterCanvas* DcOutput::GetDC() {
  FlushBatch();
  return m_cdc;
}

int DcOutput::RealizePalette() {
  if (!m_cdc) return 0;
  m_cdc->SelectPalette(&Shared().palette);
  const int n = m_cdc->RealizePalette();
  m_cdc->SetBkColor(PALETTEINDEX(0));
  return n;
}

void DcOutput::EraseBackground() {
  if (!m_cdc) return;
  const RasterCanvas::Brush previous = m_cdc->SelectBrush({false, PALETTEINDEX(0)});
  const RasterCanvas::Rect r = m_cdc->GetClipBox();
  m_cdc->PatBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
  m_cdc->SelectBrush(previous);
}

void DcOutput::DrawMarker(const double p[2], int kind) {
  if (!m_cdc || !IsInWindow(p)) return;
  int32_t c[2];
  DeviceFromWorld(c, p);
  FlipY2(c, 0);
  switch (kind) {
    case 0: {
      const int previous = m_cdc->SetROP2(6);
      m_cdc->MoveTo(c[0] - 5, c[1]);
      m_cdc->LineTo(c[0] + 5, c[1]);
      m_cdc->MoveTo(c[0], c[1] - 5);
      m_cdc->LineTo(c[0], c[1] + 5);
      m_cdc->SetROP2(previous);
      return;
    }
    case 1:
      SelectPen();
      m_cdc->MoveTo(c[0] - 5, c[1] - 5);
      m_cdc->LineTo(c[0] + 5, c[1] - 5);
      m_cdc->LineTo(c[0] + 5, c[1] + 5);
      m_cdc->LineTo(c[0] - 5, c[1] + 5);
      m_cdc->LineTo(c[0] - 5, c[1] - 5);
      return;
    case 2:
      SelectPen();
      m_cdc->Arc(c[0] - 10, c[1] - 10, c[0] + 10, c[1] + 10, c[0] + 10, c[1], c[0] + 10, c[1]);
      return;
    default:
      return;
  }
}

int DcOutput::DrawPicture(double x1, double y1, double x2, double y2, const BITMAPINFO* info, const void* bits,
                          uint32_t rop, const double* clip) {
  if (!bits || !info) return -1;
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double bottom = std::min(y1, y2), top = std::max(y1, y2);
  const bool turned = y1 > y2;
  if (right <= m_clipBox.xmin || left >= m_clipBox.xmax || top <= m_clipBox.ymin || bottom >= m_clipBox.ymax ||
      right == left || top == bottom)
    return 0;
  double vl = std::max(left, m_window.xmin), vr = std::min(right, m_window.xmax);
  double vb = std::max(bottom, m_window.ymin), vt = std::min(top, m_window.ymax);
  if (clip) {
    vl = std::max(vl, clip[0]);
    vb = std::max(vb, clip[1]);
    vr = std::min(vr, clip[2]);
    vt = std::min(vt, clip[3]);
  }
  BITMAPINFOHEADER& header = const_cast<BITMAPINFO*>(info)->bmiHeader;
  const int w = header.biWidth, h = header.biHeight;
  int xSrc = static_cast<int>((vl - left) / (right - left) * w);
  int ySrc = static_cast<int>((vb - bottom) / (top - bottom) * h);
  int srcW = std::clamp(static_cast<int>((vr - left) / (right - left) * w) - xSrc, 1, w);
  int srcH = std::clamp(static_cast<int>((vt - bottom) / (top - bottom) * h) - ySrc, 1, h);
  if (turned) {
    xSrc = w - xSrc - srcW;
    ySrc = h - ySrc - srcH;
  }
  double dlx = vl, dby = vb, drx = vr, dty = vt;
  ToDevice(dlx, dby);
  ToDevice(drx, dty);
  const int dl = Round(dlx), db = Round(dby), dr = Round(drx), dt = Round(dty);
  const int destW = dr - dl + 1, destH = dt - db + 1;
  FlushBatch();
  RasterCanvas* dc = GetDC();
  if (!dc) return 0;
  const int maxBand = std::max(1, GetMaxPictureBand());
  const int n = std::max<int64_t>(1, (int64_t(std::abs(srcH)) * w) / maxBand);
  const int rowBytes = DibRowBytes(w, header.biBitCount);
  const int32_t savedHeight = header.biHeight;
  const uint32_t savedSize = header.biSizeImage;
  const auto* base = static_cast<const uint8_t*>(bits);
  int result = 0;
  for (int i = 0; i < n; ++i) {
    const int s1 = i == n - 1 ? ySrc : (ySrc + srcH) - int(int64_t(srcH) * (i + 1) / n);
    const int s2 = (ySrc + srcH) - int(int64_t(srcH) * i / n);
    const int d2 = (db + destH) - int(int64_t(destH) * i / n);
    const int d1 = i == n - 1 ? db : (db + destH) - int(int64_t(destH) * (i + 1) / n);
    header.biHeight = s2 - s1;
    header.biSizeImage = static_cast<uint32_t>((s2 - s1) * rowBytes);
    const uint8_t* band = base + static_cast<std::size_t>(s1) * rowBytes;
    int rc = 0;
    if (!turned) {
      int32_t corner[2] = {dl, d2 - 1};
      FlipY2(corner, 0);
      rc = dc->StretchDIBits(corner[0], corner[1], destW, d2 - d1, xSrc, 0, srcW, s2 - s1, band, info, rop);
    } else {
      int32_t corner[2] = {dl + destW - 1, (2 * db + destH) - d2};
      FlipY2(corner, 0);
      rc = dc->StretchDIBits(corner[0], corner[1], -destW, -(d2 - d1), xSrc, 0, srcW, s2 - s1, band, info, rop);
    }
    if (rc < 0) {
      result = -1;
      break;
    }
  }
  header.biHeight = savedHeight;
  header.biSizeImage = savedSize;
  return result;
}
