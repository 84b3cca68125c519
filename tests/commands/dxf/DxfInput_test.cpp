#include "DxfCensus.h"
#include "DxfReadDriver.h"
#include "DxfTestEnv.h"

#include "app/ErrorReport.h"
#include "graphics/ScreenKernelServices.h"
#include "graphics/ScreenStartup.h"
#include "commands/dxf/DxfInput.h"
#include "model/AoBibQuad.h"
#include "model/Biblist.h"
#include "kernel/attributes.h"
#include "kernel/copy_move.h"
#include "kernel/element_kinds.h"
#include "kernel/object_table.h"
#include "model/AoPoly.h"
#include "params/ParamRegistry.h"
#include "model/FigureKernel.h"
#include "platform/codepage.h"
#include "platform/textlines.h"
#include "tests/WorkGrowth.h"
#include "tests/io/SavedAsItReadsBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The DXF reader on small files written here group by group: the group
// reader's rules, the entities' acceptance, and bad input.

namespace {

class DxfInputTest : public DxfTest {
 protected:
  // Reads the text as a DXF file; the result of the read.
  int Read(const std::string& text, double factor = 1.0) {
    file_.Put(text);
    ClearPendingError();
    return ReadFile(file_, factor);
  }
  std::string Census() {
    DxfCensus c;
    c.Take(GETOBJLIS());
    return c.Text();
  }
  TempFile file_{"input", ".dxf"};
};

// Groups as the lines of a file.
std::string G(std::initializer_list<std::pair<const char*, const char*>> groups) {
  std::string s;
  for (const auto& [code, value] : groups) s += std::string(code) + "\n" + value + "\n";
  return s;
}

std::string Entities(const std::string& body) {
  return G({{"0", "SECTION"}, {"2", "ENTITIES"}}) + body + G({{"0", "ENDSEC"}, {"0", "EOF"}});
}

}  // namespace

TEST(TextLines, TheThreeLineEndsAndLongLines) {
  TempFile f("lines", ".txt");
  f.Put("abc\r\ndef\rghi");
  std::FILE* in = std::fopen(f.Name().c_str(), "rb");
  char buffer[16];
  EXPECT_EQ(ReadTextLine(in, buffer, 16), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(ReadTextLine(in, buffer, 16), 3);
  EXPECT_STREQ(buffer, "def");
  EXPECT_EQ(ReadTextLine(in, buffer, 16), 3);
  EXPECT_STREQ(buffer, "ghi");
  EXPECT_EQ(ReadTextLine(in, buffer, 16), -1);
  std::fclose(in);
  f.Put("abcdef\n\nx\n");
  in = std::fopen(f.Name().c_str(), "rb");
  EXPECT_EQ(ReadTextLine(in, buffer, 4), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(ReadTextLine(in, buffer, 4), 0);
  char16_t wide[8];
  EXPECT_EQ(ReadWideTextLine(in, wide, 8), 2);
  EXPECT_EQ(std::u16string(wide), u"x");
  EXPECT_EQ(ReadWideTextLine(in, wide, 8), -1);
  std::fclose(in);
  char16_t token[16];
  const char16_t text[] = u"  \"a b\" c";
  const char16_t* at = NextToken(text, token, 16);
  EXPECT_EQ(std::u16string(token), u"a b");
  EXPECT_EQ(std::u16string(at), u"c");
  at = NextToken(at, token, 16);
  EXPECT_EQ(std::u16string(token), u"c");
  EXPECT_EQ(*at, u'\0');
}

TEST_F(DxfInputTest, ALineNeedsBothYValuesAndTakesZZeroWithoutZ) {
  ASSERT_EQ(Read(Entities(G({{"0", "line"}, {"8", "wand"}, {"10", "1"}, {"20", "2"}, {"11", "3"}, {"21", "4"},
                             {"0", "LINE"}, {"8", "WAND"}, {"10", "1"}, {"20", "2"}, {"11", "3"}, {"31", "4"}}))),
            0);
  // The layer name arrives upper-cased; a new layer is numbered on from the
  // first usable one and described by the DXF name.
  EXPECT_EQ(Census(), "element Poly WAND 1\nbbox 1.000000 2.000000 0.000000 3.000000 4.000000 0.000000\n");
  EXPECT_GE(g_LayerTable.FindName(u"1"), 1);
  EXPECT_EQ(g_LayerTable.FindDescription(u"WAND"), g_LayerTable.FindName(u"1"));
}

TEST_F(DxfInputTest, CommentsAreSkippedAndTheSizeFactorScales) {
  ASSERT_EQ(Read(Entities(G({{"0", "LINE"}, {"999", "ein Kommentar"}, {"10", "1"}, {"20", "2"}, {"30", "3"},
                             {"11", "-1"}, {"21", "-2"}, {"31", "-3"}})),
                 0.01),
            0);
  EXPECT_EQ(Census(), "element Poly 0 1\nbbox -0.010000 -0.020000 -0.030000 0.010000 0.020000 0.030000\n");
}

TEST_F(DxfInputTest, CirclesArcsAndThreeCornerFacesBecomeElements) {
  ASSERT_EQ(Read(Entities(G({{"0", "CIRCLE"}, {"10", "0"}, {"20", "0"}, {"40", "10"},
                             {"0", "CIRCLE"}, {"10", "0"}, {"20", "0"},  // no radius: dropped
                             {"0", "ARC"}, {"10", "0"}, {"20", "0"}, {"40", "1"}, {"50", "0"},  // no end angle
                             {"0", "3DFACE"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "0"}, {"12", "1"},
                             {"22", "1"}}))),
            0);
  EXPECT_EQ(Census(), "element EFl 0 2\nbbox -10.000000 -10.000000 0.000000 10.000000 10.000000 0.000000\n");
}

TEST_F(DxfInputTest, AnExtrusionDownwardsTurnsXRound) {
  ASSERT_EQ(Read(Entities(G({{"0", "CIRCLE"}, {"10", "5"}, {"20", "0"}, {"30", "2"}, {"40", "1"}, {"210", "0"},
                             {"220", "0"}, {"230", "-1"}}))),
            0);
  EXPECT_EQ(Census(), "element EFl 0 1\nbbox -6.000000 -1.000000 -2.000000 -4.000000 1.000000 -2.000000\n");
}

TEST_F(DxfInputTest, BadFilesAreRefusedWithTheLineAndLeaveTheDrawing) {
  const int32_t before = ElementCount();
  const struct {
    const char* what;
    std::string text;
    int32_t line;
  } cases[] = {
      {"truncated", G({{"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "LINE"}}) + "10\n", 7},
      {"no EOF", Entities("").substr(0, Entities("").size() - 8), 6},
      {"code out of range", G({{"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "LINE"}, {"123456", "1"}}), 7},
      {"empty", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.text), 1) << c.what;
    EXPECT_EQ(GetPendingErrorId(), 10300) << c.what;
    EXPECT_EQ(GetPendingMessage().value, c.line) << c.what;
    EXPECT_EQ(ElementCount(), before) << c.what;
  }
  ClearPendingError();
  EXPECT_EQ(DxfInput::ReadDxf(u"/nonexistent/x.dxf", u"", 1.0), 1);
  EXPECT_EQ(GetPendingErrorId(), 10091);
}

TEST_F(DxfInputTest, ACountThatWouldAllocateGigabytesAllocatesNothing) {
  // An LWPOLYLINE that declares two thousand million vertices and brings two:
  // dropped whole, quickly.
  ASSERT_EQ(Read(Entities(G({{"0", "LWPOLYLINE"}, {"90", "2000000000"}, {"10", "0"}, {"20", "0"}, {"10", "1"},
                             {"20", "1"}, {"0", "POLYLINE"}, {"70", "16"}, {"71", "2000000000"}, {"72", "2000000000"},
                             {"0", "VERTEX"}, {"10", "0"}, {"20", "0"}, {"0", "SEQEND"}}))),
            0);
  EXPECT_EQ(Census(), "");
}

// A polyface mesh's face names its corners by 1-based index, negative for
// a hidden edge: an index beyond the mesh's points, also at the ends of the
// 32-bit range, leaves the whole mesh out.
TEST_F(DxfInputTest, AFaceIndexBeyondThePointsAtAnyMagnitudeLeavesTheMeshOut) {
  const auto polyface = [](const char* corner) {
    return Entities(G({{"0", "POLYLINE"}, {"66", "1"}, {"70", "64"}, {"71", "3"}, {"72", "1"},
                       {"0", "VERTEX"}, {"70", "192"}, {"10", "0"}, {"20", "0"}, {"30", "0"},
                       {"0", "VERTEX"}, {"70", "192"}, {"10", "1"}, {"20", "0"}, {"30", "0"},
                       {"0", "VERTEX"}, {"70", "192"}, {"10", "0"}, {"20", "1"}, {"30", "0"},
                       {"0", "VERTEX"}, {"70", "128"}, {"71", "1"}, {"72", "-2"}, {"73", corner},
                       {"0", "SEQEND"}}));
  };
  ASSERT_EQ(Read(polyface("3")), 0);
  EXPECT_NE(Census(), "");
  for (const char* corner : {"4", "-4", "2147483647", "-2147483647", "-2147483648"}) {
    ResetDrawingDocument();
    ASSERT_EQ(Read(polyface(corner)), 0) << corner;
    EXPECT_EQ(Census(), "") << corner;
  }
}

TEST_F(DxfInputTest, TheReadersWorkGrowsLinearlyWithTheFile) {
  const auto prepare = [this](int lines) -> std::function<void()> {
    std::string body;
    for (int i = 0; i < lines; ++i) {
      const std::string y = std::to_string(i);
      body += G({{"0", "LWPOLYLINE"}, {"8", "A"}, {"90", "2"}, {"10", "0"}, {"20", "0"}, {"10", "1"},
                 {"20", y.c_str()}, {"0", "3DFACE"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "0"},
                 {"12", "1"}, {"22", y.c_str()}});
    }
    file_.Put(Entities(body));
    return [this] { ReadFile(file_); };
  };
  EXPECT_LT(WorkGrowth(prepare, 500, 8), LinearLimit(8));
}

// Each text of its own style: the styles the file names are kept by name (a
// file of 64,000 texts, each naming a style of its own, took four seconds
// when every name was looked for among those before it).
TEST_F(DxfInputTest, TheWorkForTextStylesGrowsLinearlyWithTheirNumber) {
  const auto prepare = [this](int texts) -> std::function<void()> {
    std::string body;
    for (int i = 0; i < texts; ++i) {
      const std::string y = std::to_string(i), style = "S" + y;
      body += G({{"0", "TEXT"}, {"8", "0"}, {"10", "0"}, {"20", y.c_str()}, {"40", "1"}, {"1", "abc"},
                 {"7", style.c_str()}});
    }
    file_.Put(Entities(body));
    return [this] { EXPECT_EQ(ReadFile(file_), 0); };
  };
  EXPECT_LT(WorkGrowth(prepare, 1000, 16), LinearLimit(16));
}

namespace {

std::string Blocks(const std::string& body) {
  return G({{"0", "SECTION"}, {"2", "BLOCKS"}}) + body + G({{"0", "ENDSEC"}});
}

// The corners of the placed symbols of the drawing, in list order.
std::vector<std::vector<double>> PlacedCorners() {
  std::vector<std::vector<double>> all;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (cls != 2 || type != 6) continue;
    int32_t layer = 0, symbol = 0, corners[8] = {}, attached = 0;
    GETBIBQ(rec, layer, symbol, corners, attached);
    std::vector<double> c;
    for (int32_t p : corners) {
      double x, y, z;
      PKTGET(p, x, y, z);
      c.insert(c.end(), {x, y, z});
    }
    all.push_back(c);
  }
  return all;
}

}  // namespace

// A file of several BLOCKS sections makes each block once, wherever it is
// defined: the definitions are made at the first section (every section
// made every block again: two definitions of one name, which the saved
// drawing merged when it was opened again, and work and memory growing as
// the square of the file, 85 seconds and 3.8 GB for 600 KB).
TEST_F(DxfInputTest, FurtherBlocksSectionsMakeNoBlockAgain) {
  auto block = [](const std::string& name) {
    return G({{"0", "BLOCK"}, {"2", name.c_str()}, {"10", "0"}, {"20", "0"}, {"0", "LINE"}, {"10", "0"}, {"20", "0"},
              {"11", "1"}, {"21", "0"}, {"0", "ENDBLK"}});
  };
  auto insert = [](const std::string& name, int x) {
    const std::string at = std::to_string(x);
    return G({{"0", "INSERT"}, {"2", name.c_str()}, {"10", at.c_str()}, {"20", "0"}});
  };
  auto definitions = [] {
    int n = 0;
    for (int32_t cursor = GetBiblistHead(), obj = 0; cursor > 0 && LISNEXT(cursor, obj) != 0;) ++n;
    return n;
  };
  ASSERT_EQ(Read(Blocks(block("A") + block("B")) + Blocks("") + Blocks(block("C")) +
                 Entities(insert("A", 0) + insert("B", 2) + insert("C", 4))),
            0);
  EXPECT_EQ(definitions(), 3);
  EXPECT_EQ(PlacedCorners().size(), 3u);

  const auto prepare = [&](int n) -> std::function<void()> {
    std::string body, sections, entities;
    for (int i = 0; i < n; ++i) {
      body += block("B" + std::to_string(i));
      sections += Blocks("");
      entities += insert("B" + std::to_string(i), i);
    }
    file_.Put(Blocks(body) + sections + Entities(entities));
    return [this] { EXPECT_EQ(ReadFile(file_), 0); };
  };
  EXPECT_LT(WorkGrowth(prepare, 100, 8), LinearLimit(8));
}

// Blocks whose names differ only in blanks at the end are two symbols of
// two names the drawing file keeps apart: its reader cuts such blanks, and
// the saved drawing took the two for one name when it was opened again (the
// second came back renamed, the next save differed).
TEST_F(DxfInputTest, BlocksApartOnlyByBlanksAtTheEndAreSavedAsTheyReadBack) {
  auto block = [](const char* name, const char* x) {
    return G({{"0", "BLOCK"}, {"2", name}, {"10", "0"}, {"20", "0"}, {"0", "LINE"}, {"10", "0"}, {"20", "0"},
              {"11", x}, {"21", "1"}, {"0", "ENDBLK"}});
  };
  auto insert = [](const char* name, const char* x) {
    return G({{"0", "INSERT"}, {"2", name}, {"10", x}, {"20", "0"}});
  };
  ASSERT_EQ(Read(Blocks(block("TISCH", "1") + block("TISCH ", "2") + block("STUHL\t", "3")) +
                 Entities(insert("TISCH", "0") + insert("TISCH ", "5") + insert("STUHL\t", "10"))),
            0);
  std::vector<int32_t> symbols;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;)
    if (ReadObj(obj).cls == 2 && ReadObj(obj).type == 6) symbols.push_back(Ao::ByObject<Ao::BibQuad>(obj).object.symbol);
  ASSERT_EQ(symbols.size(), 3u);
  EXPECT_NE(symbols[0], symbols[1]) << "two blocks, two symbols";
  EXPECT_EQ(Biblist::Find(u"DXF", u"STUHL"), symbols[2]);
  ExpectSavedAsItReadsBack("dxf_blanks");
}

TEST_F(DxfInputTest, ABlockBecomesASymbolAndItsInsertAPlacedSymbolTurnedAndScaled) {
  ASSERT_EQ(Read(Blocks(G({{"0", "BLOCK"}, {"2", "strich"}, {"10", "0"}, {"20", "0"}, {"0", "LINE"}, {"10", "0"},
                           {"20", "0"}, {"11", "1"}, {"21", "0"}, {"0", "ENDBLK"}})) +
                 Entities(G({{"0", "INSERT"}, {"2", "STRICH"}, {"10", "10"}, {"20", "5"}, {"30", "0"}, {"50", "90"},
                             {"41", "2"}, {"42", "2"}, {"43", "2"}}))),
            0);
  const auto placed = PlacedCorners();
  ASSERT_EQ(placed.size(), 1u);
  // The box (0, 0, 0) to (1, 0.1, 0.1), doubled, turned by 90 degrees, at (10, 5, 0).
  EXPECT_NEAR(placed[0][0], 10, 1e-12);
  EXPECT_NEAR(placed[0][1], 5, 1e-12);
  EXPECT_NEAR(placed[0][3], 10, 1e-12);
  EXPECT_NEAR(placed[0][4], 7, 1e-12);
  EXPECT_NEAR(placed[0][6], 9.8, 1e-12);
  EXPECT_NEAR(placed[0][7], 7, 1e-12);
  EXPECT_NEAR(placed[0][14], 0.2, 1e-12);
  DxfCensus c;
  c.TakeSymbols();
  EXPECT_EQ(c.Text(), "symbol STRICH 1\n");
}

TEST_F(DxfInputTest, AnArrayPlacesEveryColumnAndRowAndNestingFindsTheInnerBlockFirst) {
  // AUSSEN inserts INNEN, which is defined after it.
  ASSERT_EQ(Read(Blocks(G({{"0", "BLOCK"}, {"2", "AUSSEN"}, {"0", "INSERT"}, {"2", "INNEN"}, {"10", "0"},
                           {"20", "0"}, {"0", "ENDBLK"}, {"0", "BLOCK"}, {"2", "INNEN"}, {"0", "LINE"}, {"10", "0"},
                           {"20", "0"}, {"11", "1"}, {"21", "1"}, {"0", "ENDBLK"}})) +
                 Entities(G({{"0", "INSERT"}, {"2", "INNEN"}, {"10", "0"}, {"20", "0"}, {"70", "3"}, {"71", "2"},
                             {"44", "5"}, {"45", "4"}, {"0", "INSERT"}, {"2", "AUSSEN"}, {"10", "100"}, {"20", "0"}}))),
            0);
  const auto placed = PlacedCorners();
  ASSERT_EQ(placed.size(), 7u);
  EXPECT_NEAR(placed[5][0], 10, 1e-12);  // column 2, row 1
  EXPECT_NEAR(placed[5][1], 4, 1e-12);
  DxfCensus c;
  c.TakeSymbols();
  EXPECT_EQ(c.Text(), "symbol AUSSEN 1\nsymbol INNEN 1\n");
}

TEST_F(DxfInputTest, ABlockThatInsertsItselfIsRefusedWithItsLine) {
  const int32_t before = ElementCount();
  // Directly, and through another block.
  const std::string direct = Blocks(G({{"0", "BLOCK"}, {"2", "A"}, {"0", "INSERT"}, {"2", "A"}, {"10", "0"},
                                       {"20", "0"}, {"0", "ENDBLK"}})) +
                             Entities("");
  EXPECT_EQ(Read(direct), 1);
  EXPECT_EQ(GetPendingErrorId(), 10300);
  EXPECT_EQ(GetPendingMessage().value, 10);  // the INSERT's line
  const std::string loop = Blocks(G({{"0", "BLOCK"}, {"2", "A"}, {"0", "INSERT"}, {"2", "B"}, {"10", "0"},
                                     {"20", "0"}, {"0", "ENDBLK"}, {"0", "BLOCK"}, {"2", "B"}, {"0", "INSERT"},
                                     {"2", "A"}, {"10", "0"}, {"20", "0"}, {"0", "ENDBLK"}})) +
                           Entities(G({{"0", "INSERT"}, {"2", "A"}, {"10", "0"}, {"20", "0"}}));
  EXPECT_EQ(Read(loop), 1);
  EXPECT_EQ(GetPendingErrorId(), 10300);
  EXPECT_GT(GetPendingMessage().value, 0);
  // A block without a name that inserts the block without a name.
  const std::string unnamed = Blocks(G({{"0", "BLOCK"}, {"0", "INSERT"}, {"10", "0"}, {"20", "0"},
                                        {"0", "LINE"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"},
                                        {"0", "ENDBLK"}})) +
                              Entities(G({{"0", "INSERT"}, {"10", "0"}, {"20", "0"}}));
  EXPECT_EQ(Read(unnamed), 1);
  EXPECT_EQ(GetPendingErrorId(), 10300);
  EXPECT_EQ(GetPendingMessage().value, 8);  // the INSERT's line
  EXPECT_EQ(ElementCount(), before);
}

namespace {

// Pen and line type of the first figure of the first polygon of the drawing.
std::pair<int32_t, int32_t> FirstLinePen() {
  const auto pens = dxfdriver::LinePens();
  return pens.empty() ? std::pair<int32_t, int32_t>{0, 0} : pens.front();
}

}  // namespace

TEST_F(DxfInputTest, ColoursAndLineTypesByTheDefaultsAndTheMappingFile) {
  const std::string line = Entities(G({{"0", "LINE"}, {"62", "1"}, {"6", "DASHED"}, {"10", "0"}, {"20", "0"},
                                       {"11", "1"}, {"21", "1"}}));
  // DXF red is the program's colour 2; the English name finds line type 2.
  ASSERT_EQ(Read(line), 0);
  EXPECT_EQ(FirstLinePen(), std::make_pair(2, 2));
  ResetDrawingDocument();
  TempFile mapping("dxf3d", ".set");
  mapping.Put("// colours\n1 9\n#\nDASHED RAND\n#\nSTANDARD 1\n");
  file_.Put(line);
  ClearPendingError();
  ASSERT_EQ(DxfInput::ReadDxf(tirk::platform::Utf8ToUtf16(file_.Name()), tirk::platform::Utf8ToUtf16(mapping.Name()),
                              1.0),
            0);
  EXPECT_EQ(FirstLinePen(), std::make_pair(9, 9));
}

// A DXF layer name's blanks at the end do not go into the description of
// its layer: the drawing file's reader cuts them (a layer "WAND " was saved
// with its blank and came back without it, the next save different). Such
// a name finds the layer of its description without them.
TEST_F(DxfInputTest, ALayerNamesBlanksAtTheEndStayOutOfItsDescription) {
  const int32_t roof = AddLayer(u"7", u"Dach");
  std::string body;
  for (const char* layer : {"WAND ", "DECKE\t", "dach  ", " "})
    body += G({{"0", "LINE"}, {"8", layer}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"}});
  ASSERT_EQ(Read(Entities(body)), 0);
  std::vector<int32_t> layers;
  for (int32_t obj : ListValues(GETOBJLIS())) layers.push_back(GETATT(obj, 1));
  ASSERT_EQ(layers.size(), 4u);
  const std::u16string descriptions[] = {u"WAND", u"DECKE", u"Dach", u""};
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_NE(g_LayerTable.GetLayer(layers[i]), nullptr);
    EXPECT_EQ(g_LayerTable.GetLayer(layers[i])->description, descriptions[i]) << i;
  }
  EXPECT_EQ(layers[2], roof);
  ExpectSavedAsItReadsBack("dxf_layer_blanks");
}

TEST_F(DxfInputTest, LayersAreFoundByNameThenDescriptionAndNewOnesNumberedFromTheFirstUsable) {
  const int32_t roof = AddLayer(u"7", u"Dach");
  SetParInt(5642, 50);
  SetParInt(5643, 20);  // raised to 50
  ASSERT_EQ(Read(Entities(G({{"0", "LINE"}, {"8", "dach"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"},
                             {"0", "LINE"}, {"8", "7"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"},
                             {"0", "LINE"}, {"8", "NEU"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"}}))),
            0);
  SetParInt(5642, 0);
  SetParInt(5643, 999);
  std::vector<int32_t> layers;
  for (int32_t obj : ListValues(GETOBJLIS())) layers.push_back(GETATT(obj, 1));
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0], roof);  // by description
  EXPECT_EQ(layers[1], roof);  // by name
  EXPECT_EQ(layers[2], g_LayerTable.FindName(u"50"));
  EXPECT_EQ(g_LayerTable.FindDescription(u"NEU"), layers[2]);
}

TEST_F(DxfInputTest, ALineWithThicknessStandsAsARectangleInItsExtrusionDirection) {
  ASSERT_EQ(Read(Entities(G({{"0", "LINE"}, {"39", "3"}, {"210", "0"}, {"220", "0"}, {"230", "2"}, {"10", "0"},
                             {"20", "0"}, {"11", "4"}, {"21", "0"}}))),
            0);
  EXPECT_EQ(Census(), "element EFl 0 1\nbbox 0.000000 0.000000 0.000000 4.000000 0.000000 3.000000\n");
}

TEST_F(DxfInputTest, OutlinesWithThicknessBecomeSolidsWhenClosedAndSideFacesWhenOpen) {
  ASSERT_EQ(Read(Entities(G({{"0", "CIRCLE"}, {"39", "5"}, {"10", "0"}, {"20", "0"}, {"40", "10"},
                             {"0", "ARC"}, {"39", "2"}, {"10", "0"}, {"20", "0"}, {"40", "1"}, {"50", "0"}, {"51", "90"},
                             {"0", "LWPOLYLINE"}, {"39", "-1"}, {"90", "3"}, {"70", "1"}, {"10", "0"}, {"20", "0"},
                             {"10", "1"}, {"20", "0"}, {"10", "1"}, {"20", "1"}}))),
            0);
  std::vector<std::string> kinds;
  for (int32_t obj : ListValues(GETOBJLIS())) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    kinds.push_back(DescriptorOf(KindOf(cls, type)).name);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"Voll", "EFl", "Voll"}));
  // And they go again whole.
  int32_t made = SETOBJLIS(0);
  LOESOBJLIS(made);
}

namespace {

// Blocks nested in a chain: the drawing inserts B0 once, each Bi inserts
// B(i+1), the last one holds a line.
std::string BlockChain(int n) {
  std::string body;
  body.reserve(static_cast<std::size_t>(n) * 60);
  for (int i = 0; i < n; ++i) {
    const std::string name = "B" + std::to_string(i), next = "B" + std::to_string(i + 1);
    body += G({{"0", "BLOCK"}, {"2", name.c_str()}});
    if (i + 1 < n) body += G({{"0", "INSERT"}, {"2", next.c_str()}, {"10", "1"}, {"20", "0"}});
    else body += G({{"0", "LINE"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "0"}});
    body += G({{"0", "ENDBLK"}});
  }
  return Blocks(body) + Entities(G({{"0", "INSERT"}, {"2", "B0"}, {"10", "0"}, {"20", "0"}}));
}

}  // namespace

TEST_F(DxfInputTest, BlocksNestedEightyThousandDeepAreReadInnermostFirst) {
  ASSERT_EQ(Read(BlockChain(80000)), 0);
  DxfCensus c;
  c.TakeSymbols();
  const std::string symbols = c.Text();
  EXPECT_EQ(std::count(symbols.begin(), symbols.end(), '\n'), 80000);
  // The drawing's one placement reaches the line through every block.
  ASSERT_EQ(PlacedCorners().size(), 1u);
  int32_t made = SETOBJLIS(0);
  LOESOBJLIS(made);
}

// A chain deeper than a walk of one call per level could take on the
// stack: the save marks what the blocks use through the program's own
// reference walks, and the drawing it writes reads back and saves alike.
TEST_F(DxfInputTest, BlocksNestedTenThousandDeepAreSavedAsTheyReadBack) {
  InitScreenKinds();
  ASSERT_EQ(Read(BlockChain(10000)), 0);
  ExpectSavedAsItReadsBack("dxf_chain");
}

namespace {

// FNV-1a of the bytes.
uint64_t Fingerprint(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

TEST_F(DxfInputTest, SymbolDefinitionsSaveTheBytesTheyAlwaysHave) {
  // INNEN inside AUSSEN twice, both placed in the drawing beside a polyline:
  // each definition's two lists are data sections of their own, whose
  // elements are written in full once per section.
  ASSERT_EQ(Read(Blocks(G({{"0", "BLOCK"}, {"2", "AUSSEN"}, {"0", "INSERT"}, {"2", "INNEN"}, {"10", "0"},
                           {"20", "0"}, {"0", "INSERT"}, {"2", "INNEN"}, {"10", "2"}, {"20", "0"}, {"0", "LINE"},
                           {"10", "0"}, {"20", "0"}, {"11", "3"}, {"21", "1"}, {"0", "ENDBLK"}, {"0", "BLOCK"},
                           {"2", "INNEN"}, {"0", "CIRCLE"}, {"10", "0"}, {"20", "0"}, {"40", "1"}, {"0", "ENDBLK"}})) +
                 Entities(G({{"0", "INSERT"}, {"2", "AUSSEN"}, {"10", "10"}, {"20", "0"}, {"0", "INSERT"},
                             {"2", "INNEN"}, {"10", "0"}, {"20", "5"}, {"0", "LWPOLYLINE"}, {"90", "3"}, {"10", "0"},
                             {"20", "0"}, {"10", "1"}, {"20", "0"}, {"10", "1"}, {"20", "1"}}))),
            0);
  TempFile saved("symbols", ".3d");
  ASSERT_TRUE(SaveDrawingFile(saved.Name()));
  const std::string bytes = FileBytes(saved.Name());
  // As the save wrote them when every section's start cleared the whole
  // object table's tags (the circle's pieces in the order of the circle).
  EXPECT_EQ(bytes.size(), 16489u);
  EXPECT_EQ(Fingerprint(bytes), 12884248746493936504ull);
  // And the drawing reads back.
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(saved.Name()));
  EXPECT_EQ(ElementCount(), 3);
}

// With the services the program starts with, a save keeps the definitions
// its placements use (the walk over the drawing finds them, the nested one
// through the other): opened again, each placement has its symbol.
TEST_F(DxfInputTest, WithTheProgramsServicesPlacementsKeepTheirSymbolsThroughASave) {
  InitScreenKinds();
  ScreenKernelServices screen;
  SetKernelServices(&screen);
  struct Restore {
    KernelServices* services;
    ~Restore() { SetKernelServices(services); }
  } restore{&services_};
  ASSERT_EQ(Read(Blocks(G({{"0", "BLOCK"}, {"2", "AUSSEN"}, {"0", "INSERT"}, {"2", "INNEN"}, {"10", "0"},
                           {"20", "0"}, {"0", "LINE"}, {"10", "0"}, {"20", "0"}, {"11", "3"}, {"21", "1"},
                           {"0", "ENDBLK"}, {"0", "BLOCK"}, {"2", "INNEN"}, {"0", "CIRCLE"}, {"10", "0"},
                           {"20", "0"}, {"40", "1"}, {"0", "ENDBLK"}})) +
                 Entities(G({{"0", "INSERT"}, {"2", "AUSSEN"}, {"10", "10"}, {"20", "0"}, {"0", "INSERT"},
                             {"2", "AUSSEN"}, {"10", "20"}, {"20", "0"}}))),
            0);
  // The symbol of each placement in a list of objects.
  const auto placedSymbols = [](int32_t list) {
    std::vector<int32_t> symbols;
    for (int32_t obj = 0; LISNEXT(list, obj) != 0;) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      if (cls != 2 || type != 6) continue;
      int32_t layer = 0, symbol = 0, corners[8] = {}, attached = 0;
      GETBIBQ(rec, layer, symbol, corners, attached);
      symbols.push_back(symbol);
    }
    return symbols;
  };
  const auto placed = [&placedSymbols] {
    std::vector<std::string> names;
    for (int32_t symbol : placedSymbols(GETOBJLIS())) {
      std::u16string library, name;
      GetBibSymNames(symbol, library, name);
      // The definition's own placements, one level down.
      int32_t lower = 0, upper = 0, base = 0, members = 0;
      GETBSYMB(symbol, lower, upper, base, members);
      std::string inner;
      for (int32_t held : placedSymbols(members)) {
        std::u16string heldLibrary, heldName;
        GetBibSymNames(held, heldLibrary, heldName);
        inner += " " + tirk::platform::Utf16ToUtf8(heldName);
      }
      names.push_back(tirk::platform::Utf16ToUtf8(library + u"/" + name) + inner);
    }
    return names;
  };
  const std::vector<std::string> expected{"DXF/AUSSEN INNEN", "DXF/AUSSEN INNEN"};
  ASSERT_EQ(placed(), expected);
  TempFile saved("placed", ".3d");
  ASSERT_TRUE(SaveDrawingFile(saved.Name()));
  ResetDrawingDocument();
  ClearPendingError();
  ASSERT_TRUE(OpenDrawingFile(saved.Name()));
  EXPECT_EQ(placed(), expected);
}

// A value ends at a zero byte: a layer named "K", a zero byte and "39" is
// the layer K, and the drawing saved reads back as it was saved (the name
// was kept whole and read back cut at the zero byte, another drawing).
TEST_F(DxfInputTest, AValueEndsAtAZeroByteAndTheDrawingReadsBackAsSaved) {
  const std::string line = G({{"0", "LINE"}}) + "8\nK" + std::string(1, '\0') + "39\n" +
                           G({{"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"}});
  ASSERT_EQ(Read(Entities(line)), 0);
  EXPECT_EQ(ElementCount(), 1);
  TempFile first("zero-byte-a", ".3d"), second("zero-byte-b", ".3d");
  ASSERT_TRUE(SaveDrawingFile(first.Name()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Name()));
  ASSERT_TRUE(SaveDrawingFile(second.Name()));
  EXPECT_TRUE(FileBytes(first.Name()) == FileBytes(second.Name()));
  const std::u16string k = u"K";
  bool found = false;
  for (int32_t i = 0; i < g_LayerTable.GetLayerCount(); ++i) found = found || g_LayerTable.GetDescription(i) == k;
  EXPECT_TRUE(found);
}

// A coordinate of -0 is a point the drawing file holds as written: opened
// again, the drawing is saved byte for byte as before.
TEST_F(DxfInputTest, ACoordinateOfMinusZeroReadsBackAsSaved) {
  ASSERT_EQ(Read(Entities(G({{"0", "LINE"}, {"10", "-0.0"}, {"20", "1"}, {"11", "5.5"}, {"21", "-0"}}))), 0);
  EXPECT_EQ(ElementCount(), 1);
  TempFile first("minus-zero-a", ".3d"), second("minus-zero-b", ".3d");
  ASSERT_TRUE(SaveDrawingFile(first.Name()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Name()));
  ASSERT_TRUE(SaveDrawingFile(second.Name()));
  EXPECT_TRUE(FileBytes(first.Name()) == FileBytes(second.Name()));
}

TEST_F(DxfInputTest, ValuesNoDrawingCouldHoldAreLeftOutWithTheirLineAndTheRestSavesAndReadsBack) {
  const std::string block = Blocks(G({{"0", "BLOCK"}, {"2", "A"}, {"0", "LINE"}, {"10", "0"}, {"20", "0"},
                                      {"11", "1"}, {"21", "0"}, {"0", "ENDBLK"}}));
  const std::string line = G({{"0", "LINE"}, {"10", "0"}, {"20", "0"}, {"11", "1e96"}, {"21", "-1e96"}});
  const struct {
    const char* what;
    std::string text;
    double factor;
    int32_t line;  // of the entity left out
  } cases[] = {
      {"circle", Entities(line + G({{"0", "CIRCLE"}, {"10", "0"}, {"20", "0"}, {"40", "1e155"}})), 1, 16},
      {"insert", block + Entities(line + G({{"0", "INSERT"}, {"2", "A"}, {"10", "1e300"}, {"20", "0"}})), 1, 38},
      {"array", block + Entities(line + G({{"0", "INSERT"}, {"2", "A"}, {"10", "0"}, {"20", "0"}, {"70", "2"},
                                            {"44", "1e200"}})),
       1, 38},
      {"scaled", Entities(line + G({{"0", "LINE"}, {"10", "0"}, {"20", "0"}, {"11", "1e98"}, {"21", "0"}})), 1000,
       16},
      {"bulge", Entities(line + G({{"0", "LWPOLYLINE"}, {"90", "2"}, {"10", "0"}, {"20", "0"}, {"42", "1e150"},
                                   {"10", "1"}, {"20", "0"}})),
       1, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetDrawingDocument();
    ASSERT_EQ(Read(c.text, c.factor), 0);
    EXPECT_EQ(GetPendingErrorId(), 10295);
    std::string message;
    FormatErrorMessage(message, GetPendingErrorId(), GetPendingMessage().value, GetPendingMessage().text);
    EXPECT_NE(message.find("1 Elemente mit Koordinaten über 1e100 (das erste in Zeile " + std::to_string(c.line) +
                           ")"),
              std::string::npos)
        << message;
    // The line of 1e96 (1e99 scaled) went in, and the drawing saves and reads back.
    EXPECT_EQ(ElementCount(), 1);
    TempFile saved("huge", ".3d");
    ASSERT_TRUE(SaveDrawingFile(saved.Name()));
    ResetDrawingDocument();
    const DrawingFileResult r = OpenDrawingFile(saved.Name());
    EXPECT_TRUE(r) << r.code << " " << r.value;
    EXPECT_EQ(ElementCount(), 1);
  }
}

TEST_F(DxfInputTest, WhatTheImportLeavesOutIsToldInOneMessageWithCountsAndFirstLines) {
  std::string lw = G({{"0", "LWPOLYLINE"}, {"90", "65537"}});
  std::string cut = G({{"0", "POLYLINE"}, {"66", "1"}});
  for (int i = 0; i < 65537; ++i) {
    const std::string x = std::to_string(i);
    lw += G({{"10", x.c_str()}, {"20", "0"}});
    cut += G({{"0", "VERTEX"}, {"10", x.c_str()}, {"20", "1"}});
  }
  cut += G({{"0", "SEQEND"}});
  const std::string block = Blocks(G({{"0", "BLOCK"}, {"2", "A"}, {"0", "LINE"}, {"10", "0"}, {"20", "0"},
                                      {"11", "1"}, {"21", "0"}, {"0", "ENDBLK"}}));
  const std::string head = block + G({{"0", "SECTION"}, {"2", "ENTITIES"},
                                      // An array of a thousand million placements.
                                      {"0", "INSERT"}, {"2", "A"}, {"10", "0"}, {"20", "0"}, {"70", "32000"},
                                      {"71", "32000"},
                                      // A value that is no number, twice.
                                      {"0", "LINE"}, {"10", "nan"}, {"20", "0"}, {"11", "1"}, {"21", "inf"},
                                      // Declares three vertices and brings two.
                                      {"0", "LWPOLYLINE"}, {"90", "3"}, {"10", "0"}, {"20", "0"}, {"10", "1"},
                                      {"20", "0"}});
  ASSERT_EQ(Read(head + lw + cut + G({{"0", "ENDSEC"}, {"0", "EOF"}})), 0);
  ASSERT_EQ(GetPendingErrorId(), 10295);
  std::string message;
  FormatErrorMessage(message, GetPendingErrorId(), GetPendingMessage().value, GetPendingMessage().text);
  EXPECT_EQ(message, "Warnung DX 002:\nNicht übernommen aus " + file_.Name() +
                         ":\n"
                         "1 LWPOLYLINE mit mehr als 65536 Punkten (die erste in Zeile 62)\n"
                         "1 POLYLINE nach 65536 Punkten abgeschnitten (die erste in Zeile 262214)\n"
                         "1 LWPOLYLINE, deren Punktzahl nicht der angegebenen entspricht (die erste in Zeile 50)\n"
                         "1 Anordnungen mit mehr Einfügungen, als die Datei Zeichen hat (die erste in Zeile 28)\n"
                         "2 Werte, die keine Zahl sind (der erste in Zeile 42)\n");
  // The cut polyline went in with its first 65536 vertices, the line with
  // the values before its bad ones.
  EXPECT_EQ(ElementCount(), 2);
  // A binary DXF file is refused as such.
  EXPECT_EQ(Read(std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string(100, '\0')), 1);
  EXPECT_EQ(GetPendingErrorId(), 10299);
  EXPECT_EQ(GetPendingMessage().text, file_.Name());
}

TEST_F(DxfInputTest, ValuesReadAsTheCLibraryReadsThemWithEveryLineEndAndLongLinesDropped) {
  // Each text as the x of both ends of a line, after a y of 7: what strtod
  // makes of it, or 7 kept (and told) when it is no finite number.
  const char* const texts[] = {"1",      "  2.5",  " +3",    "\t-4e2", "0x1A",    "1e999",  "1e-400",
                               "nan",    "inf",    ".5",     "5.",     "1.5x",    "--1",    "+-2",
                               "1e",     "1.0e+3", "0.1",    "-0",     "4.9e-324", "9.99e99", "\xe9\x31",
                               "2\xe9",  "3.14159265358979323846264338", "12345678901234567890", "\v6", ""};
  const char* const codes[] = {"10", " 10", "+10", "010"};
  // A comment longer than the reader's room, running over 64 KiB.
  const std::string longComment(70000, 'k');
  int k = 0;
  for (const char* end : {"\n", "\r\n", "\r"}) {
    for (const char* text : texts) {
      SCOPED_TRACE(std::string("text '") + text + "' line end " + std::to_string(std::strlen(end)));
      const std::string code = codes[k++ % 4];
      std::string file;
      for (const auto& [c, v] : std::initializer_list<std::pair<std::string, std::string>>{
               {"0", "SECTION"}, {"2", "ENTITIES"}, {"999", longComment}, {"0", "LINE"}, {"20", "7"},
               {code, text}, {"21", "7"}, {"11", text}, {"0", "ENDSEC"}, {"0", "EOF"}})
        file += c + end + v + end;
      ResetDrawingDocument();
      ASSERT_EQ(Read(file), 0);
      char* stop = nullptr;
      const double v = std::strtod(text, &stop);
      const bool number = stop != text && std::isfinite(v);
      DxfCensus c;
      c.Take(GETOBJLIS());
      ASSERT_EQ(ElementCount(), 1);
      EXPECT_EQ(c.lo[0], number ? v : 7.0);
      EXPECT_EQ(c.hi[0], number ? v : 7.0);
      EXPECT_EQ(c.lo[1], 7.0);
      EXPECT_EQ(GetPendingErrorId() == 10295, !number);
    }
  }
}
