#include "DxfTestEnv.h"

#include "commands/dxf/DxfInput.h"
#include "model/AoText.h"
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
  ASSERT_EQ(DxfInput::ReadDxf(tirk::platform::Utf8ToUtf16(in.Name()), u"", 1.0), 0);
  TempFile file("blocks", ".dxf");
  ASSERT_EQ(Write(file), kDxfWriteOk);
  const auto report = EzdxfReport(file.Name());
  const std::string all = Joined(report);
  ASSERT_TRUE(Has(report, "audit errors 0 fixes 0")) << all;
  EXPECT_TRUE(Has(report, "entity INSERT MOEBEL 3")) << all;
  EXPECT_TRUE(Has(report, "block DXF-TISCH 1")) << all;
  // ezdxf's box of the inserted faces: at 5, turned at 10, doubled at 20.
  EXPECT_TRUE(Has(report, "bbox 5.000000 5.000000 0.000000 22.000000 7.000000 0.000000")) << all;
}
