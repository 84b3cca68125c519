#include "model/AoVoll.h"
#include "model/AoFlaeche.h"
#include "model/AoWand3.h"
#include "model/ModelObjectEnv.h"
#include "kernel/element_file.h"
#include "store/CadFile.h"
#include "support/TempFile.h"

#include <filesystem>

namespace {

std::vector<std::pair<int32_t, int32_t>>& OwnerWrites() {
  static std::vector<std::pair<int32_t, int32_t>> writes;
  return writes;
}

class SolidsTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    OwnerWrites().clear();
    // Voids stand for attached objects, areas for faces: both only recorded.
    KindRoutines leer;
    leer.putAtt = [](int32_t& record, int32_t& code, int32_t& value) {
      if (code == 8) OwnerWrites().emplace_back(record, value);
    };
    RegisterKindRoutines(ElementKind::Leer, leer);
    RegisterFlaecheKindRoutines();
  }
  static int32_t NewVoid(int32_t record) {
    int32_t obj = 0;
    NEWOBJ(obj, 2, 4, 1, record);
    return obj;
  }
  // An area held by the solid and by one more holder.
  static int32_t NewSharedArea() {
    int32_t obj = 0;
    PUTFLCH(1, 0, 0, obj);
    REFFLCH(obj);
    return obj;
  }
};

TEST_F(SolidsTest, AttributeCodesOfTheSolidFamily) {
  int32_t record = 0;
  PUTVOLL(record, 70000, 3, 11, 12, 6, 41);
  ASSERT_GT(record, 0);
  uint8_t bytes[64];
  EXPECT_EQ(MemGetBytes(record, bytes, 64), Ao::SolidBody::kRecordSize);
  EXPECT_EQ(GETVOLLATT(record, 1), static_cast<int16_t>(70000));
  EXPECT_EQ(GETVOLLATT(record, 4), 3);
  EXPECT_EQ(GETVOLLATT(record, 11), 11);
  EXPECT_EQ(GETVOLLATT(record, 12), 12);
  EXPECT_EQ(GETVOLLATT(record, 6), 6);
  EXPECT_EQ(GETVOLLATT(record, 9), 41);
  EXPECT_EQ(GETVOLLATT(record, 13), 0);
  uint8_t before[32], after[32];
  MemGetBytes(record, before, 32);
  for (int32_t code : {2, 3, 5, 7, 8, 10, 14, 23}) {
    EXPECT_EQ(GETVOLLATT(record, code), -1) << code;
    PUTVOLLATT(record, code, 99);
    MemGetBytes(record, after, 32);
    EXPECT_EQ(std::memcmp(before, after, 32), 0) << code;
  }
  PUTWAND3ATT(record, 13, 5);
  EXPECT_EQ(GETWAND3ATT(record, 13), 5);
}

TEST_F(SolidsTest, NumberingGivesTheNextNumberAndKeepsAGivenOne) {
  CALLG.runningElement = 40;
  int32_t r1 = 0, r2 = 0, r3 = 0;
  PUTVOLL(r1, 0, 0, 0, 0, 0, 0);
  PUTWAND3(r2, 0, 0, 0, 0, 0, 57);
  PUTVOLL(r3, 0, 0, 0, 0, 0, 0);
  int32_t layer, mat, e, f, a, number, label;
  GETVOLL(r1, layer, mat, e, f, a, number, label);
  EXPECT_EQ(number, 41);
  EXPECT_EQ(label, 0);
  GETWAND3(r2, layer, mat, e, f, a, number, label);
  EXPECT_EQ(number, 57);
  GETVOLL(r3, layer, mat, e, f, a, number, label);
  EXPECT_EQ(number, 58);
}

TEST_F(SolidsTest, DuplicateOfAnOlderWallBodyHasEmptyListsAndANewNumber) {
  int32_t record = 0;
  PUTWAND3(record, 2, 3, 11, 12, 13, 0);
  PUTWAND3ATT(record, 13, 9);
  int32_t copy = record;
  DUPWAND3(copy);
  ASSERT_NE(copy, record);
  int32_t layer, mat, e, f, a, number, label;
  GETWAND3(copy, layer, mat, e, f, a, number, label);
  EXPECT_EQ(layer, 2);
  EXPECT_EQ(mat, 3);
  EXPECT_EQ(e + f + a + label, 0);
  EXPECT_EQ(number, 2);
  GETWAND3(record, layer, mat, e, f, a, number, label);
  EXPECT_EQ(e, 11);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(label, 9);
}

TEST_F(SolidsTest, DeletingASolidDetachesItsObjectsAndDropsItsFaces) {
  const int32_t v1 = NewVoid(501), v2 = NewVoid(502);
  const int32_t f1 = NewSharedArea();
  const int32_t edges = List({7, 8});
  int32_t record = 0;
  PUTVOLL(record, 1, 1, edges, List({f1}), List({v1, v2}), 0);
  DELVOLL(record);
  EXPECT_EQ(record, 0);
  EXPECT_EQ(OwnerWrites(), (std::vector<std::pair<int32_t, int32_t>>{{501, 0}, {502, 0}}));
  EXPECT_EQ(GETFLCHREF(f1), 1);
  // The voids stay in the model.
  EXPECT_EQ(GETTYP(v1), 4);
}

TEST_F(SolidsTest, DrawingOfTheSolidFamily) {
  Ao::Voll voll;
  voll.layer = 3;
  voll.labelPoint = 12;
  voll.number = 5;
  VisitorGraf g;
  voll.Draw(g);
  EXPECT_EQ(Log().bodyFaceCounts, std::vector<int32_t>{1});
  EXPECT_TRUE(Log().materialNames.empty());
  EXPECT_EQ(Log().labels, (std::vector<std::pair<int32_t, int32_t>>{{12, 5}}));
  // On an output device an older wall body always asks for its material's name.
  Log().drawingKind = 1;
  Ao::Wand3 old;
  old.Draw(g);
  voll.Draw(g);
  EXPECT_EQ(Log().materialNames, std::vector<int32_t>{0});
  // In the storey section view only the section, in the device's draw mode.
  Log().viewId = 3;
  voll.Draw(g);
  EXPECT_EQ(Log().sections, std::vector<int32_t>{7});
  EXPECT_EQ(Log().bodyFaceCounts.size(), 3u);
  Log().layersDrawn = 0;
  old.Draw(g);
  VisitorSnap s;
  old.Snap(s);
  EXPECT_EQ(Log().sections.size(), 1u);
  EXPECT_TRUE(Log().areaSnaps.empty());
}

TEST_F(SolidsTest, NumberAsTextCountsTheMinusSign) {
  const TempFile tempFile("schreibnr", ".bin");
  const auto& path = tempFile.Path();
  auto file = CadFileOpen(path, 1);
  ASSERT_TRUE(file);
  const int32_t handle = CadFileAttach(file.get());
  int32_t error = -1;
  SCHREIBNR(handle, -5, error);
  EXPECT_EQ(error, 0);
  SCHREIBNR(handle, 1234, error);
  CadFileDetach(handle);
  file.reset();
  CadFile in(path, "rb");
  EXPECT_EQ(in.ReadInt(), 2);
  char16_t text[4] = {};
  in.ReadWChars(text, 2);
  EXPECT_EQ(text[0], u'-');
  EXPECT_EQ(text[1], u'5');
  EXPECT_EQ(in.ReadInt(), 4);
  int32_t none = 0;
  SCHREIBNR(none, 1, error);
  EXPECT_EQ(error, 10090);
}

TEST_F(SolidsTest, SkipOfABodyWithListsAndAnAbsurdMaterialName) {
  const TempFile tempFile("body_skip", ".bin");
  const auto& path = tempFile.Path();
  {
    CadFile out(path, "wb");
    for (int32_t w : {1, 2, 3, 0, 33, 4, 5, 0, 21, 1, 1, 1, 2, 3, 0, 999}) out.WriteInt(w);
  }
  {
    CadFile in(path, "rb");
    in.SetFormat(1, 2203);
    CELEM.recordCounter = 0;
    CDATEI.pointCounter = 10;  // both points were read before
    Ao::Voll().Skip(in);
    EXPECT_EQ(in.ReadInt(), 999);
  }
  {
    CadFile out(path, "wb");
    for (int32_t w : {1, 2, 3, 0x7FFFFFFF, 0}) out.WriteInt(w);
  }
  CadFile in(path, "rb");
  in.SetFormat(1, 2203);
  EXPECT_THROW(Ao::Wand3().Skip(in), BinFile::Error);
}

}  // namespace
