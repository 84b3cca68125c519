// The engine's line breaks and glyph positions against Pango laying out the
// same paragraphs in the same font file at the same size and width.
#include <gtest/gtest.h>

#include <cairo.h>
#include <hb.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "tests/graphics/formattedtext/TextFixture.h"

namespace {

// Pango on an image surface, unhinted and with unrounded positions, in
// pixels of the engine's units: the em of the font is the character height.
class PangoParagraph {
 public:
  PangoParagraph(const std::u16string& text, double em, double width) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
    cr_ = cairo_create(surface_);
    layout_ = pango_cairo_create_layout(cr_);
    PangoContext* context = pango_layout_get_context(layout_);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_layout_context_changed(layout_);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(font, em * PANGO_SCALE);
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);
    if (width > 0) {
      pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
      pango_layout_set_wrap(layout_, PANGO_WRAP_WORD);
    }
    utf8_ = tirk::platform::Utf16ToUtf8(text);
    pango_layout_set_text(layout_, utf8_.c_str(), static_cast<int>(utf8_.size()));
  }
  ~PangoParagraph() {
    g_object_unref(layout_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }

  // The UTF-16 index of each line's first character after the first line.
  std::vector<int32_t> LineStarts() const {
    std::vector<int32_t> starts;
    for (int i = 1; i < pango_layout_get_line_count(layout_); ++i) {
      const int byte = pango_layout_get_line_readonly(layout_, i)->start_index;
      starts.push_back(static_cast<int32_t>(tirk::platform::Utf8ToUtf16(utf8_.substr(0, static_cast<std::size_t>(byte))).size()));
    }
    return starts;
  }
  // The x of every glyph of the first line, in pixels.
  std::vector<double> GlyphX() const {
    std::vector<double> xs;
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    do {
      PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
      if (!run) continue;
      PangoRectangle extents;
      pango_layout_iter_get_run_extents(it, nullptr, &extents);
      double x = static_cast<double>(extents.x) / PANGO_SCALE;
      for (int g = 0; g < run->glyphs->num_glyphs; ++g) {
        const PangoGlyphInfo& info = run->glyphs->glyphs[g];
        xs.push_back(x + static_cast<double>(info.geometry.x_offset) / PANGO_SCALE);
        x += static_cast<double>(info.geometry.width) / PANGO_SCALE;
      }
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    return xs;
  }

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  PangoLayout* layout_ = nullptr;
  std::string utf8_;
};

class PangoLayoutCheck : public TextEngineTest {};

TEST_F(PangoLayoutCheck, LinesBreakWhereAsPangoBreaksThem) {
  struct Case {
    std::u16string text;
    int32_t width;  // 1/100 mm; the character height is 500
  };
  const Case cases[] = {
      {u"Die Wohnung liegt im zweiten Obergeschoss und hat drei Zimmer mit Blick nach Süden.", 12000},
      {u"Ost-West-Achse des Gebäudes, siehe Grundriss EG und Schnitt A-A, Maßstab 1:100.", 9000},
      {u"Fenster: Holz-Aluminium, Verglasung dreifach, U-Wert 0,7 W/(m²K); Brüstung 90 cm.", 7000},
      {u"kurz", 3000},
      {u"Silben\u00ADtrennung und Silben\u00ADtrennung im Text", 6000},
      {u"Wände    mit    vielen    Leerzeichen    dazwischen    stehen    hier.", 8000},
      {u"Treppenhaus (Fluchtweg) — Türen T30-RS, selbstschließend; Öffnungsrichtung beachten!", 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(tirk::platform::Utf16ToUtf8(c.text));
    auto d = Document(c.text, 500, c.width);
    RewrapText(*d);
    const PangoParagraph pango(c.text, 500, c.width);
    EXPECT_EQ(LineStarts(*d), pango.LineStarts());
    if (c.width < 10000 && c.text.size() > 10) {
      EXPECT_FALSE(LineStarts(*d).empty());
    }
  }
}

TEST_F(PangoLayoutCheck, GlyphPositionsAgreeWithPangoWithinAPixel) {
  // 20 pixels to the em: 100 of the engine's units to a pixel.
  const std::u16string text = u"AVATAR Wäsche, Tür, »Ffi« 12,5 m² — Lichtöffnung";
  auto d = Document(text, 2000);
  ASSERT_EQ(LayoutSingleLine(*d, 0, 0), 1);
  const TextLayoutState& s = Layout();
  std::vector<double> ours;
  for (int32_t g = 0; g < s.glyphCount; ++g) ours.push_back(s.positions[2 * g] / 100.0);
  FreeFonts();
  const PangoParagraph pango(text, 20, 0);
  const std::vector<double> theirs = pango.GlyphX();
  ASSERT_EQ(ours.size(), theirs.size());
  for (std::size_t g = 0; g < ours.size(); ++g) EXPECT_NEAR(ours[g], theirs[g], 1.0) << g;
}

}  // namespace

namespace {

// HarfBuzz itself shaping the whole text in the face file: the glyph of each
// character (of its cluster).
std::vector<uint32_t> HarfBuzzGlyphs(const std::string& fontFile, const std::u16string& text) {
  hb_blob_t* blob = hb_blob_create_from_file(fontFile.c_str());
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()), 0,
                      static_cast<int>(text.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  std::vector<uint32_t> byChar(text.size(), 0);
  for (unsigned g = 0; g < count; ++g)
    if (info[g].cluster < text.size()) byChar[info[g].cluster] = info[g].codepoint;
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return byChar;
}

}  // namespace

// Arabic letters join: one letter alone, the same letter between others
// (each in a run of its own, the middle one larger) and alone again take
// the forms HarfBuzz gives them in the whole text, however often the same
// run text was shaped before.
TEST_F(PangoLayoutCheck, RunsTakeTheGlyphsOfTheirContextAsHarfBuzzShapesTheWholeText) {
  const std::u16string alone = u"\u0628", joined = u"\u0628\u0628\u0628";
  std::vector<uint32_t> forms;
  for (const std::u16string* text : {&alone, &joined, &alone, &joined}) {
    auto d = Document(*text);
    if (text == &joined) {
      d->AddCharFormat({dejaVu, 1200, 0});
      d->chars[1].format = 1;
    }
    ASSERT_NE(LayoutText(*d, false), 0);
    const TextLayoutState& s = Layout();
    const std::vector<uint32_t> expected = HarfBuzzGlyphs(fontFile, *text);
    for (int32_t c = 0; c < d->length; ++c) {
      SCOPED_TRACE("character " + std::to_string(c) + " of " + std::to_string(d->length));
      EXPECT_EQ(s.glyphs[s.clusterMap[c]], expected[static_cast<std::size_t>(c)]);
    }
    if (text == &joined) {
      EXPECT_GE(s.runCount, 3);
    }
    forms.push_back(s.glyphs[s.clusterMap[d->length > 1 ? 1 : 0]]);
    FreeFonts();
  }
  // The isolated and the middle form differ: the check can tell them apart.
  EXPECT_NE(forms[0], forms[1]);
}
