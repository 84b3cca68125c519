// Text lines copied through a mirroring manipulation read forwards again:
// their corners are exchanged by the kind of the mirroring, left and right
// justification change places, the anchor follows the justification.
#include "kernel/copy_move.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/ModelObjectEnv.h"
#include "model/ObjRef.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TextMirroring : public ModelObjectTest {
 protected:
  // A line four wide and two high in the plane z = 0 with its lower left
  // corner at the origin and the anchor of the justification.
  static int32_t Line(int32_t justification) {
    Ao::Text t;
    t.justification = static_cast<int8_t>(justification);
    const double ax = justification == 1 ? 0 : justification == 3 ? 4 : 2;
    const double corners[6][2] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {ax, 0}, {1, 0}};
    for (int i = 0; i < 6; ++i) t.points[i] = PktMemNew(corners[i][0], corners[i][1], 0);
    t.StoreChars(u"Raum");
    return t.CreateObject();
  }
};

TEST_F(TextMirroring, CopiesReadForwardsUnderEveryKind) {
  struct Case {
    int32_t kind, justification;
    double sx, sy;  // the mirroring: x and y scaled by these
    int32_t expectedJustification;
    double p0[2], p1[2], p3[2], anchor[2];
  } cases[] = {
      // About the y axis: the base line's ends change places.
      {2, 1, -1, 1, 3, {-4, 0}, {0, 0}, {-4, 2}, {0, 0}},
      {2, 2, -1, 1, 2, {-4, 0}, {0, 0}, {-4, 2}, {-2, 0}},
      {2, 3, -1, 1, 1, {-4, 0}, {0, 0}, {-4, 2}, {-4, 0}},
      // About the x axis: the text lies flat, so base and top change places.
      {1, 1, 1, -1, 1, {0, -2}, {4, -2}, {0, 0}, {0, -2}},
      {1, 3, 1, -1, 3, {0, -2}, {4, -2}, {0, 0}, {4, -2}},
      // Through the origin: opposite corners.
      {3, 1, -1, -1, 3, {-4, -2}, {0, -2}, {-4, 0}, {0, -2}},
      {3, 2, -1, -1, 2, {-4, -2}, {0, -2}, {-4, 0}, {-2, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", justification " << c.justification);
    const int32_t obj = Line(c.justification);
    double m[16];
    KernelIdentity(m);
    m[0] = c.sx;
    m[5] = c.sy;
    MANPINIT();
    const std::vector<int32_t> copies = ListValues(KOPOBJLISM(LISPUSH(0, obj), m, c.kind, 0));
    ASSERT_EQ(copies.size(), 1u);
    ObjRef r(copies[0], 0);
    const Ao::Text t(&r);
    EXPECT_EQ(t.justification, c.expectedJustification);
    EXPECT_EQ(t.String(), u"Raum");
    const auto at = [&](int i, const double e[2]) {
      double x = 0, y = 0, z = 0;
      PKTGET(t.points[i], x, y, z);
      EXPECT_NEAR(x, e[0], 1e-9) << "point " << i;
      EXPECT_NEAR(y, e[1], 1e-9) << "point " << i;
    };
    at(0, c.p0);
    at(1, c.p1);
    at(3, c.p3);
    at(4, c.anchor);
  }
}

TEST_F(TextMirroring, AnUnmirroredCopyKeepsItsCorners) {
  const int32_t obj = Line(1);
  double m[16];
  KernelIdentity(m);
  m[12] = 10;
  MANPINIT();
  const std::vector<int32_t> copies = ListValues(KOPOBJLISM(LISPUSH(0, obj), m, 0, 0));
  ASSERT_EQ(copies.size(), 1u);
  ObjRef r(copies[0], 0);
  const Ao::Text t(&r);
  EXPECT_EQ(t.justification, 1);
  double x = 0, y = 0, z = 0;
  PKTGET(t.points[0], x, y, z);
  EXPECT_EQ(x, 10);
  PKTGET(t.points[1], x, y, z);
  EXPECT_EQ(x, 14);
}

// Moving a 3D text through any mirroring keeps it readable: its base line
// and height axis turn counter-clockwise, as they did before.
TEST_F(TextMirroring, AMirroredMoveKeepsTheTextReadable) {
  for (int32_t mirror : {1, 2, 3}) {
    SCOPED_TRACE(mirror);
    const int32_t line = Line(1);
    int32_t group = 0;
    PUTETXT(group, 1, LISPUSH(0, line), 0);
    int32_t list = LISPUSH(0, group), journal = 0, error = 0;
    VERSCHIEBEN(list, journal, 0, 0, 10, 5, 0, 1, 1, mirror, error);
    ASSERT_EQ(error, 0);
    ObjRef r(line, 0);
    const Ao::Text t(&r);
    double p[4][3];
    for (int i = 0; i < 4; ++i) PKTGET(t.points[i], p[i][0], p[i][1], p[i][2]);
    const double cross = (p[1][0] - p[0][0]) * (p[3][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[3][0] - p[0][0]);
    EXPECT_GT(cross, 0.0);
  }
}

// The library's copy of a 3D text: a text of blanks is not copied; another
// becomes a new 3D text with a copy of its lines and without the attribute
// name, value and flags, and the source is tagged with it.
TEST_F(TextMirroring, TheLibraryCopyOfA3DTextLeavesOutBlankTexts) {
  const auto text3D = [](const char16_t* chars) {
    Ao::Text t;
    for (int i = 0; i < 6; ++i) t.points[i] = PktMemNew(i, 0, 0);
    t.StoreChars(chars);
    const int32_t line = t.CreateObject();
    int32_t name = 0, value = 0, obj = 0;
    MemPutWString(name, u"NAME");
    MemPutWString(value, u"Wert");
    PUTETXT2(obj, 3, LISPUSH(0, line), 2, name, value, 5);
    return obj;
  };
  const int32_t blank = text3D(u"   ");
  EXPECT_EQ(ETXTBIBKOP(blank, ReadObj(blank).rec), 0);
  const int32_t source = text3D(u"Tür");
  const int32_t copy = ETXTBIBKOP(source, ReadObj(source).rec);
  ASSERT_GT(copy, 0);
  int32_t layer = 0, list = 0, storey = 0, name = 0, value = 0, flags = 0;
  GETETXT(ReadObj(copy).rec, layer, list, storey, name, value, flags);
  EXPECT_EQ(layer, 3);
  EXPECT_EQ(storey, 2);
  EXPECT_EQ(name, 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(flags, 0);
  int32_t cursor = list, line = 0;
  ASSERT_NE(LISNEXT(cursor, line), 0);
  Ao::ByObject<Ao::Text> l(line);
  EXPECT_EQ(l.object.String(), u"Tür");
  EXPECT_EQ(IDXGETTAG(source), copy);
}

}  // namespace
