#include "DxfCensus.h"
#include "DxfTestEnv.h"
#include "tests/WorkGrowth.h"

#include "app/ErrorReport.h"
#include "commands/dxf/DxfExportSettings.h"
#include "commands/dxf/DxfInput.h"
#include "platform/codepage.h"
#include "kernel/dxf_exchange.h"
#include "kernel/kernel_state.h"
#include "model/AoVBlock.h"
#include "params/KernelParamRoutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The DXF export's file frame: sections, tables, layer names and the
// result codes; the export settings file; the object coordinate system.

namespace {

using DxfExportTest = DxfTest;

// The index of the first line equal to text at or after from; -1 when none.
int Find(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i] == text) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST_F(DxfExportTest, AnEmptyDrawingWritesTheFrameWithLineTypeOneOnly) {
  TempFile file("empty", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  const std::string text = file.Get();
  ASSERT_GE(text.size(), 4u);
  EXPECT_EQ(text.substr(0, 5), "999\r\n");
  const auto lines = Lines(text);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "Erstellt von DAZIZODU V20");
  EXPECT_EQ(lines[lines.size() - 2], "  0");
  EXPECT_EQ(lines.back(), "EOF");
  const int ltype = Find(lines, "LTYPE");
  ASSERT_GT(ltype, 0);
  EXPECT_EQ(lines[ltype + 1], " 70");
  EXPECT_EQ(lines[ltype + 2], "     1");
  EXPECT_EQ(lines[ltype + 4], "LTYPE");
  EXPECT_EQ(lines[ltype + 6], "CONTINUOUS");
  EXPECT_EQ(Find(lines, "LAYER"), -1);
  EXPECT_EQ(Find(lines, "STYLE"), -1);
  EXPECT_EQ(Find(lines, "BLOCKS"), -1);
  const int entities = Find(lines, "ENTITIES");
  ASSERT_GT(entities, 0);
  EXPECT_EQ(lines[entities + 2], "ENDSEC");
  EXPECT_EQ(Find(lines, "$DWGCODEPAGE") + 2, Find(lines, "ANSI_1252"));
  // No extents: the empty box, whatever the limits are.
  const int extmin = Find(lines, "$EXTMIN"), extmax = Find(lines, "$EXTMAX");
  ASSERT_GT(extmin, 0);
  ASSERT_EQ(extmax, extmin + 8);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[extmin + 1 + 2 * i], i == 0 ? " 10" : i == 1 ? " 20" : " 30");
    EXPECT_DOUBLE_EQ(std::stod(lines[extmin + 2 + 2 * i]), 1e20);
    EXPECT_DOUBLE_EQ(std::stod(lines[extmax + 2 + 2 * i]), -1e20);
  }
  // The program reads its own empty file back: no error, no element.
  ResetDrawingDocument();
  ClearPendingError();
  ASSERT_EQ(ReadFile(file), 0);
  EXPECT_EQ(GetPendingErrorId(), 0);
  EXPECT_EQ(GETOBJLIS(), 0);
}

TEST_F(DxfExportTest, NoFileGives91AndAFailedWriteGives90) {
  EXPECT_EQ(WriteDxf(nullptr, GETOBJLIS(), 1), kDxfOpenFailed);
  BuildHouse();
  // A stream that cannot be written to.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(WriteDxf(full, GETOBJLIS(), 1), kDxfWriteFailed);
}

TEST_F(DxfExportTest, GroupsHaveTheirFixedFormats) {
  BuildHouse();
  TempFile file("house", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  const auto lines = Lines(file.Get());
  // Codes right-aligned in three characters, integers in six, reals with six decimals.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& code = lines[i];
    ASSERT_GE(code.size(), 3u) << i;
    const int c = std::stoi(code);
    if (code.size() == 3) {
      char expect[8];
      std::snprintf(expect, sizeof expect, "%3d", c);
      EXPECT_EQ(code, expect) << i;
    }
    const std::string& value = lines[i + 1];
    if ((c >= 60 && c <= 79) || (c >= 90 && c <= 99)) {
      EXPECT_EQ(value.size(), 6u) << i << " " << value;
    }
    if ((c >= 10 && c <= 59) || (c >= 210 && c <= 239)) {
      const std::size_t dot = value.find('.');
      ASSERT_NE(dot, std::string::npos) << i;
      EXPECT_EQ(value.size() - dot - 1, 6u) << i;
    }
  }
}

TEST_F(DxfExportTest, LayerDescriptionNamesFollowTheirRules) {
  const struct {
    const char16_t* description;
    const char16_t* name;
    int32_t verdict;
  } cases[] = {{u"12", u"_12", 0},        {u"1000", u"1000", 1}, {u"0", u"0", 1},  {u"  wand", u"WAND", 1},
               {u"Außen", u"AU_EN", 0},   {u"a b", u"A_B", 0},   {u"", u"", -1},   {u"$x-1_", u"$X-1_", 1},
               {u"007", u"_7", 0}};
  for (const auto& c : cases) {
    const int32_t layer = AddLayer(u"L", c.description);
    int32_t verdict = 5;
    EXPECT_EQ(DxfLayerDescriptionName(layer, verdict), c.name) << layer;
    EXPECT_EQ(verdict, c.verdict) << layer;
  }
}

TEST_F(DxfExportTest, LayersNamedByDescriptionKeepTheFirstOfTwoEqualNames) {
  const int32_t a = AddLayer(u"10", u"Wand");
  const int32_t b = AddLayer(u"11", u" WAND");
  AddWall(0, 0, 0, 4, 0.3, 2.5, a);
  AddWall(0, 3, 0, 4, 0.3, 2.5, b);
  SetParInt(5624, 2);
  TempFile file("names", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  SetParInt(5624, 1);
  const auto lines = Lines(file.Get());
  const int table = Find(lines, "LAYER");
  ASSERT_GT(table, 0);
  EXPECT_EQ(lines[Find(lines, "LAYER", table + 1) + 2], "WAND");
  EXPECT_NE(Find(lines, "11", table), -1);
}

TEST_F(DxfExportTest, ALayerUsedOnlyBySwitchedOffElementsIsListedWithTheWholeDrawingOnly) {
  const int32_t on = AddLayer(u"AN", u"");
  const int32_t off = AddLayer(u"AUS", u"");
  AddWall(0, 0, 0, 4, 0.3, 2.5, on);
  AddWall(0, 3, 0, 4, 0.3, 2.5, ~off);
  for (int32_t scope : {1, 2}) {
    TempFile file("scope", ".dxf");
    ASSERT_EQ(Write(file, scope), kDxfWriteOk);
    const auto lines = Lines(file.Get());
    EXPECT_NE(Find(lines, "AN"), -1) << scope;
    EXPECT_EQ(Find(lines, "AUS") != -1, scope == 1) << scope;
    const auto polylines = std::count(lines.begin(), lines.end(), "POLYLINE");
    EXPECT_EQ(polylines, scope == 1 ? 2 : 1) << scope;
  }
}

TEST_F(DxfExportTest, TheSettingsFileReplacesColoursLineTypeNamesAndStyleNames) {
  TempFile settings("3ddxf", ".set");
  settings.Put(" 5\n0\n257\n256\nx\n\nIGNORED\nZWEI\nbylayer\n#\nSTIL1\n" + std::string(40, 'S') + "\n");
  DxfExportState state;
  for (int i = 0; i < 256; ++i) state.colourMap[i] = static_cast<int16_t>(i);
  for (auto& n : state.styleNames) n = u"STANDARD";
  LTypDxfNamesInit();
  ReadDxfExportSettingsFile(settings.Name(), state);
  EXPECT_EQ(state.colourMap[1], 5);
  EXPECT_EQ(state.colourMap[2], 2);
  EXPECT_EQ(state.colourMap[3], 3);
  EXPECT_EQ(state.colourMap[4], 256);
  EXPECT_EQ(state.colourMap[5], 5);
  EXPECT_EQ(LTypDxfName(1), u"CONTINUOUS");
  EXPECT_EQ(LTypDxfName(2), u"ZWEI");
  EXPECT_NE(LTypDxfName(3), u"bylayer");
  EXPECT_EQ(state.styleNames[0], u"STIL1");
  EXPECT_EQ(state.styleNames[1], std::u16string(31, u'S'));
  EXPECT_EQ(state.styleNames[2], u"STANDARD");
  LTypDxfNamesInit();
}

TEST(DxfExchange, TheObjectCoordinateSystemFollowsTheArbitraryAxisRule) {
  double m[16];
  OCSMAT(0, 0, 1, m);
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0) << i;
  OCSMAT(0, 0, -1, m);
  EXPECT_DOUBLE_EQ(m[0], -1.0);
  EXPECT_DOUBLE_EQ(m[5], 1.0);
  EXPECT_DOUBLE_EQ(m[10], -1.0);
  // |Nx| exactly 1/64 takes the world's z axis.
  const double nx = 1.0 / 64, nz = std::sqrt(1 - nx * nx);
  OCSMAT(nx, 0, nz, m);
  // Ax = z × N, normalised: the world's y axis.
  EXPECT_NEAR(m[0], 0.0, 1e-12);
  EXPECT_NEAR(m[1], 1.0, 1e-12);
  // The rows are orthonormal.
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) {
      double dot = 0;
      for (int k = 0; k < 3; ++k) dot += m[a * 4 + k] * m[b * 4 + k];
      EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-12);
    }
  EXPECT_EQ(TrafoMirrorFlag(m), 0);
  // Just below 1/64 the world's y axis: Ax = y × N along x.
  const double below = 1.0 / 64 - 1e-6;
  OCSMAT(below, 0, std::sqrt(1 - below * below), m);
  EXPECT_NEAR(m[0], std::sqrt(1 - below * below), 1e-12);
  EXPECT_NEAR(m[1], 0.0, 1e-12);
  m[0] = -m[0], m[1] = -m[1], m[2] = -m[2];
  EXPECT_EQ(TrafoMirrorFlag(m), 4);
}

TEST(DxfExchange, TheParkedListChangesPlacesWithTheElementList) {
  const int32_t before = GETOBJLIS();
  SetDxfParkedList(0);
  DXFINTAUSCH();
  EXPECT_EQ(GETOBJLIS(), 0);
  DXFINTAUSCH();
  EXPECT_EQ(GETOBJLIS(), before);
  EXPECT_EQ(DxfParkedList(), 0);
}

TEST_F(DxfExportTest, AHouseWrittenAndReadBackKeepsItsBodiesLinesAndLayers) {
  BuildHouse();
  TempFile file("roundtrip", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  ResetDrawingDocument();
  g_LayerTable.Reset();
  ClearPendingError();
  ASSERT_EQ(ReadFile(file), 0);
  DxfCensus census;
  census.Take(GETOBJLIS());
  // Every body a face group of its triangles on its layer, the door swings'
  // line and arc as lines; the box that of the faces, the openings' reveals
  // 0.1 outside the walls included.
  EXPECT_EQ(census.Text(),
            "element EFl 1 8\nelement EFl 3 3\nelement Poly 1 4\n"
            "bbox 0.000000 -0.100000 0.000000 8.000000 6.400000 7.000000\n");
}

TEST_F(DxfExportTest, BlocksWrittenAndReadBackKeepTheirSymbolsAndPlacements) {
  TempFile in("symbols", ".dxf");
  in.Put("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nSTUHL\n10\n0\n20\n0\n30\n0\n"
         "0\nLINE\n8\nMOEBEL\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n"
         "0\nBLOCK\n2\nGRUPPE\n10\n0\n20\n0\n30\n0\n0\nINSERT\n8\nMOEBEL\n2\nSTUHL\n10\n2\n20\n0\n0\nENDBLK\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nMOEBEL\n2\nSTUHL\n10\n5\n20\n5\n"
         "0\nINSERT\n8\nMOEBEL\n2\nGRUPPE\n10\n10\n20\n5\n0\nINSERT\n8\nMOEBEL\n2\nGRUPPE\n10\n20\n20\n5\n"
         "0\nENDSEC\n0\nEOF\n");
  ASSERT_EQ(ReadFile(in), 0);
  // Layers named by their descriptions, so the DXF layer comes back by name.
  SetParInt(5624, 2);
  TempFile file("blocks", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  SetParInt(5624, 1);
  const std::string text = file.Get();
  // The inner block is defined before the outer one, each once.
  const std::size_t inner = text.find("DXF-STUHL\r\n"), outer = text.find("DXF-GRUPPE\r\n");
  ASSERT_NE(inner, std::string::npos);
  ASSERT_NE(outer, std::string::npos);
  EXPECT_LT(inner, outer);
  ResetDrawingDocument();
  g_LayerTable.Reset();
  ASSERT_EQ(ReadFile(file), 0);
  DxfCensus census;
  census.Take(GETOBJLIS());
  census.TakeSymbols();
  const std::string all = census.Text();
  EXPECT_NE(all.find("element BibQuad MOEBEL 3\n"), std::string::npos) << all;
  EXPECT_NE(all.find("symbol DXF-GRUPPE 1\nsymbol DXF-STUHL 1\nplaced DXF-GRUPPE 2\nplaced DXF-STUHL 1\n"),
            std::string::npos)
      << all;
}

// Every symbol is written once however many placements lead to it: the
// export keeps the symbols written by number (a drawing of 32,000 symbols,
// each placed once, took twenty seconds when every symbol was looked for
// among those written before it).
TEST_F(DxfExportTest, TheExportsWorkGrowsLinearlyWithTheSymbols) {
  TempFile in("many", ".dxf"), out("many_out", ".dxf");
  const auto prepare = [&](int symbols) -> std::function<void()> {
    std::string blocks, inserts;
    for (int i = 0; i < symbols; ++i) {
      const std::string name = "B" + std::to_string(i), x = std::to_string(i);
      blocks += "0\nBLOCK\n2\n" + name + "\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n";
      inserts += "0\nINSERT\n2\n" + name + "\n10\n" + x + "\n20\n0\n";
    }
    in.Put("0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + inserts +
           "0\nENDSEC\n0\nEOF\n");
    ResetDrawingDocument();
    g_LayerTable.Reset();
    EXPECT_EQ(ReadFile(in), 0);
    return [&] { EXPECT_EQ(Write(out), kDxfWriteOk); };
  };
  EXPECT_LT(WorkGrowth(prepare, 2000, 8), LinearLimit(8));
}

TEST_F(DxfExportTest, TheHeaderTakesLimitsExtentAndLineTypeScaleFromTheKernelHelpers) {
  // The line-type scale as a factor; a factor of 0 or less changes nothing.
  SetParInt(5640, 250);
  EXPECT_DOUBLE_EQ(LTMASSSTAB(), 2.5);
  for (const double factor : {0.0, -1.0}) {
    LTMASSSTABSETZ(factor);
    EXPECT_DOUBLE_EQ(LTMASSSTAB(), 2.5);
  }
  LTMASSSTABSETZ(1.5);
  EXPECT_DOUBLE_EQ(ParDouble(5640), 150.0);
  // An empty drawing: the extent is the limits in plan and 0 in height.
  const double window[4] = {-1, -2, 30, 40};
  std::copy(window, window + 4, CALLG.view.windows[0]);
  double limits[4], extent[6];
  EXPECT_EQ(DXFGRENZEN(limits, extent), 0);
  EXPECT_EQ(std::vector<double>(limits, limits + 4), std::vector<double>(window, window + 4));
  EXPECT_EQ(std::vector<double>(extent, extent + 6), (std::vector<double>{-1, -2, 30, 40, 0, 0}));
  // The extent the view services measure over the whole list, without the
  // view (flag 0), comes back as xmin, ymin, xmax, ymax, zmin, zmax.
  struct Measuring : ElementServices {
    void ObjListExtentInView(int32_t f, int32_t l, double box[6]) override {
      flag = f;
      list = l;
      const double measured[6] = {-3, 0, 0.5, 3, 5, 4.5};
      std::copy(measured, measured + 6, box);
    }
    int32_t flag = -1, list = -1;
  } measuring;
  SetKernelServices(&measuring);
  AddSolid(1, 2, 0.5, 2, 3, 4, 0);
  EXPECT_EQ(DXFGRENZEN(limits, extent), 1);
  EXPECT_EQ(measuring.flag, 0);
  EXPECT_EQ(measuring.list, GETOBJLIS());
  EXPECT_EQ(std::vector<double>(extent, extent + 6), (std::vector<double>{-3, 0, 3, 5, 0.5, 4.5}));
  TempFile file("header", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  const auto lines = Lines(file.Get());
  const int extmax = Find(lines, "$EXTMAX"), limmin = Find(lines, "$LIMMIN"), ltscale = Find(lines, "$LTSCALE");
  ASSERT_GT(extmax, 0);
  ASSERT_GT(limmin, 0);
  ASSERT_GT(ltscale, 0);
  EXPECT_DOUBLE_EQ(std::stod(lines[extmax + 6]), 4.5);  // group 30
  EXPECT_DOUBLE_EQ(std::stod(lines[limmin + 4]), -2.0);
  EXPECT_DOUBLE_EQ(std::stod(lines[ltscale + 2]), 0.15);
  SetParInt(5640, 100);
  SetKernelServices(&services_);
}

namespace {

// The lines of the last polyface mesh (POLYLINE up to its SEQEND) of the
// file, without the handles.
std::vector<std::string> LastMesh(const std::vector<std::string>& lines) {
  std::size_t start = lines.size();
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (lines[i] == "POLYLINE" && lines[i - 1] == "  0") start = i;
  std::vector<std::string> mesh;
  for (std::size_t i = start; i + 1 < lines.size() && lines[i] != "SEQEND"; i += 2)
    if (lines[i + 1] != "  5") mesh.insert(mesh.end(), {lines[i], lines[i + 1]});
  return mesh;
}

}  // namespace

TEST_F(DxfExportTest, ABodyLikeOneWrittenBeforeGetsTheMeshItWouldGetAlone) {
  // A wall with a door reaching out of both sides (its faces cut the
  // wall's outlines, so the triangulation makes points) and a window; the
  // same wall elsewhere first takes its triangulation again.
  auto wall = [this](double x, double y, int32_t layer) {
    const int32_t w = AddWall(x, y, 0, 8, 0.5, 2.5, layer);
    AddOpening(w, x + 3.5, y - 0.125, 0, 1.0, 0.75, 2.0);
    AddOpening(w, x + 5.5, y - 0.125, 1.0, 1.5, 0.75, 1.25);
  };
  wall(20, 10, AddLayer(u"1", u"Wände"));
  TempFile alone("alone", ".dxf");
  ASSERT_EQ(Write(alone), kDxfWriteOk);
  const std::vector<std::string> want = LastMesh(Lines(alone.Get()));
  ResetDrawingDocument();
  g_LayerTable.Reset();
  const int32_t layer = AddLayer(u"1", u"Wände");
  wall(0, 0, layer);
  wall(20, 10, layer);
  TempFile both("both", ".dxf");
  ASSERT_EQ(Write(both), kDxfWriteOk);
  const std::vector<std::string> got = LastMesh(Lines(both.Get()));
  ASSERT_GT(want.size(), 40u);
  EXPECT_EQ(got, want);
  // The walls' faces with holes are triangles over every corner: more
  // vertices than the box's eight and the openings' sixteen.
  EXPECT_GT(std::count(want.begin(), want.end(), "VERTEX"), 40);
}

// A drawing of negative zeros (a body, a wall and a door's swing at -0.0):
// saved, opened again and saved once more it gives the same file, and its
// DXF file before and after is the same too (the opened drawing had 0.0
// where the file held -0.0).
TEST_F(DxfExportTest, NegativeZerosReadBackAsTheyWereSaved) {
  const double nz = -0.0;
  const int32_t layer = AddLayer(u"NULL", u"");
  AddSolid(nz, nz, nz, 1, 1, 1, layer);
  AddWall(nz, 2, nz, 4, 0.3, 2.5, layer);
  AddDoorSwing(nz, 5, nz, layer);
  TempFile before("null_before", ".dxf"), after("null_after", ".dxf"), first("null_a", ".3d"), second("null_b", ".3d");
  ASSERT_EQ(Write(before), kDxfWriteOk);
  ASSERT_NE(before.Get().find("\r\n-0.0"), std::string::npos);
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(ReadDrawingFile(first.Path()));
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_TRUE(first.Get() == second.Get());
  ASSERT_EQ(Write(after), kDxfWriteOk);
  EXPECT_EQ(after.Get(), before.Get());
}

// Compounds without a name are blocks "*U" and their number; one whose
// number another block has takes the first number still free, whichever
// came before it.
TEST_F(DxfExportTest, AnonymousCompoundsTakeTheFirstFreeNumber) {
  const int32_t layer = AddLayer(u"VERBUND", u"");
  for (const int32_t number : {0, 0, 2, 0, 1, 7, 0}) {
    const int32_t solid = AddSolid(number, 0, 0, 1, 1, 1, layer);
    OBJLISLOES(solid);
    int32_t block = 0;
    PUTVBLK(block, LISPUSH(0, solid), 0, 0, 0, number);
    ADDOBJ(block);
  }
  TempFile file("anonymous", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  const std::string text = file.Get();
  std::vector<std::string> names;
  const std::string block = "BLOCK\r\n  8\r\nVERBUND\r\n  2\r\n";
  for (std::size_t at = text.find(block); at != std::string::npos; at = text.find(block, at + 1)) {
    const std::size_t from = at + block.size();
    names.push_back(text.substr(from, text.find("\r\n", from) - from));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"*U0", "*U1", "*U2", "*U3", "*U4", "*U7", "*U5"}));
}
