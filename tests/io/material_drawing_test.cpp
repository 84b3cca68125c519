#include <gtest/gtest.h>

#include "io/DrawingTestEnv.h"
#include "io/Zng3d.h"
#include "app/PathTable.h"
#include "kernel/material_record.h"
#include "kernel/material_search.h"
#include "kernel/texture_map.h"
#include "store/IdxMem.h"

#include <map>

namespace {

class MaterialDrawing : public DrawingFileTest {
 protected:
  // Gives every textured area of the house a material, half of them a
  // texture map: "ZIEGEL" or "HOLZ_EICHE" by turns. The number of areas given one.
  static int32_t GiveMaterials() {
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
    return given;
  }
  // The texture names of the live areas, counted.
  static std::map<std::u16string, int> TextureNames() {
    std::map<std::u16string, int> names;
    for (int32_t obj = 1; obj <= IdxMemCount(); ++obj) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      if (cls != 5 || act <= 0) continue;
      const AoPar::FlMat m(GETATT(obj, 20));
      if (m.texture > 0) ++names[TexturMap(m.texture).name];
    }
    return names;
  }
};

// A house whose areas carry materials, some with texture maps, is written,
// read and written again byte for byte, and its materials come back.
TEST_F(MaterialDrawing, MaterialsAndTextureMapsRoundTripByteExact) {
  BuildHouse();
  const int32_t given = GiveMaterials();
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

// A drawing inserted into the plan whose pictures this computer lacks: one
// question for both names, a search for each, and the areas of the name
// found (every one of them, in walls, solids and roofs) get its name.
TEST_F(MaterialDrawing, AnInsertedDrawingsMissingPicturesAreSearchedFor) {
  struct Dialogs : MissingTextureDialogs {
    bool AskToSearch(int32_t n) override {
      asked.push_back(n);
      return true;
    }
    bool Search(const std::u16string& name, std::u16string& newName) override {
      searched.push_back(name);
      if (name != u"ZIEGEL") return false;
      newName = u"KLINKER";
      return true;
    }
    void NotLoaded(const std::u16string& name) override { warned.push_back(name); }
    std::vector<int32_t> asked;
    std::vector<std::u16string> searched, warned;
  } dialogs;
  TempFile drawing("inserted_textures");
  const std::filesystem::path folder = drawing.Path().parent_path() / "inserted_textures_maps";
  std::filesystem::create_directories(folder);
  const std::string previous = GetPfad(kTextureSlot);
  SetPfad(kTextureSlot, folder.string());
  BuildHouse();
  GiveMaterials();
  const std::map<std::u16string, int> before = TextureNames();
  ASSERT_EQ(before.size(), 2u);
  ASSERT_TRUE(SaveDrawingFile(drawing.Path()));
  ResetDrawingDocument();
  MissingTextureDialogs* previousDialogs = SetMissingTextureDialogs(&dialogs);
  DrawingFileResult failure;
  EXPECT_EQ(InsertDrawingFile(drawing.Path(), 0, 0, 0, failure), 0);
  EXPECT_TRUE(failure);
  EXPECT_EQ(dialogs.asked, std::vector<int32_t>{2});
  EXPECT_EQ(dialogs.searched.size(), 2u);
  EXPECT_EQ(dialogs.warned, std::vector<std::u16string>{u"HOLZ_EICHE"});
  const std::map<std::u16string, int> after = TextureNames();
  EXPECT_EQ(after.count(u"ZIEGEL"), 0u);
  EXPECT_EQ(after.at(u"KLINKER"), before.at(u"ZIEGEL"));
  EXPECT_EQ(after.at(u"HOLZ_EICHE"), before.at(u"HOLZ_EICHE"));
  SetMissingTextureDialogs(previousDialogs);
  SetPfad(kTextureSlot, previous);
  std::filesystem::remove_all(folder);
}

// The search after a read leaves the drawing's walk out only while no
// material naming a map exists: a map given by rewriting a record is still
// found, and emptying the store forgets the maps it held.
TEST_F(MaterialDrawing, TheSearchSkipsOnlyADrawingWithoutTexturedMaterials) {
  struct Dialogs : MissingTextureDialogs {
    bool AskToSearch(int32_t n) override {
      asked.push_back(n);
      return false;
    }
    bool Search(const std::u16string&, std::u16string&) override { return false; }
    void NotLoaded(const std::u16string&) override {}
    std::vector<int32_t> asked;
  } dialogs;
  MissingTextureDialogs* previousDialogs = SetMissingTextureDialogs(&dialogs);
  ResetDrawingDocument();
  EXPECT_FALSE(AoPar::TexturedMaterialsMayExist());
  BuildHouse();
  int32_t area = 0;
  for (int32_t obj = 1; obj <= IdxMemCount() && area == 0; ++obj) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (cls == 5 && act > 0) area = obj;
  }
  ASSERT_GT(area, 0);
  AoPar::FlMat plain;
  PUTATT(area, 20, plain.Store());
  EXPECT_FALSE(AoPar::TexturedMaterialsMayExist());
  EXPECT_EQ(CheckReadTextures(GETOBJLIS(), 0), 0);
  EXPECT_TRUE(dialogs.asked.empty());

  // Rewritten with a map of a picture nobody has.
  AoPar::FlMat m(GETATT(area, 20));
  TexturMap map;
  map.name = u"NIRGENDS";
  m.texture = map.Store();
  m.Update();
  EXPECT_TRUE(AoPar::TexturedMaterialsMayExist());
  CheckReadTextures(GETOBJLIS(), 0);
  EXPECT_EQ(dialogs.asked, std::vector<int32_t>{1});

  ResetDrawingDocument();
  EXPECT_FALSE(AoPar::TexturedMaterialsMayExist());
  SetMissingTextureDialogs(previousDialogs);
}

}  // namespace
