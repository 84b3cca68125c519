// The raster canvas against Cairo on an image surface (antialiasing off) on
// the same scene: 100,000 lines of 1 to 200 pixels, 10,000 filled polygons
// and 2,000 text lines (a TrueType face, 16 pixels high) on a 1280 x 1024
// picture; the canvas alone and through the device-context output in world
// coordinates. BM_CanvasVersusCairo times both on the whole scene and reports
// our time divided by Cairo's.
//
// The texts are the same strings in the same face at the same size on both
// sides: our text height (16) is the face's ascent less its internal
// leading, so Cairo's em is that height times the face's em factor. The
// set-up of every text benchmark draws the texts once on both sides and
// stops with an error when the inked areas differ by more than 3 percent
// (counters ink_ours and ink_cairo: inked pixels), so a ratio always
// compares the same picture.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/common/BenchCairoPicture.h"
#include "bench/common/BenchPicture.h"
#include "graphics/CadFont.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kLines = 100000;
constexpr int kPolygons = 10000;
constexpr int kTexts = 2000;
constexpr double kTextHeight = 16;

struct Scene {
  struct Line {
    int x1, y1, x2, y2;
    uint32_t colour;
  };
  struct Poly {
    std::vector<RasterCanvas::Point> points;
    uint32_t colour;
  };
  std::vector<Line> lines;
  std::vector<Poly> polygons;
  struct Text {
    int x, y;
    std::u16string text;
    std::string utf8;
  };
  std::vector<Text> texts;

  Scene() {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < kLines; ++i) {
      const double len = 1 + 199 * unit(rng), a = 2 * M_PI * unit(rng);
      const int x = static_cast<int>(unit(rng) * kWidth), y = static_cast<int>(unit(rng) * kHeight);
      lines.push_back({x, y, x + static_cast<int>(len * std::cos(a)), y + static_cast<int>(len * std::sin(a)),
                       static_cast<uint32_t>(rng() & 0xFFFFFF)});
    }
    for (int i = 0; i < kPolygons; ++i) {
      Poly p;
      const int n = 3 + static_cast<int>(rng() % 6);
      const double cx = unit(rng) * kWidth, cy = unit(rng) * kHeight, r = 5 + 60 * unit(rng);
      for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * (k + unit(rng) * 0.8) / n;
        p.points.push_back({static_cast<int32_t>(cx + r * std::cos(a)), static_cast<int32_t>(cy + r * std::sin(a))});
      }
      p.colour = static_cast<uint32_t>(rng() & 0xFFFFFF);
      polygons.push_back(std::move(p));
    }
    const char* words[] = {"Wand", "Decke", "Fenster", "Tuer", "Raum", "Dach", "Achse", "12.50", "3,875", "m2"};
    for (int i = 0; i < kTexts; ++i) {
      Text t{static_cast<int>(unit(rng) * (kWidth - 200)), static_cast<int>(20 + unit(rng) * (kHeight - 40)), {}, {}};
      for (int k = 0; k < 4; ++k) {
        if (k) t.utf8 += ' ';
        t.utf8 += words[rng() % 10];
      }
      for (char ch : t.utf8) t.text += static_cast<char16_t>(ch);
      texts.push_back(std::move(t));
    }
  }
};

const Scene& TheScene() {
  static const Scene scene;
  return scene;
}

COLORREF Ref(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

void CanvasLines(RasterCanvas& c) {
  for (const auto& l : TheScene().lines) {
    c.SelectPen({RasterCanvas::kSolid, Ref(l.colour)});
    c.MoveTo(l.x1, l.y1);
    c.LineTo(l.x2, l.y2);
  }
}

void CanvasFills(RasterCanvas& c) {
  c.SelectPen({RasterCanvas::kNull, 0});
  for (const auto& p : TheScene().polygons) {
    c.SelectBrush({false, Ref(p.colour)});
    c.Polygon(p.points.data(), static_cast<int>(p.points.size()));
  }
}

// The TrueType face of the texts in the font table (loaded once).
int TextFont() {
  static const int font = [] {
    if (CadFontLoadAll(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt") != 0) return 1;
    const int found = CadFontFind(u"DejaVu Sans", 0, 0);
    return found ? found : 1;
  }();
  return font;
}

// Cairo's font size (its em) for the texts: our height times the em factor.
double CairoTextSize() { return kTextHeight * CadFontStyleFactor(TextFont(), 0, 2); }

// Cairo's picture of the scene: even-odd fills, the texts' font.
struct CairoScene : tirk::bench::CairoPicture {
  CairoScene() : CairoPicture(kWidth, kHeight) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, CairoTextSize());
    cairo_font_options_t* options = tirk::bench::UnhintedFontOptions();
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
  }
};

void SetColour(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

void CairoLines(cairo_t* cr) {
  for (const auto& l : TheScene().lines) {
    SetColour(cr, l.colour);
    // Pixel centres, as a one-pixel pen on the device.
    cairo_move_to(cr, l.x1 + 0.5, l.y1 + 0.5);
    cairo_line_to(cr, l.x2 + 0.5, l.y2 + 0.5);
    cairo_stroke(cr);
  }
}

void CairoFills(cairo_t* cr) {
  for (const auto& p : TheScene().polygons) {
    SetColour(cr, p.colour);
    cairo_move_to(cr, p.points[0].x, p.points[0].y);
    for (std::size_t k = 1; k < p.points.size(); ++k) cairo_line_to(cr, p.points[k].x, p.points[k].y);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// Our texts fill each glyph's outline (the text engine shapes them, with
// their kerning): Cairo fills the glyphs' path (its toy text does not kern,
// which moves glyphs but inks as much).
void CairoTexts(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (const auto& t : TheScene().texts) {
    cairo_move_to(cr, t.x, t.y);
    cairo_text_path(cr, t.utf8.c_str());
    cairo_fill(cr);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

// Cairo's fastest way, for comparison only: the glyph bitmaps it caches.
void CairoShowTexts(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const auto& t : TheScene().texts) {
    cairo_move_to(cr, t.x, t.y);
    cairo_show_text(cr, t.utf8.c_str());
  }
}

void OutputTexts(DcOutput& out) {
  out.SetLineColour(1);
  TextStyle& style = out.GetTextStyle();
  style.font = TextFont();
  style.height = kTextHeight;
  style.width = 1.0;
  style.SetFlags(1);
  for (const auto& t : TheScene().texts) out.DrawText(t.x, kHeight - 1 - t.y, 0, t.text.c_str());
}

void OutputLines(DcOutput& out) {
  for (const auto& l : TheScene().lines) {
    out.SetLineColour(static_cast<int32_t>(l.colour & 0xFF));
    out.DrawLine(l.x1, l.y1, l.x2, l.y2);
  }
}

void OutputFills(DcOutput& out) {
  std::vector<double> xs, ys;
  for (const auto& p : TheScene().polygons) {
    xs.clear();
    ys.clear();
    for (const auto& q : p.points) {
      xs.push_back(q.x);
      ys.push_back(q.y);
    }
    out.SetFillColour(static_cast<int32_t>(p.colour & 0xFF));
    out.FillPolygonXY(xs.data(), ys.data(), static_cast<int>(xs.size()), 0);
  }
}

struct OutputPicture : tirk::bench::BenchPicture<> {
  OutputPicture() : BenchPicture(kWidth, kHeight) {}
};

// Pixels that are not white.
int64_t Inked(const uint32_t* pixels, int width, int height, int stride) {
  int64_t n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) n += (pixels[static_cast<std::size_t>(y) * stride + x] & 0xFFFFFF) != 0xFFFFFF;
  return n;
}

// The inked areas of the texts alone, ours and Cairo's.
std::pair<int64_t, int64_t> TextInk() {
  OutputPicture ours;
  ours.canvas.Clear(0xFFFFFF);
  OutputTexts(ours.out);
  CairoScene cairo;
  cairo_set_source_rgb(cairo.cr, 1, 1, 1);
  cairo_paint(cairo.cr);
  CairoTexts(cairo.cr);
  cairo_surface_flush(cairo.surface);
  const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(cairo.surface));
  const int stride = cairo_image_surface_get_stride(cairo.surface) / 4;
  return {Inked(ours.canvas.Pixels(), kWidth, kHeight, kWidth), Inked(data, kWidth, kHeight, stride)};
}

// Stops the benchmark unless both sides ink the same area within 3 percent.
bool SameTextPicture(benchmark::State& state) {
  static const std::pair<int64_t, int64_t> ink = TextInk();
  state.counters["ink_ours"] = static_cast<double>(ink.first);
  state.counters["ink_cairo"] = static_cast<double>(ink.second);
  const double larger = static_cast<double>(std::max(ink.first, ink.second));
  if (larger > 0 && std::abs(static_cast<double>(ink.first - ink.second)) <= 0.03 * larger) return true;
  static const std::string error = "the texts ink different areas: " + std::to_string(ink.first) +
                                   " pixels on our side, " + std::to_string(ink.second) + " on Cairo's";
  state.SkipWithError(error.c_str());
  return false;
}

// The canvas of the scene's size.
struct CanvasScene : RasterCanvas {
  CanvasScene() : RasterCanvas(kWidth, kHeight) {}
};

// One kind of drawing on one side, timed alone; the texts only where both
// sides ink the same area.
template <class Picture>
void TimeAlone(benchmark::State& state, void (*draw)(Picture&), int64_t items, bool texts) {
  TheScene();
  if (texts) {
    TextFont();
    if (!SameTextPicture(state)) return;
  }
  Picture pic;
  for (auto _ : state) draw(pic);
  state.SetItemsProcessed(state.iterations() * items);
}

template <class Picture>
void TimeAlone(const char* name, void (*draw)(Picture&), int64_t items, bool texts = false) {
  benchmark::RegisterBenchmark(name, [=](benchmark::State& state) { TimeAlone(state, draw, items, texts); })
      ->Unit(benchmark::kMillisecond);
}

[[maybe_unused]] const bool kTimedAlone = [] {
  TimeAlone<CanvasScene>("BM_CanvasLines", [](CanvasScene& c) { CanvasLines(c); }, kLines);
  TimeAlone<CairoScene>("BM_CairoLines", [](CairoScene& pic) { CairoLines(pic.cr); }, kLines);
  TimeAlone<OutputPicture>("BM_OutputLines", [](OutputPicture& pic) { OutputLines(pic.out); }, kLines);
  TimeAlone<CanvasScene>("BM_CanvasFills", [](CanvasScene& c) { CanvasFills(c); }, kPolygons);
  TimeAlone<CairoScene>("BM_CairoFills", [](CairoScene& pic) { CairoFills(pic.cr); }, kPolygons);
  TimeAlone<OutputPicture>("BM_OutputFills", [](OutputPicture& pic) { OutputFills(pic.out); }, kPolygons);
  TimeAlone<OutputPicture>("BM_OutputTexts", [](OutputPicture& pic) { OutputTexts(pic.out); }, kTexts, true);
  TimeAlone<CairoScene>("BM_CairoTexts", [](CairoScene& pic) { CairoTexts(pic.cr); }, kTexts, true);
  TimeAlone<CairoScene>("BM_CairoShowTexts", [](CairoScene& pic) { CairoShowTexts(pic.cr); }, kTexts);
  return true;
}();

template <typename F>
double Seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Our time over Cairo's (below 1: the canvas is faster).
void BM_CanvasVersusCairo(benchmark::State& state) {
  TheScene();
  RasterCanvas c(kWidth, kHeight);
  CairoScene pic;
  OutputPicture out;
  TextFont();
  if (!SameTextPicture(state)) return;
  double lines = 0, cairoLines = 0, fills = 0, cairoFills = 0, outLines = 0, outFills = 0, texts = 0, cairoTexts = 0,
         cairoShown = 0;
  for (auto _ : state) {
    lines += Seconds([&] { CanvasLines(c); });
    cairoLines += Seconds([&] { CairoLines(pic.cr); });
    fills += Seconds([&] { CanvasFills(c); });
    cairoFills += Seconds([&] { CairoFills(pic.cr); });
    outLines += Seconds([&] { OutputLines(out.out); });
    outFills += Seconds([&] { OutputFills(out.out); });
    texts += Seconds([&] { OutputTexts(out.out); });
    cairoTexts += Seconds([&] { CairoTexts(pic.cr); });
    cairoShown += Seconds([&] { CairoShowTexts(pic.cr); });
  }
  state.counters["lines_ratio"] = lines / cairoLines;
  state.counters["fills_ratio"] = fills / cairoFills;
  state.counters["output_lines_ratio"] = outLines / cairoLines;
  state.counters["output_fills_ratio"] = outFills / cairoFills;
  state.counters["output_texts_ratio"] = texts / cairoTexts;
  // Against Cairo's own glyph cache (a thinner picture: no outlines).
  state.counters["output_texts_shown_ratio"] = texts / cairoShown;
}
BENCHMARK(BM_CanvasVersusCairo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
