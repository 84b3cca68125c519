// Dimensions, dimension styles and line-type symbols whose texts use
// TrueType faces (fonts from 10 on): the drawing's font table names the
// faces they use, their records carry the file's font numbers, and the
// drawing reopens in the same faces and is written again byte for byte.
#include "LTypDrawingFixture.h"

#include "graphics/CadFont.h"
#include "graphics/CadFontTable.h"
#include "graphics/LinienMuster.h"
#include "graphics/LMSymbol.h"
#include "model/AoBemassung.h"
#include "model/AoMarker.h"
#include "model/DimensionStyle.h"
#include "store/FontNumbers.h"
#include "store/MemMem.h"
#include "store/ZusatzTextNames.h"
#include "io/DrawingTables.h"
#include "styles/LTypFonts.h"
#include "styles/Stil_Bema.h"
#include "styles/Stil_Text.h"
#include "support/FontTableFake.h"
#include "tests/styles/OneStyleEach.h"
#include "tests/graphics/ShippedFonts.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class DrawingFonts : public LTypDrawingTest {
 protected:
  void SetUp() override {
    LTypDrawingTest::SetUp();
    ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0);
    InstallCadFontTable();
    InstallStyleTables();
    serif = FindFontByName(u"DejaVu Serif");
    mono = FindFontByName(u"DejaVu Sans Mono");
    ASSERT_GE(mono, 10) << "the test needs the DejaVu faces";
    // Both faces' program numbers differ from the file numbers 10 and 11.
    ASSERT_GT(serif, 11);
  }
  void TearDown() override {
    MkStilListe().Reset();
    ResetDrawingDocument();
    RemoveCadFontTable();
    CadFontShutdown();
    ResetFontNrTable();
    LTypDrawingTest::TearDown();
  }
  static int32_t Ints(const std::vector<int32_t>& v) {
    int32_t h = 0;
    MEMPUTI(h, v.data(), static_cast<int32_t>(v.size()));
    return h;
  }
  static std::vector<int32_t> Stored(int32_t h) {
    std::vector<int32_t> v(64);
    int32_t n = 0;
    MEMGETI(h, v.data(), 64, n);
    v.resize(static_cast<std::size_t>(n));
    return v;
  }
  static int32_t Points(int n) {
    std::vector<int32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(PktMemNew(i, 2 * i, 0));
    return Ints(v);
  }
  // A marker whose point a dimension measures.
  static int32_t Marked(double x, double y) {
    const int32_t p = PktMemNew(x, y, 0);
    int32_t obj = 0;
    PUTMARKER(obj, 1, 0, 2, 1, p, 1.0);
    ADDOBJ(obj);
    return p;
  }
  static int32_t Dimension(int32_t type, int32_t record) {
    int32_t obj = 0;
    NEWOBJ(obj, 2, type, 1, record);
    ADDOBJ(obj);
    return obj;
  }
  // The fonts of the drawing's dimensions (chains' and angles' style
  // blocks), in list order.
  static std::vector<int32_t> DimensionFonts() {
    std::vector<int32_t> fonts;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
      int32_t c = 0, t = 0, a = 0, rec = 0, layer, view, style, own, points, text, figures, positions;
      GETOBJ(obj, c, t, a, rec);
      if (t == Ao::MK::kTypeCode) {
        GETMK(rec, layer, view, figures, style, own, positions, points, text);
        fonts.push_back(BemPar(style).Font());
      } else if (t == Ao::WK::kTypeCode) {
        GETWK(rec, layer, view, style, own, points, text);
        fonts.push_back(BemParWK(style).Font());
      }
    }
    return fonts;
  }
  // A pattern whose symbol is a text in the font.
  static LinienMuster WithText(const char16_t* name, int32_t font) {
    LMProgramReset(nullptr, 0);
    const double at[2] = {0, 0}, u[2] = {0.1, 0}, v[2] = {0, 0.1};
    const int16_t chars[2] = {'G', 'W'};
    LMProgramPutText(at, u, v, 1, 0, 0.1, font, chars, 2);
    LMProgramPutByte(0);
    return WithBuiltSymbol(name);
  }
  static std::vector<int32_t> SymbolFonts(const LinienMuster& p) {
    std::vector<int32_t> fonts;
    for (int i = 0; i < p.elementCount; ++i)
      if (p.elements[i].symbol)
        LMSymbolForEachFont(*p.elements[i].symbol, [&](int32_t font) { fonts.push_back(font); });
    return fonts;
  }
  // Another installation: the faces of the test, and no other, in an order
  // of its own from 10 on.
  struct OtherInstallation {
    OtherInstallation() {
      for (const char16_t* face : {u"DejaVu Sans", u"DejaVu Serif", u"DejaVu Sans Mono"})
        table.faces.push_back({face, 0, 34});
      SetFontTableServices(&table);
    }
    ~OtherInstallation() { InstallCadFontTable(); }
    TableOfFaces table;
    static constexpr int32_t kSans = 10, kSerif = 11, kMono = 12;
  };
  int32_t serif = 0, mono = 0;
};

TEST_F(DrawingFonts, DimensionsAndTheirStylesKeepTheirFaces) {
  const int32_t m[4] = {Marked(0, 0), Marked(3, 0), Marked(6, 0), Marked(6, 3)};
  std::vector<int32_t> chain(31, 0), angle(15, 0);
  chain[11] = (7 << 16) | serif;  // high half: the builder's pen
  angle[7] = (mono << 16) | 4;    // low half: the text pen
  int32_t r = 0;
  const int32_t figure = Line(-1, 1);
  const double distances[3] = {0, 3, 6};
  std::vector<int32_t> along(6);
  std::memcpy(along.data(), distances, sizeof distances);
  PUTMK(r, 1, 0, List({figure}), Ints(chain), Points(4), Ints(along), Ints({m[0], m[1], m[2]}), Ints({0, 0}));
  Dimension(Ao::MK::kTypeCode, r);
  PUTWK(r, 1, 0, Ints(angle), Points(5), Ints({m[0], m[1], m[2], m[3]}), 0);
  Dimension(Ao::WK::kTypeCode, r);
  // A dimension style in a face no element uses.
  MkStilListe().Reset();
  Stil_MK plan;
  plan.name = u"Plan";
  plan.font = static_cast<int16_t>(FindFontByName(u"DejaVu Sans"));
  ASSERT_GT(plan.font, 9);
  MkStilListe().Add(plan);

  const std::filesystem::path first = File("dim_a.3d"), second = File("dim_b.3d");
  ASSERT_TRUE(SaveDrawingFile(first));
  {
    // The file numbers its fonts by names, so the faces are found where
    // another installation keeps them.
    OtherInstallation other;
    ResetDrawingDocument();
    MkStilListe().Reset();
    ASSERT_TRUE(OpenDrawingFile(first));
    EXPECT_EQ(DimensionFonts(), (std::vector<int32_t>{other.kSerif, other.kMono}));
    Stil_MK there;
    ASSERT_EQ(MkStilListe().Get(0, there), 1);
    EXPECT_EQ(there.font, other.kSans);
  }
  ResetDrawingDocument();
  MkStilListe().Reset();
  ASSERT_TRUE(OpenDrawingFile(first));
  EXPECT_EQ(DimensionFonts(), (std::vector<int32_t>{serif, mono}));
  Stil_MK read;
  ASSERT_EQ(MkStilListe().Get(0, read), 1);
  EXPECT_EQ(read.name, u"Plan");
  EXPECT_EQ(read.font, plan.font);
  // The other halves of the font words are untouched.
  int32_t layer, view, figures, style, own, positions, points, texts;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t c = 0, t = 0, a = 0, rec = 0;
    GETOBJ(obj, c, t, a, rec);
    if (t == Ao::MK::kTypeCode) {
      GETMK(rec, layer, view, figures, style, own, positions, points, texts);
      EXPECT_EQ(Stored(style)[11] >> 16, 7);
    } else if (t == Ao::WK::kTypeCode) {
      int32_t text = 0;
      GETWK(rec, layer, view, style, own, points, text);
      EXPECT_EQ(Stored(style)[7] & 0xFFFF, 4);
    }
  }
  ASSERT_TRUE(SaveDrawingFile(second));
  EXPECT_EQ(Slurp(second), Slurp(first));
}

TEST_F(DrawingFonts, ALineTypesSymbolTextKeepsItsFace) {
  LTypTable& t = GetLTypTable();
  ASSERT_EQ(t.Add(WithText(u"Grenze", serif)), 32);
  ASSERT_EQ(SymbolFonts(*t.At(32)), std::vector<int32_t>{serif});
  AddLine(0, 33);
  const std::filesystem::path first = File("ltyp_a.3d"), second = File("ltyp_b.3d");
  ASSERT_TRUE(SaveDrawingFile(first));
  {
    OtherInstallation other;
    ResetDrawingDocument();
    t.InitBuiltins();
    ASSERT_TRUE(OpenDrawingFile(first));
    ASSERT_NE(t.At(32), nullptr);
    EXPECT_EQ(SymbolFonts(*t.At(32)), std::vector<int32_t>{other.kSerif});
  }
  ResetDrawingDocument();
  t.InitBuiltins();
  ASSERT_TRUE(OpenDrawingFile(first));
  ASSERT_EQ(t.Find(u"Grenze"), 32);
  ASSERT_NE(t.At(32), nullptr);
  EXPECT_EQ(SymbolFonts(*t.At(32)), std::vector<int32_t>{serif});
  ASSERT_TRUE(SaveDrawingFile(second));
  EXPECT_EQ(Slurp(second), Slurp(first));
}

// A face named by the line-type file: found in the table, else the user's
// choice (font 1 without one), remembered for the name.
TEST_F(DrawingFonts, LineTypeFontsByName) {
  EXPECT_EQ(LTypFontByName(u"DejaVu Serif", 0, 0), serif);
  static int32_t asked = 0;
  SetFontMappingAsker([](std::u16string_view face) {
    ++asked;
    return face == u"Nirgends Antiqua" ? 10 : 0;
  });
  EXPECT_EQ(LTypFontByName(u"Nirgends Antiqua", 0, 0), 10);
  EXPECT_EQ(LTypFontByName(u"Nirgends Antiqua", 0, 0), 10);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(LTypFontByName(u"Nirgends Fraktur", 0, 0), 1);
  SetFontMappingAsker(nullptr);
}

// A drawing of every table sub-record: the fonts beyond the nine vector
// fonts, a style of each kind, the extra font names, the line types and the
// palette. Read and saved without changes it is written back byte for byte;
// with TIRK_WRITE_CORPUS=1 it becomes the drawing reader's seed of these
// tables (tests/data/io).
TEST_F(DrawingFonts, DrawingOfEveryTableIsWrittenBackByteForByte) {
  OneStyleInEachList(static_cast<int16_t>(serif), static_cast<int16_t>(mono));
  SetZusatzTextName(3, u"Bodenbelag");
  DrawingTables& tables = GetDrawingTables();
  tables.paletteSelected = true;
  for (int i = 0; i < 256; ++i)
    tables.palette[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7};
  Marked(1, 1);

  const std::filesystem::path first = File("tables_a.3d"), second = File("tables_b.3d");
  ASSERT_TRUE(SaveDrawingFile(first));
  ResetDrawingDocument();
  EmptyStyleLists();
  ASSERT_TRUE(OpenDrawingFile(first));
  EXPECT_EQ(TextStilListe().Count(), 1);
  EXPECT_EQ(HkStilListe().Count(), 1);
  EXPECT_EQ(GetZusatzTextLabel(3), u"Bodenbelag");
  ASSERT_TRUE(SaveDrawingFile(second));
  EXPECT_EQ(Slurp(first), Slurp(second));
  EmptyStyleLists();

  const char* write = std::getenv("TIRK_WRITE_CORPUS");
  if (write && std::string(write) == "1")
    std::filesystem::copy_file(first, std::filesystem::path(TIRK_TEST_DATA_DIR) / "io" / "seed-tables.3d",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
