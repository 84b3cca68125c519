#include <gtest/gtest.h>

#include "io/DrawingTestEnv.h"
#include "kernel/material_record.h"
#include "kernel/texture_map.h"
#include "store/IdxMem.h"

namespace {

class MaterialDrawing : public DrawingFileTest {};

// A house whose areas carry materials, some with texture maps, is written,
// read and written again byte for byte, and its materials come back.
TEST_F(MaterialDrawing, MaterialsAndTextureMapsRoundTripByteExact) {
  BuildHouse();
  int32_t given = 0;
  for (int32_t obj = 1; obj <= IdxMemCount(); ++obj) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (cls != 5 || act <= 0) continue;
    AoPar::FlMat m;
    m.SetColour(static_cast<int16_t>(given % 256), 100, 200);
    m.transparency = static_cast<int16_t>(given % 3 == 0 ? 40 : 0);
    m.structure = static_cast<int16_t>(given % 7);
    m.structureScale = 0.5f;
    if (given % 2 == 0) {
      TexturMap map;
      map.name = given % 4 == 0 ? u"ZIEGEL" : u"HOLZ_EICHE";
      map.directionX = 1;
      map.width = 0.25 * (1 + given % 5);
      map.arrangement = 1 + given % 6;
      m.texture = map.Store();
    }
    PUTATT(obj, 20, m.Store());
    ++given;
  }
  ASSERT_GT(given, 20);
  TempFile first("materials_a"), second("materials_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  int32_t textured = 0, materials = 0, areas = 0;
  for (int32_t obj = 1; obj <= IdxMemCount(); ++obj) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (cls != 5 || act <= 0) continue;
    ++areas;
    const AoPar::FlMat m(GETATT(obj, 20));
    if (m.handle > 0) ++materials;
    if (m.texture > 0) ++textured;
  }
  // Every area written had a material, half of them a texture map.
  EXPECT_EQ(materials, areas);
  EXPECT_GT(textured, areas / 3);
  EXPECT_LT(textured, areas);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_TRUE(Slurp(first.Path()) == Slurp(second.Path()));
}

}  // namespace
