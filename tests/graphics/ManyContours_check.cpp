// Faces whose glyphs have more contours than FreeType loads (it refuses a
// simple glyph of 4095 contours or more, which the format allows): the
// program reads them from the face's glyph table and draws them. FreeType
// is the oracle where it loads: for DejaVu Sans and for a face of 4000
// contours the table's outline is FreeType's own, point for point. The
// faces of many contours are written by fontTools (python3-fonttools).
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <string>

#include "graphics/CadFontTT.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "support/TempFile.h"
#include "tests/graphics/DejaVuSansFile.h"
#include "tests/graphics/CanvasOutput.h"
#include "tests/graphics/ShippedFonts.h"
#include "tests/graphics/FontReadDriver.h"

namespace {

std::string WriteFace(const TempDir& dir, int contours) {
  const std::string path = (dir.Path() / ("viele" + std::to_string(contours) + ".ttf")).string();
  const std::string command = "/usr/bin/python3 " TIRK_TEST_DATA_DIR "/graphics/faces/many_contours.py '" + path +
                              "' " + std::to_string(contours) + " 'Viele Konturen' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return path;
}

class FreeTypeFace {
 public:
  explicit FreeTypeFace(const std::string& path) {
    FT_Init_FreeType(&lib_);
    if (FT_New_Face(lib_, path.c_str(), 0, &face_) != 0) face_ = nullptr;
    if (face_) FT_Set_Char_Size(face_, 0, 37 * 64 + 11, 72, 72);
  }
  ~FreeTypeFace() { FT_Done_FreeType(lib_); }
  FT_Face face() const { return face_; }
  // FreeType's unhinted outline of the glyph in the record form; false when
  // FreeType refuses it.
  bool Outline(FT_UInt glyph, CadGlyphOutline& out) const {
    out.Clear();
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return false;
    CadFontConvertOutline(&face_->glyph->outline, out);
    return true;
  }
  CadGlyphOutline TableOutline(FT_UInt glyph) const {
    CadGlyphOutline out;
    CadFontReadGlyphTable(face_, glyph, face_->size->metrics.x_scale, face_->size->metrics.y_scale, out);
    return out;
  }

 private:
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
};

void ExpectSameOutline(const CadGlyphOutline& a, const CadGlyphOutline& b) {
  ASSERT_EQ(a.contours.size(), b.contours.size());
  for (std::size_t c = 0; c < a.contours.size(); ++c) {
    ASSERT_EQ(a.contours[c].start, b.contours[c].start) << c;
    ASSERT_EQ(a.contours[c].records.size(), b.contours[c].records.size()) << c;
    for (std::size_t r = 0; r < a.contours[c].records.size(); ++r) {
      EXPECT_EQ(a.contours[c].records[r].type, b.contours[c].records[r].type);
      EXPECT_EQ(a.contours[c].records[r].points, b.contours[c].records[r].points);
    }
  }
}

// Where FreeType loads a glyph, the glyph table gives its outline: spline
// and line runs, repeated flags and coordinates of one and two bytes.
TEST(ManyContours, TheGlyphTableGivesFreeTypesOutlineWhereFreeTypeLoads) {
  TempDir dir("many_contours");
  for (const std::string& path : {DejaVuSansFile(), WriteFace(dir, 4000)}) {
    SCOPED_TRACE(path);
    FreeTypeFace ft(path);
    ASSERT_NE(ft.face(), nullptr);
    for (const char32_t c : std::u32string(U"AOg&%@B")) {
      const FT_UInt glyph = FT_Get_Char_Index(ft.face(), c);
      if (glyph == 0) continue;
      SCOPED_TRACE(static_cast<int>(c));
      CadGlyphOutline expected;
      ASSERT_TRUE(ft.Outline(glyph, expected));
      ExpectSameOutline(ft.TableOutline(glyph), expected);
    }
    // A space has no outline, a composite glyph none of its own, a glyph
    // number beyond the face none either.
    CadGlyphOutline none;
    if (const FT_UInt composite = FT_Get_Char_Index(ft.face(), U'ä'); composite != 0) {
      EXPECT_FALSE(CadFontReadGlyphTable(ft.face(), composite, 65536, 65536, none));
    }
    EXPECT_FALSE(CadFontReadGlyphTable(ft.face(), FT_Get_Char_Index(ft.face(), ' '), 65536, 65536, none));
    EXPECT_FALSE(CadFontReadGlyphTable(ft.face(), 0xFFFF, 65536, 65536, none));
    EXPECT_TRUE(none.contours.empty());
  }
}

// A face whose "A" has more contours than FreeType takes draws that "A"
// square by square where the face's metrics put them, with the advance of
// its metrics table; the one-square "B" that FreeType loads gives the scale.
TEST(ManyContours, AGlyphFreeTypeRefusesDrawsAllItsContoursWithItsAdvance) {
  TempDir dir("many_contours");
  for (int n : {4095, 6000}) {
    SCOPED_TRACE(n);
    const std::string path = WriteFace(dir, n);
    {
      FreeTypeFace ft(path);
      CadGlyphOutline refused;
      ASSERT_FALSE(ft.Outline(FT_Get_Char_Index(ft.face(), 'A'), refused));  // what the fault was
    }
    fontdriver::PinnedFace face(path, 0);
    ASSERT_EQ(face.Select(0), 1);
    // The scale from FreeType's "B": the square from 100 to 1000 units.
    ASSERT_TRUE(CadFontGetGlyphOutline('B', 1));
    ASSERT_EQ(CadFontOutlineBuffer.contours.size(), 1u);
    const double originX = CadFontOutlineBuffer.contours[0].start[0];
    const double originY = CadFontOutlineBuffer.contours[0].start[1];
    const double perUnit = (CadFontOutlineBuffer.contours[0].records[0].points[0][0] - originX) / 900.0;
    ASSERT_GT(perUnit, 0);

    ASSERT_TRUE(CadFontGetGlyphOutline('A', 1));
    const CadGlyphOutline a = CadFontOutlineBuffer;
    ASSERT_EQ(a.contours.size(), static_cast<std::size_t>(n));
    int side = 1;
    while (side * side < n) ++side;
    const int cell = 1800 / side, size = cell / 2;
    for (int k = 0; k < n; k += 97) {
      SCOPED_TRACE(k);
      const auto& contour = a.contours[static_cast<std::size_t>(k)];
      const double x = 100 + (k % side) * cell, y = 100 + (k / side) * cell;
      const double tolerance = 1024;  // a 64th of a pixel
      EXPECT_NEAR(contour.start[0], originX + (x - 100) * perUnit, tolerance);
      EXPECT_NEAR(contour.start[1], originY + (y - 100) * perUnit, tolerance);
      ASSERT_EQ(contour.records.size(), 1u);
      ASSERT_EQ(contour.records[0].points.size(), 3u);
      EXPECT_NEAR(contour.records[0].points[1][0], originX + (x + size - 100) * perUnit, tolerance);
      EXPECT_NEAR(contour.records[0].points[1][1], originY + (y + size - 100) * perUnit, tolerance);
    }
    // The advances of the metrics table, 2048 and 1536 units.
    EXPECT_NEAR(face.CharWidth('A', 1) / face.CharWidth('B', 1), 2048.0 / 1536.0, 1e-3);
    // The text drawing's glyph takes what its buffer holds.
    static double points[1000][2];
    static uint8_t codes[1000];
    double advance = 0;
    EXPECT_EQ(face.DrawChars('A', points, codes, 1000, 1, &advance), 1000);
    EXPECT_DOUBLE_EQ(advance, face.CharWidth('A', 1));
    face.Deselect();
    CadFontCloseIC();
  }
}

// The face installed as a user installs one (in the fonts folder of their
// data folder) is one of the program's fonts, and a text in it draws its
// "A" of 6000 squares on the screen as far as the output's fill polygon
// holds (8000 points: 1333 squares of six points each): the pixels it
// inks are about 1333 squares' worth of the pixels of the one-square "B".
TEST(ManyContours, ATextInAUsersFaceOfManyContoursDrawsOnTheScreen) {
  TempDir home("many_contours_home");
  std::filesystem::create_directories(home.Path() / "data" / "fonts");
  TempDir faces("many_contours");
  const std::string path = WriteFace(faces, 6000);
  std::filesystem::copy_file(path, home.Path() / "data" / "fonts" / "viele.ttf");
  const char* names[] = {"XDG_DATA_HOME", "XDG_CACHE_HOME"};
  std::string saved[2];
  for (int i = 0; i < 2; ++i) {
    if (const char* v = std::getenv(names[i])) saved[i] = v;
    ::setenv(names[i], (home.Path() / (i == 0 ? "data" : "cache")).c_str(), 1);
  }
  ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0);
  const int32_t font = CadFontFind(u"Viele Konturen", 0, 0);
  EXPECT_GT(font, kCadFontVectorCount);
  const auto inked = [font](const char16_t* text) {
    RasterCanvas canvas{1000, 1000};
    DcOutput out;
    DrawOntoCanvas(out, canvas);
    out.SetLineColour(1);
    out.SetFillColour(1);
    out.SetDrawMode(13);
    out.SetLineType(1);
    TextStyle& style = out.GetTextStyle();
    style.font = font;
    style.height = 800;
    style.width = 1;
    style.SetFlags(1);
    out.DrawText(50, 100, 0, text);
    int n = 0;
    for (int y = 0; y < 1000; ++y)
      for (int x = 0; x < 1000; ++x) n += canvas.Pixel(x, y) != 0xFFFFFF;
    return n;
  };
  const int a = font > 0 ? inked(u"A") : 0, b = font > 0 ? inked(u"B") : 0;
  CadFontShutdown();
  for (int i = 0; i < 2; ++i) {
    if (saved[i].empty())
      ::unsetenv(names[i]);
    else
      ::setenv(names[i], saved[i].c_str(), 1);
  }
  ASSERT_GT(b, 10000);
  // 78 squares a side, each 11 of 23 units of a cell, against one of 900.
  const double square = 11.0 * 11 / (900.0 * 900.0);
  EXPECT_GT(static_cast<double>(a) / b, 1200 * square);
  EXPECT_LT(static_cast<double>(a) / b, 1450 * square);
}

}  // namespace
