#include "graphics/Export2DDimensions.h"

#include "geom/Vektor2.h"
#include "graphics/DimGenerator.h"
#include "graphics/VisitorView.h"
#include "kernel/KernelServices.h"
#include "kernel/body_export.h"
#include "kernel/arc_pieces.h"
#include "kernel/dimension_block.h"
#include "kernel/element_records.h"
#include "kernel/export2d_writers.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/pick_context.h"
#include "kernel/view_state.h"
#include "kernel/views.h"
#include "model/AoBemassung.h"
#include "model/BemText.h"
#include "store/CadFile.h"
#include "store/FontNumbers.h"
#include "store/MemMem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kMaxChain = 500;
constexpr int32_t kChainStyleWords = 31;
constexpr double kSame = 1e-6;

// The working fields of the chain being exported.
struct ChainWork {
  int32_t points[kMaxChain] = {};    // after the selection: the written numbers
  int32_t original[kMaxChain] = {};  // the stored points of the kept ones
  int32_t texts[kMaxChain] = {};
  double positions[kMaxChain] = {};
  int32_t style[32] = {};
};
ChainWork g_chain;
// The direction of the reference line of the height marks being written.
Vektor2 g_markDirection(1, 0);
// The chain style and the height-mark style of the value texts.
int32_t g_textStyle[32] = {};
int32_t g_markStyle[32] = {};

template <class T>
T StyleValue(const int32_t* style, int offset) {
  T v;
  std::memcpy(&v, reinterpret_cast<const char*>(style) + offset, sizeof v);
  return v;
}
template <class T>
void SetStyleValue(int32_t* style, int offset, T v) {
  std::memcpy(reinterpret_cast<char*>(style) + offset, &v, sizeof v);
}

int32_t File() { return CBEFEHL.export2DFile; }
int32_t Shift() { return GETANSKD() == 5 || Services().IGTPAR(66) <= 2 ? 1 : 0; }

Vektor2 ViewPoint(int32_t point, double* z = nullptr) {
  double x = 0, y = 0, pz = 0;
  GETPKTM(point, x, y, pz);
  if (z) *z = pz;
  return {x, y};
}

Vektor2 operator+(const Vektor2& a, const Vektor2& b) { return {a.x + b.x, a.y + b.y}; }
Vektor2 operator-(const Vektor2& a, const Vektor2& b) { return {a.x - b.x, a.y - b.y}; }
Vektor2 operator*(const Vektor2& a, double s) { return {a.x * s, a.y * s}; }

Vektor2 Unit(const Vektor2& v) {
  const double l = std::hypot(v.x, v.y);
  return l > 0 ? Vektor2(v.x / l, v.y / l) : Vektor2(1, 0);
}
Vektor2 Perp(const Vektor2& v) { return {-v.y, v.x}; }

// A new numbered point (the counter raised first); its number.
int32_t NewPoint(const Vektor2& p, int32_t& status) {
  const int32_t n = ++CEXP2D.pointCounter;
  ZNGPKTEXT(p.x, p.y, n, Shift(), status);
  return n;
}
void OldPoint(const Vektor2& p, int32_t number, int32_t& status) { ZNGPKTEXT(p.x, p.y, number, Shift(), status); }

int32_t ReadArray(int32_t handle, int32_t* out, int32_t max) {
  int32_t count = 0;
  if (handle > 0) MEMGETI(handle, out, max, count);
  return std::clamp(count, 0, max);
}

// One text record of the value texts: head, three points, 0.0, alignment,
// flags and the counted text.
struct TextPlace {
  Vektor2 position, xAxis, yAxis;
  int32_t alignment = 1;
  int32_t colour = 1, font = 1, flags = 0;
};

// The text's colour and font from the style's half-words at these offsets,
// and its flags.
void SetStyleText(TextPlace& t, const int32_t* style, int colourAt, int fontAt, int32_t flags) {
  t.colour = StyleValue<int16_t>(style, colourAt);
  t.font = StyleValue<int16_t>(style, fontAt);
  t.flags = flags;
}

void WriteTextRecord(int32_t kind, const TextPlace& t, const Vektor2& at, const std::u16string& text, int32_t layer,
                     int32_t& counter) {
  int32_t err = 0;
  const int32_t file = File();
  CADWRITEI(file, kind, err);
  if (err == 0) CADWRITEI(file, t.colour, err);
  if (err == 0) CADWRITEI(file, MAPFONTNR(t.font), err);
  int32_t status = err != 0 ? kExportWriteError : 0;
  if (status == 0) ZNGLAYER(layer, status);
  // Text points never serve as dimension targets.
  const int32_t previous = PKTSAMSETZ(0);
  const Vektor2 corners[3] = {at, at + t.xAxis, at + t.yAxis};
  for (const Vektor2& p : corners) {
    if (status != 0) break;
    counter = ++CEXP2D.pointCounter;
    ZNGPKTEXT(p.x, p.y, counter, Shift(), status);
  }
  PKTSAMSETZ(previous);
  if (status == 0) CADWRITED(file, 0.0, err);
  if (status == 0 && err == 0) CADWRITEI(file, t.alignment, err);
  if (status == 0 && err == 0) CADWRITEI(file, t.flags, err);
  if (status == 0 && err == 0) ZNGWTEXT(text.data(), static_cast<int32_t>(text.size()), status);
}

// The text records of one value.
void WriteExportDimTexts(const std::u16string& value, const BemText& record, TextPlace t, double gapAbove,
                         double gapBelow, int32_t layer, int32_t& counter) {
  int32_t err = 0;
  const int32_t file = File();
  if (value.empty() || value == u"0") {
    CADWRITEI(file, 0, err);
    return;
  }
  std::u16string line = record.before + value + record.after;
  std::replace(line.begin(), line.end(), u'_', u' ');
  WriteTextRecord(8, t, t.position, line, layer, counter);
  t.flags &= ~0x20;
  const double l = std::hypot(t.yAxis.x, t.yAxis.y);
  const Vektor2 n = l > 0 ? Vektor2(t.yAxis.x / l, t.yAxis.y / l) : Vektor2(1, 0);
  if (record.below.empty())
    CADWRITEI(file, 0, err);
  else
    WriteTextRecord(7, t, t.position - t.yAxis - n * gapBelow, record.below, layer, counter);
  if (record.above.empty())
    CADWRITEI(file, 0, err);
  else
    WriteTextRecord(7, t, t.position + t.yAxis + n * gapAbove, record.above, layer, counter);
  CADWRITEI(file, static_cast<int32_t>(record.before.size()), err);
  CADWRITEI(file, static_cast<int32_t>(record.after.size()), err);
}

// Where a chain segment's text stands, as the chain draws it on the screen.
void PlaceChainText(const int32_t* style, Vektor2 a, Vektor2 b, double along, double across, TextPlace& t) {
  const auto real = [&](int off) { return static_cast<double>(StyleValue<float>(style, off)); };
  const auto byte = [&](int off) { return static_cast<int32_t>(StyleValue<int8_t>(style, off)); };
  Vektor2 x = Unit(b - a);
  if (LESEKIPP(x.x, x.y) != 0) {
    std::swap(a, b);
    x = x * -1;
  }
  const Vektor2 n = Perp(x);
  int32_t align = byte(79);
  Vektor2 anchor = align == 1 ? a + x * real(100) : (align == 3 ? b - x * real(100) : (a + b) * 0.5);
  anchor = anchor + x * along + n * (real(60) + across);
  DimTextAcross(byte(80) == 1, x, align);
  Vektor2 direction = x, yAxis;
  DimTextAxes(direction, yAxis, real(52), real(48), real(56));
  t.position = anchor;
  t.xAxis = direction;
  t.yAxis = yAxis;
  t.alignment = align;
}

// The dimension's own points P1 to P4 in view coordinates; false when
// there are fewer, P1 lies outside the export's depth range or the
// dimension's plane is not the drawing plane.
bool OwnPoints(int32_t own, Vektor2 p[4]) {
  int32_t def[5] = {};
  if (ReadArray(own, def, 5) < 4) return false;
  double z[4] = {};
  for (int i = 0; i < 4; ++i) p[i] = ViewPoint(def[i], &z[i]);
  if (ZBEREICH(z[0], z[0]) != 1) return false;
  return std::fabs(p[0].y - p[1].y) <= kSame && std::fabs(p[0].x - p[2].x) <= kSame && std::fabs(z[1] - z[2]) <= kSame;
}

// 2, kind and the mapped layer; false when a write failed.
bool WriteDimensionHead(int32_t kind, int32_t layer) {
  int32_t err = 0;
  CADWRITEI(File(), 2, err);
  if (err == 0) CADWRITEI(File(), kind, err);
  int32_t status = err != 0 ? kExportWriteError : 0;
  if (status == 0) ZNGLAYER(layer, status);
  return status == 0;
}

// A dimension's style words as the file takes them: the font (the half
// word at byte fontAt) mapped to the file's font numbers, then the count
// and the words; false when a write failed.
bool WriteStyleWords(int32_t* style, int32_t words, int32_t fontAt) {
  SetStyleValue<int16_t>(style, fontAt, MAPFONTNR(StyleValue<int16_t>(style, fontAt)));
  int32_t err = 0;
  CADWRITEI(File(), words, err);
  if (err == 0) CADWRITEIA(File(), style, words, err);
  return err == 0;
}

int32_t ReadReals(int32_t handle, double* out) {
  int32_t words[2 * kMaxChain];
  const int32_t n = ReadArray(handle, words, 2 * kMaxChain) / 2;
  std::memcpy(out, words, static_cast<size_t>(n) * sizeof(double));
  return n;
}

// What the chain's and the arc-length chain's texts share: the style's text
// colour, font and flags, the dimension text record, and the formatted value.
void StartChainText(const int32_t* s, int32_t text, double value, TextPlace& t, BemText& record,
                    std::u16string& formatted) {
  SetStyleText(t, s, 42, 44, StyleValue<int8_t>(s, 81));
  record.Load(text, false);
  const auto byte = [&](int off) { return static_cast<int32_t>(StyleValue<int8_t>(s, off)); };
  formatted =
      FormatDimValue(value, StyleValue<float>(s, 16), byte(76), byte(2), byte(3), byte(4), byte(5), byte(77), true);
}

}  // namespace

void HKPARLOADEXP(const int32_t& style) {
  if (style > 0) ReadArray(style, g_markStyle, 19);
}

void HKTEXTEXP(const double& x, const double& y, const int32_t& text, const double& value, const int32_t& code,
               const int32_t&, const int32_t& layer, int32_t& counter) {
  const int32_t* s = g_markStyle;
  const auto real = [&](int off) { return static_cast<double>(StyleValue<float>(s, off)); };
  TextPlace t;
  SetStyleText(t, s, 32, 34, StyleValue<int16_t>(s, 36));
  BemText record;
  record.Load(text, false);
  // As the height mark is drawn: the text beside the mark's line, on the
  // side of the mark's edge code.
  double tx = 0, ty = 0;
  HKTEXTPOS(s, g_markDirection, x, y, record.along, record.across, code, tx, ty, t.xAxis, t.yAxis, t.alignment);
  t.position = Vektor2(tx, ty);
  WriteExportDimTexts(HeightMarkValueText(s, value), record, t, real(24), real(28), layer, counter);
}

void BEMPARLOADEXP(const int32_t& style) {
  if (style > 0) ReadArray(style, g_textStyle, 32);
}

void MKTEXTEXP(const double& x1, const double& y1, const double& x2, const double& y2, const int32_t& text,
               const double& value, const int32_t&, const int32_t& layer, int32_t& counter) {
  const int32_t* s = g_textStyle;
  TextPlace t;
  BemText record;
  std::u16string v;
  StartChainText(s, text, value, t, record, v);
  PlaceChainText(s, {x1, y1}, {x2, y2}, record.along, record.across, t);
  WriteExportDimTexts(v, record, t, StyleValue<float>(s, 108), StyleValue<float>(s, 104), layer, counter);
}

namespace {
const AView* g_heightView = nullptr;
}  // namespace

void SetExportHeightView(const AView* view) { g_heightView = view; }

int32_t ZBEREICH(const double& zlo, const double& zhi) {
  if (CZNG2D.windowFlag == 1 && zhi > 0) return 0;
  const KernelView& v = CALLG.view;
  if (GETTIEFAKT() > 0 && (v.lowerLimit > zhi || zlo > v.upperLimit)) return 0;
  if (!g_heightView || g_heightView->IsRangeActive() == 0) return 1;
  double low = 0, high = 0;
  g_heightView->GetRange(low, high);
  return VisitorView::HeightsInRange(zlo, zhi, low, high);
}

void ZNGBEMPKT(int32_t& count) {
  ChainWork& c = g_chain;
  int32_t kept = 0, last = 0;
  double lastPosition = 0.0;
  for (int32_t i = 0; i < count; ++i) {
    const Vektor2 p = ViewPoint(c.points[i]);
    const int32_t number = EXPPKTNR(p.x, p.y);
    if (number <= 0 || number == last) continue;
    if (kept > 0 && std::fabs(c.positions[i] - lastPosition) <= kSame) continue;
    c.positions[kept] = c.positions[i];
    c.texts[kept] = c.texts[i];
    c.original[kept] = c.points[i];
    c.points[kept] = number;
    last = number;
    lastPosition = c.positions[i];
    ++kept;
  }
  count = kept;
}

void ZNGMK(const int32_t& obj, const int32_t& record) {
  int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, positions = 0, points = 0, texts = 0;
  GETMK(record, layer, view, figures, style, own, positions, points, texts);
  if (EBENAUS(layer)) return;
  if (view >= 1 && ANSVERGL(view) <= 0) return;
  Vektor2 p[4];
  if (!OwnPoints(own, p)) return;
  const Vektor2 u = Unit(p[3] - p[0]);
  ChainWork& c = g_chain;
  std::memset(c.style, 0, sizeof c.style);
  ReadArray(style, c.style, kChainStyleWords);
  const int32_t positionCount = ReadReals(positions, c.positions);
  int32_t count = std::min(ReadArray(points, c.points, kMaxChain), positionCount);
  ReadArray(texts, c.texts, kMaxChain);
  if (count == 0) return;
  ZNGBEMPKT(count);
  if (count < 2) return;

  if (!WriteDimensionHead(7, layer)) return;
  const int32_t file = File();
  int32_t err = 0;
  const int32_t mode = StyleValue<int8_t>(c.style, 78);
  const auto viewZ = [](int32_t point) {
    double z = 0;
    ViewPoint(point, &z);
    return z;
  };
  if (mode == 1 || mode == 3) {
    const float slope = static_cast<float>(
        std::atan2(std::fabs(viewZ(c.original[0]) - viewZ(c.original[1])), std::fabs(c.positions[1] - c.positions[0])));
    SetStyleValue<float>(c.style, 92, slope);
  }
  if (!WriteStyleWords(c.style, kChainStyleWords, 44)) return;

  // The dimension line from the first to the last kept position, with the
  // overshoot lines beyond both ends.
  int32_t previous = 0;
  {
    int32_t fig = 0, cursor = figures;
    LISNEXT(cursor, fig);
    int32_t subtype = 0, pen = 1, lineType = 1, line[4] = {};
    if (fig > 0 && Records().getFig(fig, subtype, pen, lineType, line, 4) >= 2) {
      const Vektor2 x0 = ViewPoint(line[0]);
      const double t1 = c.positions[0], tk = c.positions[count - 1];
      const Vektor2 a = x0 + u * t1, b = x0 + u * tk;
      const double e = StyleValue<float>(c.style, 72);
      int32_t s = 0;
      ZNGATTRIB(1, layer, pen, lineType, s);
      if (s == 0) previous = NewPoint(a, s);
      int32_t bNumber = 0;
      if (s == 0) bNumber = NewPoint(b, s);
      if (s == 0 && e > 0) {
        ZNGATTRIB(1, layer, pen, lineType, s);
        if (s == 0) OldPoint(b, bNumber, s);
        if (s == 0) NewPoint(x0 + u * (tk + e), s);
        if (s == 0) ZNGATTRIB(1, layer, pen, lineType, s);
        if (s == 0) OldPoint(a, previous, s);
        if (s == 0) NewPoint(x0 + u * (t1 - e), s);
      }
    }
    CADWRITEI(file, 0, err);
  }

  BEMPARLOADEXP(style);
  const int16_t segmentPen = StyleValue<int16_t>(c.style, 46);
  for (int32_t j = 1; j < count; ++j) {
    const double tj = c.positions[j], tp = c.positions[j - 1], t1 = c.positions[0];
    int32_t s = 0;
    ZNGATTRIB(9, layer, segmentPen, 1, s);
    int32_t mNumber = 0;
    if (s == 0) mNumber = NewPoint(p[0] + u * tj, s);
    if (s != 0) continue;
    const int32_t numbers[3] = {c.points[j - 1], c.points[j], previous};
    CADWRITEIA(file, numbers, 3, err);
    if (err != 0) continue;
    previous = mNumber;
    double value = 0;
    switch (mode) {
      case 1:
        value = std::hypot(viewZ(c.original[j]) - viewZ(c.original[j - 1]), tj - tp);
        break;
      case 2:
        value = tj - t1;
        break;
      case 3:
        value = std::hypot(viewZ(c.original[j]) - viewZ(c.original[0]), tj - t1);
        break;
      default:
        value = tj - tp;
        break;
    }
    const Vektor2 from = p[0] + u * tp, to = p[0] + u * tj;
    int32_t counter = CEXP2D.pointCounter;
    MKTEXTEXP(from.x, from.y, to.x, to.y, c.texts[j], value, file, layer, counter);
  }
  CADWRITEI(file, 0, err);
  if (Services().IGTPAR(66) == 2) Services().ZEIGELEM(obj, 1);
}

void ZNGFK(const int32_t& obj, const int32_t& record) {
  int32_t layer = 0, view = 0, style = 0, own = 0, measured = 0, text = 0;
  GETFK(record, layer, view, style, own, measured, text);
  if (EBENAUS(layer)) return;
  if (view >= 1 && ANSVERGL(view) <= 0) return;
  if (style <= 0) return;
  Vektor2 p[4];
  if (!OwnPoints(own, p)) return;
  if (std::fabs(p[0].x - p[3].x) <= kSame && std::fabs(p[0].y - p[3].y) <= kSame) return;
  ChainWork& c = g_chain;
  std::memset(c.style, 0, sizeof c.style);
  ReadArray(style, c.style, kChainStyleWords);
  // The measured points by their numbers in the drawing, one number once
  // in a row.
  int32_t stored[2] = {};
  const int32_t n = ReadArray(measured, stored, 2);
  int32_t numbers[2] = {}, count = 0;
  for (int32_t i = 0; i < n; ++i) {
    const Vektor2 q = ViewPoint(stored[i]);
    const int32_t number = EXPPKTNR(q.x, q.y);
    if (number <= 0 || (count > 0 && numbers[count - 1] == number)) continue;
    numbers[count++] = number;
  }
  if (count < 2) return;

  if (!WriteDimensionHead(7, layer) || !WriteStyleWords(c.style, kChainStyleWords, 44)) return;
  const int32_t file = File();
  int32_t err = 0;
  // The dimension line from P1 to P4, then the one segment over the two
  // measured points with its value text at the line's middle.
  int32_t s = 0;
  ZNGATTRIB(1, layer, 0, 1, s);
  int32_t first = 0;
  if (s == 0) first = NewPoint(p[0], s);
  if (s == 0) NewPoint(p[3], s);
  if (s == 0) CADWRITEI(file, 0, err);
  if (s != 0 || err != 0) return;
  ZNGATTRIB(9, layer, static_cast<int32_t>(static_cast<uint32_t>(c.style[12]) >> 16), 1, s);
  if (s == 0) NewPoint(p[3], s);
  if (s != 0) return;
  const int32_t entry[3] = {numbers[0], numbers[1], first};
  CADWRITEIA(file, entry, 3, err);
  if (err != 0) return;
  BEMPARLOADEXP(style);
  int32_t counter = CEXP2D.pointCounter;
  const double length = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
  MKTEXTEXP(p[0].x, p[0].y, p[3].x, p[3].y, text, length, file, layer, counter);
  CADWRITEI(file, 0, err);
  if (Services().IGTPAR(66) == 2) Services().ZEIGELEM(obj, 1);
}

void ZNGHK(const int32_t& obj, const int32_t& record) {
  int32_t layer = 0, view = 0, style = 0, own = 0, heights = 0, points = 0, texts = 0, offsets = 0, codes = 0;
  GETHK(record, layer, view, style, own, heights, points, texts, offsets, codes);
  if (EBENAUS(layer)) return;
  if (view >= 1 && ANSVERGL(view) <= 0) return;
  Vektor2 p[4];
  if (!OwnPoints(own, p)) return;
  const Vektor2 u = Unit(p[3] - p[0]), n = Perp(u);
  g_markDirection = u;
  ChainWork& c = g_chain;
  static double sideways[kMaxChain];
  static int32_t markCodes[kMaxChain];
  std::memset(c.style, 0, sizeof c.style);
  ReadArray(style, c.style, 19);
  const int32_t positionCount = ReadReals(heights, c.positions);
  int32_t count = std::min(ReadArray(points, c.points, kMaxChain), positionCount);
  ReadArray(texts, c.texts, kMaxChain);
  ReadReals(offsets, sideways);
  ReadArray(codes, markCodes, kMaxChain);
  // The selection without the position test; offsets and codes move along.
  int32_t kept = 0, last = 0;
  for (int32_t i = 0; i < count; ++i) {
    const Vektor2 q = ViewPoint(c.points[i]);
    const int32_t number = EXPPKTNR(q.x, q.y);
    if (number <= 0 || number == last) continue;
    c.positions[kept] = c.positions[i];
    c.texts[kept] = c.texts[i];
    c.original[kept] = c.points[i];
    sideways[kept] = sideways[i];
    markCodes[kept] = markCodes[i];
    c.points[kept++] = number;
    last = number;
  }
  if (kept == 0 || !WriteDimensionHead(11, layer)) return;
  SetStyleValue<int16_t>(c.style, 34, MAPFONTNR(StyleValue<int16_t>(c.style, 34)));
  SetStyleValue<int32_t>(c.style, 68, c.points[0]);
  // The file's base height is raised by the first mark's height; the
  // stored style keeps its own.
  int32_t written[19];
  std::memcpy(written, c.style, sizeof written);
  const float scale = StyleValue<float>(c.style, 60);
  SetStyleValue<float>(
      written, 64, static_cast<float>(StyleValue<float>(c.style, 64) + c.positions[0] / (scale != 0 ? scale : 1.0f)));
  const int32_t file = File();
  int32_t err = 0;
  CADWRITEI(file, 19, err);
  if (err == 0) CADWRITEIA(file, written, 19, err);
  if (err != 0) return;
  int32_t s = 0;
  ZNGATTRIB(1, layer, 0, 1, s);
  if (s == 0) NewPoint(p[0], s);
  if (s == 0) NewPoint(p[3], s);
  CADWRITEI(file, 0, err);
  HKPARLOADEXP(style);
  const int16_t markPen = StyleValue<int16_t>(c.style, 52);
  for (int32_t i = 0; i < kept; ++i) {
    ZNGATTRIB(17, layer, markPen, markCodes[i], s);
    const Vektor2 x = p[0] + u * c.positions[i] + n * sideways[i];
    if (s == 0) NewPoint(x, s);
    if (s != 0) continue;
    CADWRITEI(file, c.points[i], err);
    if (err != 0) continue;
    int32_t counter = CEXP2D.pointCounter;
    HKTEXTEXP(x.x, x.y, c.texts[i], c.positions[i], markCodes[i], file, layer, counter);
  }
  CADWRITEI(file, 0, err);
  if (Services().IGTPAR(66) == 2) Services().ZEIGELEM(obj, 1);
}

namespace {

double Length(const Vektor2& v) { return std::hypot(v.x, v.y); }
double Cross(const Vektor2& a, const Vektor2& b) { return a.x * b.y - a.y * b.x; }

int32_t g_angleStyle[32] = {};

}  // namespace

void ZNGWK(const int32_t& obj, const int32_t& record) {
  int32_t layer = 0, view = 0, style = 0, own = 0, points = 0, text = 0;
  GETWK(record, layer, view, style, own, points, text);
  if (EBENAUS(layer)) return;
  if (view >= 1 && ANSVERGL(view) <= 0) return;
  Vektor2 p[4];
  if (!OwnPoints(own, p)) return;
  int32_t def[5] = {};
  if (ReadArray(own, def, 5) < 5) return;
  const Vektor2 vertex = p[0], start = p[3], end = ViewPoint(def[4]);
  int32_t* s = g_angleStyle;
  std::memset(s, 0, sizeof g_angleStyle);
  ReadArray(style, s, 15);
  int32_t measured[4] = {};
  const int32_t count = ReadArray(points, measured, 4);
  Vektor2 q[4];
  int32_t numbers[4] = {};
  if (count == 4) {
    for (int k = 0; k < 4; ++k) {
      q[k] = ViewPoint(measured[k]);
      numbers[k] = EXPPKTNR(q[k].x, q[k].y);
      if (numbers[k] <= 0) return;
    }
  } else if (count == 3) {
    const Vektor2 a = ViewPoint(measured[0]), b = ViewPoint(measured[1]), e = ViewPoint(measured[2]);
    double cx = 0, cy = 0;
    int32_t flag = 0;
    KREISMITTE3P(a.x, a.y, b.x, b.y, e.x, e.y, cx, cy, flag);
    if (flag != 0) return;
    numbers[0] = EXPPKTNR(a.x, a.y);
    numbers[1] = numbers[2] = EXPPKTNR(cx, cy);
    numbers[3] = EXPPKTNR(e.x, e.y);
    if (numbers[0] <= 0 || numbers[1] <= 0 || numbers[3] <= 0) return;
    q[0] = q[1] = a;
    q[2] = q[3] = e;
  } else {
    return;
  }
  if (!WriteDimensionHead(12, layer) || !WriteStyleWords(s, 15, 30)) return;
  const int32_t file = File();
  int32_t err = 0;
  const int16_t pen = StyleValue<int16_t>(s, 48);
  int32_t status = 0;
  ZNGATTRIB(3, layer, pen, 1, status);
  for (const Vektor2& x : {start, vertex, end})
    if (status == 0) NewPoint(x, status);
  // The leg extension lines, relative to the vertex as the dimension draws them.
  const double r = Length(start - vertex);
  for (int leg = 0; leg < 2 && status == 0; ++leg) {
    Vektor2 line[2];
    if (!AngleLegLine(s, count, (leg == 0 ? start : end) - vertex, q[2 * leg] - vertex, q[2 * leg + 1] - vertex, r,
                      line))
      continue;
    ZNGATTRIB(1, layer, pen, 1, status);
    if (status == 0) NewPoint(vertex + line[0], status);
    if (status == 0) NewPoint(vertex + line[1], status);
  }
  CADWRITEI(file, 0, err);
  if (status != 0 || err != 0) return;
  // The angle counter-clockwise from the first leg to the second, in [0, 2 pi).
  const double a0 = std::atan2(start.y - vertex.y, start.x - vertex.x);
  const double a1 = std::atan2(end.y - vertex.y, end.x - vertex.x);
  double angle = a1 - a0;
  if (angle < 0) angle += 2 * M_PI;
  ZNGATTRIB(18, layer, pen, count == 4 ? 1 : 2, status);
  if (status == 0) CADWRITEIA(file, numbers, 4, err);
  if (status == 0 && err == 0) {
    // The text as the dimension draws it: horizontal, on the bisector at
    // the arc's radius, on the arc's side of the chord.
    const auto real = [&](int off) { return static_cast<double>(StyleValue<float>(s, off)); };
    TextPlace t;
    SetStyleText(t, s, 28, 30, StyleValue<int16_t>(s, 32));
    BemText textRecord;
    textRecord.Load(text, false);
    const Vektor2 a = start - vertex, b = end - vertex;
    Vektor2 m = (a + b) * 0.5;
    if (std::fabs(m.x) < 1e-6 && std::fabs(m.y) < 1e-6) m = Perp(Unit(a));
    Vektor2 d = Unit(m), at = d * r;
    if (Cross(at - a, Vektor2(0, 0) - a) < -1e-6) {
      d = d * -1;
      at = at * -1;
    }
    t.position = vertex + at + d * textRecord.along + Perp(d) * textRecord.across;
    t.alignment = 2;
    Vektor2 direction(1, 0), yAxis;
    DimTextAxes(direction, yAxis, real(12), real(8), real(16));
    t.xAxis = direction;
    t.yAxis = yAxis;
    int32_t counter = CEXP2D.pointCounter;
    WriteExportDimTexts(AngleValueText(s, angle), textRecord, t, real(20), real(24), layer, counter);
  }
  CADWRITEI(file, 0, err);
  if (Services().IGTPAR(66) == 2) Services().ZEIGELEM(obj, 1);
}

void BKTEXTEXP(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
               const double& y3, const int32_t& text, const double& value, const int32_t&, const int32_t& layer,
               int32_t& counter) {
  const int32_t* s = g_textStyle;
  const auto real = [&](int off) { return static_cast<double>(StyleValue<float>(s, off)); };
  TextPlace t;
  BemText record;
  std::u16string v;
  StartChainText(s, text, value, t, record, v);
  const auto byte = [&](int off) { return static_cast<int32_t>(StyleValue<int8_t>(s, off)); };
  // As the arc-length chain is drawn: on the dimension arc over the
  // segment, outside it by the style's distance.
  const Vektor2 o(x1, y1), a = Vektor2(x2, y2) - o, b = Vektor2(x3, y3) - o;
  const double r = Length(a);
  int32_t align = byte(79);
  if (align < 1 || align > 3) align = 2;
  Vektor2 anchor;
  if (align == 1) {
    anchor = Unit(b) * r;
  } else if (align == 3) {
    anchor = Unit(a) * r;
  } else {
    Vektor2 m = Unit(a) + Unit(b);
    if (std::fabs(m.x) < 1e-6 && std::fabs(m.y) < 1e-6) m = Perp(a);
    anchor = Unit(m) * r;
    if (Cross(a, anchor) < -1e-6) anchor = anchor * -1;
  }
  const Vektor2 n = Unit(anchor), x(n.y, -n.x);
  t.position = o + anchor + x * record.along + n * (real(60) + record.across);
  t.alignment = align;
  Vektor2 direction = x, yAxis;
  DimTextAxes(direction, yAxis, real(52), real(48), real(56));
  t.xAxis = direction;
  t.yAxis = yAxis;
  t.flags |= 0x20;
  WriteExportDimTexts(v, record, t, real(108), real(104), layer, counter);
}

void ZNGBK(const int32_t& obj, const int32_t& record) {
  int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, positions = 0, points = 0, texts = 0;
  GETBK(record, layer, view, figures, style, own, positions, points, texts);
  if (EBENAUS(layer)) return;
  if (view >= 1 && ANSVERGL(view) <= 0) return;
  int32_t def[5] = {};
  if (ReadArray(own, def, 5) < 3) return;
  double z[3] = {};
  Vektor2 p[3];
  for (int i = 0; i < 3; ++i) p[i] = ViewPoint(def[i], &z[i]);
  if (ZBEREICH(z[0], z[0]) != 1) return;
  if (std::fabs(p[0].y - p[1].y) > kSame || std::fabs(p[0].x - p[2].x) > kSame || std::fabs(z[1] - z[2]) > kSame)
    return;
  const Vektor2 o = p[0];
  ChainWork& c = g_chain;
  std::memset(c.style, 0, sizeof c.style);
  ReadArray(style, c.style, kChainStyleWords);
  int32_t count = std::min(ReadArray(points, c.points, kMaxChain), ReadReals(positions, c.positions));
  ReadArray(texts, c.texts, kMaxChain);
  ZNGBEMPKT(count);
  if (count == 0) return;
  // The chain's arc: its first and last point.
  int32_t fig = 0, cursor = figures;
  LISNEXT(cursor, fig);
  int32_t subtype = 0, arcPen = 0, arcType = 0, arc[4] = {};
  const int32_t n = fig > 0 ? Records().getFig(fig, subtype, arcPen, arcType, arc, 4) : 0;
  if (n < 2) return;
  const Vektor2 f1 = ViewPoint(arc[0]), fn = ViewPoint(arc[n - 1]);
  const bool full = std::fabs(f1.x - fn.x) <= kSame && std::fabs(f1.y - fn.y) <= kSame;
  if (count == 1 && !full) return;
  const double r = Length(f1 - o);
  const int32_t centreNumber = EXPPKTNR(o.x, o.y);
  if (centreNumber <= 0) return;
  SetStyleValue<int32_t>(c.style, 8, centreNumber);
  SetStyleValue<int32_t>(c.style, 12, c.points[0]);
  if (!WriteDimensionHead(7, layer) || !WriteStyleWords(c.style, kChainStyleWords, 44)) return;
  const int32_t file = File();
  int32_t err = 0;
  Vektor2 q[kMaxChain];
  for (int32_t i = 0; i < count; ++i) q[i] = o + Unit(ViewPoint(c.original[i]) - o) * r;
  const int16_t pen = StyleValue<int16_t>(c.style, 46);
  int32_t s = 0, previous = 0;
  ZNGATTRIB(count == 1 ? 5 : 3, layer, pen, 1, s);
  if (s == 0) previous = NewPoint(q[0], s);
  if (s == 0) NewPoint(o, s);
  if (s == 0) {
    if (count == 1)
      OldPoint(q[0], previous, s);
    else
      NewPoint(q[count - 1], s);
  }
  CADWRITEI(file, 0, err);
  BEMPARLOADEXP(style);
  if (count == 1) {
    ZNGATTRIB(9, layer, pen, 1, s);
    if (s == 0) NewPoint(q[0], s);
    const int32_t numbers[3] = {c.points[0], c.points[0], previous};
    if (s == 0) CADWRITEIA(file, numbers, 3, err);
    if (s == 0 && err == 0) {
      int32_t counter = CEXP2D.pointCounter;
      BKTEXTEXP(o.x, o.y, q[0].x, q[0].y, q[0].x, q[0].y, c.texts[0], 2 * M_PI * Length(ViewPoint(c.original[0]) - o),
                file, layer, counter);
    }
  } else {
    for (int32_t j = 1; j < count; ++j) {
      ZNGATTRIB(9, layer, pen, 1, s);
      int32_t number = 0;
      if (s == 0) number = NewPoint(q[j], s);
      if (s != 0) continue;
      const int32_t numbers[3] = {c.points[j - 1], c.points[j], previous};
      CADWRITEIA(file, numbers, 3, err);
      if (err != 0) continue;
      previous = number;
      int32_t counter = CEXP2D.pointCounter;
      BKTEXTEXP(o.x, o.y, q[j - 1].x, q[j - 1].y, q[j].x, q[j].y, c.texts[j], c.positions[j] - c.positions[j - 1], file,
                layer, counter);
    }
  }
  CADWRITEI(file, 0, err);
  if (Services().IGTPAR(66) == 2) Services().ZEIGELEM(obj, 1);
}
