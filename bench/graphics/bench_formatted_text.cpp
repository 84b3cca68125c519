// Formatted texts laid out and drawn on the raster canvas against Pango
// laying out and Cairo drawing the same texts on an image surface
// (antialiasing off): 10,000 texts of three lines (a title, a value, a
// remark; DejaVu Sans, the title larger) at places spread over a 1600 x 1200
// picture. Each text is loaded from its stored blobs, laid out and drawn;
// Pango lays each text out anew (its text set again) and Cairo shows it.
// BM_FormattedTextVersusPango times both on the whole scene and reports our
// time divided by theirs (goal: 1 or less). The set-up draws the scene on
// both sides once and stops with an error when the inked areas differ by
// more than 5 percent, so the ratio compares the same picture, and when a
// second drawing of ours gives other pixels than the first.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/common/BenchCairoPicture.h"
#include "bench/common/BenchPicture.h"
#include "graphics/CadFont.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "graphics/formattedtext/GlyphOutput.h"
#include "graphics/formattedtext/TextEngine.h"
#include "graphics/formattedtext/TextLayout.h"
#include "model/formattedtext/TirkTextObjekt.h"
#include "platform/codepage.h"
#include "tests/support/MemoryTextObjekt.h"

namespace {

constexpr int kWidth = 1600, kHeight = 1200, kTexts = 10000;
// 100 layout units (1/100 mm) to a pixel; the value and remark 12 pixels
// to the em, the title 18.
constexpr int16_t kSmall = 1200, kLarge = 1800;
constexpr double kPixelsPerUnit = 0.01;

const char16_t* const kTitles[] = {u"Wohnen", u"Küche", u"Schlafen", u"Bad", u"Flur", u"Arbeiten"};
const char16_t* const kValues[] = {u"24,5 m²", u"12,0 m²", u"16,8 m²", u"6,2 m²", u"9,4 m²", u"11,1 m²"};
const char16_t* const kRemarks[] = {u"Parkett, Fußbodenheizung", u"Fliesen, Fenster Süd", u"Teppich, Dachschräge",
                                    u"Fliesen, Lüftung",         u"Naturstein",           u"Eiche geölt, Nordlicht"};

struct Text {
  double x, y;  // the first line's top left, device pixels (y up)
  int kind;
};

struct Scene {
  Scene() {
    if (CadFontLoadAll(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt") != 0) return;
    const int32_t number = CadFontFind(u"DejaVu Sans", 0, 0);
    if (number <= kCadFontVectorCount) return;
    font = static_cast<int16_t>(FontNumberToIndex(number));
    std::mt19937 rng(58);
    std::uniform_real_distribution<double> x(5, kWidth - 200), y(60, kHeight - 5);
    for (int i = 0; i < kTexts; ++i) texts.push_back({x(rng), y(rng), i % 6});
    for (int k = 0; k < 6; ++k) {
      auto d = std::make_unique<TirkEditDocument>();
      const std::u16string s = std::u16string(kTitles[k]) + u"\r" + kValues[k] + u"\r" + kRemarks[k];
      d->length = static_cast<int32_t>(s.size());
      d->paragraphCount = 1;
      d->AddCharFormat({font, kSmall, 0});
      d->AddCharFormat({font, kLarge, 0});
      const int32_t titleEnd = static_cast<int32_t>(std::u16string(kTitles[k]).size());
      for (int32_t i = 0; i < d->length; ++i) {
        d->text[i] = s[static_cast<std::size_t>(i)];
        d->chars[i] = {static_cast<int16_t>(i <= titleEnd ? 1 : 0), 0, 1, 0};
        if (i > 0 && s[static_cast<std::size_t>(i - 1)] == u'\r')
          d->chars[i].flags |= TirkEditCharInfo::kLineStart | TirkEditCharInfo::kParagraphStart;
      }
      stored[k].Store(*d);
      utf8[k] = tirk::platform::Utf16ToUtf8(s);
      utf8[k].replace(utf8[k].find('\r'), 1, "\n");
      utf8[k].replace(utf8[k].find('\r'), 1, "\n");
      titleBytes[k] = static_cast<int>(tirk::platform::Utf16ToUtf8(kTitles[k]).size());
    }
    ready = true;
  }
  bool ready = false;
  int16_t font = 0;
  std::vector<Text> texts;
  MemoryTextObjekt stored[6];
  std::string utf8[6];
  int titleBytes[6] = {};
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

struct OurPicture : tirk::bench::BenchPicture<> {
  OurPicture() : BenchPicture(kWidth, kHeight) {
    out.SetLineColour(1);
    out.SetFillColour(1);
    canvas.Clear(0xFFFFFF);
  }
  void Draw() {
    Scene& s = TheScene();
    TirkEditDocument& d = EngineDocument();
    for (const Text& t : s.texts) {
      SingleLinePlacement p;
      p.origin[0] = t.x;
      p.origin[1] = t.y;
      p.axisX[0] = p.axisY[1] = kPixelsPerUnit;
      SetSingleLinePlacement(p);
      s.stored[t.kind].Load(d);
      DrawBlockOnOutput(d, out);
    }
  }
};

struct PangoPicture : tirk::bench::CairoPicture {
  PangoPicture() : CairoPicture(kWidth, kHeight) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = tirk::bench::UnhintedFontOptions();
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(font, kSmall * kPixelsPerUnit * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
  }
  ~PangoPicture() { g_object_unref(layout); }
  void Draw() {
    Scene& s = TheScene();
    for (const Text& t : s.texts) {
      PangoAttrList* attrs = pango_attr_list_new();
      PangoAttribute* large = pango_attr_size_new_absolute(static_cast<int>(kLarge * kPixelsPerUnit * PANGO_SCALE));
      large->start_index = 0;
      large->end_index = static_cast<unsigned>(s.titleBytes[t.kind] + 1);
      pango_attr_list_insert(attrs, large);
      pango_layout_set_text(layout, s.utf8[t.kind].c_str(), -1);
      pango_layout_set_attributes(layout, attrs);
      pango_attr_list_unref(attrs);
      cairo_move_to(cr, t.x, (kHeight - 1) - t.y);
      pango_cairo_show_layout(cr, layout);
    }
    cairo_surface_flush(surface);
  }
  PangoLayout* layout = nullptr;
};

int64_t OurInk(const RasterCanvas& c) {
  int64_t n = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) n += (c.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  return n;
}

// A digest of our picture's pixels (32 bits, so that a counter holds it
// exactly): a faster drawing must keep it.
uint32_t OurDigest(const RasterCanvas& c) {
  uint32_t h = 2166136261u;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) h = (h ^ (c.Pixel(x, y) & 0xFFFFFF)) * 16777619u;
  return h;
}

int64_t PangoInk(cairo_surface_t* surface) {
  const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  int64_t n = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) n += (data[y * stride + x] & 0xFFFFFF) != 0xFFFFFF;
  return n;
}

bool SamePicture(benchmark::State& state) {
  if (!TheScene().ready) {
    state.SkipWithError("DejaVu Sans or the font file is missing");
    return false;
  }
  OurPicture ours;
  ours.Draw();
  PangoPicture theirs;
  theirs.Draw();
  const int64_t a = OurInk(ours.canvas), b = PangoInk(theirs.surface);
  state.counters["ink_ours"] = static_cast<double>(a);
  state.counters["ink_pango"] = static_cast<double>(b);
  const uint32_t digest = OurDigest(ours.canvas);
  state.counters["digest"] = static_cast<double>(digest);
  // Drawn again from what the first drawing kept: the same pixels.
  OurPicture again;
  again.Draw();
  if (OurDigest(again.canvas) != digest) {
    state.SkipWithError("a second drawing of the scene gives other pixels than the first");
    return false;
  }
  if (b == 0 || std::abs(a - b) * 20 > b) {
    static std::string message;
    message = "the pictures differ: " + std::to_string(a) + " pixels here, " + std::to_string(b) + " with Pango";
    state.SkipWithError(message.c_str());
    return false;
  }
  return true;
}

void BM_FormattedTexts(benchmark::State& state) {
  if (!SamePicture(state)) return;
  OurPicture pic;
  for (auto _ : state) pic.Draw();
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_FormattedTexts)->Unit(benchmark::kMillisecond);

void BM_PangoCairoTexts(benchmark::State& state) {
  if (!SamePicture(state)) return;
  PangoPicture pic;
  for (auto _ : state) pic.Draw();
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_PangoCairoTexts)->Unit(benchmark::kMillisecond);

// Both on the same scene in turn; counter ratio = ours / theirs.
void BM_FormattedTextVersusPango(benchmark::State& state) {
  if (!SamePicture(state)) return;
  OurPicture ours;
  PangoPicture theirs;
  double oursTime = 0, theirsTime = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    ours.Draw();
    const auto t1 = std::chrono::steady_clock::now();
    theirs.Draw();
    const auto t2 = std::chrono::steady_clock::now();
    oursTime += std::chrono::duration<double>(t1 - t0).count();
    theirsTime += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ratio"] = theirsTime > 0 ? oursTime / theirsTime : 0;
}
BENCHMARK(BM_FormattedTextVersusPango)->Unit(benchmark::kMillisecond);

}  // namespace
