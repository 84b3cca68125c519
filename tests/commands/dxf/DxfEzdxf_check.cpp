#include "DxfTestEnv.h"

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
