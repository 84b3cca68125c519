#include "graphics/GraphikOutput.h"

#include "geom/PlaneIntersect.h"
#include "geom/PolygonClipping.h"
#include "graphics/PatternStroke.h"
#include "graphics/CadFont.h"
#include "graphics/LinienMuster.h"
#include "graphics/RasterCanvas.h"
#include "graphics/formattedtext/TrueTypeLine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// A point on or inside the box: one that ClipSegmentToBoxXY leaves where it
// is (no side it lies beyond), so a segment with both ends so needs no clip.
bool InsideBoxXY(double x, double y, const Box& box) {
  return !(x < box.xmin) && !(x > box.xmax) && !(y < box.ymin) && !(y > box.ymax);
}

// The fill-polygon state all outputs share: one polygon is built at a time.
class PolygonCollector : public PolygonClipping {
 public:
  void AddPoint(const Vektor2& p) override { PolygonClipping::AddPoint(p); }
  void ClosePolygon() override {
    PolygonClipping::ClosePolygon();
    // A contour of fewer than two vertices, or one past the limit, is not
    // recorded: its vertices count into the next one, so the lengths always
    // add up to the stored vertices.
    if (contourPoints >= 2 && contourCount < GraphikOutput::kMaxContours) {
      contourLengths[contourCount++] = contourPoints;
      contourPoints = 0;
    }
  }
  void OutputPoint(const Vektor2& p) override {
    if (polygonPoints >= GraphikOutput::kMaxPolygonPoints) return;
    xs[polygonPoints] = p.x;
    ys[polygonPoints] = p.y;
    ++polygonPoints;
    ++contourPoints;
  }

  GraphikOutput* owner = nullptr;
  double xs[GraphikOutput::kMaxPolygonPoints];
  double ys[GraphikOutput::kMaxPolygonPoints];
  int32_t contourLengths[GraphikOutput::kMaxContours];
  int32_t contourCount = 0;
  int32_t contourPoints = 0;
  int32_t polygonPoints = 0;
};

PolygonCollector& Polygon() {
  static PolygonCollector collector;
  return collector;
}

// The glyph of the character being drawn.
struct GlyphBuffer {
  double points[GraphikOutput::kGlyphCapacity][2];
  uint8_t codes[GraphikOutput::kGlyphCapacity];
  int count = 0;
};

GlyphBuffer& Glyph() {
  static GlyphBuffer buffer;
  return buffer;
}

constexpr std::size_t kKeptGlyphs = 20000;

// The advance and point count of a glyph by font, text flags and character.
struct GlyphKey {
  int32_t font, flags, character;
  bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& k) const {
    return std::hash<int64_t>()((int64_t{k.font} << 42) ^ (int64_t{k.flags} << 21) ^ k.character);
  }
};
struct GlyphFact {
  double advance;
  int points;
  uint8_t firstCode;
  // A vector font's few points and codes, kept: its strokes are drawn
  // from them on every drawing.
  std::vector<double> strokePoints;
  std::vector<uint8_t> strokeCodes;
};
using GlyphFacts = std::unordered_map<GlyphKey, GlyphFact, GlyphKeyHash>;

// They hold while the font numbers name the same fonts.
GlyphFacts& KeptFacts() {
  static GlyphFacts facts;
  static int32_t generation = CadFontTableGeneration();
  if (generation != CadFontTableGeneration()) {
    generation = CadFontTableGeneration();
    facts.clear();
  }
  return facts;
}

// The points of the glyph DrawGlyph draws, fetched when the text's drawing
// did not need them.
void FetchGlyph(int32_t character, int32_t flags) {
  GlyphBuffer& g = Glyph();
  if (g.count >= 0) return;
  double advance = 0.0;
  g.count = CadFontDrawChars(character, g.points, g.codes, GraphikOutput::kGlyphCapacity, flags & 1, &advance);
}

Box DeviceBox(const double* c) { return Box(c[0], c[1], c[2], c[3]); }

int TextLength(int length, const char16_t* text) {
  if (length >= 1 || !text) return text ? length : 0;
  int n = 0;
  while (text[n]) ++n;
  return n;
}

Vektor2 Mid(const Vektor2& a, const Vektor2& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
Vektor2 Add(const Vektor2& a, const Vektor2& b) { return {a.x + b.x, a.y + b.y}; }
Vektor2 Sub(const Vektor2& a, const Vektor2& b) { return {a.x - b.x, a.y - b.y}; }
Vektor2 Mul(const Vektor2& a, double s) { return {a.x * s, a.y * s}; }

// Cap box and extended box of a text laid out at p with the style's axes
// (steps 2 to 7 of the layout); the font is selected by the caller.
// The sum of a text's advances and the font's metrics, in font units, as
// the current font gives them: kept for the last few texts, since a text
// is mostly laid out twice, for its box and for its drawing.
struct TextWidths {
  const CadFont* font = nullptr;
  int32_t generation = 0;
  int flags = 0;
  std::u16string text;
  double sum = 0.0, ascent = 1.0, descent = 0.0, leading = 0.0;
};

const TextWidths& MeasureText(int length, const char16_t* text, int flags) {
  constexpr int kKept = 8;
  thread_local TextWidths kept[kKept];
  thread_local int next = 0;
  thread_local int last = 0;
  const CadFont* font = CadFontCurrent();
  const int32_t generation = CadFontTableGeneration();
  const std::u16string_view chars(text, static_cast<std::size_t>(length));
  auto same = [&](const TextWidths& k) {
    return k.font == font && font && k.generation == generation && k.flags == flags && k.text == chars;
  };
  // The text met last first: texts mostly come again one after another.
  if (same(kept[last])) return kept[last];
  for (int i = 0; i < kKept; ++i)
    if (same(kept[i])) {
      last = i;
      return kept[i];
    }
  last = next;
  TextWidths& w = kept[next];
  next = (next + 1) % kKept;
  w.font = font;
  w.generation = generation;
  w.flags = flags;
  w.text.assign(chars);
  w.sum = 0.0;
  for (int i = 0; i < length; ++i) {
    const int ch = text[i];
    if (ch == 1 || ch == 3) continue;
    double a = CadFontCharWidth(ch, flags & 1);
    const bool marked = i > 0 && (text[i - 1] == 1 || text[i - 1] == 3);
    if ((flags & 1) && marked) a *= 0.7;
    w.sum += a;
  }
  w.ascent = 1.0, w.descent = 0.0, w.leading = 0.0;
  double maxWidth = 0.0;
  CadFontMetrics(&w.ascent, &w.descent, &w.leading, &maxWidth);
  return w;
}

// Steps 2 to 4 of the layout: what does not depend on the position.
void MeasureForm(int length, const char16_t* text, const TextStyle& style, TextForm& form) {
  const TextWidths& widths = MeasureText(length, text, style.flags);
  const double l = (length - 1) * style.spacing + widths.sum;
  form.along = Mul(style.xAxis, l);
  form.up = style.yAxis;
  double ascent = widths.ascent;
  const double descent = widths.descent, leading = widths.leading;
  if (ascent == 0.0) ascent = 1.0;
  form.descent = Mul(style.yAxis, descent / ascent);
  form.leading = Mul(style.yAxis, leading / ascent);
  form.align = style.align;
  form.empty = false;
}

// Steps 5 to 7: the boxes at p, moved so that the alignment point lands on p.
// Without e the cap box alone (the extended box is made only where the
// alignment point lies on it).
void PlaceForm(const TextForm& form, const Vektor2& p, Vektor2 c[4], Vektor2 e[4]) {
  // The corners worked out aside and each box written once, moved.
  const Vektor2 c1 = Add(p, form.along);
  const Vektor2 cap[4] = {p, c1, Add(c1, form.up), Add(p, form.up)};
  const int a = form.align;
  Vektor2 ext[4];
  if (e || (a & 40)) {
    const Vektor2 down = form.descent;
    const Vektor2 up = form.leading;
    ext[0] = Sub(cap[0], down);
    ext[1] = Sub(cap[1], down);
    ext[2] = Add(cap[2], up);
    ext[3] = Add(cap[3], up);
  }
  const bool centre = a & 2;
  const bool right = !centre && (a & 4);
  auto pick = [&](const Vektor2& l, const Vektor2& r) { return centre ? Mid(l, r) : (right ? r : l); };
  Vektor2 anchor;
  if (a & 8)
    anchor = pick(ext[3], ext[2]);
  else if (a & 128)
    anchor = pick(cap[3], cap[2]);
  else if (a & 32)
    anchor = pick(ext[0], ext[1]);
  else if (a & 16)
    anchor = centre ? Mid(cap[0], cap[2]) : (right ? Mid(cap[1], cap[2]) : Mid(cap[0], cap[3]));
  else
    anchor = pick(cap[0], cap[1]);
  const Vektor2 shift = Sub(p, anchor);
  for (int i = 0; i < 4; ++i) c[i] = Add(cap[i], shift);
  if (e)
    for (int i = 0; i < 4; ++i) e[i] = Add(ext[i], shift);
}

void LayOut(const Vektor2& p, int length, const char16_t* text, const TextStyle& style, Vektor2 c[4], Vektor2 e[4]) {
  TextForm form;
  MeasureForm(length, text, style, form);
  PlaceForm(form, p, c, e);
}

}  // namespace

struct GraphikOutput::ArcChords {
  int32_t kind = 3;
  Vektor2 centre, start, end;
  int32_t transformed = 0;
  int32_t patterned = 0;
  double radius = 0.0;
  double step = 0.0;
  double cosStep = 1.0, sinStep = 0.0;
  double tolerance = 1.0;
  double pathLength = 0.0;
  int32_t count = 0;
};

FillPolygonState CurrentFillPolygon() {
  PolygonCollector& p = Polygon();
  return {p.xs, p.ys, p.contourLengths, p.contourCount, p.polygonPoints};
}

GraphikOutput::GraphikOutput() {
  m_realised.lineColour = m_realised.lineType = m_realised.fillColour = m_realised.drawMode = -1;
}

void GraphikOutput::SetWindow(const Box& world) {
  const double dx = world.xmax - world.xmin;
  const double dy = world.ymax - world.ymin;
  if (dx == 0.0 || dy == 0.0) return;
  const double w = std::max(1, m_deviceRight - m_deviceLeft);
  const double h = std::max(1, m_deviceBottom - m_deviceTop);
  m_scale = std::min(w / dx, h / dy);
  m_worldTolerance = m_pixelTolerance / m_scale;
  m_window.xmin = world.xmin;
  m_window.ymin = world.ymin;
  m_window.xmax = world.xmin + w / m_scale;
  m_window.ymax = world.ymin + h / m_scale;
  SetClipBox(m_window);
}

void GraphikOutput::SetDeviceRect(int left, int top, int right, int bottom) {
  const Box window = m_window;
  m_deviceLeft = left;
  m_deviceTop = top;
  m_deviceRight = right - 1;
  m_deviceBottom = bottom - 1;
  // Before the owner's first SetWindow there is no window to fit again.
  if (!window.IsEmpty()) SetWindow(window);
}

void GraphikOutput::SetDeviceSize(int width, int height) {
  SetDeviceRect(m_deviceLeft, m_deviceTop, m_deviceLeft + width, m_deviceTop + height);
}

void GraphikOutput::SetScale(double scale, const double origin[2]) {
  if (!(scale > 0.0)) return;
  const double w = std::max(1, m_deviceRight - m_deviceLeft);
  const double h = std::max(1, m_deviceBottom - m_deviceTop);
  m_scale = scale;
  m_worldTolerance = m_pixelTolerance / scale;
  m_window = Box(origin[0], origin[1], origin[0] + w / scale, origin[1] + h / scale);
  SetClipBox(m_window);
}

void GraphikOutput::FlipY(int32_t[2]) {}
void GraphikOutput::FlipY2(int32_t[2], int) {}

void GraphikOutput::SetClipBox(const Box& world) {
  m_clipBox = world;
  const double lo[2] = {world.xmin, world.ymin};
  const double hi[2] = {world.xmax, world.ymax};
  DeviceFromWorldExact(lo, m_deviceClipBox);
  DeviceFromWorldExact(hi, m_deviceClipBox + 2);
}

int32_t GraphikOutput::SetLinePattern(LinienMuster* pattern) {
  const int32_t previous = m_current.lineType;
  m_current.lineType = -1;
  m_current.pattern = pattern;
  return previous;
}

int32_t GraphikOutput::SetLineType(int32_t lineType) {
  const int32_t previous = m_current.lineType;
  m_current.lineType = lineType;
  m_current.pattern = nullptr;
  return previous;
}

// ---- coordinates

void GraphikOutput::DeviceFromWorldExact(const double p[2], double out[2]) const {
  out[0] = m_scale * (p[0] - m_window.xmin) + m_deviceLeft;
  out[1] = m_scale * (p[1] - m_window.ymin) + m_deviceTop;
}

int32_t* GraphikOutput::DeviceFromWorld(int32_t out[2], const double p[2]) const {
  // Cut towards zero after adding a half, so -0.7 pixels becomes 0.
  out[0] = static_cast<int32_t>(m_scale * (p[0] - m_window.xmin) + 0.5) + m_deviceLeft;
  out[1] = static_cast<int32_t>(m_scale * (p[1] - m_window.ymin) + 0.5) + m_deviceTop;
  return out;
}

double* GraphikOutput::WorldFromDevice(const int32_t p[2], double out[2]) const {
  out[0] = (p[0] - m_deviceLeft) / m_scale + m_window.xmin;
  out[1] = (p[1] - m_deviceTop) / m_scale + m_window.ymin;
  return out;
}

bool GraphikOutput::IsInWindow(const double p[2]) const {
  return m_window.xmin <= p[0] && p[0] <= m_window.xmax && m_window.ymin <= p[1] && p[1] <= m_window.ymax;
}

bool GraphikOutput::IsInDeviceRect(const int32_t p[2]) const {
  return m_deviceLeft <= p[0] && p[0] <= m_deviceRight && m_deviceTop <= p[1] && p[1] <= m_deviceBottom;
}

// ---- attributes

void GraphikOutput::SetLineRGB(uint8_t r, uint8_t g, uint8_t b) {
  m_current.red = r;
  m_current.green = g;
  m_current.blue = b;
  m_current.lineColour = -3;
}

void GraphikOutput::GetAttributes(int32_t* drawMode, int32_t* lineColour, int32_t* lineType) const {
  if (drawMode) *drawMode = m_current.drawMode;
  if (lineColour) *lineColour = m_current.lineColour;
  if (lineType) *lineType = m_current.lineType;
}

namespace {

// Saving and restoring take line colour, line type, fill, draw mode and
// pattern; the RGB triple stays.
void CopySavedFields(GraphikOutput::AttributeSet& to, const GraphikOutput::AttributeSet& from) {
  to.lineColour = from.lineColour;
  to.lineType = from.lineType;
  to.fillColour = from.fillColour;
  to.drawMode = from.drawMode;
  to.pattern = from.pattern;
}

}  // namespace

void GraphikOutput::SaveAttributes() {
  CopySavedFields(m_saved, m_current);
  m_savedValid = 1;
}

GraphikOutput::LinienMuster* GraphikOutput::RestoreAttributes() {
  if (m_savedValid) CopySavedFields(m_current, m_saved);
  m_savedValid = 0;
  return m_current.pattern;
}

void GraphikOutput::SetLineWidthMM(double hundredths) {
  if (std::fabs(hundredths) < 1e-6) return;
  m_patternScale = hundredths / 100.0;
  m_patternScale2 = 1.0;
}

// ---- local transforms

void GraphikOutput::PushTransform(const Trafo2D& t) {
  if (m_transformIndex < 0) {
    m_transforms[0] = LocalTransform{t, 1.0, 0};
    m_transformIndex = 0;
    return;
  }
  if (m_transformIndex >= kMaxTransforms - 1) return;
  LocalTransform& next = m_transforms[m_transformIndex + 1];
  MultTrafo2D(next.trafo, m_transforms[m_transformIndex].trafo, t);
  next.toleranceScale = 1.0;
  next.kind = 0;
  ++m_transformIndex;
}

int32_t GraphikOutput::PopTransform() {
  if (m_transformIndex >= 0) --m_transformIndex;
  return m_transformIndex;
}

int32_t GraphikOutput::GetTransform(Trafo2D* out) const {
  if (out && m_transformIndex >= 0) *out = m_transforms[m_transformIndex].trafo;
  return m_transformIndex;
}

void GraphikOutput::Classify(const LocalTransform& slot) const {
  if (slot.kind & 1) return;
  LocalTransform& s = const_cast<LocalTransform&>(slot);
  Vektor2 o{0, 0}, ux{1, 0}, uy{0, 1};
  s.trafo.Apply(o);
  s.trafo.Apply(ux);
  s.trafo.Apply(uy);
  const Vektor2 a = Sub(ux, o), b = Sub(uy, o);
  s.toleranceScale = 1.0;
  uint8_t kind = 1;
  if (Vektor2Cross(a, b) < 0) kind |= 2;
  const double l1 = Vektor2Length(a), l2 = Vektor2Length(b);
  const bool similar =
      std::fabs(l1 - l2) < 1e-6 && l1 > 0 && l2 > 0 && std::fabs(Vektor2Dot(Mul(a, 1 / l1), Mul(b, 1 / l2))) < 1e-6;
  if (!similar) kind |= 4;
  if (l1 + l2 > 0) s.toleranceScale = 2.0 / (l1 + l2);
  s.kind = kind;
}

bool GraphikOutput::TransformMirrors() const {
  if (m_transformIndex < 0) return false;
  Classify(m_transforms[m_transformIndex]);
  return m_transforms[m_transformIndex].kind & 2;
}

bool GraphikOutput::TransformNotSimilar() const {
  if (m_transformIndex < 0) return false;
  Classify(m_transforms[m_transformIndex]);
  return m_transforms[m_transformIndex].kind & 4;
}

double GraphikOutput::TransformToleranceScale() const {
  if (m_transformIndex < 0) return 1.0;
  Classify(m_transforms[m_transformIndex]);
  return m_transforms[m_transformIndex].toleranceScale;
}

// ---- text style

int32_t GraphikOutput::SetTextFlags(int32_t flags) { return m_textStyle.SetFlags(flags); }

// ---- lines

// In line (asked before every line; called only here).
inline bool GraphikOutput::StrokesPattern() const {
  return m_coordMode == 0 && m_current.pattern && m_current.pattern->elementCount > 1;
}

int GraphikOutput::DrawLine(double x1, double y1, double x2, double y2) {
  BeginPrimitive();
  int drawn = 0;
  if (m_coordMode == 0) {
    TransformPoint(x1, y1);
    TransformPoint(x2, y2);
    if (StrokesPattern()) {
      SelectPen();
      PatternLine(this, x1, y1, x2, y2, 0);
      drawn = 1;
    } else if ((InsideBoxXY(x1, y1, m_clipBox) && InsideBoxXY(x2, y2, m_clipBox)) ||
               ClipSegmentToBoxXY(x1, y1, x2, y2, m_clipBox)) {
      ToDevice(x1, y1);
      ToDevice(x2, y2);
      SelectPen();
      DrawDeviceLine(x1, y1, x2, y2);
      drawn = 1;
    }
  } else if (ClipSegmentToBoxXY(x1, y1, x2, y2, DeviceBox(m_deviceClipBox))) {
    SelectPen();
    DrawDeviceLine(x1, y1, x2, y2);
    drawn = 1;
  }
  EndPrimitive();
  return drawn;
}

void GraphikOutput::DrawRectangle(double x1, double y1, double x2, double y2) {
  const double xs[4] = {x1, x2, x2, x1};
  const double ys[4] = {y1, y1, y2, y2};
  DrawClosedPolyline(xs, ys, 4);
}

void GraphikOutput::DrawPatternedPath(const double* xs, const double* ys, int n, bool closed) {
  // The points in device coordinates, worked out once for the length and
  // again for the segments (no room is taken per path).
  auto device = [&](int i, double p[2]) {
    p[0] = xs[i % n];
    p[1] = ys[i % n];
    TransformPoint(p[0], p[1]);
    ToDevice(p[0], p[1]);
  };
  const int edges = closed ? n : n - 1;
  double length = 0.0, a[2], b[2];
  device(0, a);
  for (int i = 1; i <= edges; ++i) {
    device(i, b);
    length += std::hypot(b[0] - a[0], b[1] - a[1]);
    a[0] = b[0];
    a[1] = b[1];
  }
  BeginPrimitive();
  PatternBegin(this, &length, 1);
  SelectPen();
  {
    CoordModeGuard guard(*this, 2);
    device(0, a);
    for (int i = 1; i <= edges; ++i) {
      device(i, b);
      double segment[4][2] = {{a[0], a[1]}, {a[0], a[1]}, {b[0], b[1]}, {b[0], b[1]}};
      PatternSegment(this, segment, (i == 1 ? 1 : 0) | (i == edges ? 2 : 0));
      a[0] = b[0];
      a[1] = b[1];
    }
  }
  EndPrimitive();
}

// A patterned polyline is one path: its dashes run on around the corners.
void GraphikOutput::DrawPolyline(const double* xs, const double* ys, int n) {
  if (n > 2 && StrokesPattern()) {
    DrawPatternedPath(xs, ys, n, false);
    return;
  }
  for (int i = 1; i < n; ++i) DrawLine(xs[i - 1], ys[i - 1], xs[i], ys[i]);
}

void GraphikOutput::DrawClosedPolyline(const double* xs, const double* ys, int n) {
  if (n < 1) return;
  if (n > 1 && StrokesPattern()) {
    DrawPatternedPath(xs, ys, n, true);
    return;
  }
  DrawPolyline(xs, ys, n);
  DrawLine(xs[n - 1], ys[n - 1], xs[0], ys[0]);
}

void GraphikOutput::DrawSegments(const double* xs, const double* ys, int n) {
  for (int i = 0; i + 1 < n; i += 2) DrawLine(xs[i], ys[i], xs[i + 1], ys[i + 1]);
}

void GraphikOutput::DrawClosedPolylinePts(const Vektor2* pts, int n) {
  if (n > kMaxPolygonPoints - 1) return;
  PolygonCollector& p = Polygon();
  for (int i = 0; i < n; ++i) {
    p.xs[i] = pts[i].x;
    p.ys[i] = pts[i].y;
  }
  DrawClosedPolyline(p.xs, p.ys, n);
}

// ---- arcs and circles

int GraphikOutput::SetUpArc(ArcChords& a, int forDevice) const {
  a.count = 0;
  a.transformed = 0;
  a.patterned = 0;
  a.pathLength = 0.0;
  const bool world = m_coordMode == 0;
  if (!world) {
    a.tolerance = m_pixelTolerance;
  } else {
    a.tolerance = m_worldTolerance;
    if (m_transformIndex >= 0) {
      if (TransformNotSimilar()) {
        a.transformed = 1;
        a.tolerance *= TransformToleranceScale();
      } else if (TransformMirrors() && a.kind != 5) {
        a.kind = a.kind == 3 ? 4 : 3;
      }
    }
    if (forDevice) a.patterned = 1;
  }
  if (world && !a.transformed) {
    TransformPoint(a.centre.x, a.centre.y);
    TransformPoint(a.start.x, a.start.y);
    TransformPoint(a.end.x, a.end.y);
    if (forDevice) {
      ToDevice(a.centre.x, a.centre.y);
      ToDevice(a.start.x, a.start.y);
      ToDevice(a.end.x, a.end.y);
      a.tolerance = m_pixelTolerance;
    }
  }
  a.start -= a.centre;
  a.end -= a.centre;
  a.radius = Vektor2Length(a.start);
  if (a.radius < 1e-6) return 0;
  double sweep = 2 * std::numbers::pi;
  if (a.kind != 5) {
    auto direction = [](const Vektor2& v) {
      double d = std::atan2(v.y, v.x);
      if (d < 0) d += 2 * std::numbers::pi;
      if (d >= 2 * std::numbers::pi) d -= 2 * std::numbers::pi;
      return d;
    };
    double a1 = direction(a.start), a2 = direction(a.end);
    if (a.kind == 3) {
      if (a2 < a1) a2 += 2 * std::numbers::pi;
      sweep = a2 - a1;
    } else {
      if (a1 < a2) a1 += 2 * std::numbers::pi;
      sweep = a1 - a2;
    }
  }
  const double d = std::clamp(1.0 - (a.tolerance * 0.5) / a.radius, 0.0, 1.0);
  const double angle = std::max(2.0 * std::acos(d), 1e-12);
  const double n = sweep / angle;
  a.count = n <= kMaxArcChords ? static_cast<int32_t>(std::max(n, 0.0) + 1) : kMaxArcChords;
  a.step = sweep / a.count;
  a.cosStep = std::cos(a.step);
  a.sinStep = std::sin(a.step);
  if (a.kind == 4) a.sinStep = -a.sinStep;
  if (a.patterned) {
    if (!a.transformed) {
      a.pathLength = 2.0 * a.radius * a.count * std::sqrt((1.0 - a.cosStep) / 2.0);
    } else {
      Vektor2 v = a.start;
      Vektor2 p0 = Add(a.centre, v);
      TransformPoint(p0.x, p0.y);
      ToDevice(p0.x, p0.y);
      for (int i = 0; i < a.count; ++i) {
        v = {v.x * a.cosStep - v.y * a.sinStep, v.x * a.sinStep + v.y * a.cosStep};
        Vektor2 p1 = Add(a.centre, v);
        TransformPoint(p1.x, p1.y);
        ToDevice(p1.x, p1.y);
        a.pathLength += Vektor2Distance(p0, p1);
        p0 = p1;
      }
    }
  }
  return a.count;
}

void GraphikOutput::DrawArcChords(ArcChords& a) {
  if (a.patterned) PatternBegin(this, &a.pathLength, a.kind == 5 ? 2 : 1);
  BeginPrimitive();
  {
    CoordModeGuard guard(*this, 2);
    SelectPen();
    auto place = [&](const Vektor2& v) {
      Vektor2 p = Add(a.centre, v);
      if (a.transformed) {
        TransformPoint(p.x, p.y);
        ToDevice(p.x, p.y);
      }
      return p;
    };
    Vektor2 v = a.start;
    Vektor2 p0 = place(v);
    const Box clip = DeviceBox(m_deviceClipBox);
    for (int i = 0; i < a.count; ++i) {
      v = {v.x * a.cosStep - v.y * a.sinStep, v.x * a.sinStep + v.y * a.cosStep};
      const Vektor2 p1 = place(v);
      if (!a.patterned) {
        double x1 = p0.x, y1 = p0.y, x2 = p1.x, y2 = p1.y;
        if (ClipSegmentToBoxXY(x1, y1, x2, y2, clip)) DrawDeviceLine(x1, y1, x2, y2);
      } else {
        double segment[4][2] = {{p0.x, p0.y}, {p0.x, p0.y}, {p1.x, p1.y}, {p1.x, p1.y}};
        int ends = (i == 0 ? 1 : 0) | (i == a.count - 1 ? 2 : 0);
        PatternSegment(this, segment, ends);
      }
      p0 = p1;
    }
  }
  EndPrimitive();
}

void GraphikOutput::DrawArc(int kind, double cx, double cy, double sx, double sy, double ex, double ey) {
  ArcChords a;
  a.kind = kind;
  a.centre = {cx, cy};
  a.start = {sx, sy};
  a.end = {ex, ey};
  if (SetUpArc(a, 1)) DrawArcChords(a);
}

void GraphikOutput::DrawCircle(double cx, double cy, double r) { DrawArc(5, cx, cy, cx + r, cy, cx + r, cy); }

void GraphikOutput::DrawArcCcw(double cx, double cy, double sx, double sy, double ex, double ey) {
  DrawArc(3, cx, cy, sx, sy, ex, ey);
}

void GraphikOutput::DrawArcCw(double cx, double cy, double sx, double sy, double ex, double ey) {
  DrawArc(4, cx, cy, sx, sy, ex, ey);
}

void GraphikOutput::AddArcPoints(int kind, const double c[2], const double s[2], const double e[2]) {
  ArcChords a;
  a.kind = kind;
  a.centre = {c[0], c[1]};
  a.start = {s[0], s[1]};
  a.end = {e[0], e[1]};
  if (!SetUpArc(a, 0)) return;
  PolygonCollector& poly = Polygon();
  Vektor2 v = a.start;
  for (int i = 0; i < a.count; ++i) {
    v = {v.x * a.cosStep - v.y * a.sinStep, v.x * a.sinStep + v.y * a.cosStep};
    Vektor2 p = Add(a.centre, v);
    if (a.transformed) TransformPoint(p.x, p.y);
    poly.AddPoint(p);
  }
}

void GraphikOutput::AddPolygonCircle(const double centre[2], double r) {
  const double start[2] = {centre[0] + r, centre[1]};
  AddArcPoints(5, centre, start, start);
}

void GraphikOutput::AddPolygonArcCcw(const double c[2], const double s[2], const double e[2]) {
  AddArcPoints(3, c, s, e);
}

void GraphikOutput::AddPolygonArcCw(const double c[2], const double s[2], const double e[2]) {
  AddArcPoints(4, c, s, e);
}

void GraphikOutput::AddPolygonBezier(const double p0[2], const double p1[2], const double p2[2]) {
  double tolerance = m_coordMode == 2 ? m_pixelTolerance : m_worldTolerance;
  if (m_transformIndex >= 0) tolerance *= TransformToleranceScale();
  const double threshold = tolerance / 2;
  struct Piece {
    Vektor2 a, b, c;
    int depth;
  };
  // Depth-first with an explicit stack: each piece adds its end point once,
  // in curve order.
  Piece stack[12];
  int top = 0;
  stack[top++] = {{p0[0], p0[1]}, {p1[0], p1[1]}, {p2[0], p2[1]}, 0};
  while (top > 0) {
    const Piece piece = stack[--top];
    const double end[2] = {piece.c.x, piece.c.y};
    if (piece.depth >= 10) {
      AddPolygonPoint(end);
      continue;
    }
    const Vektor2 ab = Mid(piece.a, piece.b), bc = Mid(piece.b, piece.c), m = Mid(ab, bc);
    if (Vektor2DistToLine(m, piece.a, piece.c) < threshold) {
      AddPolygonPoint(end);
      continue;
    }
    stack[top++] = {m, bc, piece.c, piece.depth + 1};
    stack[top++] = {piece.a, ab, m, piece.depth + 1};
  }
}

// ---- fill polygons

void GraphikOutput::BeginPolygon() {
  PolygonCollector& p = Polygon();
  p.owner = this;
  p.polygonPoints = p.contourPoints = p.contourCount = 0;
  p.SetBox(m_coordMode == 0 ? m_clipBox : DeviceBox(m_deviceClipBox));
}

void GraphikOutput::AddPolygonPoint(const double p[2]) {
  Vektor2 v{p[0], p[1]};
  if (m_coordMode == 0) TransformPoint(v.x, v.y);
  Polygon().AddPoint(v);
}

void GraphikOutput::EndContour() { Polygon().ClosePolygon(); }

void GraphikOutput::FillPolygon(int) { Polygon().End(); }

void GraphikOutput::TakePolygon(double** xs, double** ys, int** lengths, int* contours) {
  PolygonCollector& p = Polygon();
  p.End();
  if (xs) *xs = p.xs;
  if (ys) *ys = p.ys;
  if (lengths) *lengths = p.contourLengths;
  if (contours) *contours = p.contourCount;
}

void GraphikOutput::FillPolygonPts(const Vektor2* pts, int n, int outline) {
  BeginPolygon();
  for (int i = 0; i < n; ++i) {
    const double p[2] = {pts[i].x, pts[i].y};
    AddPolygonPoint(p);
  }
  FillPolygon(outline);
}

void GraphikOutput::FillPolygonXY(const double* xs, const double* ys, int n, int outline) {
  BeginPolygon();
  for (int i = 0; i < n; ++i) {
    const double p[2] = {xs[i], ys[i]};
    AddPolygonPoint(p);
  }
  FillPolygon(outline);
}

void GraphikOutput::FillPolygonArcs(const Vektor2* pts, const int* bulge, int n, const Vektor2* centres, int outline) {
  if (n <= 0) return;
  BeginPolygon();
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const double pi[2] = {pts[i].x, pts[i].y};
    const double pj[2] = {pts[j].x, pts[j].y};
    if (bulge[i] == 0) {
      AddPolygonPoint(pi);
      continue;
    }
    if (i == 0) AddPolygonPoint(pi);
    const int k = bulge[i];
    const Vektor2& c = centres[(k > 0 ? k : -k) - 1];
    const double cc[2] = {c.x, c.y};
    if (k > 0)
      AddPolygonArcCcw(cc, pi, pj);
    else
      AddPolygonArcCcw(cc, pj, pi);
  }
  FillPolygon(outline);
}

void GraphikOutput::DrawBox(double x1, double y1, double x2, double y2, int outline) {
  FillBox(Box(x1, y1, x2, y2), outline);
}

void GraphikOutput::FillBox(const Box& box, int outline) {
  BeginPolygon();
  const double corners[4][2] = {{box.xmin, box.ymin}, {box.xmax, box.ymin}, {box.xmax, box.ymax}, {box.xmin, box.ymax}};
  for (const auto& c : corners) AddPolygonPoint(c);
  FillPolygon(outline);
}

// ---- pictures and markers

RasterCanvas* GraphikOutput::GetDC() { return nullptr; }

int GraphikOutput::DrawPicture(double, double, double, double, const BITMAPINFO*, const void*, uint32_t,
                               const double*) {
  return -1;
}

// The band limit of every output, 4194304 source pixels; an output of a
// device with a smaller limit answers its own.
int GraphikOutput::GetMaxPictureBand() { return 4194304; }

void GraphikOutput::DrawMarkerAt(double x, double y, int kind) {
  const double p[2] = {x, y};
  DrawMarker(p, kind);
}

// ---- texts

void TextLayout(const Vektor2& position, int length, const char16_t* text, const TextStyle& style, Vektor2 capBox[4],
                Vektor2 extBox[4]) {
  TextForm form;
  TextLayoutForm(length, text, style, form);
  TextLayoutAt(form, position, capBox, extBox);
}

void TextLayoutForm(int length, const char16_t* text, const TextStyle& style, TextForm& form) {
  form = TextForm();
  const int n = TextLength(length, text);
  if (n < 1) return;
  // TrueType faces are laid out by the text engine, which draws them.
  if (TrueTypeTextForm(n, text, style, form)) return;
  CadFontSelect(style.font, style.flags);
  MeasureForm(n, text, style, form);
  CadFontDeselect();
}

void TextLayoutAt(const TextForm& form, const Vektor2& position, Vektor2 capBox[4], Vektor2 extBox[4]) {
  if (form.empty) {
    for (int i = 0; i < 4; ++i) capBox[i] = position;
    if (extBox)
      for (int i = 0; i < 4; ++i) extBox[i] = position;
    return;
  }
  PlaceForm(form, position, capBox, extBox);
}

void GraphikOutput::DrawTextRun(int32_t font, int32_t flags, double spacing, const PlacedText* texts, int32_t count,
                                TextRunMemo*) {
  for (int32_t i = 0; i < count; ++i) {
    const PlacedText& t = texts[i];
    SetTextFont(font);
    SetTextAlign(65);
    SetTextFlagsAndAxes(flags, t.xAxis, t.yAxis, spacing);
    DrawTextAt(t.at, -1, t.text);
  }
}

void GraphikOutput::DrawText(double x, double y, int length, const char16_t* text) {
  const int n = TextLength(length, text);
  if (n < 1) return;
  if (DrawTrueTypeText(*this, Vektor2(x, y), n, text)) return;
  // The text is drawn with the output's own style, its axes in device
  // units while it is drawn: a copy of the style would read back, in wider
  // loads, the fields its caller has just set.
  const TextStyle& style = m_textStyle;
  Vektor2 o{x, y};
  const Vektor2 worldX = m_textStyle.xAxis, worldY = m_textStyle.yAxis;
  struct AxesGuard {
    TextStyle& style;
    const Vektor2 &x, &y;
    ~AxesGuard() { style.SetAxes(x, y, style.spacing); }
  } axesGuard{m_textStyle, worldX, worldY};
  if (m_coordMode == 0) {
    // Each point made a device point in registers.
    const Vektor2 ox = DevicePointOf(x + worldX.x, y + worldX.y), oy = DevicePointOf(x + worldY.x, y + worldY.y);
    o = DevicePointOf(x, y);
    m_textStyle.xAxis = Sub(ox, o);
    m_textStyle.yAxis = Sub(oy, o);
  }
  CoordModeGuard guard(*this, 2);
  // The font is selected to lay the text out and to draw its glyphs: a
  // text the output keeps comes with its boxes and is mostly drawn whole.
  bool fontSelected = false;
  auto selectFont = [&] {
    if (fontSelected) return;
    CadFontSelect(m_textStyle.font, m_textStyle.flags);
    fontSelected = true;
  };
  Vektor2 c[4], e[4];
  if (!FindKeptText(style, text, n, o, c, e)) {
    selectFont();
    LayOut(o, n, text, style, c, e);
  }
  // Mostly wholly inside the clip box, seen from the corners alone.
  const double* cb = m_deviceClipBox;
  const double xmin = std::min(cb[0], cb[2]), xmax = std::max(cb[0], cb[2]);
  const double ymin = std::min(cb[1], cb[3]), ymax = std::max(cb[1], cb[3]);
  auto inside = [=](const Vektor2& p) { return p.x >= xmin && p.x <= xmax && p.y >= ymin && p.y <= ymax; };
  const int visible = std::all_of(e, e + 4, inside) ? 1 : PolygonSchneidetBox(e, 4, DeviceBox(cb));
  if (visible == 0) {
    if (fontSelected) CadFontDeselect();
    return;
  }
  const Vektor2 side = Sub(e[3], e[0]);
  if (side.x * side.x + side.y * side.y < 4.0) {
    BeginPrimitive();
    DrawClosedPolylinePts(e, 4);
    EndPrimitive();
  } else {
    const int32_t savedFill = SetFillColour(m_current.lineColour);
    Vektor2 cellStore[4];
    Vektor2* cell = nullptr;
    if (visible == 2) {
      for (int i = 0; i < 4; ++i) cellStore[i] = e[i];
      cell = cellStore;
    }
    Vektor2 origin = c[0];
    GlyphBuffer& g = Glyph();
    const int keptText = cell ? 0 : BeginKeptText(style, text, n, o, c, e);
    // A text drawn from its runs (they flush the lines batched before)
    // draws no line but those of its decorations.
    const bool lines = keptText != 1 || (style.flags & (2 | 4 | 8 | 16 | 32)) != 0;
    if (lines) BeginPrimitive();
    if (keptText != 1) selectFont();
    for (int i = 0; i < n && keptText != 1; ++i) {
      const int ch = text[i];
      if (ch == 1 || ch == 3) continue;
      const int marker = i > 0 && (text[i - 1] == 1 || text[i - 1] == 3) ? text[i - 1] : 0;
      // A glyph drawn before has its advance and point count kept; its
      // points are fetched only when its pixels are not kept.
      double advance = 0.0;
      int points = 0;
      const GlyphKey key{m_textStyle.font, style.flags, ch};
      GlyphFacts& facts = KeptFacts();
      const auto known = facts.find(key);
      if (known != facts.end()) {
        const GlyphFact& fact = known->second;
        advance = fact.advance;
        points = fact.points;
        m_glyphFirstCode = fact.firstCode;
        g.count = -1;
        if (!fact.strokeCodes.empty()) {
          std::copy(fact.strokePoints.begin(), fact.strokePoints.end(), &g.points[0][0]);
          std::copy(fact.strokeCodes.begin(), fact.strokeCodes.end(), g.codes);
          g.count = points;
        }
      } else {
        points = g.count = CadFontDrawChars(ch, g.points, g.codes, kGlyphCapacity, style.flags & 1, &advance);
        if (facts.size() >= kKeptGlyphs) facts.clear();
        m_glyphFirstCode = points > 0 ? g.codes[0] : 0;
        GlyphFact fact{advance, points, static_cast<uint8_t>(m_glyphFirstCode), {}, {}};
        if (m_textStyle.font >= 1 && m_textStyle.font <= kCadFontVectorCount && points > 0) {
          fact.strokePoints.assign(&g.points[0][0], &g.points[0][0] + 2 * points);
          fact.strokeCodes.assign(g.codes, g.codes + points);
        }
        facts.emplace(key, std::move(fact));
      }
      m_glyphChar = ch;
      DrawGlyph(style, origin, style.xAxis, style.yAxis, style.xAxis, advance, marker, cell, points);
    }
    if (keptText == 2) EndKeptText();
    if (style.flags & 16) {
      DrawClosedPolylinePts(e, 4);
    } else {
      if (style.flags & 2) DrawLineP(e[0], e[1]);
      if (style.flags & 4) DrawLineP(e[3], e[2]);
    }
    if (style.flags & 8) DrawLineP(Mid(c[0], c[3]), Mid(c[1], c[2]));
    if (style.flags & 32) {
      const Vektor2 m = Add(Mid(e[2], e[3]), Mul(Sub(e[3], e[0]), 0.1));
      Vektor2 centre;
      if (Kreismittelpunkt3P(e[2], e[3], m, centre)) DrawArcCcw(centre.x, centre.y, e[2].x, e[2].y, e[3].x, e[3].y);
    }
    SetFillColour(savedFill);
    if (lines) EndPrimitive();
  }
  if (fontSelected) CadFontDeselect();
}

void GraphikOutput::AddGlyphContours(const Vektor2* p, const uint8_t* codes, int points) {
  int i = 0;
  while (i < points) {
    const int code = codes[i];
    if (code == 2) {
      EndContour();
      const double q[2] = {p[i].x, p[i].y};
      AddPolygonPoint(q);
      ++i;
    } else if (code == 3) {
      do {
        const double q[2] = {p[i].x, p[i].y};
        AddPolygonPoint(q);
        ++i;
      } while (i < points && codes[i] == 0);
    } else if (code == 4) {
      Vektor2 cur = i > 0 ? p[i - 1] : p[i];
      const double c0[2] = {cur.x, cur.y};
      AddPolygonPoint(c0);
      int k = i;
      bool first = true;
      while (k < points && (first || codes[k] == 0)) {
        first = false;
        const Vektor2 control = p[k];
        Vektor2 end;
        if (k + 1 >= points) {
          end = control;
          ++k;
        } else if (k + 1 == points - 1 || (k + 2 < points && codes[k + 2] != 0)) {
          end = p[k + 1];
          k += 2;
        } else {
          end = Mid(control, p[k + 1]);
          ++k;
        }
        const double a0[2] = {cur.x, cur.y}, a1[2] = {control.x, control.y}, a2[2] = {end.x, end.y};
        AddPolygonBezier(a0, a1, a2);
        cur = end;
        if (k < points && codes[k] != 0) break;
      }
      i = k;
    } else {
      ++i;
    }
  }
}

void GraphikOutput::DrawGlyphRuns(const std::vector<GlyphRun>&, int32_t, int32_t) {}

bool GraphikOutput::DrawKeptStrokes(const Vektor2*, int) { return false; }

void GraphikOutput::DrawGlyph(const TextStyle& style, Vektor2& origin, const Vektor2& gx, const Vektor2& gy,
                              const Vektor2& ga, double advance, int marker, Vektor2* cell, int points) {
  Vektor2 o = origin, ax = gx, ay = gy;
  if (marker == 1 || marker == 3) {
    o = marker == 1 ? Add(origin, Mul(gy, 0.5)) : Sub(origin, Mul(gy, 0.2));
    ax = Mul(gx, 0.7);
    ay = Mul(gy, 0.7);
  }
  Vektor2 r = Mul(ga, advance + style.spacing);
  if ((style.flags & 1) && marker) r = Mul(r, 0.7);
  if (cell) {
    cell[1] = Add(cell[0], r);
    cell[2] = Add(cell[3], r);
  }
  if (m_textNote.on) {
    m_textNote.Widen(origin);
    m_textNote.Widen(o);
  }
  if (points > 1 && (!cell || PolygonSchneidetBox(cell, 4, DeviceBox(m_deviceClipBox)) != 0)) {
    GlyphBuffer& g = Glyph();
    const double lx = Vektor2Length(ax);
    if (lx <= 1.0) {
      m_textNote.spoilt = true;
      DrawLineP(o, Add(o, ay));
    } else {
      const uint8_t* codes = g.codes;
      const bool filled = m_glyphFirstCode != kGlyphMove && lx >= 3.0;
      static Vektor2 p[kGlyphCapacity];
      FetchGlyph(m_glyphChar, style.flags);
      // The frame's Apply, written out: the same sums in the same order.
      const Trafo2D frame = Trafo2D::FromAxes(ax, ay, o);
      const double* m = frame.m;
      for (int i = 0; i < points; ++i) {
        const double x = g.points[i][0], y = g.points[i][1];
        p[i] = {m[0] * x + m[1] * y + m[2], m[3] * x + m[4] * y + m[5]};
      }
      if (filled) {
        m_textNote.spoilt = true;
        BeginPolygon();
        AddGlyphContours(p, codes, points);
        FillPolygon(1);
      } else {
        // The strokes as pairs of ends, drawn from kept pixels where the
        // output can, else line by line.
        static Vektor2 ends[2 * kGlyphCapacity + 2];
        int n = 0;
        auto stroke = [&](const Vektor2& a, const Vektor2& b) {
          ends[n++] = a;
          ends[n++] = b;
        };
        int s = -1;
        for (int i = 0; i < points; ++i) {
          const int code = codes[i];
          if (code == 0 || code == 3 || code == 4) {
            if (i > 0) stroke(p[i - 1], p[i]);
          } else if (code == 2) {
            if (s >= 0 && i > 0) stroke(p[i - 1], p[s]);
            s = i;
          }
        }
        if (s >= 0) stroke(p[points - 1], p[s]);
        if (n > 0 && (m_coordMode != 2 || !DrawKeptStrokes(ends, n / 2))) {
          m_textNote.spoilt = true;
          for (int k = 0; k < n; k += 2) DrawLineP(ends[k], ends[k + 1]);
        }
      }
    }
  }
  if (cell) {
    cell[0] = cell[1];
    cell[3] = cell[2];
  }
  origin = Add(origin, r);
}
