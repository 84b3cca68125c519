#include "model/AoWand.h"
#include "model/AoWand10.h"
#include "model/AoBemassung.h"
#include "model/AoWandDB.h"
#include "model/AoWandNische.h"
#include "model/ModelObjectEnv.h"

namespace {

class WallVariantsTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    RegisterWandKindRoutines();
    RegisterWandDBKindRoutines();
    RegisterWand10KindRoutines();
  }
  static int32_t Wall(int32_t attached) {
    int32_t obj = 0;
    PUTWAND(obj, 1, 1, nullptr, 0, nullptr, 0, attached, 0, 0, 0);
    return obj;
  }
};

TEST_F(WallVariantsTest, OpeningRecordAndItsDeletionWithoutAWall) {
  const int32_t a = NewPoint(0, 0, 0), b = NewPoint(1, 0, 0);
  int32_t r0, u0, r, u;
  Counts(a, r0, u0);
  const int32_t line = NewLine(a, b);
  int32_t obj = 0;
  PUTWANDDB(obj, 4, 70000, List({line}), 0);
  EXPECT_EQ(GETTYP(obj), 25);
  int32_t record = Record(obj);
  uint8_t bytes[32];
  EXPECT_EQ(MemGetBytes(record, bytes, 32), Ao::WandDB::kRecordSize);
  Ao::ByHandle<Ao::WandDB> db(record);
  EXPECT_EQ(db.object.second, static_cast<int16_t>(70000));
  EXPECT_EQ(GETATT(obj, 1), -1);
  DELWANDDB(record);
  EXPECT_EQ(record, 0);
  Counts(a, r, u);
  EXPECT_EQ(r, r0);
  EXPECT_EQ(u, u0);
}

TEST_F(WallVariantsTest, DeletedOpeningLeavesItsWallsList) {
  int32_t other = 0;
  PUTWANDDB(other, 0, 3, 0, 0);
  const int32_t wall = Wall(0);
  int32_t opening = 0;
  PUTWANDDB(opening, 0, 3, 0, wall);
  PUTATT(wall, 6, List({other, opening}));
  int32_t record = Record(opening);
  DELWANDDB(record);
  EXPECT_EQ(ListValues(GETATT(wall, 6)), std::vector<int32_t>{other});

  // A wall that does not list the opening keeps its list.
  int32_t stray = 0;
  PUTWANDDB(stray, 0, 3, 0, wall);
  const int32_t before = GETATT(wall, 6);
  record = Record(stray);
  DELWANDDB(record);
  EXPECT_EQ(GETATT(wall, 6), before);
  EXPECT_EQ(ListValues(before), std::vector<int32_t>{other});
}

TEST_F(WallVariantsTest, DeletingAWallLeavesItsOpeningUnchanged) {
  int32_t opening = 0;
  PUTWANDDB(opening, 2, 3, 0, 0);
  const int32_t wall = Wall(0);
  uint8_t before[20], after[20];
  MemGetBytes(Record(opening), before, 20);
  ObjRef r(opening, 0);
  Ao::ByHandle<Ao::WandDB> patch(Record(opening));
  patch.object.wall = wall;
  patch.object.Update();
  MemGetBytes(Record(opening), before, 20);
  PUTATT(wall, 6, List({opening}));
  int32_t wallRecord = Record(wall);
  DELWAND(wallRecord);
  MemGetBytes(Record(opening), after, 20);
  EXPECT_EQ(std::memcmp(before, after, 20), 0);
}

TEST_F(WallVariantsTest, OpeningsAndNichesDrawNothing) {
  Ao::WandDB db;
  Ao::WandNische niche;
  db.figureList = niche.figureList = 5;
  VisitorGraf g;
  VisitorSnap s;
  db.Draw(g);
  niche.Draw(g);
  db.Snap(s);
  EXPECT_TRUE(Log().visitedLists.empty());
  EXPECT_TRUE(Log().layersAsked.empty());
  VisitorDump d;
  niche.Dump(d);
  EXPECT_EQ(Log().dumpedLists, std::vector<int32_t>{5});
  // A niche loaded from a shorter record keeps the defaults for the rest.
  const uint8_t shortImage[10] = {0, 0, 0, 0, 0, 0, 0, 0, 7, 0};
  ObjRef r = ObjRef::ForRecord(MemPutBytes(shortImage, 10));
  Ao::WandNische loaded(&r);
  EXPECT_EQ(loaded.layer, 7);
  EXPECT_EQ(loaded.second, 3);
}

TEST_F(WallVariantsTest, TwoDimensionalWallAttributesAndDeletion) {
  const int32_t a = NewPoint(0, 0, 0), b = NewPoint(1, 0, 0);
  int32_t r0, u0, r, u;
  Counts(a, r0, u0);
  const int32_t lists[2] = {List({NewLine(a, b)}), 0};
  int32_t sets = 0;
  MEMPUTI(sets, lists, 2);
  int32_t child = 0;
  PUTWANDDB(child, 0, 3, 0, 0);
  int32_t obj = 0;
  PUTWAND10(obj, 3, 42, sets, List({child}));
  EXPECT_EQ(GETTYP(obj), 24);
  int32_t record = Record(obj);
  EXPECT_EQ(GETWAND10ATT(record, 25), 42);
  EXPECT_EQ(GETWAND10ATT(record, 4), 42);
  EXPECT_EQ(GETWAND10ATT(record, 1), 3);
  EXPECT_EQ(GETWAND10ATT(record, 8), -1);
  int32_t layer, value, s, att;
  GETWAND10(record, layer, value, s, att);
  EXPECT_EQ(s, sets);
  DELWAND10(record);
  EXPECT_EQ(record, 0);
  Counts(a, r, u);
  EXPECT_EQ(r, r0);
}

TEST_F(WallVariantsTest, AngleDimensionRecordLayout) {
  int32_t record = 0;
  EXPECT_EQ(PUTWK(record, 70001, -2, 10, 20, 30, 40), record);
  uint8_t bytes[40];
  ASSERT_EQ(MemGetBytes(record, bytes, 40), 32);
  int16_t att[2];
  int32_t v[5];
  std::memcpy(att, bytes + 8, 4);
  std::memcpy(v, bytes + 12, 20);
  EXPECT_EQ(att[0], static_cast<int16_t>(70001));
  EXPECT_EQ(att[1], -2);
  EXPECT_EQ(v[0], 10);
  EXPECT_EQ(v[3], 40);
  EXPECT_EQ(v[4], 0);
}

}  // namespace
