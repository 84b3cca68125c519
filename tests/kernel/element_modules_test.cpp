#include "ElementTestEnv.h"
#include "kernel/attributes.h"
#include "kernel/face_lists.h"
#include "kernel/module_body.h"
#include "kernel/module_wall.h"
#include "kernel/body_export.h"
#include "model/AoFlaeche.h"
#include "model/KernelAccess.h"
#include "tests/support/UndoJournalSteps.h"

#include <cmath>

namespace {

struct BodyKind {
  ElementKind kind;
  int32_t type;
  int32_t code;
  const char* name;
};

// The body kinds that stand at the top level of a drawing, with the void
// as a sub-object of a solid.
const BodyKind kBodies[] = {
    {ElementKind::Voll, 1, 23, "solid"}, {ElementKind::Dach, 2, 29, "roof"},  {ElementKind::Wand3, 3, 30, "Wand3"},
    {ElementKind::EFl, 7, 32, "EFl"},    {ElementKind::Netz, 19, 48, "mesh"},
};

class ElementModulesTest : public ElementTest {
 protected:
  // One element of every kind of these modules: five bodies, a void in the
  // solid, two joined walls and a foreground object.
  struct Model {
    std::vector<int32_t> bodies;
    int32_t voidObj = 0;
    int32_t walls[2] = {};
    int32_t foreground = 0;
    int32_t list = 0;
  };
  Model Build() {
    Model m;
    double x = 0;
    for (const BodyKind& k : kBodies) {
      m.bodies.push_back(MakeBody(k.kind, k.type, 5, x));
      x += 10;
    }
    m.voidObj = MakeBody(ElementKind::Leer, 4, 0, 0.5, m.bodies[0]);
    m.walls[0] = MakeWall(7, 100);
    m.walls[1] = MakeWall(7, 110);
    // Joined: code 3 on the first wall, 19 on the second.
    int32_t cls, type, act, rec;
    GETOBJ(m.walls[0], cls, type, act, rec);
    WallFields w;
    Records().getWall(rec, w);
    w.joins = LISPUSH(LISPUSH(0, m.walls[1]), 3);
    Records().updWall(rec, w);
    GETOBJ(m.walls[1], cls, type, act, rec);
    Records().getWall(rec, w);
    w.joins = LISPUSH(LISPUSH(0, m.walls[0]), 19);
    Records().updWall(rec, w);
    m.foreground = Records().putForeground(42, ListOf(MakeBox(200, 0, 0, 1, 1, 1).bottom, 4));
    for (int32_t b : m.bodies) m.list = LISPUSH(m.list, b);
    m.list = LISPUSH(m.list, m.walls[0]);
    m.list = LISPUSH(m.list, m.walls[1]);
    m.list = LISPUSH(m.list, m.foreground);
    REVLIS(m.list);
    return m;
  }
  int32_t Rec(int32_t obj) {
    int32_t cls, type, act, rec;
    GETOBJ(obj, cls, type, act, rec);
    return rec;
  }
  int32_t Number(int32_t obj) { return GETATT(obj, 9); }
};

// The same over the word-store records, for the tests whose expectations
// hang on them: the program reads a Wand3 back as a wall segment.
class WordElementModulesTest : public ElementModulesTest {
 protected:
  void SetUp() override {
    ElementModulesTest::SetUp();
    UseWordElementRecords();
  }
};

TEST_F(WordElementModulesTest, SectionWritesAndReadsBackByteExactly) {
  Model m = Build();
  const int32_t count = LENLIS(m.list);
  ASSERT_EQ(WriteSection(m.list), 0);
  const std::vector<char> first = Bytes();
  EmptyStores();
  int32_t read = 0;
  ASSERT_EQ(ReadSection(read), 0);
  // The solid's void, written inside the solid's record, joins the drawing
  // behind it; at the top level it writes nothing of its own.
  EXPECT_EQ(LENLIS(read), count + 1);
  ASSERT_EQ(WriteSection(read), 0);
  EXPECT_EQ(Bytes(), first);
}

TEST_F(WordElementModulesTest, BodiesAndWallsKeepGeometryAndRelationsThroughAFile) {
  Model m = Build();
  std::vector<std::vector<double>> geometry;
  std::vector<int32_t> numbers;
  for (int32_t obj : ListValues(m.list)) {
    geometry.push_back(Geometry(obj));
    numbers.push_back(GETTYP(obj) == 58 ? 0 : Number(obj));
  }
  const std::vector<double> voidGeometry = Geometry(m.voidObj);
  ASSERT_EQ(WriteSection(m.list), 0);
  EmptyStores();
  int32_t read = 0;
  ASSERT_EQ(ReadSection(read), 0);
  std::vector<int32_t> objs = ListValues(read);
  // The void stands right behind its solid; the rest is the list written.
  ASSERT_GT(objs.size(), 1u);
  const int32_t readVoid = objs[1];
  objs.erase(objs.begin() + 1);
  ASSERT_EQ(objs.size(), geometry.size());
  for (size_t i = 0; i < objs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Geometry(objs[i]), geometry[i]);
    if (GETTYP(objs[i]) != 58) {
      EXPECT_EQ(Number(objs[i]), numbers[i]);
    }
  }
  // The solid holds its void again, and the void names the solid.
  const std::vector<int32_t> subs = ListValues(GETATT(objs[0], 6));
  ASSERT_EQ(subs.size(), 1u);
  EXPECT_EQ(subs[0], readVoid);
  EXPECT_EQ(GETTYP(subs[0]), 4);
  EXPECT_EQ(GETATT(subs[0], 8), objs[0]);
  EXPECT_EQ(Geometry(subs[0]), voidGeometry);
  EXPECT_EQ(GETATT(objs[0], 4), 5);
  // The join written with the second wall is back on both, mirrored.
  const int32_t wall1 = objs[5], wall2 = objs[6];
  EXPECT_EQ(ListValues(GETATT(wall2, 23)), (std::vector<int32_t>{19, wall1}));
  EXPECT_EQ(ListValues(GETATT(wall1, 23)), (std::vector<int32_t>{3, wall2}));
  // Figures shared by faces are shared again.
  std::vector<int32_t> faceLists, figureLists;
  Lists(objs[0], faceLists, figureLists);
  const std::vector<int32_t> faces = ListValues(faceLists[0]);
  AreaFields bottom, side;
  Records().getArea(faces[0], bottom);
  Records().getArea(faces[2], side);
  EXPECT_EQ(ListValues(bottom.outline)[0], ListValues(side.outline)[0]);
  EXPECT_EQ(ListValues(figureLists[0])[0], ListValues(bottom.outline)[0]);
}

TEST_F(ElementModulesTest, CopyGivesTranslatedElementsWithFreshNumbers) {
  Model m = Build();
  double t[16];
  Translation(t, 0, 0, 5);
  const int32_t copies = KOPOBJLISM(m.list, t, -1, 0);
  const std::vector<int32_t> originals = ListValues(m.list);
  const std::vector<int32_t> copied = ListValues(copies);
  // The foreground object is not copied.
  ASSERT_EQ(copied.size(), originals.size() - 1);
  for (size_t i = 0; i < copied.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(GETTYP(copied[i]), GETTYP(originals[i]));
    EXPECT_NE(Number(copied[i]), Number(originals[i]));
    std::vector<double> a = Geometry(originals[i]), b = Geometry(copied[i]);
    ASSERT_EQ(a.size(), b.size());
    // Every z is raised by 5 (coordinates sit in triples after a count of 2).
    size_t raised = 0;
    for (size_t j = 0; j + 6 < a.size(); ++j)
      if (a[j] == kLineMark && b[j] == kLineMark) {
        EXPECT_DOUBLE_EQ(b[j + 3], a[j + 3] + 5);
        EXPECT_DOUBLE_EQ(b[j + 6], a[j + 6] + 5);
        ++raised;
      }
    EXPECT_GT(raised, 0u);
  }
  // Copies carry no sub-objects and no reference point; wall joins follow
  // only partners copied with them.
  EXPECT_EQ(GETATT(copied[0], 6), 0);
  EXPECT_EQ(ListValues(GETATT(copied[5], 23)), (std::vector<int32_t>{3, copied[6]}));
  EXPECT_EQ(ListValues(GETATT(copied[6], 23)), (std::vector<int32_t>{19, copied[5]}));
}

TEST_F(ElementModulesTest, CopiedFaceListSharesOneCopyOfEachFigure) {
  const int32_t solid = MakeBody(ElementKind::Voll, 1, 5);
  MANPINIT();
  const int32_t copy = KOPOBJ(solid);
  std::vector<int32_t> faceLists, figureLists;
  Lists(copy, faceLists, figureLists);
  const std::vector<int32_t> faces = ListValues(faceLists[0]);
  AreaFields bottom, side;
  Records().getArea(faces[0], bottom);
  Records().getArea(faces[2], side);
  EXPECT_EQ(ListValues(bottom.outline)[0], ListValues(side.outline)[0]);
  EXPECT_EQ(ListValues(figureLists[0]).size(), 12u);
  EXPECT_EQ(ListValues(figureLists[0])[0], ListValues(bottom.outline)[0]);
}

TEST_F(ElementModulesTest, TransformAndRelinkMoveEveryKind) {
  Model m = Build();
  std::vector<std::vector<double>> before;
  for (int32_t obj : ListValues(m.list)) before.push_back(Geometry(obj));
  double t[16];
  Translation(t, 1, 0, 0);
  CALLG.manip.mode = 4;
  std::memcpy(CALLG.manip.matrix, t, sizeof t);
  CALLG.manip.orientation = 0;
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
  EXPECT_EQ(TESTERSLIS(m.list), 0);
  TRAFOBJLIS(m.list);
  EXPECT_EQ(TESTERSLIS(m.list), 1);
  ERSOBJLIS2(m.list);
  size_t i = 0;
  for (int32_t obj : ListValues(m.list)) {
    SCOPED_TRACE(i);
    if (GETTYP(obj) == 58) {
      ++i;
      continue;
    }
    const std::vector<double> after = Geometry(obj);
    ASSERT_EQ(after.size(), before[i].size());
    for (size_t j = 0; j + 3 < after.size(); ++j)
      if (after[j] == kLineMark) {
        EXPECT_DOUBLE_EQ(after[j + 1], before[i][j + 1] + 1);
      }
    ++i;
  }
}

// Switching an element off and on again reaches its faces: each face counts
// its active holders in its record, one fewer while the element is off.
TEST_F(ElementModulesTest, SwitchingOffAndOnReachesTheFaces) {
  Model m = Build();
  const auto holders = [](int32_t face) {
    const Ao::ByObject<Ao::Flaeche> f(face);
    return static_cast<int32_t>(f.object.activeCount);
  };
  for (int32_t obj : ListValues(m.list)) {
    if (GETTYP(obj) == 58) continue;
    std::vector<int32_t> faceLists, figureLists;
    Lists(obj, faceLists, figureLists);
    const int32_t face = ListValues(faceLists[0])[0];
    const int32_t on = holders(face);
    ASSERT_GE(on, 1) << GETTYP(obj);
    AUSOBJ(obj);
    EXPECT_EQ(OBJAKTIV(obj), 0);
    EXPECT_EQ(holders(face), on - 1) << GETTYP(obj);
    EINOBJ(obj);
    EXPECT_EQ(OBJAKTIV(obj), 1);
    EXPECT_EQ(holders(face), on) << GETTYP(obj);
  }
}

TEST_F(ElementModulesTest, HiddenSubObjectIsLeftOutAndInactiveOneWritten) {
  const int32_t solid = MakeBody(ElementKind::Voll, 1, 5);
  const int32_t v = MakeBody(ElementKind::Leer, 4, 0, 0.5, solid);
  const int32_t list = LISPUSH(0, solid);
  int32_t cls, type, act, rec;
  GETOBJ(v, cls, type, act, rec);
  size_t sizes[2];
  for (const int32_t activity : {0, -1}) {
    PUTOBJ(v, cls, type, activity, rec);
    ASSERT_EQ(WriteSection(list), 0);
    sizes[activity == 0 ? 0 : 1] = Bytes().size();
  }
  const int32_t alone = MakeBody(ElementKind::Voll, 1, 5, 20);
  ASSERT_EQ(WriteSection(LISPUSH(0, alone)), 0);
  EXPECT_GT(sizes[0], sizes[1]);
  EXPECT_EQ(sizes[1], Bytes().size());
}

TEST_F(ElementModulesTest, DuplicateHasSameScalarsEmptyListsAndFreshNumber) {
  for (const BodyKind& k : kBodies) {
    SCOPED_TRACE(k.name);
    const int32_t obj = MakeBody(k.kind, k.type, 5);
    int32_t dup = 0;
    DUPOBJ(obj, dup);
    EXPECT_EQ(GETATT(dup, 1), 3);
    EXPECT_EQ(GETATT(dup, 4), 5);
    EXPECT_EQ(GETATT(dup, 11), 0);
    EXPECT_EQ(GETATT(dup, 12), 0);
    EXPECT_NE(GETATT(dup, 9), GETATT(obj, 9));
  }
}

TEST_F(ElementModulesTest, DeleteFreesEveryPointOfBodiesAndWalls) {
  Model m = Build();
  for (int32_t obj : ListValues(m.list))
    if (GETTYP(obj) != 58) LOESOBJ(obj);
  LOESOBJ(m.voidObj);
  int32_t pointsLeft = 0;
  for (int32_t p = 1; p <= PktMemCount(); ++p) {
    double x, y, z;
    int32_t link, refs = 0, uses, stamp, tag;
    PKTGETALL(p, x, y, z, link, refs, uses, stamp, tag);
    // The foreground object's box keeps its eight corners.
    if (refs > 0) ++pointsLeft;
  }
  EXPECT_EQ(pointsLeft, 8);
}

TEST_F(ElementModulesTest, ReferencePointNeedsMaterialButNotForVoids) {
  const int32_t plain = MakeBody(ElementKind::Voll, 1, 0);
  const int32_t owner = MakeBody(ElementKind::Voll, 1, 5, 10);
  const int32_t v = MakeBody(ElementKind::Leer, 4, 0, 10.5, owner);
  REFPKTELE(2, 1, Rec(plain), 1);
  EXPECT_EQ(GETATT(plain, 13), 0);
  REFPKTELE(2, 1, Rec(owner), 1);
  const int32_t p = GETATT(owner, 13);
  ASSERT_GE(p, 1);
  double x, y, z;
  PKTGET(p, x, y, z);
  EXPECT_DOUBLE_EQ(x, 10 + 2 * 0.125);
  EXPECT_DOUBLE_EQ(z, 3 * 0.125);
  EXPECT_GE(GETATT(v, 13), 1);
  REFPKTELE(2, 1, Rec(owner), 0);
  EXPECT_EQ(GETATT(owner, 13), 0);
  EXPECT_EQ(GETATT(v, 13), 0);
  const int32_t wall = MakeWall(0);
  REFPKTELE(2, 61, Rec(wall), 1);
  EXPECT_EQ(GETATT(wall, 13), 0);
  // A wall with material: its point an eighth of the way between its
  // smallest and largest edge point, and the void among its openings gets
  // one too; both go again with mode 0.
  const int32_t walled = MakeWall(7, 20);
  const int32_t opening = MakeBody(ElementKind::Leer, 4, 0, 21, 0);
  WallFields w;
  Records().getWall(Rec(walled), w);
  w.openings = LISPUSH(0, opening);
  Records().updWall(Rec(walled), w);
  REFPKTELE(2, 61, Rec(walled), 1);
  const int32_t q = GETATT(walled, 13);
  ASSERT_GE(q, 1);
  PKTGET(q, x, y, z);
  EXPECT_DOUBLE_EQ(x, 20 + 4 * 0.125);
  EXPECT_DOUBLE_EQ(y, 0.3 * 0.125);
  EXPECT_DOUBLE_EQ(z, 2.5 * 0.125);
  EXPECT_GE(GETATT(opening, 13), 1);
  REFPKTELE(2, 61, Rec(walled), 0);
  EXPECT_EQ(GETATT(walled, 13), 0);
  EXPECT_EQ(GETATT(opening, 13), 0);
}

TEST_F(ElementModulesTest, TopLevelVoidWritesNothing) {
  const int32_t solid = MakeBody(ElementKind::Voll, 1, 5);
  const int32_t v = MakeBody(ElementKind::Leer, 4, 0, 0.5, solid);
  OpenFile(1);
  BeginKernelDataWrite();
  EXPECT_EQ(SICHOBJ(v), 0);
  CloseFile();
  EXPECT_TRUE(Bytes().empty());
}

TEST_F(ElementModulesTest, CopiedVoidJoinsTheOwnersCopyOrStaysWithTheOwner) {
  const int32_t solid = MakeBody(ElementKind::Voll, 1, 5);
  const int32_t v = MakeBody(ElementKind::Leer, 4, 0, 0.5, solid);
  MANPINIT();
  const int32_t both = KOPOBJLIS(ListOf(std::vector<int32_t>{solid, v}.data(), 2));
  const std::vector<int32_t> copies = ListValues(both);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(GETATT(copies[1], 8), copies[0]);
  EXPECT_EQ(ListValues(GETATT(copies[0], 6)), std::vector<int32_t>{copies[1]});
  MANPINIT();
  const int32_t alone = KOPOBJ(v);
  EXPECT_EQ(GETATT(alone, 8), solid);
  EXPECT_EQ(ListValues(GETATT(solid, 6)).front(), alone);
}

TEST_F(ElementModulesTest, MirroredWallCopySwapsSidesAndReversesLists) {
  const int32_t wall = MakeWall(7);
  WallFields w;
  Records().getWall(Rec(wall), w);
  double t[16];
  KernelIdentity(t);
  t[0] = -1;  // mirror at x = 0
  const int32_t copy = ListValues(KOPOBJLISM(LISPUSH(0, wall), t, -1, 0))[0];
  WallFields c;
  Records().getWall(Rec(copy), c);
  // Bottom left of the copy is the mirrored bottom right, reversed.
  int32_t sub, pen, lt, a[5], b[5];
  Records().getFig(ListValues(w.edges[1])[0], sub, pen, lt, a, 5);
  Records().getFig(ListValues(c.edges[0])[0], sub, pen, lt, b, 5);
  double ax, ay, az, bx, by, bz;
  PKTGET(a[1], ax, ay, az);
  PKTGET(b[0], bx, by, bz);
  EXPECT_DOUBLE_EQ(bx, -ax);
  EXPECT_DOUBLE_EQ(by, ay);
  AreaFields left, right;
  Records().getArea(ListValues(w.faces[3])[0], right);
  Records().getArea(ListValues(c.faces[2])[0], left);
  EXPECT_EQ(ListValues(left.outline).size(), ListValues(right.outline).size());
}

TEST_F(ElementModulesTest, RenumberingFollowsTheFigureTags) {
  const int32_t wall = MakeWall(7);
  WallFields w;
  Records().getWall(Rec(wall), w);
  const int32_t old = ListValues(w.edges[0])[0];
  int32_t sub, pen, lt, pts[5];
  Records().getFig(old, sub, pen, lt, pts, 5);
  const int32_t fresh = Line(pts[0], pts[1]);
  IDXSETTAG(0, 0);
  IDXSETTAG(old, fresh);
  NEUNRELE(2, 61, Rec(wall));
  Records().getWall(Rec(wall), w);
  EXPECT_EQ(ListValues(w.edges[0])[0], fresh);
  AreaFields base;
  Records().getArea(ListValues(w.faces[0])[0], base);
  EXPECT_EQ(ListValues(base.outline)[0], fresh);
}

TEST_F(ElementModulesTest, SubObjectListsAndFaceSearchThroughTheDispatchers) {
  const int32_t solid = MakeBody(ElementKind::Voll, 1, 5);
  const int32_t v = MakeBody(ElementKind::Leer, 4, 0, 0.5, solid);
  int32_t list = 0;
  SUBOBJLIS(2, 1, Rec(solid), list);
  EXPECT_EQ(ListValues(list), std::vector<int32_t>{v});
  EXPECT_EQ(FINDFLELE(2, 1, Rec(solid), 1), 0);
}

TEST_F(ElementModulesTest, DisabledTypeIsNotWrittenAndReportsSuccess) {
  const int32_t solid = MakeBody(ElementKind::Voll, 1, 5);
  const int32_t v = MakeBody(ElementKind::Leer, 4, 0, 0.5, solid);
  OpenFile(1);
  BeginKernelDataWrite();
  SETTYPMOD(6);
  int32_t cls, type, act, rec;
  GETOBJ(v, cls, type, act, rec);
  IDXSETTAG(solid, 1);  // as inside the owner's record
  EXPECT_EQ(SICHELE(v, cls, type, rec), 0);
  CloseFile();
  EXPECT_TRUE(Bytes().empty());
  RESTYPMOD();
}

TEST_F(ElementModulesTest, OldSolidFacesOfType3BecomeType1) {
  for (const int32_t version : {1600, 1601}) {
    SCOPED_TRACE(version);
    EmptyStores();
    const int32_t solid = MakeBody(ElementKind::Voll, 1, 5);
    ASSERT_EQ(WriteSection(LISPUSH(0, solid)), 0);
    EmptyStores();
    int32_t read = 0;
    ASSERT_EQ(ReadSection(read, version), 0);
    std::vector<int32_t> faceLists, figureLists;
    Lists(ListValues(read)[0], faceLists, figureLists);
    AreaFields side;
    Records().getArea(ListValues(faceLists[0])[2], side);
    EXPECT_EQ(side.type, version == 1600 ? 1 : 3);
  }
}

TEST_F(ElementModulesTest, FilesBefore1501GiveFreshElementNumbers) {
  const int32_t solid = MakeBody(ElementKind::Voll, 1, 5);
  PUTATT(solid, 9, 500);
  ASSERT_EQ(WriteSection(LISPUSH(0, solid)), 0);
  EmptyStores();
  int32_t read = 0;
  ASSERT_EQ(ReadSection(read, 1500), 0);
  EXPECT_EQ(GETATT(ListValues(read)[0], 9), 1);
  EmptyStores();
  ASSERT_EQ(ReadSection(read, 1501), 0);
  EXPECT_EQ(GETATT(ListValues(read)[0], 9), 500);
}

TEST_F(ElementModulesTest, OverSharedWallEdgeGetsTheWallsOwnDuplicate) {
  const int32_t wall = MakeWall(7);
  WallFields w;
  Records().getWall(Rec(wall), w);
  const int32_t edge = ListValues(w.edges[0])[0];  // bottom, held by two faces
  const int32_t other = Face(1, {edge});       // a face of another element
  EXPECT_EQ(Records().figureUses(edge), 3);
  UNDOINIT();
  int32_t rec = Rec(wall);
  WANDFIGTEIL(rec);
  Records().getWall(rec, w);
  const int32_t dup = ListValues(w.edges[0])[0];
  EXPECT_NE(dup, edge);
  AreaFields base, front, foreign;
  Records().getArea(ListValues(w.faces[0])[0], base);
  Records().getArea(ListValues(w.faces[2])[0], front);
  Records().getArea(other, foreign);
  EXPECT_EQ(ListValues(base.outline)[0], dup);
  EXPECT_EQ(ListValues(front.outline)[0], dup);
  EXPECT_EQ(ListValues(foreign.outline)[0], edge);
  EXPECT_EQ(Records().figureUses(edge), 1);
  EXPECT_EQ(Records().figureUses(dup), 2);
  ASSERT_EQ(UndoJournalSteps().size(), 1u);
  EXPECT_EQ(UndoJournalSteps()[0].code, 1920);
  EXPECT_EQ(ListValues(UndoJournalSteps()[0].data1), (std::vector<int32_t>{dup, edge}));
  // Nothing over-shared any more: no second step.
  WANDFIGTEIL(rec);
  EXPECT_EQ(UndoJournalSteps().size(), 1u);
}

TEST_F(ElementModulesTest, OverSharedWand3FigureGetsItsOwnDuplicate) {
  const int32_t body = MakeBody(ElementKind::Wand3, 3, 5);
  const int32_t fig = ListValues(GETATT(body, 11))[0];
  Face(1, {fig});
  UNDOINIT();
  int32_t rec = Rec(body);
  WAND3FIGTEIL(rec);
  const int32_t dup = ListValues(GETATT(body, 11))[0];
  EXPECT_NE(dup, fig);
  ASSERT_EQ(UndoJournalSteps().size(), 1u);
  EXPECT_EQ(ListValues(UndoJournalSteps()[0].data1), (std::vector<int32_t>{dup, fig}));
}

TEST_F(WordElementModulesTest, PointFileRecordOfAWall) {
  const int32_t plain = MakeWall(0);
  const int32_t wall = MakeWall(7, 10);
  auto baseOutline = [&] {
    WallFields w;
    Records().getWall(Rec(wall), w);
    AreaFields base;
    Records().getArea(ListValues(w.faces[0])[0], base);
    return ListValues(base.outline);
  };
  const std::vector<int32_t> before = baseOutline();
  OpenFile(1);
  int32_t rec = Rec(plain), file = CDATEI.file, status = -1;
  PKTWAND(rec, file, status);
  EXPECT_EQ(status, 0);
  const size_t empty = file_->Tell();
  rec = Rec(wall);
  PKTWAND(rec, file, status);
  EXPECT_EQ(status, 0);
  CloseFile();
  const std::vector<char> bytes = Bytes();
  EXPECT_EQ(empty, 0u);
  // int32 3, the element number, 14 bytes of material name, the faces, 0.
  ASSERT_GT(bytes.size(), 8u + 14u + 4u);
  int32_t head[2];
  std::memcpy(head, bytes.data(), 8);
  EXPECT_EQ(head[0], 3);
  EXPECT_EQ(head[1], GETATT(wall, 9));
  EXPECT_EQ(std::string(bytes.data() + 8, 2), "M7");
  // Six faces of four corners: the count, three doubles each.
  EXPECT_EQ(bytes.size(), 8u + 14u + 6u * (4u + 4u * 24u) + 4u);
  // The first face was written the other way round and is back in its order.
  EXPECT_EQ(baseOutline(), before);
  int32_t corners = 0;
  std::memcpy(&corners, bytes.data() + 22, 4);
  EXPECT_EQ(corners, 4);
  double firstX = 0;
  std::memcpy(&firstX, bytes.data() + 26, 8);
  int32_t sub, pen, lt, pts[5];
  Records().getFig(before.back(), sub, pen, lt, pts, 5);
  double x, y, z;
  PKTGET(pts[0], x, y, z);
  EXPECT_DOUBLE_EQ(firstX, x);
}

TEST_F(ElementModulesTest, ReadWallGoesThroughTheRepairs) {
  static int calls = 0;
  static ElementRecords table;
  table = Records();
  table.wallFaceRepair = [](int32_t*, int32_t count, int32_t& rest) { calls += count == 6 && rest > 0 ? 1 : 100; };
  table.wallFigureRepair = [](int32_t*, int32_t faces, int32_t*, int32_t edges) {
    calls += faces == 9 && edges == 9 ? 10 : 100;
  };
  const int32_t wall = MakeWall(7);
  ASSERT_EQ(WriteSection(LISPUSH(0, wall)), 0);
  EmptyStores();
  const ElementRecords* installed = SetElementRecords(&table);
  int32_t list = 0;
  EXPECT_EQ(ReadSection(list), 0);
  SetElementRecords(installed);
  EXPECT_EQ(calls, 11);
}

TEST_F(ElementModulesTest, CreatorsOfTheInputBackEnds) {
  services.intParams = {{7, 4}, {16, 9}};
  Box b = MakeBox(0, 0, 0, 1, 1, 1);
  int32_t solid = 0;
  VOLLNEU(ListOf(b.faces, 6), solid);
  EXPECT_EQ(GETATT(solid, 1), 4);
  EXPECT_EQ(LENLIS(GETATT(solid, 11)), 12);
  EXPECT_EQ(GETTYP(solid), 1);
  Box r = MakeBox(5, 0, 0, 1, 1, 1);
  int32_t roof = 0;
  DACHOBJNEU(ListOf(r.faces, 6), roof);
  EXPECT_EQ(GETATT(roof, 4), 9);
  AreaFields base;
  Records().getArea(r.faces[0], base);
  EXPECT_EQ(base.type, 3);  // flat roofs: every face of type 3
  int32_t rec = 0;
  LEERNEU(ListOf(b.faces, 2), solid, rec);
  BodyFields v;
  Records().getBody(ElementKind::Leer, rec, v);
  EXPECT_EQ(v.sub, solid);
  EXPECT_EQ(LENLIS(v.figures), 8);
}

TEST_F(ElementModulesTest, SideFacesShareTheirEdgesAndCloseTheRing) {
  Box b = MakeBox(0, 0, 0, 1, 1, 1);
  int32_t faces = 0;
  SEITENFL(b.faces[0], b.faces[1], 1, 2, 1, faces);
  const std::vector<int32_t> sides = ListValues(faces);
  ASSERT_EQ(sides.size(), 4u);
  std::vector<std::vector<int32_t>> outlines;
  for (int32_t f : sides) {
    AreaFields a;
    Records().getArea(f, a);
    outlines.push_back(ListValues(a.outline));
    ASSERT_EQ(outlines.back().size(), 4u);
  }
  // Outlines are built in front (start edge, top, end edge, bottom): the
  // start edge of one face is the end edge of the next, and the last start
  // edge is the first end edge.
  for (size_t i = 0; i + 1 < 4; ++i) EXPECT_EQ(outlines[i][0], outlines[i + 1][2]);
  EXPECT_EQ(outlines[3][0], outlines[0][2]);
  EXPECT_EQ(outlines[0][3], b.bottom[0]);
}

}  // namespace
