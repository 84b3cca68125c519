#include "DxfTestEnv.h"

#include "commands/dxf/Cmd_SICH_DXF.h"
#include "commands/dxf/DxfInput.h"
#include "graphics/ScreenKernelServices.h"
#include "graphics/ScreenStartup.h"
#include "model/BlockDefine.h"
#include "kernel/attributes.h"
#include "model/AoBat.h"
#include "model/AoText.h"
#include "model/AoVBlock.h"
#include "model/ProfileFixture.h"
#include "store/KernelText.h"
#include "platform/codepage.h"
#include "model/AoTxtB.h"

#include <gtest/gtest.h>

#include <algorithm>

// ezdxf reads the DXF files of the export: its audit finds no error, and the
// entities it finds are the ones written, each on its layer.

namespace {

using DxfEzdxfTest = DxfTest;

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

}  // namespace

TEST_F(DxfEzdxfTest, TheHouseIsReadWithoutAuditErrorsAndEveryBodyOnItsLayer) {
  BuildHouse();
  TempFile file("house", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  const auto report = EzdxfReport(file.Name());
  const std::string all = Joined(report);
  ASSERT_TRUE(Has(report, "audit errors 0 fixes 0")) << all;
  // Eight walls (two outer walls and a run of two inner walls a storey) on
  // layer 1, the two slabs and the roof on layer 3; the door swings' line
  // and arc as two LINEs each.
  EXPECT_TRUE(Has(report, "entity POLYFACE 1 8")) << all;
  EXPECT_TRUE(Has(report, "entity POLYFACE 3 3")) << all;
  EXPECT_TRUE(Has(report, "entity LINE 1 4")) << all;
  EXPECT_TRUE(Has(report, "layer 1 7 CONTINUOUS")) << all;
  EXPECT_TRUE(Has(report, "layer 3 7 CONTINUOUS")) << all;
  // The house's box: 8 by 6.3 up to the roof's top at 7, and the openings'
  // corners 0.1 outside the walls (vertices of their walls' meshes).
  EXPECT_TRUE(Has(report, "bbox 0.000000 -0.100000 0.000000 8.000000 6.400000 7.000000")) << all;
  // The door swing's line, and its arc as the line between its ends.
  EXPECT_TRUE(Has(report, "line 4.500000 0.300000 0.000000 3.500000 1.300000 0.000000")) << all;
}

// With the kernel services the program installs, the header's extents are
// the drawing's: the box ezdxf measures over the model space.
TEST_F(DxfEzdxfTest, TheHeaderExtentsAreTheBoxOfTheModelSpace) {
  InitScreenKinds();
  ScreenKernelServices screen;
  SetKernelServices(&screen);
  BuildHouse();
  TempFile file("house_extents", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  SetKernelServices(&services_);
  const auto report = EzdxfReport(file.Name());
  const std::string all = Joined(report);
  ASSERT_TRUE(Has(report, "bbox 0.000000 -0.100000 0.000000 8.000000 6.400000 7.000000")) << all;
  EXPECT_TRUE(Has(report, "header EXTMIN 0 -0.1 0")) << all;
  EXPECT_TRUE(Has(report, "header EXTMAX 8 6.4 7")) << all;
}

TEST_F(DxfEzdxfTest, AnEmptyDrawingIsReadWithTheEmptyExtentsOfItsOwnNewDrawing) {
  TempFile file("empty", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  const auto report = EzdxfReport(file.Name());
  const std::string all = Joined(report);
  ASSERT_TRUE(Has(report, "audit errors 0 fixes 0")) << all;
  // ezdxf's own new drawing has these: nothing to zoom to.
  EXPECT_TRUE(Has(report, "header EXTMIN 1e+20 1e+20 1e+20")) << all;
  EXPECT_TRUE(Has(report, "header EXTMAX -1e+20 -1e+20 -1e+20")) << all;
  EXPECT_EQ(std::count_if(report.begin(), report.end(), [](const std::string& l) { return l.rfind("entity", 0) == 0; }),
            0)
      << all;
}

TEST_F(DxfEzdxfTest, ABoxBodyGivesEightVerticesAndTwelveTriangles) {
  const int32_t layer = AddLayer(u"KISTE", u"");
  AddSolid(0, 0, 0, 2, 3, 4, layer);
  TempFile file("box", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  const auto report = EzdxfReport(file.Name());
  const std::string all = Joined(report);
  ASSERT_TRUE(Has(report, "audit errors 0 fixes 0")) << all;
  EXPECT_TRUE(Has(report, "entity POLYFACE KISTE 1")) << all;
  EXPECT_TRUE(Has(report, "vertices KISTE 8")) << all;
  EXPECT_TRUE(Has(report, "faces KISTE 12")) << all;
  EXPECT_TRUE(Has(report, "bbox 0.000000 0.000000 0.000000 2.000000 3.000000 4.000000")) << all;
}

TEST_F(DxfEzdxfTest, ATextOfATextBlockIsATextOnTheBlocksLayer) {
  const int32_t layer = AddLayer(u"BESCHRIFTUNG", u"");
  // One line, left-aligned, cells 0.3 wide and 0.5 high, font 1.
  const int32_t text = MakeTextLine(3, 1, 1, 1, u"Wohnen", 1.0, 2.0, 0.0, 0.3, 0.0, 0.0, 0.5, 0.0);
  ASSERT_GT(text, 0);
  int32_t block = 0;
  PUTTXTB(block, layer, LISPUSH(0, text), 0);
  ADDOBJ(block);
  TempFile file("text", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  const auto report = EzdxfReport(file.Name());
  const std::string all = Joined(report);
  ASSERT_TRUE(Has(report, "audit errors 0 fixes 0")) << all;
  EXPECT_TRUE(Has(report, "entity TEXT BESCHRIFTUNG 1")) << all;
  const auto texts = ReportLines(report, "text BESCHRIFTUNG ");
  ASSERT_EQ(texts.size(), 1u) << all;
  EXPECT_NE(texts[0].find(" Wohnen"), std::string::npos) << all;
  // The font's STYLE is counted, its record that of STANDARD left out.
  EXPECT_NE(file.Get().find("STYLE"), std::string::npos);
}

TEST_F(DxfEzdxfTest, ASymbolPlacedThreeTimesIsOneBlockAndThreeInserts) {
  // The symbol and its placements as the DXF import makes them.
  TempFile in("symbol", ".dxf");
  in.Put("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTISCH\n10\n0\n20\n0\n30\n0\n"
         "0\n3DFACE\n8\nMOEBEL\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n0\nENDBLK\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n"
         "0\nINSERT\n8\nMOEBEL\n2\nTISCH\n10\n5\n20\n5\n30\n0\n"
         "0\nINSERT\n8\nMOEBEL\n2\nTISCH\n10\n10\n20\n5\n30\n0\n50\n90\n"
         "0\nINSERT\n8\nMOEBEL\n2\nTISCH\n10\n20\n20\n5\n30\n0\n41\n2\n42\n2\n"
         "0\nENDSEC\n0\nEOF\n");
  ASSERT_EQ(ReadFile(in), 0);
  TempFile file("blocks", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  const auto report = EzdxfReport(file.Name());
  const std::string all = Joined(report);
  ASSERT_TRUE(Has(report, "audit errors 0 fixes 0")) << all;
  // The import made the DXF layer MOEBEL the program's layer "1".
  EXPECT_TRUE(Has(report, "entity INSERT 1 3")) << all;
  EXPECT_TRUE(Has(report, "block DXF-TISCH 1")) << all;
  // ezdxf's box of the inserted faces: at 5, turned at 10, doubled at 20.
  EXPECT_TRUE(Has(report, "bbox 5.000000 5.000000 0.000000 22.000000 7.000000 0.000000")) << all;
}

// A drawing imported, exported, imported again and exported again keeps
// its block names: the export names the block of an imported symbol with the
// import's library name once, however often the drawing goes round.
TEST_F(DxfEzdxfTest, BlockNamesStayTheSameThroughImportAndExportAgain) {
  TempFile in("round", ".dxf");
  in.Put("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTISCH\n10\n0\n20\n0\n30\n0\n"
         "0\nLINE\n8\nMOEBEL\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n"
         "0\nBLOCK\n2\nDXF-STUHL\n10\n0\n20\n0\n30\n0\n"
         "0\nLINE\n8\nMOEBEL\n10\n0\n20\n0\n11\n2\n21\n0\n0\nENDBLK\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nMOEBEL\n2\nTISCH\n10\n5\n20\n5\n30\n0\n"
         "0\nINSERT\n8\nMOEBEL\n2\nDXF-STUHL\n10\n9\n20\n5\n30\n0\n0\nENDSEC\n0\nEOF\n");
  std::vector<std::string> previous;
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(turn);
    ResetDrawingDocument();
    ASSERT_EQ(ReadFile(in), 0);
    TempFile out("round_" + std::to_string(turn), ".dxf");
    ASSERT_EQ(Write(out), kDxfWriteOk);
    const auto report = EzdxfReport(out.Name());
    const std::string all = Joined(report);
    ASSERT_TRUE(Has(report, "audit errors 0 fixes 0")) << all;
    EXPECT_TRUE(Has(report, "entity INSERT 1 2")) << all;
    std::vector<std::string> blocks = ReportLines(report, "block ");
    std::erase_if(blocks, [](const std::string& b) { return b.rfind("seqend ", 0) == 0; });
    std::sort(blocks.begin(), blocks.end());
    EXPECT_EQ(blocks, (std::vector<std::string>{"DXF-STUHL 1", "DXF-TISCH 1"})) << all;
    if (turn > 0) {
      EXPECT_EQ(blocks, previous);
    }
    previous = blocks;
    // The next turn reads this turn's export.
    in.Put(out.Get());
  }
}

// The imported blocks TISCH and DXF-TISCH are two symbols whose blocks the
// export would both name DXF-TISCH; it names them apart, so that ezdxf
// finds each block with its own contents and each insert placing its own
// block.
TEST_F(DxfEzdxfTest, TwoSymbolsOfOneBlockNameAreTwoBlocks) {
  TempFile in("twice", ".dxf");
  in.Put("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTISCH\n10\n0\n20\n0\n30\n0\n"
         "0\nLINE\n8\nMOEBEL\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n"
         "0\nBLOCK\n2\nDXF-TISCH\n10\n0\n20\n0\n30\n0\n"
         "0\nLINE\n8\nMOEBEL\n10\n0\n20\n1\n11\n1\n21\n0\n0\nENDBLK\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nMOEBEL\n2\nTISCH\n10\n5\n20\n5\n30\n0\n"
         "0\nINSERT\n8\nMOEBEL\n2\nDXF-TISCH\n10\n5\n20\n5\n30\n0\n"
         "0\nINSERT\n8\nMOEBEL\n2\nTISCH\n10\n9\n20\n5\n30\n0\n"
         "0\nINSERT\n8\nMOEBEL\n2\nDXF-TISCH\n10\n9\n20\n5\n30\n0\n0\nENDSEC\n0\nEOF\n");
  ASSERT_EQ(ReadFile(in), 0);
  TempFile out("twice_out", ".dxf");
  ASSERT_EQ(Write(out), kDxfWriteOk);
  const auto report = EzdxfReport(out.Name());
  const std::string all = Joined(report);
  ASSERT_TRUE(Has(report, "audit errors 0 fixes 0")) << all;
  EXPECT_TRUE(Has(report, "entity INSERT 1 4")) << all;
  std::vector<std::string> blocks = ReportLines(report, "block ");
  std::erase_if(blocks, [](const std::string& b) { return b.rfind("seqend ", 0) == 0; });
  ASSERT_EQ(blocks.size(), 2u) << all;
  EXPECT_EQ(blocks[0], "DXF-TISCH 1") << all;
  EXPECT_EQ(blocks[1].rfind("BLOCK_", 0), 0u) << all;
  EXPECT_EQ(blocks[1].substr(blocks[1].size() - 2), " 1") << all;
  // Two inserts of each block; each inserts one line.
  const std::string written = out.Get();
  const std::string second = blocks[1].substr(0, blocks[1].size() - 2);
  for (const std::string& name : {std::string("DXF-TISCH"), second}) {
    std::size_t inserts = 0;
    const std::string insert = "  2\r\n" + name + "\r\n 10\r\n";
    for (std::size_t at = written.find("INSERT\r\n"); at != std::string::npos; at = written.find("INSERT\r\n", at + 1))
      if (written.compare(written.find("  2\r\n", at), insert.size(), insert) == 0) ++inserts;
    EXPECT_EQ(inserts, 2u) << name;
  }
  // Four lines of one unit each, at 5 and 9 twice: the box of the inserts.
  EXPECT_TRUE(Has(report, "bbox 5.000000 5.000000 0.000000 10.000000 6.000000 0.000000")) << all;
}

TEST_F(DxfEzdxfTest, APlacedSymbolsAttributesFollowItsInsert) {
  TempFile in("attributes", ".dxf");
  in.Put("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nSCHRANK\n10\n0\n20\n0\n30\n0\n"
         "0\nLINE\n8\nMOEBEL\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nMOEBEL\n2\nSCHRANK\n10\n5\n20\n5\n0\nENDSEC\n0\nEOF\n");
  ASSERT_EQ(ReadFile(in), 0);
  int32_t placed = 0;
  for (int32_t obj : ListValues(GETOBJLIS()))
    if (GETATT(obj, 0) == 6) placed = obj;
  ASSERT_GT(placed, 0);
  auto text = [](const char16_t* s) {
    int32_t h = 0;
    MemPutWString(h, s);
    return h;
  };
  const int32_t price = PUTBAT(0, text(u"PREIS"), text(u"Preis?"), text(u"120"), 2);
  const int32_t fixed = PUTBAT(0, text(u"HERSTELLER"), text(u"Wer?"), text(u"Tischler"), 1);
  const int32_t name = PUTBAT(0, text(u"DXFBLOCKNAME"), text(u""), text(u"KLEIDERSCHRANK"), 2);
  PUTATT(placed, 19, List({price, fixed, name}));
  TempFile file("attributes", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  const auto report = EzdxfReport(file.Name());
  const std::string all = Joined(report);
  ASSERT_TRUE(Has(report, "audit errors 0 fixes 0")) << all;
  EXPECT_TRUE(Has(report, "entity INSERT 1 1")) << all;
  const std::string written = file.Get();
  // One ATTRIB: the constant attribute and the block name are none; the
  // INSERT names the block as the block is named.
  EXPECT_NE(written.find("INSERT\r\n  8\r\n1\r\n 66\r\n     1\r\n  2\r\nDXF-SCHRANK\r\n"), std::string::npos)
      << written;
  std::size_t attribs = 0;
  for (std::size_t at = written.find("ATTRIB\r\n"); at != std::string::npos; at = written.find("ATTRIB\r\n", at + 1))
    ++attribs;
  EXPECT_EQ(attribs, 1u);
  EXPECT_NE(written.find("  1\r\n120\r\n  2\r\nPREIS\r\n"), std::string::npos);
}

TEST_F(DxfEzdxfTest, ACompoundElementIsAnAnonymousBlockAndItsInsert) {
  const int32_t layer = AddLayer(u"VERBUND", u"");
  const int32_t solid = AddSolid(1, 2, 0, 2, 1, 1, layer);
  OBJLISLOES(solid);
  int32_t block = 0;
  PUTVBLK(block, LISPUSH(0, solid), 0, 0, 0, 7);
  ADDOBJ(block);
  TempFile file("compound", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  const auto report = EzdxfReport(file.Name());
  const std::string all = Joined(report);
  ASSERT_TRUE(Has(report, "audit errors 0 fixes 0")) << all;
  EXPECT_TRUE(Has(report, "entity INSERT VERBUND 1")) << all;
  EXPECT_NE(file.Get().find("BLOCK\r\n  8\r\nVERBUND\r\n  2\r\n*U7\r\n 70\r\n     1\r\n"), std::string::npos);
}

// Compounds formed by "Verbund definieren": two named alike by their
// "DXFBLOCKNAME", one named as an imported symbol's block is, and two
// without a name (each the compound number 0). The export writes each
// block under a name of its own, and ezdxf places at every insert the
// contents of its own compound.
TEST_F(DxfEzdxfTest, EveryCompoundIsABlockOfItsOwnName) {
  TempFile in("tisch", ".dxf");
  in.Put("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTISCH\n10\n0\n20\n0\n30\n0\n"
         "0\nLINE\n8\nMOEBEL\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nMOEBEL\n2\nTISCH\n10\n30\n20\n0\n30\n0\n0\nENDSEC\n0\nEOF\n");
  ASSERT_EQ(ReadFile(in), 0);
  const int32_t layer = AddLayer(u"VERBUND", u"");
  auto text = [](const char16_t* s) {
    int32_t h = 0;
    MemPutWString(h, s);
    return h;
  };
  const struct {
    double x, height;
    const char16_t* name;
  } compounds[] = {{0, 1, u"SCHRANK"}, {5, 2, u"SCHRANK"}, {10, 3, u"DXF-TISCH"}, {15, 4, nullptr}, {20, 5, nullptr}};
  for (const auto& c : compounds) {
    int32_t selection = LISPUSH(0, AddSolid(c.x, 0, 0, 1, 1, c.height, layer));
    const int32_t block = VERBDEF(selection);
    ASSERT_GT(block, 0);
    if (c.name) PUTATT(block, 19, LISPUSH(0, PUTBAT(0, text(u"DXFBLOCKNAME"), text(u""), text(c.name), 2)));
  }
  TempDir folder("compounds");
  const std::string base = (folder / "verbund").string();
  Cmd_SICH_DXF command;
  ASSERT_EQ(command.Export(nullptr, base), 0);
  const auto report = EzdxfReport(base + ".dxf");
  const std::string all = Joined(report);
  ASSERT_TRUE(Has(report, "audit errors 0 fixes 0")) << all;
  // Each definition's name once in the file.
  const std::vector<std::string> lines = Lines(FileBytes(base + ".dxf"));
  std::vector<std::string> names;
  for (std::size_t i = 0; i + 3 < lines.size(); ++i)
    if (lines[i] == "  0" && lines[i + 1] == "BLOCK" && lines[i + 2] == "  8" && lines[i + 4] == "  2")
      names.push_back(lines[i + 5]);
  ASSERT_EQ(names.size(), 6u) << all;
  std::vector<std::string> distinct = names;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_EQ(distinct.size(), names.size()) << Joined(names);
  // Each insert places its own contents: the compounds' boxes and the
  // imported symbol's line.
  std::vector<std::string> inserts;
  for (const std::string& l : ReportLines(report, "insert ")) inserts.push_back(l.substr(l.find(' ') + 1));
  std::sort(inserts.begin(), inserts.end());
  EXPECT_EQ(inserts, (std::vector<std::string>{
                         "0.000000 0.000000 0.000000 1.000000 1.000000 1.000000",
                         "10.000000 0.000000 0.000000 11.000000 1.000000 3.000000",
                         "15.000000 0.000000 0.000000 16.000000 1.000000 4.000000",
                         "20.000000 0.000000 0.000000 21.000000 1.000000 5.000000",
                         "30.000000 0.000000 0.000000 31.000000 1.000000 0.000000",
                         "5.000000 0.000000 0.000000 6.000000 1.000000 2.000000",
                     }))
      << all;
}

TEST_F(DxfEzdxfTest, AProfileIsAPolygonMeshPerContourOverItsStations) {
  const int32_t layer = AddLayer(u"PROFIL", u"");
  profiletest::ShapeParameters(services_, 0);
  for (auto& [id, value] : services_.intParams)
    if (id == 7) value = layer;
  // A closed rectangle swept along two lines: three stations.
  const int32_t profile = profiletest::MakeProfile(profiletest::Section({profiletest::Rect(0, 0, 0.2, 0.1)}),
                                                   profiletest::Path({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}));
  ASSERT_GT(profile, 0);
  PUTATT(profile, 1, layer);
  ADDOBJ(profile);
  TempFile file("profile", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  const auto report = EzdxfReport(file.Name());
  const std::string all = Joined(report);
  ASSERT_TRUE(Has(report, "audit errors 0 fixes 0")) << all;
  EXPECT_TRUE(Has(report, "entity POLYLINE PROFIL 1")) << all;
  const std::string written = file.Get();
  EXPECT_NE(written.find(" 70\r\n    48\r\n 71\r\n     3\r\n 72\r\n     4\r\n"), std::string::npos) << written.substr(0, 3000);
}

TEST_F(DxfEzdxfTest, APolyfaceWrittenReadAndWrittenAgainKeepsEveryFacesColourAndEdges) {
  // Two triangles of a square in colours of their own, the red one drawn
  // on its first edge alone, the blue one on its last; the vertices out of
  // order.
  TempFile in("faces", ".dxf");
  in.Put("0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\nFLAECHE\n66\n1\n70\n64\n"
         "0\nVERTEX\n8\nFLAECHE\n10\n1\n20\n1\n30\n0\n70\n192\n"
         "0\nVERTEX\n8\nFLAECHE\n10\n0\n20\n0\n30\n0\n70\n192\n"
         "0\nVERTEX\n8\nFLAECHE\n10\n0\n20\n1\n30\n0\n70\n192\n"
         "0\nVERTEX\n8\nFLAECHE\n10\n1\n20\n0\n30\n0\n70\n192\n"
         "0\nVERTEX\n8\nFLAECHE\n62\n1\n10\n0\n20\n0\n30\n0\n70\n128\n71\n2\n72\n-4\n73\n-1\n"
         "0\nVERTEX\n8\nFLAECHE\n62\n5\n10\n0\n20\n0\n30\n0\n70\n128\n71\n-2\n72\n-1\n73\n3\n"
         "0\nSEQEND\n0\nENDSEC\n0\nEOF\n");
  ASSERT_EQ(ReadFile(in), 0);
  TempFile first("faces_a", ".dxf"), second("faces_b", ".dxf");
  ASSERT_EQ(Write(first), kDxfWriteOk);
  ResetDrawingDocument();
  g_LayerTable.Reset();
  ASSERT_EQ(ReadFile(first), 0);
  ASSERT_EQ(Write(second), kDxfWriteOk);
  const auto a = EzdxfReport(first.Name()), b = EzdxfReport(second.Name());
  ASSERT_TRUE(Has(a, "audit errors 0 fixes 0")) << Joined(a);
  const std::vector<std::string> facesA = ReportLines(a, "face "), facesB = ReportLines(b, "face ");
  // Red drawn along the bottom, blue along the left side.
  EXPECT_TRUE(Has(facesA, "1 1 0,0,0 1,0,0- 1,1,0-")) << Joined(a);
  EXPECT_TRUE(Has(facesA, "1 5 0,0,0- 1,1,0- 0,1,0")) << Joined(a);
  EXPECT_EQ(facesA.size(), 2u) << Joined(a);
  std::vector<std::string> sortedA = facesA, sortedB = facesB;
  std::sort(sortedA.begin(), sortedA.end());
  std::sort(sortedB.begin(), sortedB.end());
  EXPECT_EQ(sortedA, sortedB) << Joined(a) << "\n" << Joined(b);
}
