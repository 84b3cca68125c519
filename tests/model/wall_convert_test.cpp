#include "model/AoBogen4P.h"
#include "model/AoFlaeche.h"
#include "model/AoWand.h"
#include "model/FigureKernel.h"
#include "model/ModelObjectEnv.h"
#include "WorkGrowth.h"
#include "kernel/list_walkers.h"

#include <cmath>
#include <functional>

namespace {

class WallConvertTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    RegisterWandKindRoutines();
    RegisterFlaecheKindRoutines();
  }
  static int32_t Area(std::initializer_list<int32_t> figures) {
    int32_t obj = 0;
    PUTFLCH(1, List(figures), 0, obj);
    return obj;
  }
  static int32_t Outline(int32_t area) {
    int32_t type, figures, material;
    GETFLCH(type, figures, material, area);
    return figures;
  }
  static int32_t Type(int32_t area) {
    int32_t type, figures, material;
    GETFLCH(type, figures, material, area);
    return type;
  }
  static int32_t Arc4(double radius, double from, double to) {
    int32_t p[4];
    for (int i = 0; i < 4; ++i) {
      const double a = from + (to - from) * i / 3.0;
      p[i] = NewPoint(radius * std::cos(a), radius * std::sin(a), 0);
    }
    int32_t obj = 0;
    PUTBOGEN4P(obj, 1, 1, p);
    return obj;
  }
};

TEST_F(WallConvertTest, OlderWallBodyBecomesAWallUnderTheSameNumber) {
  std::vector<int32_t> b, t, v;
  for (int i = 0; i < 4; ++i) {
    b.push_back(NewLine(NewPoint(i, 0, 0), NewPoint(i + 1, 0, 0)));
    t.push_back(NewLine(NewPoint(i, 0, 3), NewPoint(i + 1, 0, 3)));
    v.push_back(NewLine(NewPoint(i, 0, 0), NewPoint(i, 0, 3)));
  }
  int32_t edges = 0;
  for (const auto* group : {&b, &t, &v})
    for (int32_t f : *group) LISAPPEND(edges, f);
  const int32_t base = Area({b[0], b[1], b[2], b[3]});
  const int32_t top = Area({t[0], t[1], t[2], t[3]});
  std::vector<int32_t> sides;
  for (int i = 0; i < 5; ++i) sides.push_back(Area({v[0]}));
  int32_t faces = List({base, top, sides[0], sides[1], sides[2], sides[3], sides[4]});
  int32_t record = 0;
  PUTWAND3(record, 3, 2, edges, faces, List({77}), 12);
  int32_t obj = 0;
  NEWOBJ(obj, 2, 3, 1, record);

  WAND3WAND(obj);
  EXPECT_EQ(GETTYP(obj), 61);
  ObjRef r(obj, 0);
  Ao::Wand wall(&r);
  EXPECT_EQ(wall.layer, 3);
  EXPECT_EQ(wall.material, 2);
  EXPECT_EQ(wall.number, 12);
  EXPECT_EQ(ListValues(wall.attachedList), std::vector<int32_t>{77});
  using W = Ao::Wand;
  EXPECT_EQ(ListValues(wall.faces[W::Base]), std::vector<int32_t>{base});
  EXPECT_EQ(ListValues(wall.faces[W::Top]), std::vector<int32_t>{top});
  EXPECT_EQ(ListValues(wall.faces[W::LeftFaces]), std::vector<int32_t>{sides[0]});
  EXPECT_EQ(ListValues(wall.faces[W::FrontFaces]), std::vector<int32_t>{sides[1]});
  EXPECT_EQ(ListValues(wall.faces[W::RightFaces]), std::vector<int32_t>{sides[2]});
  EXPECT_EQ(ListValues(wall.faces[W::BackFaces]), std::vector<int32_t>{sides[3]});
  EXPECT_EQ(ListValues(wall.faces[6]), std::vector<int32_t>{sides[4]});
  EXPECT_EQ(ListValues(wall.edges[W::TopLeft]), std::vector<int32_t>{t[0]});
  EXPECT_EQ(ListValues(wall.edges[W::TopFront]), std::vector<int32_t>{t[1]});
  EXPECT_EQ(ListValues(wall.edges[W::TopRight]), std::vector<int32_t>{t[2]});
  EXPECT_EQ(ListValues(wall.edges[W::TopBack]), std::vector<int32_t>{t[3]});
  EXPECT_EQ(ListValues(wall.edges[W::BottomBack]), std::vector<int32_t>{b[0]});
  EXPECT_EQ(ListValues(wall.edges[W::BottomRight]), std::vector<int32_t>{b[1]});
  EXPECT_EQ(ListValues(wall.edges[W::BottomFront]), std::vector<int32_t>{b[2]});
  EXPECT_EQ(ListValues(wall.edges[W::BottomLeft]), std::vector<int32_t>{b[3]});
  EXPECT_EQ(ListValues(wall.edges[W::Remaining]), v);
  for (int32_t f : v) EXPECT_EQ(IdxMemIsMarked(f), 0);
}

TEST_F(WallConvertTest, FrontAndBackFacesGetTheirOwnSharedEdge) {
  const int32_t shared = NewLine(NewPoint(0, 0, 0), NewPoint(0, 0, 3));
  for (int i = 0; i < 4; ++i) REFLIN(Record(shared));  // back, left, right, remaining
  const int32_t other = NewLine(NewPoint(1, 0, 0), NewPoint(1, 0, 3));
  const int32_t front = Area({shared, other});
  const int32_t back = Area({NewLine(NewPoint(2, 0, 0), NewPoint(2, 0, 3)), shared});
  const int32_t left = Area({shared});
  const int32_t right = Area({shared});
  int32_t faces[6] = {0, 0, List({left}), List({right}), List({front}), List({back})};
  int32_t remaining = List({other, shared});
  WANDFVTRENN(faces, 6, remaining);
  const std::vector<int32_t> f = ListValues(Outline(front));
  const int32_t copy = f[0];
  EXPECT_NE(copy, shared);
  EXPECT_EQ(GETTYP(copy), 1);
  EXPECT_EQ(ListValues(Outline(back))[1], shared);
  EXPECT_EQ(ListValues(Outline(left)), std::vector<int32_t>{copy});
  EXPECT_EQ(ListValues(Outline(right)), std::vector<int32_t>{copy});
  EXPECT_EQ(ListValues(remaining), (std::vector<int32_t>{other, copy}));
  EXPECT_EQ(IFGVER(shared), 2);
  EXPECT_EQ(IFGVER(copy), 3);
  // With an empty side list nothing is separated.
  int32_t noLeft[6] = {0, 0, 0, List({right}), List({front}), List({back})};
  WANDFVTRENN(noLeft, 6, remaining);
  EXPECT_EQ(ListValues(Outline(front))[0], copy);
}

TEST_F(WallConvertTest, MuchSharedEdgesAreCopiedForEndFaces) {
  const int32_t edge = NewLine(NewPoint(0, 0, 0), NewPoint(0, 0, 3));
  const int32_t few = NewLine(NewPoint(1, 0, 0), NewPoint(1, 0, 3));
  for (int i = 0; i < 3; ++i) REFLIN(Record(edge));
  const int32_t front = Area({edge, few});
  const int32_t side = Area({edge});
  int32_t faces[9] = {0, 0, List({side}), 0, List({front}), 0, 0, 0, 0};
  int32_t edges[9] = {List({edge}), 0, 0, 0, 0, 0, 0, 0, 0};
  WANDKANTTRENN(faces, 9, edges, 9);
  const std::vector<int32_t> f = ListValues(Outline(front));
  EXPECT_NE(f[0], edge);
  EXPECT_EQ(f[1], few);
  EXPECT_EQ(ListValues(Outline(side)), std::vector<int32_t>{f[0]});
  EXPECT_EQ(ListValues(edges[0]), std::vector<int32_t>{f[0]});
  EXPECT_EQ(IFGVER(edge), 2);
  EXPECT_EQ(IFGVER(f[0]), 2);
}

TEST_F(WallConvertTest, EndFacesOfAClosedCircularWallAreMarkedAsAPair) {
  const int32_t a = NewPoint(0, 0, 0), b = NewPoint(0, 1, 0), c = NewPoint(0, 1, 3), d = NewPoint(0, 0, 3);
  const int32_t front = Area({NewLine(a, b), NewLine(b, c), NewLine(c, d), NewLine(d, a)});
  const int32_t back =
      Area({NewLine(NewPoint(5, 5, 5), NewPoint(6, 6, 6)), NewLine(c, b), NewLine(a, a), NewLine(a, d)});
  Ao::Wand wall;
  wall.faces[Ao::Wand::FrontFaces] = List({front});
  wall.faces[Ao::Wand::BackFaces] = List({back});
  wall.edges[Ao::Wand::BottomLeft] = List({Arc4(5, 0, 3.2), Arc4(5, 3.2, 2 * M_PI)});
  EXPECT_EQ(Ao::MarkAreaPair(wall, 1), 1);
  EXPECT_LT(Type(front), 0);
  EXPECT_LT(Type(back), 0);
  EXPECT_EQ(Ao::MarkAreaPair(wall, 0), 0);
  EXPECT_GT(Type(front), 0);
  EXPECT_GT(Type(back), 0);
  // A straight wall marks nothing.
  wall.edges[Ao::Wand::BottomLeft] = List({NewLine(a, b)});
  EXPECT_EQ(Ao::MarkAreaPair(wall, 1), 0);
  EXPECT_GT(Type(front), 0);
  // An open arc wall neither.
  wall.edges[Ao::Wand::BottomLeft] = List({Arc4(5, 0, 3)});
  EXPECT_EQ(Ao::MarkAreaPair(wall, 1), 0);
}

TEST_F(WallConvertTest, ConversionCostsTimeInProportionToTheFacesAndEdges) {
  int32_t lastFaces = 0, lastEdges = 0;
  auto prepare = [&](int n) {
    return std::function<void()>([&, n] {
      int32_t faces = 0, edges = 0;
      for (int i = 0; i < n; ++i) {
        const int32_t line = NewLine(NewPoint(i, 0, 0), NewPoint(i + 1, 0, 0));
        faces = LISPUSH(faces, Area({line}));
        edges = LISPUSH(edges, line);
      }
      int32_t record = 0;
      PUTWAND3(record, 3, 2, edges, faces, 0, 12);
      int32_t obj = 0;
      NEWOBJ(obj, 2, 3, 1, record);
      WAND3WAND(obj);
      ObjRef r(obj, 0);
      Ao::Wand wall(&r);
      lastFaces = LENLIS(wall.faces[6]);
      lastEdges = LENLIS(wall.edges[Ao::Wand::Remaining]);
    });
  };
  EXPECT_LT(WorkGrowth(prepare, 1000, 8), LinearLimit(8));
  // Base, top, front and back take one face each (the outlines of single
  // lines give no long sides); the rest stays together.
  EXPECT_EQ(lastFaces, 8000 - 4);
  EXPECT_GT(lastEdges, 0);
}

TEST_F(WallConvertTest, SeparatingSharedEdgesCostsTimeInProportionToTheOutlines) {
  // Front and back faces sharing n edges, which the remaining edges list as
  // well; a second run where the front face's n edges are much shared.
  std::vector<int32_t> frontCopies, endCopies;
  auto shared = [&](int n) {
    return std::function<void()>([&, n] {
      int32_t outline = 0, remaining = 0;
      for (int i = 0; i < n; ++i) {
        const int32_t line = NewLine(NewPoint(i, 0, 0), NewPoint(i + 1, 0, 0));
        outline = LISPUSH(outline, line);
        remaining = LISPUSH(remaining, line);
      }
      int32_t backOutline = 0;
      for (int32_t cursor = outline, v = 0; LISNEXT(cursor, v) != 0;) backOutline = LISPUSH(backOutline, v);
      int32_t front = 0, back = 0;
      PUTFLCH(1, outline, 0, front);
      PUTFLCH(1, backOutline, 0, back);
      int32_t faces[6] = {0, 0, List({Area({NewLine(NewPoint(0, 1, 0), NewPoint(0, 1, 3))})}),
                          List({Area({NewLine(NewPoint(0, 2, 0), NewPoint(0, 2, 3))})}), List({front}), List({back})};
      WANDFVTRENN(faces, 6, remaining);
      frontCopies = ListValues(Outline(front));
    });
  };
  EXPECT_LT(WorkGrowth(shared, 1000, 8), LinearLimit(8));
  ASSERT_EQ(frontCopies.size(), 8000u);

  auto muchShared = [&](int n) {
    return std::function<void()>([&, n] {
      int32_t outline = 0, edges = 0;
      for (int i = 0; i < n; ++i) {
        const int32_t line = NewLine(NewPoint(i, 0, 0), NewPoint(i + 1, 0, 0));
        for (int k = 0; k < 3; ++k) REFLIN(Record(line));
        outline = LISPUSH(outline, line);
        edges = LISPUSH(edges, line);
      }
      int32_t front = 0;
      PUTFLCH(1, outline, 0, front);
      int32_t faces[9] = {0, 0, 0, 0, List({front}), 0, 0, 0, 0};
      int32_t edgeLists[9] = {edges, 0, 0, 0, 0, 0, 0, 0, 0};
      WANDKANTTRENN(faces, 9, edgeLists, 9);
      endCopies = ListValues(edgeLists[0]);
    });
  };
  EXPECT_LT(WorkGrowth(muchShared, 1000, 8), LinearLimit(8));
  ASSERT_EQ(endCopies.size(), 8000u);
}

}  // namespace
