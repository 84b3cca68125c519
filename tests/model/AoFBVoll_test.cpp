#include "kernel/KernelTestEnv.h"
#include "kernel/attributes.h"
#include "kernel/object_table.h"
#include "model/FigureChains.h"
#include "model/AoArc.h"
#include "model/AoFBVoll.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/AoScrPar.h"
#include "kernel/copy_move.h"
#include "kernel/points.h"
#include "kernel/element_list.h"
#include "model/KernelAccess.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "support/TempFile.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

class RoomAreaTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    RegisterLineKindRoutines();
    RegisterArcKindRoutines();
    RegisterFlaecheKindRoutines();
    RegisterFBVollKindRoutines();
  }
  static int32_t Room(int32_t figures) {
    int32_t record = 0, obj = 0;
    PUTFBVOLL(record, 3, 0, figures, 0, 0, 0, 0);
    NEWOBJ(obj, Ao::FBVoll::kObjClass, Ao::FBVoll::kTypeCode, 1, record);
    return obj;
  }
  // A deduction attached to its room as the owner pair does it.
  static int32_t Deduction(int32_t room, int32_t figures) {
    int32_t record = 0, obj = 0;
    PUTFBLEER(record, figures, room);
    NEWOBJ(obj, Ao::FBLeer::kObjClass, Ao::FBLeer::kTypeCode, 1, record);
    int32_t list = GETATT(room, 6);
    LISAPPEND(list, obj);
    PUTATT(room, 6, list);
    return obj;
  }
  static void Net(int32_t room, double& area, double& perimeter) {
    FLCHNETTO(GETATT(room, 11), GETATT(room, 6), area, perimeter);
  }
};

}  // namespace

TEST_F(RoomAreaTest, RecordsAndTheirAttributeCodes) {
  EXPECT_FALSE(Ao::FBVoll().HasLayoutFault());
  EXPECT_FALSE(Ao::FBLeer().HasLayoutFault());
  int32_t record = 0;
  PUTFBVOLL(record, -2, 70000, 11, 12, 13, 14, 15);
  int32_t layer, second, figures, deductions, attributes, labels, hatch;
  GETFBVOLL(record, layer, second, figures, deductions, attributes, labels, hatch);
  EXPECT_EQ(layer, -2);
  EXPECT_EQ(second, static_cast<int16_t>(70000));
  EXPECT_EQ((std::vector<int32_t>{figures, deductions, attributes, labels, hatch}),
            (std::vector<int32_t>{11, 12, 13, 14, 15}));
  const std::vector<std::pair<int32_t, int32_t>> codes = {{1, -2}, {5, 4464}, {6, 12}, {11, 11}, {14, 15}, {2, -1}};
  for (auto [code, value] : codes) EXPECT_EQ(GETFBVOLLPAR(record, code), value) << code;
  SETFBVOLLPAR(record, 2, 99);
  SETFBVOLLPAR(record, 6, 21);
  EXPECT_EQ(GETFBVOLLPAR(record, 6), 21);
  EXPECT_EQ(GETFBVOLLPAR(record, 2), -1);

  int32_t ded = 0;
  PUTFBLEER(ded, 31, 32);
  EXPECT_EQ(GETFBLEERPAR(ded, 11), 31);
  EXPECT_EQ(GETFBLEERPAR(ded, 8), 32);
  EXPECT_EQ(GETFBLEERPAR(ded, 6), -1);
  SETFBLEERPAR(ded, 6, 5);
  SETFBLEERPAR(ded, 8, 0);
  int32_t f = 0, owner = 0;
  GETFBLEER(ded, f, owner);
  EXPECT_EQ(f, 31);
  EXPECT_EQ(owner, 0);
}

TEST_F(RoomAreaTest, NetAreaLeavesOutActiveDeductionsOnly) {
  const int32_t room = Room(ClosedChain({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  const int32_t ded = Deduction(room, ClosedChain({{2, 2}, {4, 2}, {4, 4}, {2, 4}}));
  double area = 0, perimeter = 0;
  Net(room, area, perimeter);
  EXPECT_DOUBLE_EQ(area, 96);
  EXPECT_DOUBLE_EQ(perimeter, 48);
  AUSOBJ(ded);
  Net(room, area, perimeter);
  EXPECT_DOUBLE_EQ(area, 100);
  EXPECT_DOUBLE_EQ(perimeter, 40);
  // Two deductions covering the room: the net area is not clamped.
  EINOBJ(ded);
  Deduction(room, ClosedChain({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  Net(room, area, perimeter);
  EXPECT_DOUBLE_EQ(area, -4);
}

TEST_F(RoomAreaTest, GrossAreaOfArcsFromTheStore) {
  // A semicircular bay on an anticlockwise outline, drawn anticlockwise.
  Ao::Arc arc;
  arc.start = PktMemNew(10, 4, 0);
  arc.end = PktMemNew(4, 4, 0);
  arc.centre = PktMemNew(7, 4, 0);
  arc.type = 3;
  int32_t list = 0;
  LISAPPEND(list, StoredLine(0, 0, 10, 0));
  LISAPPEND(list, StoredLine(10, 0, 10, 4));
  LISAPPEND(list, arc.CreateObject());
  LISAPPEND(list, StoredLine(4, 4, 0, 4));
  LISAPPEND(list, StoredLine(0, 4, 0, 0));
  double area = 0, perimeter = 0;
  FLCHBRUTTO(list, area, perimeter);
  EXPECT_NEAR(area, 40 + 9 * std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(perimeter, 10 + 4 + 3 * std::numbers::pi + 4 + 4, 1e-12);
  FLCHBRUTTO(0, area, perimeter);
  EXPECT_EQ(area, 0);
  EXPECT_EQ(perimeter, 0);
}

TEST_F(RoomAreaTest, DeletingLeavesTheOtherSideConsistent) {
  const int32_t room = Room(ClosedChain({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  std::vector<int32_t> deds;
  for (int i = 0; i < 3; ++i) deds.push_back(Deduction(room, ClosedChain({{1.0 + i, 1}, {1.5 + i, 1}, {1.5 + i, 2}})));
  // A deduction deleted first takes itself out of its room's list.
  DELOBJ(deds[1]);
  EXPECT_EQ(ListValues(GETATT(room, 6)), (std::vector<int32_t>{deds[0], deds[2]}));
  // The room deleted first leaves its deductions without owner.
  DELOBJ(room);
  EXPECT_EQ(GETATT(deds[0], 8), 0);
  EXPECT_EQ(GETATT(deds[2], 8), 0);
  // A deduction without owner touches no list.
  const int32_t other = Room(ClosedChain({{20, 0}, {30, 0}, {30, 10}}));
  const int32_t kept = Deduction(other, ClosedChain({{21, 1}, {22, 1}, {22, 2}}));
  DELOBJ(deds[0]);
  EXPECT_EQ(ListValues(GETATT(other, 6)), (std::vector<int32_t>{kept}));
}

TEST_F(RoomAreaTest, ReadingPastRoomAreasOfTheDrawingFile) {
  const TempFile tempFile("room_area_skip", ".bin");
  struct Fall {
    const char* name;
    int32_t version;
    std::vector<int32_t> words;
    int32_t error;  // 0: read past to the end
  };
  const std::vector<Fall> faelle = {
      // Element number, layer, view code; two attribute words; the hatch
      // in its short form; 16 empty label slots; no figures, no deductions.
      {"counted slots", 2203, {1, 2, 0, 2, 7, 8, 1, 5, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"five slots before 1200", 1100, {1, 2, 0, 0, 1, 5, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"unknown label code", 2203, {1, 2, 0, 0, 1, 5, 2, 0, 77}, 77 + 22000},
      {"attribute count out of range", 2203, {1, 2, 0, 513}, 513},
  };
  for (const Fall& f : faelle) {
    {
      CadFile out(tempFile.Path(), "wb");
      for (int32_t w : f.words) out.WriteInt(w);
    }
    CadFile in(tempFile.Path(), "rb");
    in.SetFormat(1, f.version);
    try {
      Ao::FBVoll().Skip(in);
      EXPECT_EQ(f.error, 0) << f.name;
      EXPECT_EQ(in.Tell(), static_cast<int64_t>(4 * f.words.size())) << f.name;
    } catch (const BinFile::Error& e) {
      EXPECT_EQ(e.value, f.error) << f.name;
    }
  }
}

namespace {

// A room's hatch under a copy and a move that turn the room half round:
// the copy made with the pattern switch turns the hatch with it; without it,
// and under a move whose switch (6001) is off, the hatch keeps its axes.
TEST_F(RoomAreaTest, TheHatchTurnsWithTheRoomOnlyWhereItsSwitchSaysSo) {
  const int32_t room = Room(ClosedChain({{0, 0}, {4, 0}, {4, 3}, {0, 3}}));
  const int32_t axes[3] = {PktMemNew(1, 1, 0), PktMemNew(3, 1, 0), PktMemNew(1, 2, 0)};
  for (const int32_t p : axes) PktMemAddRef(p, 1, 1);
  int32_t hatch = 0;
  PUTSCRPAR(hatch, axes[0], axes[1], axes[2], 7, 1);
  SETFBVOLLPAR(ReadObj(room).rec, 14, hatch);
  ADDOBJ(room);
  // The axis vectors of a room's hatch.
  auto vectors = [](int32_t obj) {
    int32_t origin = 0, x = 0, y = 0, type = 0, colour = 0;
    GETSCRPAR(GETFBVOLLPAR(ReadObj(obj).rec, 14), origin, x, y, type, colour);
    std::vector<double> v;
    double ox = 0, oy = 0, oz = 0;
    PKTGET(origin, ox, oy, oz);
    for (const int32_t p : {x, y}) {
      double px = 0, py = 0, pz = 0;
      PKTGET(p, px, py, pz);
      v.push_back(px - ox);
      v.push_back(py - oy);
    }
    return v;
  };
  ASSERT_EQ(vectors(room), (std::vector<double>{2, 0, 0, 1}));
  const double halfTurn[16] = {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 10, 10, 0, 1};
  for (const int32_t pattern : {1, 0}) {
    const int32_t copies = KOPOBJLISM(LISPUSH(0, room), halfTurn, 0, pattern);
    ASSERT_GT(copies, 0);
    const std::vector<double> v = vectors(LISVAL(copies));
    if (pattern == 1)
      EXPECT_EQ(v, (std::vector<double>{-2, 0, 0, -1}));
    else
      EXPECT_EQ(v, (std::vector<double>{2, 0, 0, 1}));
  }
  int32_t list = LISPUSH(0, room), journal = 0, error = 0;
  VERSCHIEBEN(list, journal, 0, 0, 10, 0, std::numbers::pi, 1, 1, 0, error);
  ASSERT_EQ(error, 0);
  const std::vector<double> v = vectors(room);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NEAR(v[0], 2, 1e-9);
  EXPECT_NEAR(v[1], 0, 1e-9);
  EXPECT_NEAR(v[2], 0, 1e-9);
  EXPECT_NEAR(v[3], 1, 1e-9);
}

}  // namespace
