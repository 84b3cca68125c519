#include "graphics/formattedtext/GlyphOutput.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "geom/PolygonClipping.h"
#include "geom/Trafo2D.h"
#include "graphics/CadFontTT.h"
#include "graphics/GraphikOutput.h"
#include "graphics/formattedtext/TextEngine.h"

namespace {

constexpr char16_t kParagraphEnd = 13;
constexpr uint16_t kClassMaskGlyph = 0x1C00;
int32_t g_currentDesignFont = -1;

// The state, found once.
TextLayoutState& L() {
  static TextLayoutState& state = Layout();
  return state;
}

int GlyphClass(int32_t g) { return (L().visualAttrs[g] >> TextLayoutState::kClassShift) & 7; }
void SetGlyphClass(int32_t g, int c) {
  uint16_t& v = L().visualAttrs[g];
  v = static_cast<uint16_t>((v & ~kClassMaskGlyph) | (c << TextLayoutState::kClassShift));
}
// Run flag bits 5..7 for the classes 1, 2 and 4.
uint8_t RunBit(int c) { return c == 1 ? 0x20 : c == 2 ? 0x40 : c == 4 ? 0x80 : 0; }

const TirkEditFormatMetrics& MetricsOf(const TirkEditDocument& d, int32_t run) {
  static TirkEditFormatMetrics none;
  const int32_t format = RunFormat(d, run);
  return format >= 0 && format < TirkEditDocument::kMaxCharFormats ? L().metrics[format] : none;
}

int GlyphIndexMode(const TirkEditRun& run) {
  if (!TextEngine().charShape) return 1;
  return run.analysis.noGlyphIndex ? 0 : 1;
}

// Mode 3 writes a glyph as its character only where it is the one glyph
// of a one-character cluster; a ligature becomes a path.
bool WritableAsCharacter(const TirkEditDocument& d, int32_t g, int32_t fontSlot) {
  const TextLayoutState& s = L();
  const int32_t c = s.glyphChars[g];
  if (c < 0 || c >= d.length || !(s.logicalAttrs[c] & TextLayoutState::kCharStop)) return false;
  if (!(s.visualAttrs[g] & TextLayoutState::kClusterStart)) return false;
  if (g + 1 < s.glyphCount && !(s.visualAttrs[g + 1] & TextLayoutState::kClusterStart)) return false;
  return GlyphIsCharacter(fontSlot, s.glyphs[g], d.text[c]);
}

// Also keeps the laid-out runs' extent as TextBounds gives it without
// laying the text out again.
int ClassifyRuns(const TirkEditDocument& d, TirkEditBlockDrawer& drawer, int32_t dx, int32_t dy) {
  TextLayoutState& s = L();
  int all = 0;
  s.bounds[0] = 32000;
  s.bounds[1] = -32000;
  s.bounds[2] = -32000;
  s.bounds[3] = 32000;
  for (int32_t r = 0; r < s.runCount; ++r) {
    TirkEditRun& run = s.runs[r];
    run.flags &= static_cast<uint8_t>(~TirkEditRun::kClassMask);
    int32_t box[4];
    if (!RunBox(d, r, box, true)) {
      for (int32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) SetGlyphClass(g, 0);
      continue;
    }
    s.bounds[0] = std::min(s.bounds[0], box[0]);
    s.bounds[1] = std::max(s.bounds[1], box[1]);
    s.bounds[2] = std::max(s.bounds[2], box[2]);
    s.bounds[3] = std::min(s.bounds[3], box[3]);
    const int32_t format = RunFormat(d, r);
    TirkEditFormatMetrics& m = s.metrics[format];
    const int mode = GlyphIndexMode(run);
    const bool qualifies = drawer.noDevice == 0 &&
                           drawer.UseDeviceText(ToTextUnits(m, m.aveCharWidth), d.CharFormatOf(format).height, mode);
    const int where = drawer.ClassifyBox(box, dx, dy);
    uint8_t bits = 0;
    if (where == 1) {
      int c = 1;
      if (drawer.glyphRender != 0 && drawer.CanDrawOnDevice()) c = qualifies ? 2 : 4;
      for (int32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) SetGlyphClass(g, c);
      bits = RunBit(c);
    } else if (where == 2) {
      const int32_t base = run.baseline + BaselineShiftUnits(m);
      for (int32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
        const int32_t x = s.positions[2 * g];
        const int32_t glyphBox[4] = {x, base + AscentUnits(m), x + ToTextUnits(m, s.advances[g]),
                                     base - DescentUnits(m)};
        const int w = drawer.ClassifyBox(glyphBox, dx, dy);
        int c = 0;
        if (w != 0) {
          c = 1;
          if (drawer.glyphRender != 0 && (w == 1 || drawer.AllowPartialDevice()) && drawer.CanDrawOnDevice())
            c = qualifies ? 2 : 4;
        }
        SetGlyphClass(g, c);
        bits |= RunBit(c);
      }
    } else {
      for (int32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) SetGlyphClass(g, 0);
    }
    run.flags |= bits;
    if (bits & RunBit(2)) m.drawFlags |= 2;
    if (bits & (RunBit(1) | RunBit(4))) m.drawFlags |= 1;
    all |= bits;
  }
  return (all & RunBit(1) ? 1 : 0) | (all & RunBit(2) ? 2 : 0) | (all & RunBit(4) ? 4 : 0);
}

double CellFactor(const TirkEditFormatMetrics& m, int32_t cellWidth) {
  if (cellWidth <= 0 || m.maxCharWidth <= 0) return 1.0;
  return static_cast<double>(ToDesignUnits(m, cellWidth)) / m.maxCharWidth;
}

int DeviceGlyphs(TirkEditDocument& d, TirkEditBlockDrawer& drawer, int32_t dx, int32_t dy, int32_t cellWidth) {
  TextLayoutState& s = L();
  int changed = 0;
  const int32_t previous = drawer.SetTextAlign(kAlignBaseline);
  for (int32_t f = 0; f < std::max(d.charFormatCount, 1); ++f) {
    TirkEditFormatMetrics& m = s.metrics[f];
    if (!(m.drawFlags & 2)) continue;
    const double* scale = drawer.GetScale();
    const double xs = scale[0] * CellFactor(m, cellWidth), ys = scale[1];
    const TirkEditCharFormat& cf = d.CharFormatOf(f);
    DeviceFontRequest font;
    font.fontSlot = m.fontSlot;
    font.height = std::max(1, static_cast<int32_t>(std::lround(m.cellHeight * m.scale) * ys + 0.5));
    font.width = std::fabs(xs - ys) < 1e-6 ? 0 : static_cast<int32_t>(std::lround(m.aveCharWidth * m.scale) * xs + 0.5);
    font.escapement = drawer.GetOrientation();
    font.orientation = drawer.GetOrientation();
    font.weight = (cf.style & TirkEditCharFormat::kBold) ? 700 : 400;
    font.italic = (cf.style & TirkEditCharFormat::kItalic) != 0;
    font.smoothing = TextEngine().fontSmoothing != 0;
    font.scale = m.scale;
    drawer.SelectFont(font);
    g_currentDesignFont = m.fontSlot;
    for (int32_t r = 0; r < s.runCount; ++r) {
      TirkEditRun& run = s.runs[r];
      if (!(run.flags & RunBit(2)) || RunFormat(d, r) != f) continue;
      const int mode = GlyphIndexMode(run);
      for (int32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
        if (GlyphClass(g) != 2) continue;
        bool drawn = false;
        const bool writable = drawer.glyphRender == 1 || (drawer.glyphRender == 2 && mode == 0) ||
                              (drawer.glyphRender == 3 && (mode == 0 || WritableAsCharacter(d, g, m.fontSlot)));
        if (writable) {
          const double offset[2] = {static_cast<double>(s.positions[2 * g]) + dx,
                                    static_cast<double>(s.positions[2 * g + 1]) + dy};
          const double glyphScale[2] = {m.scale * CellFactor(m, cellWidth), m.scale};
          drawer.SetGlyphTransform(offset, glyphScale);
          drawn = drawer.DrawDeviceGlyph(s.glyphs[g], mode, d.chars[s.glyphChars[g]].colour);
        }
        if (!drawn) {
          SetGlyphClass(g, 4);
          run.flags |= RunBit(4);
          m.drawFlags |= 1;
          changed |= 4;
        }
      }
    }
    drawer.DeselectFont();
  }
  drawer.SetTextAlign(previous);
  return changed;
}

void OutlineGlyphs(const TirkEditDocument& d, TirkEditBlockDrawer& drawer, int32_t dx, int32_t dy, int32_t cellWidth) {
  TextLayoutState& s = L();
  for (std::size_t f = 0; f < s.fonts.size(); ++f) {
    g_currentDesignFont = static_cast<int32_t>(f);
    for (int32_t r = 0; r < s.runCount; ++r) {
      const TirkEditRun& run = s.runs[r];
      if (!(run.flags & (RunBit(1) | RunBit(4)))) continue;
      const TirkEditFormatMetrics& m = MetricsOf(d, r);
      if (m.fontSlot != static_cast<int16_t>(f)) continue;
      const int mode = GlyphIndexMode(run);
      for (int32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
        const int c = GlyphClass(g);
        if (c != 1 && c != 4) continue;
        if (!drawer.SetColour(d.chars[s.glyphChars[g]].colour)) continue;
        const double offset[2] = {static_cast<double>(s.positions[2 * g]) + dx,
                                  static_cast<double>(s.positions[2 * g + 1]) + dy};
        const double glyphScale[2] = {m.scale * CellFactor(m, cellWidth), m.scale};
        drawer.SetGlyphTransform(offset, glyphScale);
        if (c == 4)
          drawer.DrawGlyphPath(s.glyphs[g], mode);
        else
          drawer.DrawGlyphOutline(s.glyphs[g], mode);
      }
    }
  }
  g_currentDesignFont = -1;
}

// Strike-out and underline bars, line by line. A line's glyphs become
// entries in visual order (a tab run one entry over the gap it spans); a
// paragraph end or a run that is no text breaks a bar.
struct BarEntry {
  double x = 0, width = 0;
  int32_t colour = 0, format = -1;
  uint8_t flags = 0;  // the character's effects
  bool breaks = false;
};

// The bars are held within the line's box (its highest top and lowest bottom).
struct LineBox {
  double top = 0, bottom = 0;
  double Clamp(double y) const { return std::min(std::max(y, bottom), top); }
};

void LineEntries(const TirkEditDocument& d, int32_t first, int32_t end, std::vector<BarEntry>& entries) {
  const TextLayoutState& s = L();
  entries.clear();
  for (int32_t r = first; r < end; ++r) {
    const TirkEditRun& run = s.runs[r];
    const TirkEditFormatMetrics& m = MetricsOf(d, r);
    if (run.Kind() != TirkEditRun::kText || d.text[run.first] == kParagraphEnd) {
      BarEntry stop;
      stop.breaks = true;
      entries.push_back(stop);
      continue;
    }
    const bool tab = (run.flags & TirkEditRun::kTab) != 0;
    const int32_t g0 = run.firstGlyph, g1 = tab ? g0 + 1 : run.firstGlyph + run.glyphCount;
    for (int32_t g = g0; g < g1; ++g) {
      const int32_t c = tab ? run.first : s.glyphChars[g];
      if (c < 0 || c >= d.length) continue;
      BarEntry e;
      e.x = tab ? run.x : s.positions[2 * g];
      e.width = tab ? RunWidth(d, r) : ToTextUnits(m, s.advances[g]);
      e.colour = d.chars[c].colour;
      e.format = d.chars[c].format;
      e.flags = d.chars[c].flags;
      entries.push_back(e);
    }
  }
}

// Strike-out: a bar per stretch of struck-out glyphs of one format and
// colour, at the format's strike-out position (raised or lowered with it).
void DrawStrikeThrough(TirkEditBlockDrawer& drawer, const std::vector<BarEntry>& entries, double baseline,
                       const LineBox& box, int32_t dx, int32_t dy) {
  const TextLayoutState& s = L();
  std::size_t i = 0;
  while (i < entries.size()) {
    const BarEntry& a = entries[i];
    if (a.breaks || !(a.flags & TirkEditCharInfo::kStrikeout)) {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < entries.size() && !entries[j].breaks && (entries[j].flags & TirkEditCharInfo::kStrikeout) &&
           entries[j].format == a.format && entries[j].colour == a.colour)
      ++j;
    const TirkEditFormatMetrics& m = s.metrics[a.format];
    const double y1 = box.Clamp(baseline + BaselineShiftUnits(m) + ToTextUnits(m, m.strikeoutPosition));
    const double y2 = box.Clamp(baseline + BaselineShiftUnits(m) + ToTextUnits(m, m.strikeoutPosition) -
                                ToTextUnits(m, m.strikeoutSize));
    const double x2 = entries[j - 1].x + entries[j - 1].width;
    if (drawer.SetColour(a.colour) && y2 < y1) drawer.FillBar(a.x + dx, y1 + dy, x2 + dx, y2 + dy);
    i = j;
  }
}

// One underline bar over the entries [i, j) at the offset below the
// baseline, in pieces of one colour that meet; none unless the offset lies
// above the line's lowest descent.
void DrawUnderlineBars(TirkEditBlockDrawer& drawer, const std::vector<BarEntry>& entries, std::size_t i, std::size_t j,
                       double baseline, double maxDescent, double offset, double thickness, const LineBox& box,
                       int32_t dx, int32_t dy) {
  if (!(offset > -maxDescent) || i >= j) return;
  const double y1 = box.Clamp(baseline + offset), y2 = box.Clamp(baseline + offset - thickness);
  double start = entries[i].x, stop = start;
  int32_t colour = entries[i].colour;
  const auto piece = [&]() {
    if (stop > start && drawer.SetColour(colour) && y2 < y1) drawer.FillBar(start + dx, y1 + dy, stop + dx, y2 + dy);
    start = stop;
  };
  for (std::size_t k = i; k < j; ++k) {
    if (entries[k].colour != colour) {
      piece();
      colour = entries[k].colour;
    }
    stop = entries[k].x + entries[k].width;
  }
  piece();
}

// Underlines: a stretch of underlined glyphs gets one bar at one height.
// Subscript glyphs of one format have their own, at their format's
// position; other formats together share the position and thickness their
// glyphs' widths weight (in the character height's proportion, or in the
// formats' own scale and shift when all are raised).
void DrawUnderlines(const TirkEditDocument& d, TirkEditBlockDrawer& drawer, const std::vector<BarEntry>& entries,
                    double baseline, const LineBox& box, int32_t dx, int32_t dy) {
  const TextLayoutState& s = L();
  double maxDescent = 0;
  bool any = false;
  for (const BarEntry& e : entries) {
    if (e.breaks) continue;
    const TirkEditFormatMetrics& m = s.metrics[e.format];
    if (m.cellHeight > 0)
      maxDescent =
          std::max(maxDescent, static_cast<double>(m.descent) * d.CharFormatOf(e.format).height / m.cellHeight);
    any = any || (e.flags & TirkEditCharInfo::kUnderline);
  }
  if (!any) return;
  const auto underlined = [&](std::size_t k) {
    return !entries[k].breaks && (entries[k].flags & TirkEditCharInfo::kUnderline) != 0;
  };
  const auto subscript = [&](std::size_t k) {
    return (d.CharFormatOf(entries[k].format).style & TirkEditCharFormat::kSubscript) != 0;
  };
  std::size_t i = 0;
  while (i < entries.size()) {
    if (!underlined(i)) {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    if (subscript(i)) {
      while (j < entries.size() && underlined(j) && entries[j].format == entries[i].format) ++j;
      const TirkEditFormatMetrics& m = s.metrics[entries[i].format];
      DrawUnderlineBars(drawer, entries, i, j, baseline, maxDescent,
                        ToTextUnits(m, m.underscorePosition) + BaselineShiftUnits(m), ToTextUnits(m, m.underscoreSize),
                        box, dx, dy);
    } else {
      while (j < entries.size() && underlined(j) && !subscript(j)) ++j;
      double p1 = 0, s1 = 0, p2 = 0, s2 = 0, w = 0;
      bool raised = true;
      for (std::size_t k = i; k < j; ++k) {
        const TirkEditFormatMetrics& m = s.metrics[entries[k].format];
        const double a = entries[k].width;
        const double r =
            m.cellHeight > 0 ? static_cast<double>(d.CharFormatOf(entries[k].format).height) / m.cellHeight : 0;
        p1 += m.underscorePosition * r * a;
        s1 += m.underscoreSize * r * a;
        p2 += (BaselineShiftUnits(m) + m.underscorePosition * m.scale) * a;
        s2 += m.underscoreSize * m.scale * a;
        w += a;
        raised = raised && (d.CharFormatOf(entries[k].format).style & TirkEditCharFormat::kSuperscript) != 0;
      }
      if (w != 0) {
        p1 /= w, s1 /= w, p2 /= w, s2 /= w;
      }
      DrawUnderlineBars(drawer, entries, i, j, baseline, maxDescent, raised ? p2 : p1, raised ? s2 : s1, box, dx, dy);
    }
    i = j;
  }
}

void Bars(const TirkEditDocument& d, TirkEditBlockDrawer& drawer, int32_t dx, int32_t dy) {
  // A text without struck-out or underlined characters has no bars.
  bool any = false;
  for (int32_t i = 0; i < d.length && !any; ++i)
    any = (d.chars[i].flags & (TirkEditCharInfo::kStrikeout | TirkEditCharInfo::kUnderline)) != 0;
  if (!any) return;
  TextLayoutState& s = L();
  static std::vector<BarEntry> entries;
  int32_t first = 0, end = 0;
  while (NextLine(first, end)) {
    LineBox box{static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)};
    for (int32_t r = first; r < end; ++r) {
      const TirkEditRun& run = s.runs[r];
      box.top = std::max<double>(box.top, run.baseline + run.top);
      box.bottom = std::min<double>(box.bottom, run.baseline - (s.measureGlyphs ? -run.bottom : run.bottom));
    }
    LineEntries(d, first, end, entries);
    const double baseline = s.runs[first].baseline;
    DrawStrikeThrough(drawer, entries, baseline, box, dx, dy);
    DrawUnderlines(d, drawer, entries, baseline, box, dx, dy);
    first = end;
  }
}

void DrawLaidOut(TirkEditDocument& d, TirkEditBlockDrawer& drawer, int32_t dx, int32_t dy, int32_t cellWidth) {
  TextLayoutState& s = L();
  for (int32_t f = 0; f < std::max(d.charFormatCount, 1); ++f) s.metrics[f].drawFlags = 0;
  drawer.BeginText();
  int kinds = ClassifyRuns(d, drawer, dx, dy);
  if (kinds & 2) kinds |= DeviceGlyphs(d, drawer, dx, dy, cellWidth);
  if (kinds & 5) OutlineGlyphs(d, drawer, dx, dy, cellWidth);
  Bars(d, drawer, dx, dy);
  drawer.EndText();
}

// --- device glyphs -------------------------------------------------------------

// A glyph's outline mapped to device units by a font's device axes,
// flattened, its edges in chains sorted by their lower end: made once per
// face, glyph and axes. A glyph is drawn with its origin on a grid of a
// 64th of a pixel, at the centre of the grid cell that holds the exact
// origin (an edge moves by at most a 128th of a pixel): the shape's pixel
// rows are scan converted once per height of that cell within its pixel,
// and at each drawing only moved along x.
struct ShapeKey {
  uintptr_t face;
  uint32_t glyph;
  uint64_t axes[4];
  bool operator==(const ShapeKey&) const = default;
};
struct ShapeKeyHash {
  std::size_t operator()(const ShapeKey& k) const {
    uint64_t h = (uint64_t{k.face} * 0x9E3779B97F4A7C15ull) ^ k.glyph;
    for (const uint64_t v : k.axes) h = (h ^ v) * 0x100000001B3ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};
struct Edge {
  double ya, yb;   // lower and upper end
  double x, dxdy;  // x at the lower end, and per unit of y
  int dir;         // +1 upwards, -1 downwards
};
// A chain of edges of one direction whose spans in y follow on from each
// other (each edge's lower end the one before's upper end): a row crosses
// a chain once, in the edge whose span holds it.
struct EdgeChain {
  double ya, yb;
  int32_t first, end;  // edges [first, end), upwards
};
constexpr int kGrid = 64;
// A shape's pixel rows with its origin at one height within a pixel: per
// row, the stretches of x where the winding is not zero, apart and in
// order. Moved by the origin's place within its pixel, a stretch [l, r) of
// the shape's own x inks the pixels whose centres lie in it: for the grid's
// first cell the columns a to b, and one column further right at an end
// from its step on (the cell from which the moved end passes a pixel
// centre; kGrid: none).
struct RowStretch {
  int32_t a, b;
  uint8_t stepA, stepB;
};
struct RowSpans {
  int32_t first = 0;            // the lowest row, from the origin's pixel
  std::vector<uint32_t> ends;   // the stretches of row first + i end before ends[i]
  std::vector<RowStretch> stretches;
};
struct GlyphShape {
  std::vector<Edge> edges;        // chain by chain
  std::vector<EdgeChain> chains;  // sorted by ya
  double lo = 0, hi = 0;
  bool tooLarge = false;
  // The rows at each of the grid's heights, made where first drawn.
  std::unique_ptr<RowSpans[]> rows;
  uint64_t rowsMade = 0;
};
constexpr std::size_t kKeptShapes = 20000;
// The values (of some 8 bytes) all shapes' rows may hold before the shapes
// are made anew.
constexpr std::size_t kKeptRowValues = 4000000;
constexpr double kLargestKept = 256.0;

void AddOutlineEdges(const CadGlyphOutline& outline, const double ax[2], const double ay[2], std::vector<Edge>& edges) {
  auto map = [&](const std::array<int32_t, 2>& p, double& x, double& y) {
    const double fx = CadFontFixedToInt(p[0]), fy = CadFontFixedToInt(p[1]);
    x = ax[0] * fx + ay[0] * fy;
    y = ax[1] * fx + ay[1] * fy;
  };
  for (const auto& contour : outline.contours) {
    double sx = 0, sy = 0;
    map(contour.start, sx, sy);
    double cx = sx, cy = sy;
    auto line = [&](double x, double y) {
      if (y != cy) {
        const bool up = y > cy;
        const double ya = up ? cy : y, yb = up ? y : cy, xa = up ? cx : x, xb = up ? x : cx;
        edges.push_back({ya, yb, xa, (xb - xa) / (yb - ya), up ? 1 : -1});
      }
      cx = x;
      cy = y;
    };
    for (const auto& record : contour.records) {
      if (record.type == CadGlyphOutline::kLine) {
        for (const auto& p : record.points) {
          double x = 0, y = 0;
          map(p, x, y);
          line(x, y);
        }
      } else if (record.type == CadGlyphOutline::kQSpline && record.points.size() >= 2) {
        std::array<int32_t, 2> control = record.points[0];
        for (std::size_t i = 1; i < record.points.size(); ++i) {
          const std::array<int32_t, 2>& next = record.points[i];
          const std::array<int32_t, 2> endRaw =
              i + 1 == record.points.size()
                  ? next
                  : std::array<int32_t, 2>{static_cast<int32_t>((int64_t{control[0]} + next[0]) / 2),
                                           static_cast<int32_t>((int64_t{control[1]} + next[1]) / 2)};
          double qx = 0, qy = 0, ex = 0, ey = 0;
          map(control, qx, qy);
          map(endRaw, ex, ey);
          const double bx = cx, by = cy;
          // Pieces enough to keep every point within a fiftieth of a pixel
          // of the curve (a quadratic's chord error is |p0 - 2 p1 + p2| / 8n²).
          const double bend = std::hypot(bx - 2 * qx + ex, by - 2 * qy + ey);
          const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / (8 * 0.02)))), 1, 64);
          for (int k = 1; k <= n; ++k) {
            const double t = static_cast<double>(k) / n, u = 1 - t;
            line(u * u * bx + 2 * u * t * qx + t * t * ex, u * u * by + 2 * u * t * qy + t * t * ey);
          }
          control = next;
        }
      }
    }
    line(sx, sy);
  }
}

// The edges (in the order of their contours) as chains, each upwards.
void ChainEdges(const std::vector<Edge>& edges, GlyphShape& shape) {
  shape.edges.clear();
  shape.chains.clear();
  const std::size_t n = edges.size();
  std::size_t i = 0;
  while (i < n) {
    const int dir = edges[i].dir;
    std::size_t j = i + 1;
    while (j < n && edges[j].dir == dir && (dir > 0 ? edges[j].ya == edges[j - 1].yb : edges[j].yb == edges[j - 1].ya))
      ++j;
    EdgeChain c{0, 0, static_cast<int32_t>(shape.edges.size()), 0};
    if (dir > 0)
      shape.edges.insert(shape.edges.end(), edges.begin() + static_cast<std::ptrdiff_t>(i),
                         edges.begin() + static_cast<std::ptrdiff_t>(j));
    else
      for (std::size_t k = j; k > i; --k) shape.edges.push_back(edges[k - 1]);
    c.end = static_cast<int32_t>(shape.edges.size());
    c.ya = shape.edges[static_cast<std::size_t>(c.first)].ya;
    c.yb = shape.edges[static_cast<std::size_t>(c.end - 1)].yb;
    shape.chains.push_back(c);
    i = j;
  }
  std::stable_sort(shape.chains.begin(), shape.chains.end(),
                   [](const EdgeChain& a, const EdgeChain& b) { return a.ya < b.ya; });
}

// The shapes and their rows hold while the engine keeps its faces (a
// face's address names it only so long). The shapes last found are placed
// by their key's hash in front of the map (whose entries stay where they
// are until it is emptied).
struct ShapeStore {
  struct Recent {
    ShapeKey key;
    GlyphShape* shape = nullptr;
  };
  std::unordered_map<ShapeKey, GlyphShape, ShapeKeyHash> shapes;
  Recent recent[256];
  int32_t generation = -1;
  std::size_t rowValues = 0;
  void Clear() {
    shapes.clear();
    for (Recent& r : recent) r.shape = nullptr;
    rowValues = 0;
  }
};
ShapeStore& Shapes() {
  static ShapeStore store;
  if (store.generation != TextEngineFaceGeneration()) {
    store.Clear();
    store.generation = TextEngineFaceGeneration();
  }
  return store;
}

ShapeKey KeyOf(int32_t fontSlot, uint16_t glyph, const double ax[2], const double ay[2]) {
  ShapeKey key{FaceKey(fontSlot), glyph, {}};
  const double axes[4] = {ax[0], ax[1], ay[0], ay[1]};
  std::memcpy(key.axes, axes, sizeof axes);
  return key;
}

GlyphShape& ShapeOf(ShapeStore& store, const ShapeKey& key, int32_t fontSlot, uint16_t glyph, const double ax[2],
                    const double ay[2]) {
  ShapeStore::Recent& last = store.recent[ShapeKeyHash()(key) & 255];
  if (last.shape && last.key == key) return *last.shape;
  auto it = store.shapes.find(key);
  if (it != store.shapes.end()) {
    last = {key, &it->second};
    return it->second;
  }
  if (store.shapes.size() >= kKeptShapes) store.Clear();
  GlyphShape& shape = store.shapes[key];
  store.recent[ShapeKeyHash()(key) & 255] = {key, &shape};
  const TirkEditFont* font = GetFont(fontSlot);
  const double em = font ? font->metrics.emSquare : 2048;
  // Large glyphs are filled as paths, which the output clips.
  shape.tooLarge = std::hypot(ax[0], ax[1]) * em > kLargestKept || std::hypot(ay[0], ay[1]) * em > kLargestKept;
  if (shape.tooLarge) return shape;
  static std::vector<Edge> edges;
  edges.clear();
  if (const CadGlyphOutline* outline = DesignGlyphOutline(fontSlot, glyph)) AddOutlineEdges(*outline, ax, ay, edges);
  ChainEdges(edges, shape);
  if (!shape.chains.empty()) {
    shape.lo = shape.chains.front().ya;
    shape.hi = shape.lo;
    for (const EdgeChain& c : shape.chains) shape.hi = std::max(shape.hi, c.yb);
  }
  return shape;
}

// The whole numbers next above and below x, for x within the range of
// int32_t (a glyph's device coordinates are).
int32_t CeilOf(double x) {
  const int32_t i = static_cast<int32_t>(x);
  return i + (i < x ? 1 : 0);
}
int32_t FloorOf(double x) {
  const int32_t i = static_cast<int32_t>(x);
  return i - (i > x ? 1 : 0);
}

// The rows of the pixels whose centres lie inside the shape moved up by oy
// (and along x as the stretches are moved), by the non-zero winding rule
// as font rasterizers fill outlines (overlapping contours stay ink);
// device coordinates with pixel centres at whole numbers. An edge counts
// from above its lower end up to its upper one: a centre on an edge's
// lower end is outside, as in the downward rows of image surfaces, where
// the top end counts.
// The first column at or right of x moved by the grid's first cell, and the
// first cell from which it is one more (kGrid: none): the moves of the
// cells lie within a pixel, and a larger move never gives a smaller column.
void ColumnStep(double x, int32_t& column, uint8_t& step) {
  auto at = [x](int q) { return CeilOf(x + (q + 0.5) / kGrid); };
  column = at(0);
  int lo = 0, hi = kGrid;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (at(mid) > column)
      hi = mid;
    else
      lo = mid;
  }
  step = static_cast<uint8_t>(hi);
}

void MakeRows(const GlyphShape& shape, double oy, RowSpans& rows) {
  rows.ends.clear();
  rows.stretches.clear();
  static std::vector<double> spans;  // each stretch's l and r
  spans.clear();
  // The chains a row crosses, kept in the order of their crossings on the
  // row before (so that sorting a row's crossings by x, then direction,
  // moves few of them); a glyph's rows cross a few chains only.
  struct Place {
    double top;  // the chain's upper end
    int32_t edge;
  };
  static std::vector<Place> actives, places;
  static std::vector<double> xs;
  static std::vector<int> dirs;
  if (xs.size() < shape.chains.size()) {
    actives.resize(shape.chains.size());
    places.resize(shape.chains.size());
    xs.resize(shape.chains.size());
    dirs.resize(shape.chains.size());
  }
  // A row's crossings by x: their chains go to rp, then rp becomes the
  // chains crossed, and the list of those of the row before takes the next.
  Place* active = actives.data();
  Place* rp = places.data();
  double* const rx = xs.data();
  int* const rd = dirs.data();
  const Edge* const edges = shape.edges.data();
  const EdgeChain* const chains = shape.chains.data();
  const std::size_t chainCount = shape.chains.size();
  std::size_t next = 0, activeCount = 0;
  const int32_t first = FloorOf(shape.lo + oy) + 1;
  const int32_t last = FloorOf(shape.hi + oy);
  rows.first = first;
  for (int32_t y = first; y <= last; ++y) {
    const double yl = y - oy;
    while (next < chainCount && chains[next].ya < yl) {
      active[activeCount++] = {chains[next].yb, chains[next].first};
      ++next;
    }
    std::size_t n = 0;
    for (std::size_t k = 0; k < activeCount; ++k) {
      Place p = active[k];
      if (yl > p.top) continue;
      while (yl > edges[p.edge].yb) ++p.edge;
      const Edge& e = edges[p.edge];
      const double x = e.x + (yl - e.ya) * e.dxdy;
      const int dir = e.dir;
      std::size_t j = n++;
      while (j > 0 && (x < rx[j - 1] || (x == rx[j - 1] && dir < rd[j - 1]))) {
        rx[j] = rx[j - 1];
        rd[j] = rd[j - 1];
        rp[j] = rp[j - 1];
        --j;
      }
      rx[j] = x;
      rd[j] = dir;
      rp[j] = p;
    }
    std::swap(active, rp);
    activeCount = n;
    // Stretches that meet become one; an empty one inks nothing wherever
    // it is moved (adding the same move keeps the crossings' order).
    const std::size_t rowStart = spans.size();
    int winding = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      winding += rd[i];
      if (winding == 0 || !(rx[i] < rx[i + 1])) continue;
      if (spans.size() > rowStart && spans.back() == rx[i]) {
        spans.back() = rx[i + 1];
      } else {
        spans.push_back(rx[i]);
        spans.push_back(rx[i + 1]);
      }
    }
    rows.ends.push_back(static_cast<uint32_t>(spans.size() / 2));
  }
  rows.stretches.resize(spans.size() / 2);
  for (std::size_t k = 0; k < rows.stretches.size(); ++k) {
    RowStretch& r = rows.stretches[k];
    ColumnStep(spans[2 * k], r.a, r.stepA);
    ColumnStep(spans[2 * k + 1], r.b, r.stepB);
    --r.b;
  }
}

// The rows of the shape at the grid height qy, made on first use.
const RowSpans& RowsOf(ShapeStore& store, GlyphShape& shape, int qy) {
  RowSpans* rows = shape.rows.get();
  if (!rows) {
    shape.rows = std::make_unique<RowSpans[]>(kGrid);
    rows = shape.rows.get();
    store.rowValues += kGrid * sizeof(RowSpans) / sizeof(double);
  }
  RowSpans& r = rows[qy];
  if (!(shape.rowsMade >> qy & 1)) {
    MakeRows(shape, (qy + 0.5) / kGrid, r);
    shape.rowsMade |= uint64_t{1} << qy;
    store.rowValues += r.stretches.size() * 2 + r.ends.size();
  }
  return r;
}

// The pixel runs of the rows moved along x to the grid cell qx, as rows
// upwards from the origin's pixel; a row's runs in order, apart.
void RunsOf(const RowSpans& rows, int qx, std::vector<GraphikOutput::GlyphRun>& runs) {
  runs.clear();
  const RowStretch* const stretches = rows.stretches.data();
  const uint32_t* const ends = rows.ends.data();
  const std::size_t rowCount = rows.ends.size();
  uint32_t k = 0;
  for (std::size_t i = 0; i < rowCount; ++i) {
    const int32_t y = rows.first + static_cast<int32_t>(i);
    const uint32_t end = ends[i];
    // A stretch begins right of the run before or where it ends.
    bool open = false;
    for (; k < end; ++k) {
      const RowStretch& s = stretches[k];
      const int32_t a = s.a + (qx >= s.stepA ? 1 : 0);
      const int32_t b = s.b + (qx >= s.stepB ? 1 : 0);
      if (a > b) continue;
      if (open && runs.back().x2 + 1 == a) {
        runs.back().x2 = b;
      } else {
        runs.push_back({y, a, b});
        open = true;
      }
    }
  }
}

// The single-line path's state.
SingleLinePlacement g_placement;
TextColourState g_colours;

// Draws straight onto a graphics output: outlines through the output's
// polygon under the transform stack (class 1), outlines mapped to device
// coordinates by the output (class 4), kept pixel runs (class 2).
class OutputTextDrawer : public TirkEditBlockDrawer {
 public:
  explicit OutputTextDrawer(GraphikOutput& output) : m_out(output) {}

  void BeginText() override {
    TirkEditBlockDrawer::BeginText();
    glyphRender = TextEngine().glyphRender;
    if (glyphRender == 0) return;
    // The current transform's image of the unit axes decides the device scale.
    Trafo2D t;
    m_out.GetTransform(&t);
    Vektor2 o(0, 0), x(1, 0), y(0, 1);
    t.Apply(o);
    t.Apply(x);
    t.Apply(y);
    x = Vektor2Sub(x, o);
    y = Vektor2Sub(y, o);
    const double lx = Vektor2Length(x), ly = Vektor2Length(y);
    const bool mirrored = Vektor2Cross(x, y) < 0;
    const bool square = lx > 0 && ly > 0 && std::fabs(Vektor2Dot(x, y) / (lx * ly)) < 1e-6;
    if (mirrored || !square) {
      noDevice = 1;
      return;
    }
    scaleX = lx * m_out.GetScale();
    scaleY = ly * m_out.GetScale();
    orientation = static_cast<int32_t>(std::atan2(x.y, x.x) * 180.0 / M_PI * 10 + 0.5);
    m_angle = std::atan2(x.y, x.x);
    m_cos = std::cos(m_angle);
    m_sin = std::sin(m_angle);
  }

  int ClassifyBox(const int32_t rect[4], int32_t dx, int32_t dy) override {
    const double l = rect[0] + dx, t = rect[1] + dy, r = rect[2] + dx, b = rect[3] + dy;
    const double xs[4] = {l, r, r, l}, ys[4] = {b, b, t, t};
    Vektor2 pts[4];
    for (int i = 0; i < 4; ++i) {
      double x = xs[i], y = ys[i];
      m_out.TransformPoint(x, y);
      pts[i] = {x, y};
      m_corners[i] = m_out.DeviceOf(x, y);
    }
    return PolygonSchneidetBox(pts, 4, m_out.ClipBox());
  }
  bool CanDrawOnDevice() override {
    if (noDevice || glyphRender == 0 || !m_out.GetDC()) return false;
    const int32_t* range = TextEngine().coordinateRange;
    for (const Vektor2& c : m_corners)
      if (c.x < range[0] || c.y < range[1] || c.x > range[2] || c.y > range[3]) return false;
    return true;
  }
  bool UseDeviceText(double averageWidth, double height, int glyphIndexMode) override {
    const bool allowed = glyphRender == 1 || glyphRender == 3 || (glyphRender == 2 && glyphIndexMode == 0);
    const double limit = TextEngine().deviceSizeLimit;
    return allowed && scaleX * averageWidth < limit && scaleY * height < limit;
  }
  bool AllowPartialDevice() override { return true; }
  void SetGlyphTransform(const double offset[2], const double scale[2]) override {
    m_offset[0] = offset[0];
    m_offset[1] = offset[1];
    m_scale[0] = scale[0];
    m_scale[1] = scale[1];
  }
  bool SetColour(int32_t colour) override { return SelectTextColour(m_out, colour) != 0; }
  void SelectFont(const DeviceFontRequest& font) override { m_font = font; }
  void DrawGlyphPath(int32_t glyph, int32_t) override {
    const CadGlyphOutline* outline = DesignGlyphOutline(CurrentDesignFont(), static_cast<uint16_t>(glyph));
    if (!outline) return;
    GraphikOutput::CoordModeGuard device(m_out, 2);
    FillOutlineOn(m_out, *outline, [&](double fx, double fy) {
      double x = m_offset[0] + fx * m_scale[0], y = m_offset[1] + fy * m_scale[1];
      const Vektor2 p = m_out.DevicePointOf(x, y);
      return std::array<double, 2>{p.x, p.y};
    });
  }
  void DrawGlyphOutline(int32_t glyph, int32_t) override {
    const CadGlyphOutline* outline = DesignGlyphOutline(CurrentDesignFont(), static_cast<uint16_t>(glyph));
    if (!outline) return;
    FillOutlineOn(m_out, *outline, [&](double fx, double fy) {
      return std::array<double, 2>{m_offset[0] + fx * m_scale[0], m_offset[1] + fy * m_scale[1]};
    });
  }
  bool DrawDeviceGlyph(int32_t glyph, int32_t, int32_t colour) override {
    if (!SetColour(colour)) return true;
    const Vektor2 at = m_out.DevicePointOf(m_offset[0], m_offset[1]);
    const double c = m_cos, s = m_sin;
    const double sx = scaleX * m_scale[0], sy = scaleY * m_scale[1];
    const double ax[2] = {sx * c, sx * s}, ay[2] = {-sy * s, sy * c};
    return DrawGlyphAtDevice(m_out, m_font.fontSlot, static_cast<uint16_t>(glyph), ax, ay, at.x, at.y);
  }
  void FillBar(double left, double top, double right, double bottom) override {
    const Vektor2 pts[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    m_out.FillPolygonPts(pts, 4, 0);
  }

 private:
  GraphikOutput& m_out;
  double m_offset[2] = {0, 0}, m_scale[2] = {1, 1};
  double m_angle = 0, m_cos = 1, m_sin = 0;
  Vektor2 m_corners[4];
  DeviceFontRequest m_font;
};

}  // namespace

// --- the drawer's base --------------------------------------------------------

void TirkEditBlockDrawer::BeginText() {
  orientation = 0;
  scaleX = scaleY = 1.0;
  noDevice = 0;
}
int TirkEditBlockDrawer::ClassifyBox(const int32_t[4], int32_t, int32_t) { return 0; }
bool TirkEditBlockDrawer::UseDeviceText(double, double, int) { return false; }
void TirkEditBlockDrawer::SetGlyphTransform(const double[2], const double[2]) {}
bool TirkEditBlockDrawer::SetColour(int32_t) { return false; }
void TirkEditBlockDrawer::DrawGlyphPath(int32_t, int32_t) {}
void TirkEditBlockDrawer::DrawGlyphOutline(int32_t, int32_t) {}
bool TirkEditBlockDrawer::DrawDeviceGlyph(int32_t, int32_t, int32_t) { return false; }
void TirkEditBlockDrawer::FillBar(double, double, double, double) {}

int32_t CurrentDesignFont() { return g_currentDesignFont; }

void DrawTextBlock(TirkEditDocument& d, TirkEditBlockDrawer& drawer) {
  if (LayoutText(d, false) == 0) return;
  DrawLaidOut(d, drawer, 0, 0, 0);
  FreeFonts();
}

void SingleLineOffset(const TirkEditDocument& d, int32_t align, double& dx, double& dy) {
  const TextLayoutState& s = L();
  const int32_t leading = d.charFormatCount > 0 ? InternalLeadingUnits(s.metrics[0]) : 0;
  dx = (align & 2) ? -d.width / 2 : (align & 4) ? -d.width : 0;
  if (align & 8)
    dy = 0;
  else if (align & 128)
    dy = leading;
  else if (align & 32)
    dy = -s.cursorY;
  else if (align & 16)
    dy = (leading - s.firstBaseline) / 2;
  else
    dy = -s.firstBaseline;
}

void DrawTextLine(TirkEditDocument& d, TirkEditBlockDrawer& drawer, double spacing, int32_t cellWidth, int32_t align) {
  if (LayoutSingleLine(d, spacing, cellWidth) == 0) return;
  double dx = 0, dy = 0;
  SingleLineOffset(d, align, dx, dy);
  DrawLaidOut(d, drawer, static_cast<int32_t>(dx), static_cast<int32_t>(dy), cellWidth);
  FreeFonts();
}

bool DrawGlyphAtDevice(GraphikOutput& output, int32_t fontSlot, uint16_t glyph, const double ax[2], const double ay[2],
                       double x, double y) {
  if (!(std::fabs(x) < 1e9 && std::fabs(y) < 1e9)) return false;
  const double wx = std::floor(x), wy = std::floor(y);
  const int qx = std::clamp(static_cast<int>((x - wx) * kGrid), 0, kGrid - 1);
  const int qy = std::clamp(static_cast<int>((y - wy) * kGrid), 0, kGrid - 1);
  ShapeStore& store = Shapes();
  if (store.rowValues >= kKeptRowValues) store.Clear();
  GlyphShape& shape = ShapeOf(store, KeyOf(fontSlot, glyph, ax, ay), fontSlot, glyph, ax, ay);
  if (shape.tooLarge) return false;
  if (shape.chains.empty()) return true;
  static std::vector<GraphikOutput::GlyphRun> runs;
  RunsOf(RowsOf(store, shape, qy), qx, runs);
  return runs.empty() || output.DrawGlyphRunsAt(runs, static_cast<int32_t>(wx), static_cast<int32_t>(wy));
}

void SetSingleLinePlacement(const SingleLinePlacement& placement) { g_placement = placement; }
const SingleLinePlacement& GetSingleLinePlacement() { return g_placement; }
TextColourState& TextColours() { return g_colours; }

int32_t SelectTextColour(GraphikOutput& output, int32_t colour) {
  TextColourState& c = g_colours;
  if (colour == c.cached && c.lastTarget == 1) return c.result;
  c.cached = colour;
  int32_t resolved = colour;
  if (colour == -1) resolved = c.byLayer;
  if (colour == -3) resolved = c.byDefault;
  c.lastTarget = 1;
  if (c.mode == 1 || c.mode == 3) {
    output.SetLineColour(resolved);
    output.SetFillColour(resolved);
  }
  output.SelectBrush();
  c.result = 1;
  return 1;
}

int32_t DrawSingleLine(TirkEditDocument& d, GraphikOutput& output, double spacing, int32_t cellWidth, int32_t align) {
  if (LayoutSingleLine(d, spacing, cellWidth) == 0) return 0;
  return DrawLaidOutSingleLine(d, output, cellWidth, align);
}

int32_t DrawLaidOutSingleLine(TirkEditDocument& d, GraphikOutput& output, int32_t cellWidth, int32_t align) {
  double dx = 0, dy = 0;
  SingleLineOffset(d, align, dx, dy);
  const SingleLinePlacement& p = g_placement;
  output.PushTransform(Trafo2D::FromAxes({p.axisX[0], p.axisX[1]}, {p.axisY[0], p.axisY[1]}, {p.origin[0], p.origin[1]}));
  OutputTextDrawer drawer(output);
  DrawLaidOut(d, drawer, static_cast<int32_t>(dx), static_cast<int32_t>(dy), cellWidth);
  output.PopTransform();
  FreeFonts();
  return 1;
}

int32_t DrawBlockOnOutput(TirkEditDocument& d, GraphikOutput& output) {
  if (LayoutText(d, false) == 0) return 0;
  const SingleLinePlacement& p = g_placement;
  output.PushTransform(Trafo2D::FromAxes({p.axisX[0], p.axisX[1]}, {p.axisY[0], p.axisY[1]}, {p.origin[0], p.origin[1]}));
  OutputTextDrawer drawer(output);
  DrawLaidOut(d, drawer, 0, 0, 0);
  output.PopTransform();
  FreeFonts();
  return 1;
}
