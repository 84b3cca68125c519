#include "model/AFigur.h"
#include "model/AoEMau.h"
#include "model/AoFlaeche.h"
#include "model/AoWand.h"
#include "model/ModelObjectEnv.h"
#include "model/WallKindsEnv.h"

#include <map>

namespace {

// Heights entered for the wall input.
class HeightServices : public RecordingServices {
 public:
  double GETPAR(int32_t n) override { return n == 12 ? bottom : n == 13 ? top : 0; }
  double bottom = 0, top = 3;
};

class WallMasonryTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    SetKernelServices(&heights);
    RegisterWallKindsWithPlainLineTurn();
  }
  // A straight masonry element: left side along x at y = 0, right side at
  // y = 0.3, bottom at z, top at z + 3; no end lines.
  // Each long side in pieces of equal length.
  int32_t Masonry(double z = 0, int pieces = 1) {
    Ao::EMau m;
    m.layer = 4;
    m.material = 2;
    auto side = [pieces](double y, double h) {
      int32_t list = 0;
      int32_t from = NewPoint(0, y, h);
      for (int k = 1; k <= pieces; ++k) {
        const int32_t to = NewPoint(5.0 * k / pieces, y, h);
        LISAPPEND(list, NewLine(from, to));
        from = to;
      }
      return list;
    };
    m.lists[Ao::Wand::BottomLeft] = side(0, z);
    m.lists[Ao::Wand::BottomRight] = side(0.3, z);
    m.lists[Ao::Wand::TopLeft] = side(0, z + 3);
    m.lists[Ao::Wand::TopRight] = side(0.3, z + 3);
    int32_t obj = 0;
    return Ao::PutObject(m, 2, 8, obj);
  }
  static std::vector<int32_t> Outline(int32_t area) {
    int32_t type, figures, material;
    GETFLCH(type, figures, material, area);
    return ListValues(figures);
  }
  // Every corner of a closed outline is the end of exactly two of its figures.
  static bool Closed(const std::vector<int32_t>& figures) {
    std::map<int32_t, int> ends;
    for (int32_t f : figures) {
      const AFigur c(f, 0);
      ++ends[c.pointNr[0]];
      ++ends[c.pointNr[1]];
    }
    for (const auto& [point, n] : ends)
      if (n != 2) return false;
    return !figures.empty();
  }
  HeightServices heights;
};

TEST_F(WallMasonryTest, StraightWallGetsClosingEdgesVerticalsAndFaces) {
  CALLG.runningElement = 7;
  const int32_t masonry = Masonry();
  int32_t wallObj = -1;
  MAUWAND(1, masonry, wallObj);
  ASSERT_GT(wallObj, 0);
  EXPECT_EQ(GETTYP(wallObj), 61);
  ObjRef r(wallObj, 0);
  Ao::Wand w(&r);
  EXPECT_EQ(w.layer, 4);
  EXPECT_EQ(w.material, 2);
  EXPECT_EQ(w.number, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ListValues(w.edges[i]).size(), 1u) << i;
  const std::vector<int32_t> verticals = ListValues(w.edges[Ao::Wand::Remaining]);
  ASSERT_EQ(verticals.size(), 4u);
  for (int32_t v : verticals) {
    const AFigur f(v, 1);
    EXPECT_EQ(f.subtype, 1);
    EXPECT_NEAR(f.pt[0].z, 3, 1e-12);  // from the top point down to the base point
    EXPECT_NEAR(f.pt[1].z, 0, 1e-12);
    EXPECT_NEAR(f.pt[0].x, f.pt[1].x, 1e-12);
    EXPECT_NEAR(f.pt[0].y, f.pt[1].y, 1e-12);
  }
  EXPECT_TRUE(Closed(Outline(LISVAL(w.faces[Ao::Wand::Base]))));
  EXPECT_TRUE(Closed(Outline(LISVAL(w.faces[Ao::Wand::Top]))));
  for (int side : {Ao::Wand::LeftFaces, Ao::Wand::RightFaces, Ao::Wand::FrontFaces, Ao::Wand::BackFaces}) {
    const std::vector<int32_t> faces = ListValues(w.faces[side]);
    ASSERT_EQ(faces.size(), 1u) << side;
    const std::vector<int32_t> outline = Outline(faces[0]);
    EXPECT_EQ(outline.size(), 4u) << side;
    EXPECT_TRUE(Closed(outline)) << side;
  }
  for (int i = 6; i < 9; ++i) EXPECT_EQ(w.faces[i], 0);
  EXPECT_GT(w.GetThickness() * w.GetThickness(), 0.089);
}

TEST_F(WallMasonryTest, SidesOfSeveralPiecesGiveOneClosedFacePerPiece) {
  int32_t wallObj = 0;
  MAUWAND(1, Masonry(0, 2), wallObj);
  ObjRef r(wallObj, 0);
  Ao::Wand w(&r);
  EXPECT_EQ(ListValues(w.edges[Ao::Wand::Remaining]).size(), 6u);
  for (int side : {Ao::Wand::LeftFaces, Ao::Wand::RightFaces, Ao::Wand::FrontFaces, Ao::Wand::BackFaces}) {
    const std::vector<int32_t> faces = ListValues(w.faces[side]);
    EXPECT_EQ(faces.size(), side == Ao::Wand::LeftFaces || side == Ao::Wand::RightFaces ? 2u : 1u) << side;
    for (int32_t face : faces) EXPECT_TRUE(Closed(Outline(face))) << side;
  }
}

TEST_F(WallMasonryTest, ModeTwoTurnsTheWallRoundAndStillCloses) {
  int32_t wallObj = 0;
  MAUWAND(2, Masonry(0, 2), wallObj);
  ObjRef r(wallObj, 0);
  Ao::Wand w(&r);
  const AFigur front(LISVAL(w.edges[Ao::Wand::BottomFront]), 1);
  EXPECT_NEAR(front.pt[0].x, 5, 1e-12);  // front and back exchanged
  EXPECT_TRUE(Closed(Outline(LISVAL(w.faces[Ao::Wand::Base]))));
  for (int side : {Ao::Wand::LeftFaces, Ao::Wand::RightFaces, Ao::Wand::FrontFaces, Ao::Wand::BackFaces})
    for (int32_t face : ListValues(w.faces[side])) EXPECT_TRUE(Closed(Outline(face))) << side;
}

TEST_F(WallMasonryTest, BottomEnteredAboveTopIsBuiltTheOtherWayRound) {
  heights.bottom = 5;
  heights.top = 2;
  const int32_t masonry = Masonry();
  int32_t wallObj = 0;
  MAUWAND(1, masonry, wallObj);
  ObjRef r(wallObj, 0);
  Ao::Wand w(&r);
  const AFigur bottomLeft(LISVAL(w.edges[Ao::Wand::BottomLeft]), 1);
  EXPECT_NEAR(bottomLeft.pt[0].z, 3, 1e-12);  // the old top list lies at the bottom now
}

TEST_F(WallMasonryTest, OutlineOfMoreThan400FiguresMakesNoBaseOrTopFace) {
  int32_t wallObj = 0;
  MAUWAND(1, Masonry(0, 200), wallObj);  // 2 x 200 long pieces and 2 ends
  ASSERT_GT(wallObj, 0);
  ObjRef r(wallObj, 0);
  Ao::Wand w(&r);
  EXPECT_EQ(w.faces[Ao::Wand::Base], 0);
  EXPECT_EQ(w.faces[Ao::Wand::Top], 0);
  EXPECT_EQ(ListValues(w.edges[Ao::Wand::Remaining]).size(), 402u);
  EXPECT_EQ(ListValues(w.faces[Ao::Wand::LeftFaces]).size(), 200u);
}

TEST_F(WallMasonryTest, OnlyAMasonryElementBecomesAWall) {
  int32_t poly = 0;
  PUTPOLY(poly, 0, 0, 0, 0);
  int32_t wallObj = -1;
  BuildWallFromMasonry(1, poly, wallObj);
  EXPECT_EQ(wallObj, 0);
  EXPECT_EQ(GETTYP(poly), 5);
}

}  // namespace
