// The texture maps a project archive takes along: every face's material,
// each file once, under names unique within the archive.
#include "graphics/export2d/VisitorArchive.h"

#include <gtest/gtest.h>

#include "app/PathTable.h"
#include "commands/InputTestEnv.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/material_record.h"
#include "kernel/object_table.h"
#include "kernel/texture_map.h"
#include "model/AoFlaeche.h"
#include "store/MemMem.h"

namespace {

using Files = std::map<std::string, std::string>;

class ArchiveTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    saved = GetPfad(45);
    SetPfad(45, "/karten");
  }
  void TearDown() override {
    SetPfad(45, saved);
    SETOBJLIS(0);
    InputTest::TearDown();
  }
  static int32_t Material(const std::u16string& map) {
    AoPar::FlMat m;
    if (!map.empty()) {
      TexturMap t;
      t.name = map;
      m.texture = t.Store();
    }
    return m.Store();
  }
  // A solid on the layer whose faces carry the materials.
  static int32_t Solid(std::initializer_list<int32_t> materials, int32_t layer = 0) {
    BodyFields f;
    f.layer = layer;
    for (auto it = std::rbegin(materials); it != std::rend(materials); ++it) {
      int32_t area = 0;
      PUTFLCH(1, 0, *it, area);
      f.faces = LISPUSH(f.faces, area);
    }
    int32_t solid = 0;
    NEWOBJ(solid, 2, 1, 1, Records().putBody(ElementKind::Voll, f));
    return solid;
  }
  std::string saved;
};

TEST_F(ArchiveTest, EveryMapOnceUnderAUniqueName) {
  const int32_t holz = Material(u"Holz"), holzToo = Material(u"Holz"), plain = Material(u"");
  ADDOBJ(Solid({holz, plain, holzToo, 0}));
  ADDOBJ(Solid({Material(u"Fliese=blau"), Material(u"alt/Holz"), Material(u"neu/Holz"), Material(u"Stein")}));
  Files files;
  CollectArchiveFiles(files);
  const Files expected = {
      {"/karten/Holz.MAP", "Holz.MAP"},
      {"/karten/Fliese=blau.MAP", "Fliese_blau.MAP"},
      // The second Holz.MAP: the number of names taken so far.
      {"/karten/alt/Holz.MAP", "___2.MAP"},
      {"/karten/neu/Holz.MAP", "___3.MAP"},
      {"/karten/Stein.MAP", "Stein.MAP"},
  };
  EXPECT_EQ(files, expected);
}

TEST_F(ArchiveTest, ANameTakenByANumberedOneCountsOn) {
  VisitorArchive visitor;
  Files files;
  visitor.Run(&files);
  for (const char* path : {"/a/x.MAP", "/b/___2.MAP", "/c/x.MAP", "/a/x.MAP"}) visitor.AddFile(path);
  const Files expected = {{"/a/x.MAP", "x.MAP"}, {"/b/___2.MAP", "___2.MAP"}, {"/c/x.MAP", "___3.MAP"}};
  EXPECT_EQ(files, expected);
}

}  // namespace
