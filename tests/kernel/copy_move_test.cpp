// Completing and ordering a selection, the checks before a transformation,
// and the block test of copying.
#include <cmath>
#include <vector>

#include "KernelTestEnv.h"
#include "kernel/copy_move.h"
#include "kernel/dispatch.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

class CopyMoveTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    // Walls: the record stands for the list of their openings; blocks: the
    // record stands for their member list.
    KindRoutines walls;
    walls.subObjLis = [](int32_t& record, int32_t& list) {
      int32_t cursor = record, value = 0;
      while (LISNEXT(cursor, value)) list = LISPUSH(list, value);
    };
    RegisterKindRoutines(ElementKind::Wand, walls);
    KindRoutines blocks;
    blocks.getAtt = [](int32_t& record, int32_t& code) { return code == 17 ? record : -1; };
    RegisterKindRoutines(ElementKind::VBlock, blocks);
  }
  // Every object gets a record: the object table keeps an object's mark in
  // the sign of its record handle.
  static int32_t Obj(int32_t cls, int32_t type, int32_t record = 0, bool inDrawing = true) {
    if (record == 0) {
      const unsigned char bytes[4] = {};
      record = MemPutBytes(bytes, 4);
    }
    int32_t obj = 0;
    NEWOBJ(obj, cls, type, 1, record);
    if (inDrawing) ADDOBJ(obj);
    return obj;
  }
  static int32_t List(std::initializer_list<int32_t> values) { return NewList(values); }
  static std::vector<int32_t> Completed(std::initializer_list<int32_t> selection, int32_t mode) {
    int32_t list = List(selection);
    AUSWERG(list, mode);
    std::vector<int32_t> v = ListValues(list);
    DELLIS(list);
    return v;
  }
};

TEST_F(CopyMoveTest, OpeningsFollowTheirWallAndAreTakenAlongExceptForACopy) {
  const int32_t opening = Obj(2, 25, 0, false);
  const int32_t wall = Obj(2, 61, List({opening}));
  EXPECT_EQ(Completed({wall}, 0), std::vector<int32_t>{wall});
  for (int32_t mode : {1, 2, 3}) EXPECT_EQ(Completed({wall}, mode), (std::vector<int32_t>{wall, opening})) << mode;
  // Selected with its wall, the opening is there once, behind the wall.
  EXPECT_EQ(Completed({opening, wall}, 0), (std::vector<int32_t>{wall, opening}));
}

TEST_F(CopyMoveTest, DimensionsComeLast) {
  const int32_t dimension = Obj(2, 11);
  const int32_t line = Obj(1, 1);
  EXPECT_EQ(Completed({dimension, line}, 0), (std::vector<int32_t>{line, dimension}));
}

// A copied selection comes in drawing order however it was picked: along
// the drawing, against it, mixed, with an object twice, with a member of
// no place in the drawing (behind the others), and for a block's
// definition (mode 3) as for a copy.
TEST_F(CopyMoveTest, ACompletedSelectionIsInDrawingOrder) {
  const int32_t a = Obj(1, 1), b = Obj(1, 1), c = Obj(1, 1), d = Obj(1, 1);
  const int32_t loose = Obj(1, 1, 0, false);
  const std::vector<int32_t> ordered{a, b, c, d};
  for (const int32_t mode : {0, 3}) {
    EXPECT_EQ(Completed({a, b, c, d}, mode), ordered) << mode;
    EXPECT_EQ(Completed({d, c, b, a}, mode), ordered) << mode;
    EXPECT_EQ(Completed({c, a, d, b}, mode), ordered) << mode;
    EXPECT_EQ(Completed({d, b, b, a}, mode), (std::vector<int32_t>{a, b, d})) << mode;
    EXPECT_EQ(Completed({d, loose, a}, mode), (std::vector<int32_t>{a, d, loose})) << mode;
    EXPECT_EQ(Completed({b}, mode), std::vector<int32_t>{b}) << mode;
  }
  // Moving keeps the selection's order.
  EXPECT_EQ(Completed({d, c, b, a}, 2), (std::vector<int32_t>{d, c, b, a}));
}

TEST_F(CopyMoveTest, ABlockWhoseMembersAreAllSelectedIsDeletedWhole) {
  const int32_t a = Obj(1, 1, 0, false), b = Obj(1, 1, 0, false);
  const int32_t block = Obj(6, 22, List({a, b}));
  const int32_t other = Obj(1, 1);
  EXPECT_EQ(Completed({a, b, other}, 1), (std::vector<int32_t>{block, other}));
  EXPECT_EQ(BLOCKTEILTEST(List({a})), 1);
  EXPECT_EQ(BLOCKTEILTEST(List({block, a})), 0);
  EXPECT_EQ(BLOCKTEILTEST(List({other})), 0);
}

TEST_F(CopyMoveTest, RotationAndMirrorChecks) {
  const double quarter = std::acos(0.0);
  struct Case {
    int32_t type;
    double angle;
    int32_t mirror, error;
  };
  const Case cases[] = {
      {65, quarter, 0, 0}, {65, quarter / 2, 0, 365}, {65, 0.0, 1, 364}, {6, 0.0, 1, 30},
      {6, quarter / 2, 0, 0}, {73, 0.0, 2, 414},      {61, quarter / 3, 4, 0},
  };
  for (const Case& c : cases) {
    const int32_t list = List({Obj(2, c.type)});
    int32_t error = -1;
    MANPPRUEF(list, c.angle, c.mirror, error);
    EXPECT_EQ(error, c.error) << c.type << " " << c.angle << " " << c.mirror;
  }
  EXPECT_EQ(RotationClass(0.0), 0);
  EXPECT_EQ(RotationClass(2 * quarter + 1e-7), 1);
  EXPECT_EQ(RotationClass(1.0), 2);
}

TEST_F(CopyMoveTest, AMirroredCopyOfALibrarySymbolIsRefusedAndNothingIsCopied) {
  const int32_t cuboid = Obj(2, 6);
  int32_t list = List({cuboid}), copies = 5, error = 0;
  double bx = 0, by = 0;
  KOPIEREN(list, copies, bx, by, 10.0, 0.0, 0.0, 1.0, 1.0, 1, error);
  EXPECT_EQ(error, 30);
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(LENLIS(GETOBJLIS()), 1);
  // The transformation that changes nothing: error 1.
  KOPIEREN(list, copies, bx, by, 0.0, 0.0, 0.0, 1.0, 1.0, 0, error);
  EXPECT_EQ(error, 1);
  DELLIS(list);
}

TEST_F(CopyMoveTest, MovingPointsByTheZeroVectorChangesNothing) {
  int32_t points = LISPUSH(0, 1), journal = 7, error = 0;
  PKTVERSCH(points, 0.0, 0.0, 0.0, journal, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(journal, 0);
  DELLIS(points);
  int32_t none = 0;
  PKTVERSCH(none, 1.0, 0.0, 0.0, journal, error);
  EXPECT_EQ(error, 1);
}


// Canonical order: elements of the drawing in drawing order, then the
// others (group members) in the selection's order, openings without their
// owner at either end, dimensions last; the same whether the drawing's places
// are kept or the drawing is walked (a list holding an object twice).
TEST_F(CopyMoveTest, ACopiedSelectionIsInDrawingOrderWithDimensionsLast) {
  const int32_t a = Obj(1, 1), b = Obj(1, 1), dimension = Obj(2, 11), c = Obj(1, 1);
  const int32_t member = Obj(1, 1, 0, false), looseDimension = Obj(2, 12, 0, false);
  const int32_t opening = Obj(2, 25, 0, false), lateOpening = Obj(2, 25, 0, false);
  const std::vector<int32_t> expected{opening, a, b, c, member, lateOpening, dimension, looseDimension};
  for (bool walked : {false, true}) {
    if (walked) ADDOBJ(a);  // now twice in the drawing
    int32_t list = List({opening, looseDimension, c, member, dimension, a, lateOpening, b, c});
    AUSWSORT(list);
    EXPECT_EQ(ListValues(list), expected) << walked;
    DELLIS(list);
    EXPECT_EQ(ElementListRanks() == nullptr, walked);
  }
}

}  // namespace
