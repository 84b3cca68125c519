#include "kernel/SectionTestKit.h"
#include "kernel/attributes.h"
#include "model/AoMZug.h"
#include "model/ModelObjectEnv.h"

namespace {

class WallChain : public ModelObjectTest {
 protected:
  static int32_t Wall(int32_t layer) {
    const sectiontest::BoxFaces b = sectiontest::BuildBox(0, 0, 0, 4, 0.3, 2.5, 3);
    WallFields f = sectiontest::WallOnBox(b, 1, {0, 1, 5, 3, 2, 4});
    f.layer = layer;
    return Records().putWall(f);
  }
  static int32_t Chain(std::initializer_list<int32_t> walls) {
    int32_t obj = 0;
    PUTMZUG(obj, List(walls));
    return obj;
  }
};

TEST_F(WallChain, RecordListAndLayerTakenFromTheWalls) {
  const int32_t a = Wall(~4), b = Wall(5);
  const int32_t chain = Chain({a, b});
  EXPECT_EQ(GETTYP(chain), 3);
  const int32_t record = Record(chain);
  int32_t list = 0;
  GETMZUG(record, list);
  EXPECT_EQ(ListValues(list), (std::vector<int32_t>{a, b}));
  EXPECT_EQ(GETMZUGPAR(record, 1), 5);  // the first wall on a layer that is on
  EXPECT_EQ(GETATT(chain, 17), list);
  EXPECT_EQ(GETMZUGPAR(record, 9), -1);
  const int32_t off = Chain({Wall(~2), Wall(~7)});
  EXPECT_EQ(GETMZUGPAR(Record(off), 1), ~7);  // all off: the last wall's
  EXPECT_EQ(GETMZUGPAR(Record(Chain({})), 1), -1);
  SETMZUGPAR(record, 17, LISPUSH(0, a));
  EXPECT_EQ(ListValues(GETMZUGPAR(record, 17)), (std::vector<int32_t>{a}));
}

TEST_F(WallChain, TakenApartForUndoAndPutBack) {
  const int32_t a = Wall(1), b = Wall(1);
  const int32_t chain = Chain({a, b});
  int32_t handed = 0;
  MZUGAUS(chain, handed);
  EXPECT_EQ(ListValues(handed), (std::vector<int32_t>{a, b}));
  EXPECT_EQ(GETMZUGPAR(Record(chain), 17), 0);
  EXPECT_EQ(OBJAKTIV(chain), 0);
  MZUGEIN(chain, handed);
  EXPECT_EQ(handed, 0);
  EXPECT_EQ(OBJAKTIV(chain), 1);
  EXPECT_EQ(ListValues(GETMZUGPAR(Record(chain), 17)), (std::vector<int32_t>{a, b}));
  // Not a chain: nothing happens, the list argument is cleared.
  int32_t list = 99;
  MZUGAUS(a, list);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(OBJAKTIV(a), 1);
}

}  // namespace
