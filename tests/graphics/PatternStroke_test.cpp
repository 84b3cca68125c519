#include "graphics/LinienMuster.h"
#include "graphics/PatternStroke.h"
#include "tests/graphics/CairoFill.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// Line patterns laid along lines, arcs, circles and polylines, checked
// against Cairo's own dash stroking of the same path with the same dash
// array (the middle of the path, between the start and end pieces that
// share the leftover length), and symbol and dot places against the arc
// length at which the pattern puts them.

namespace {

struct Seg {
  double x1, y1, x2, y2;
};
using Pt = std::array<double, 2>;

// Records what reaches the device: dashes, dots, and the lines that symbols
// draw (in device mode, through DrawLine).
class StrokeOutput : public GraphikOutput {
 public:
  // One device unit per world unit, the world box's corner on the device's.
  StrokeOutput(int w, int h, const Box& world) {
    SetDeviceRect(0, 0, w, h);
    const double origin[2] = {world.xmin, world.ymin};
    SetScale(1.0, origin);
  }
  void SelectPen() override {}
  void SelectBrush() override {}
  void DrawMarker(const double*, int) override {}
  void DrawDeviceLine(double x1, double y1, double x2, double y2) override { dashes.push_back({x1, y1, x2, y2}); }
  void DrawDevicePoint(const double p[2]) override { dots.push_back({p[0], p[1]}); }
  int DrawLine(double x1, double y1, double x2, double y2) override {
    if (CoordMode() == 2) {
      symbolLines.push_back({x1, y1, x2, y2});
      return 1;
    }
    return GraphikOutput::DrawLine(x1, y1, x2, y2);
  }
  void Clear() {
    dashes.clear();
    dots.clear();
    symbolLines.clear();
  }
  std::vector<Seg> dashes;
  std::vector<Pt> dots;
  std::vector<Seg> symbolLines;
};

// A pattern of gaps (kind 0) and dashes (1) of the given lengths.
void MakePattern(GraphikOutput::LinienMuster& p, std::initializer_list<std::pair<int, double>> elements) {
  p.Clear();
  p.elementCount = 0;
  p.period = 0;
  p.extraValue = 0;
  for (const auto& [kind, length] : elements) {
    auto& e = p.elements[p.elementCount++];
    e.kind = static_cast<uint8_t>(kind);
    e.value = length;
    if (kind == 0 || kind == 1) p.period += length;
    if (kind == 0) p.extraValue = std::max(p.extraValue, length);
  }
  p.continuous = 1;
}

double Length(const std::vector<Pt>& path) {
  double l = 0;
  for (std::size_t i = 1; i < path.size(); ++i) l += std::hypot(path[i][0] - path[i - 1][0], path[i][1] - path[i - 1][1]);
  return l;
}

// The point at arc length t and the direction of its segment.
Pt PointAt(const std::vector<Pt>& path, double t, Pt* direction = nullptr) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    const double dx = path[i][0] - path[i - 1][0], dy = path[i][1] - path[i - 1][1];
    const double l = std::hypot(dx, dy);
    if (t <= l || i + 1 == path.size()) {
      if (direction) *direction = {dx / l, dy / l};
      return {path[i - 1][0] + dx * t / l, path[i - 1][1] + dy * t / l};
    }
    t -= l;
  }
  return path.back();
}

std::vector<Pt> SubPath(const std::vector<Pt>& path, double from, double to) {
  std::vector<Pt> out{PointAt(path, from)};
  double at = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    at += std::hypot(path[i][0] - path[i - 1][0], path[i][1] - path[i - 1][1]);
    if (at > from && at < to) out.push_back(path[i]);
  }
  out.push_back(PointAt(path, to));
  return out;
}

// Where the pattern (lengths in device units) places its pieces along a
// path of length len: the start piece (r + d) / 2 of the first dash, whole
// periods from the second element on, the same piece at the end.
struct Layout {
  double start = 0;               // the start and end pieces' length
  std::vector<double> dots;       // arc lengths of the dots of the middle
  std::vector<double> symbols;    // and of the symbols
};
Layout ExpectedLayout(const GraphikOutput::LinienMuster& p, double len) {
  Layout l;
  double r = std::fmod(len, p.period);
  if (std::fabs(r - p.period) < 1e-6) r = 0;
  l.start = (r + p.elements[0].value) / 2;
  double t = l.start;
  for (int i = 1;; i = (i + 1) % p.elementCount) {
    if (i == 0 && t >= len - l.start - 1e-6) break;
    const auto& e = p.elements[i];
    if (e.kind == 2 || e.kind == 3) {
      l.symbols.push_back(t);
    } else {
      if (e.kind == 1 && e.value == 0) l.dots.push_back(t);
      t += e.value;
    }
  }
  return l;
}

constexpr int W = 400, H = 300;

cairo_t* NewCanvas(cairo_surface_t** surface) {
  cairo_t* cr = NewWhiteAliasedCairo(W, H, surface);
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_source_rgb(cr, 0, 0, 0);
  return cr;
}

std::vector<bool> Pixels(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<bool> on(W * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) on[y * W + x] = (reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF) == 0;
  return on;
}

std::vector<bool> RenderSegments(const std::vector<Seg>& segs) {
  cairo_surface_t* s;
  cairo_t* cr = NewCanvas(&s);
  for (const Seg& g : segs) {
    cairo_move_to(cr, g.x1, g.y1);
    cairo_line_to(cr, g.x2, g.y2);
    cairo_stroke(cr);
  }
  std::vector<bool> px = Pixels(s);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return px;
}

void StrokePath(cairo_t* cr, const std::vector<Pt>& path) {
  cairo_move_to(cr, path[0][0], path[0][1]);
  for (std::size_t i = 1; i < path.size(); ++i) cairo_line_to(cr, path[i][0], path[i][1]);
  cairo_stroke(cr);
}

// Cairo's picture of the pattern on the path: the two end pieces solid, the
// middle dashed by Cairo from the second element on.
std::vector<bool> RenderReference(const std::vector<Pt>& path, const GraphikOutput::LinienMuster& p, const Box& clip) {
  const double len = Length(path);
  const Layout l = ExpectedLayout(p, len);
  cairo_surface_t* s;
  cairo_t* cr = NewCanvas(&s);
  cairo_rectangle(cr, clip.xmin, clip.ymin, clip.xmax - clip.xmin, clip.ymax - clip.ymin);
  cairo_clip(cr);
  StrokePath(cr, SubPath(path, 0, l.start));
  StrokePath(cr, SubPath(path, len - l.start, len));
  std::vector<double> dashes;
  for (int i = 0; i < p.elementCount; ++i)
    if (p.elements[i].kind <= 1) dashes.push_back(p.elements[i].value);
  cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), p.elements[0].value);
  StrokePath(cr, SubPath(path, l.start, len - l.start));
  std::vector<bool> px = Pixels(s);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return px;
}

// Pixels set in one picture only; and how many are set in the reference.
int Differing(const std::vector<bool>& a, const std::vector<bool>& b, int* inReference) {
  int diff = 0;
  *inReference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    diff += a[i] != b[i];
    *inReference += b[i];
  }
  return diff;
}

// The chords of an arc or circle as the output breaks it up (no pattern).
std::vector<Pt> ChordsOf(StrokeOutput& out, double cx, double cy, double sx, double sy, double ex, double ey, int kind) {
  out.SetLineType(1);
  out.Clear();
  if (kind == 5)
    out.DrawCircle(cx, cy, std::hypot(sx - cx, sy - cy));
  else
    out.DrawArcCcw(cx, cy, sx, sy, ex, ey);
  std::vector<Pt> path{{out.dashes.front().x1, out.dashes.front().y1}};
  for (const Seg& s : out.dashes) path.push_back({s.x2, s.y2});
  out.Clear();
  return path;
}

std::vector<Pt> DevicePath(const StrokeOutput& out, const std::vector<Pt>& world) {
  std::vector<Pt> path;
  for (Pt p : world) {
    out.ToDevice(p[0], p[1]);
    path.push_back(p);
  }
  return path;
}

}  // namespace

TEST(PatternStroke, ALineStartsAndEndsWithTheSameShareOfTheLeftover) {
  // Dash 4, gap 2 on a line of 20: 3 of dash, then gap, dash, gap, dash,
  // gap, and 3 of dash at the end.
  StrokeOutput out(100, 100, Box(0, 0, 100, 100));
  GraphikOutput::LinienMuster p;
  MakePattern(p, {{1, 4}, {0, 2}});
  out.SetLinePattern(&p);
  out.DrawLine(10, 50, 30, 50);
  ASSERT_EQ(out.dashes.size(), 4u);
  const double expected[4][2] = {{10, 13}, {15, 19}, {21, 25}, {27, 30}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(out.dashes[i].x1, expected[i][0], 1e-9) << i;
    EXPECT_NEAR(out.dashes[i].x2, expected[i][1], 1e-9) << i;
  }
  EXPECT_TRUE(out.dots.empty());
}

TEST(PatternStroke, TooShortOrTooFinePatternsDrawSolid) {
  StrokeOutput out(100, 100, Box(0, 0, 100, 100));
  GraphikOutput::LinienMuster p;
  MakePattern(p, {{1, 4}, {0, 2}});
  out.SetLinePattern(&p);
  out.DrawLine(10, 50, 15, 50);  // shorter than one period
  ASSERT_EQ(out.dashes.size(), 1u);
  EXPECT_DOUBLE_EQ(out.dashes[0].x2 - out.dashes[0].x1, 5.0);
  out.Clear();
  out.SetLineWidthMM(20);  // the longest gap becomes 0.4 pixels
  out.DrawLine(10, 50, 90, 50);
  EXPECT_EQ(out.dashes.size(), 1u);
  out.Clear();
  GraphikOutput::LinienMuster one;
  MakePattern(one, {{1, 4}});
  out.SetLineWidthMM(100);
  out.SetLinePattern(&one);
  out.DrawLine(10, 50, 90, 50);
  EXPECT_EQ(out.dashes.size(), 1u);
}

TEST(PatternStroke, ADotPatternPutsDotsAtEveryPeriodAndAtBothEnds) {
  StrokeOutput out(100, 100, Box(0, 0, 100, 100));
  GraphikOutput::LinienMuster p;
  MakePattern(p, {{1, 0}, {0, 3}});
  out.SetLinePattern(&p);
  out.DrawLine(0, 10, 20, 10);
  std::vector<double> xs;
  for (const Pt& d : out.dots) xs.push_back(d[0]);
  std::sort(xs.begin(), xs.end());
  const std::vector<double> expected{0, 2.5, 5.5, 8.5, 11.5, 14.5, 17.5, 20};
  ASSERT_EQ(xs.size(), expected.size());
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-9);
  EXPECT_TRUE(out.dashes.empty());
}

// Every kind of path, several patterns, against Cairo.
TEST(PatternStroke, DashesFallWhereCairoDashesTheSamePath) {
  const Box world(0, 0, W, H);
  struct PatternCase {
    const char* name;
    std::initializer_list<std::pair<int, double>> elements;
  };
  const PatternCase patterns[] = {
      {"dash", {{1, 12}, {0, 4}}},
      {"dash-dot", {{1, 10}, {0, 3}, {1, 0}, {0, 3}}},
      {"centre", {{1, 24}, {0, 4}, {1, 8}, {0, 4}}},
      {"phantom", {{1, 24}, {0, 4}, {1, 8}, {0, 4}, {1, 8}, {0, 4}}},
      {"two dots", {{1, 12}, {0, 4}, {1, 0}, {0, 4}, {1, 0}, {0, 4}}},
      {"border", {{1, 12}, {0, 4}, {1, 12}, {0, 4}, {1, 0}, {0, 4}}},
  };
  struct PathCase {
    const char* name;
    int kind;  // 1 line, 2 polyline, 3 arc, 5 circle
    std::vector<Pt> points;
  };
  const PathCase paths[] = {
      {"line", 1, {{20, 30}, {370, 250}}},
      {"steep line", 1, {{200, 10}, {215, 290}}},
      {"polyline", 2, {{20, 20}, {300, 40}, {310, 200}, {60, 280}, {30, 120}}},
      {"arc", 3, {{200, 150}, {320, 150}, {120, 250}}},
      {"circle", 5, {{200, 150}, {290, 150}, {290, 150}}},
  };
  for (const PathCase& pc : paths) {
    for (const PatternCase& pat : patterns) {
      StrokeOutput out(W, H, world);
      GraphikOutput::LinienMuster p;
      MakePattern(p, pat.elements);
      std::vector<Pt> path;
      if (pc.kind == 3 || pc.kind == 5) {
        const auto& q = pc.points;
        path = ChordsOf(out, q[0][0], q[0][1], q[1][0], q[1][1], q[2][0], q[2][1], pc.kind);
      } else {
        path = DevicePath(out, pc.points);
      }
      out.SetLinePattern(&p);
      std::vector<double> xs, ys;
      for (const Pt& w : pc.points) {
        xs.push_back(w[0]);
        ys.push_back(w[1]);
      }
      const auto& q = pc.points;
      if (pc.kind == 1)
        out.DrawLine(q[0][0], q[0][1], q[1][0], q[1][1]);
      else if (pc.kind == 2)
        out.DrawPolyline(xs.data(), ys.data(), static_cast<int>(xs.size()));
      else if (pc.kind == 3)
        out.DrawArcCcw(q[0][0], q[0][1], q[1][0], q[1][1], q[2][0], q[2][1]);
      else
        out.DrawCircle(q[0][0], q[0][1], std::hypot(q[1][0] - q[0][0], q[1][1] - q[0][1]));
      const double* c = out.DeviceClipBox();
      const std::vector<bool> ours = RenderSegments(out.dashes);
      const std::vector<bool> theirs = RenderReference(path, p, Box(c[0], c[1], c[2], c[3]));
      int inReference = 0;
      const int diff = Differing(ours, theirs, &inReference);
      EXPECT_GT(inReference, 100) << pc.name << " " << pat.name;
      // Only the pixels at the ends of a dash may round the other way.
      EXPECT_LE(diff, std::max(4, inReference / 100)) << pc.name << " " << pat.name;
      // The dots of the pattern sit at their arc lengths.
      const Layout l = ExpectedLayout(p, Length(path));
      ASSERT_EQ(out.dots.size(), l.dots.size()) << pc.name << " " << pat.name;
      for (std::size_t i = 0; i < l.dots.size(); ++i) {
        const Pt e = PointAt(path, l.dots[i]);
        EXPECT_NEAR(out.dots[i][0], e[0], 1e-6) << pc.name << " " << pat.name << " dot " << i;
        EXPECT_NEAR(out.dots[i][1], e[1], 1e-6) << pc.name << " " << pat.name << " dot " << i;
      }
    }
  }
}

TEST(PatternStroke, APolylineCarriesADashAroundItsCorner) {
  StrokeOutput out(100, 100, Box(0, 0, 100, 100));
  GraphikOutput::LinienMuster p;
  MakePattern(p, {{1, 10}, {0, 2}});
  out.SetLinePattern(&p);
  // 12 + 24 = 36 = 3 periods: the first dash is 5 long, the corner at 12
  // falls 5 into the second dash (12 to 22 along the path).
  const double xs[3] = {10, 22, 22}, ys[3] = {10, 10, 34};
  out.DrawPolyline(xs, ys, 3);
  bool before = false, after = false;
  for (const Seg& s : out.dashes) {
    before = before || (std::fabs(s.x1 - 17) < 1e-9 && std::fabs(s.x2 - 22) < 1e-9 && s.y1 == 10);
    after = after || (s.x1 == 22 && std::fabs(s.y1 - 10) < 1e-9 && std::fabs(s.y2 - 15) < 1e-9);
  }
  EXPECT_TRUE(before);
  EXPECT_TRUE(after);
}

TEST(PatternStroke, APathPartOutsideTheWindowKeepsThePhaseOfWhatFollows) {
  const Box world(0, 0, W, H);
  StrokeOutput out(W, H, world);
  out.SetClipBox(Box(100, 0, W, H));
  GraphikOutput::LinienMuster p;
  MakePattern(p, {{1, 14}, {0, 5}});
  out.SetLinePattern(&p);
  // The first edge lies left of the clip box.
  const double xs[4] = {10, 60, 380, 380}, ys[4] = {20, 280, 250, 40};
  out.DrawPolyline(xs, ys, 4);
  const std::vector<Pt> path = DevicePath(out, {{10, 20}, {60, 280}, {380, 250}, {380, 40}});
  const double* c = out.DeviceClipBox();
  for (const Seg& s : out.dashes) EXPECT_GE(std::min(s.x1, s.x2), c[0] - 1e-9);
  int inReference = 0;
  const int diff = Differing(RenderSegments(out.dashes), RenderReference(path, p, Box(c[0], c[1], c[2], c[3])),
                             &inReference);
  EXPECT_GT(inReference, 100);
  EXPECT_LE(diff, std::max(4, inReference / 100));
}

TEST(PatternStroke, SymbolsTurnWithTheLineOrStayUpright) {
  // A tick of one unit across the line at the symbol's place.
  LMProgramReset(nullptr, 0);
  const double a[2] = {0, 0}, b[2] = {0, 1};
  LMProgramPutLine(a, b);
  LMProgramPutByte(0);
  LMSymbolRef tick(new GraphikOutput::LMSymbol(LMProgramGetSize()));
  LMProgramCopyTo(tick->Program());
  LMSymbolExtent(*tick);
  EXPECT_DOUBLE_EQ(tick->extentY, 1.0);

  // Along a line, a polyline and an arc (as the output breaks it into
  // chords), for both symbol kinds.
  struct PathCase {
    const char* name;
    int kind;  // 1 line, 2 polyline, 3 arc
    std::vector<Pt> points;
  };
  const PathCase paths[] = {
      {"line", 1, {{30, 40}, {330, 220}}},
      {"polyline", 2, {{20, 20}, {300, 40}, {310, 200}, {60, 280}}},
      {"arc", 3, {{200, 150}, {320, 150}, {120, 250}}},
  };
  for (const PathCase& pc : paths) {
    for (const uint8_t kind : {uint8_t(2), uint8_t(3)}) {
      StrokeOutput out(W, H, Box(0, 0, W, H));
      GraphikOutput::LinienMuster p;
      MakePattern(p, {{1, 10}, {0, 4}, {kind, 0}, {0, 4}});
      p.elements[2].symbol = tick;
      p.continuous = 0;
      p.extraValue = 1;
      const auto& q = pc.points;
      const std::vector<Pt> path =
          pc.kind == 3 ? ChordsOf(out, q[0][0], q[0][1], q[1][0], q[1][1], q[2][0], q[2][1], 3) : DevicePath(out, q);
      out.SetLinePattern(&p);
      if (pc.kind == 1) {
        out.DrawLine(q[0][0], q[0][1], q[1][0], q[1][1]);
      } else if (pc.kind == 2) {
        std::vector<double> xs, ys;
        for (const Pt& w : q) {
          xs.push_back(w[0]);
          ys.push_back(w[1]);
        }
        out.DrawPolyline(xs.data(), ys.data(), static_cast<int>(xs.size()));
      } else {
        out.DrawArcCcw(q[0][0], q[0][1], q[1][0], q[1][1], q[2][0], q[2][1]);
      }
      const Layout l = ExpectedLayout(p, Length(path));
      ASSERT_EQ(out.symbolLines.size(), l.symbols.size()) << pc.name << " " << int(kind);
      for (std::size_t i = 0; i < l.symbols.size(); ++i) {
        Pt direction{};
        const Pt at = PointAt(path, l.symbols[i], &direction);
        const Seg& s = out.symbolLines[i];
        EXPECT_NEAR(s.x1, at[0], 1e-6) << pc.name << " " << i;
        EXPECT_NEAR(s.y1, at[1], 1e-6) << pc.name << " " << i;
        // The tick is one unit at the output's scale (1), across the line
        // for kind 2, upright for kind 3.
        const Pt across = kind == 2 ? Pt{-direction[1], direction[0]} : Pt{0, 1};
        EXPECT_NEAR(s.x2 - s.x1, across[0], 1e-6) << pc.name << " " << i;
        EXPECT_NEAR(s.y2 - s.y1, across[1], 1e-6) << pc.name << " " << i;
      }
    }
  }
  // The patterns above shared the symbol; only the test's use is left once
  // the stroker's copy moved on to another pattern.
  GraphikOutput::LinienMuster plain;
  MakePattern(plain, {{1, 4}, {0, 2}});
  StrokeOutput out(100, 100, Box(0, 0, 100, 100));
  out.SetLinePattern(&plain);
  out.DrawLine(0, 0, 50, 0);
  EXPECT_EQ(tick->RefCount(), 1);
}
