// Wall input, an opening, move, copy, mirror and delete through the kernel's back-ends,
// taken back and redone step by step; every state is compared through the
// kernel data section written for it.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "kernel/SectionTestKit.h"
#include "kernel/body_input.h"
#include "kernel/copy_move.h"
#include "kernel/cut_input.h"
#include "kernel/element_file.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/manipulation.h"
#include "kernel/marker_lists.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/wall_input.h"
#include "model/AFigur.h"
#include "model/AoMZug.h"
#include "model/AoWand.h"
#include "model/FigureKernel.h"
#include "model/ModelObjectEnv.h"
#include "model/WallKindsEnv.h"

namespace {

// Where two written sections first differ (for the failure message).
std::string FirstDifference(const std::vector<char>& a, const std::vector<char>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "same";
  std::string ctx;
  for (size_t k = i >= 16 ? i - 16 : 0; k < i + 24 && k < a.size() && k < b.size(); ++k)
    ctx += std::to_string(static_cast<unsigned char>(a[k])) + "/" + std::to_string(static_cast<unsigned char>(b[k])) + " ";
  return ctx + "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
         std::to_string(i);
}

class EditParameters : public RecordingServices {
 public:
  double GETPAR(int32_t n) override {
    const auto it = real.find(n);
    return it == real.end() ? 0.0 : it->second;
  }
  int32_t IGTPAR(int32_t n) override {
    const auto it = integer.find(n);
    return it == integer.end() ? 0 : it->second;
  }
  void PUTPAR(int32_t n, double value) override {
    real[n] = value;
    integer[n] = static_cast<int32_t>(value);
  }
  std::map<int32_t, double> real{{62, 0.3}, {12, 0.0}, {13, 3.0}, {25, 1.0}, {26, 1.0}};
  std::map<int32_t, int32_t> integer{{63, 1}, {857, 1}, {7, 4}, {16, 2}, {27, 1}, {166, 1}};
};

class EditUndoTest : public ModelObjectTest, public SectionFileEnv {
 protected:
  EditUndoTest() : SectionFileEnv(storetest::SwapFolder() / "edit_undo.3d") {}
  void SetUp() override {
    ModelObjectTest::SetUp();
    SetKernelServices(&params);
    RegisterWallKindsWithPlainLineTurn();
    // Wall runs as the model's own chain records.
    records_ = Records();
    records_.putWallRun = [](int32_t walls) {
      int32_t obj = 0;
      PUTMZUG(obj, walls);
      return obj;
    };
    SetElementRecords(&records_);
    UNDOINIT();
    WANDINIT();
  }
  void TearDown() override {
    RESWAHL(selection);
    RemoveSectionFile();
    ModelObjectTest::TearDown();
  }

  // A wall run through the kernel's wall input, as the wall command drives it.
  void Walls(std::initializer_list<std::pair<double, double>> corners) {
    WANDPARAM();
    int32_t figures = 0, current = 0;
    auto it = corners.begin();
    NEWPKT(it->first, it->second, 0.0, current);
    for (++it; it != corners.end(); ++it) {
      int32_t p = 0;
      NEWPKT(it->first, it->second, 0.0, p);
      PKTREF(current);
      const int32_t pts[2] = {current, p};
      int32_t obj = 0;
      PUTFIG(1, 5, 1, pts, 0, obj);
      current = p;
      figures = LISPUSH(figures, obj);
      int32_t error = 1;
      WANDSEGNEU(figures, current, 1, error);
      ASSERT_EQ(error, 0);
    }
    WANDENDE();
  }
  // An opening through the wall as the opening command makes it: the plan
  // outline closed into the base face, its copy at the top height (13) and
  // the void between them attached to the wall.
  void Opening(int32_t wall, std::initializer_list<std::pair<double, double>> corners) {
    std::vector<int32_t> points;
    for (const auto& [x, y] : corners) {
      int32_t p = 0;
      NEWPKT(x, y, 0.5, p);
      points.push_back(p);
    }
    int32_t outline = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      const int32_t pts[2] = {points[i], points[(i + 1) % points.size()]};
      PKTREF(pts[0]);
      PKTREF(pts[1]);
      int32_t obj = 0;
      PUTFIG(1, 5, 1, pts, 0, obj);
      outline = LISPUSH(outline, obj);
    }
    int32_t faces = 0, none = 0;
    FLSCHLIESS(outline, faces);
    FLSCHLIESS(none, faces);
    LEER2FL(faces, wall);
  }
  // The section of the drawing's elements; a wall run (whose group has no
  // record writer of its own yet) is written as its walls.
  std::vector<char> Snapshot() {
    int32_t flat = 0;
    for (int32_t obj : ListValues(GETOBJLIS())) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls == 3 && e.type == 3) {
        if (e.act < 1) continue;
        for (int32_t wall : ListValues(GETATT(obj, 17))) flat = LISPUSH(flat, wall);
      } else {
        flat = LISPUSH(flat, obj);
      }
    }
    REVLIS(flat);
    EXPECT_EQ(WriteSection(flat), 0);
    DELLIS(flat);
    return Bytes();
  }
  void Select(int32_t obj) {
    RESWAHL(selection);
    selection = LISPUSH(0, obj);
    PUTMARKLIS(selection, 4);
  }
  int32_t LastElement() { return LASTLIS(GETOBJLIS()); }
  void Undo() {
    UNDOEINGSTAT(0);
    int32_t result = 1;
    UNDOAUSF(result);
    EXPECT_EQ(result, 0);
  }
  void Redo() {
    int32_t result = 1;
    REDOAUSF(result);
    EXPECT_EQ(result, 0);
  }
  void Delete() {
    int32_t list = 0;
    NIMMMARKLIS(list, 4);
    LOESLISORDNE(list, 1);
    UNDOANF();
    ELEMLOESLIS(list);
    UNDOPUSH(kUndoDeleted, list, 0);
    UNDOENDE();
    selection = 0;
  }

  EditParameters params;
  ElementRecords records_;
  int32_t selection = 0;
};

TEST_F(EditUndoTest, EveryStepTakenBackAndRedoneRestoresTheDrawingExactly) {
  std::vector<std::vector<char>> states{Snapshot()};
  Walls({{0, 0}, {5, 0}, {5, 4}, {0, 4}, {0, 0}});
  const int32_t room = LastElement();
  states.push_back(Snapshot());
  Walls({{10, 0}, {14, 0}});
  const int32_t single = LastElement();
  states.push_back(Snapshot());
  Opening(single, {{11, 0}, {12, 0}, {12, -0.3}, {11, -0.3}});
  ASSERT_EQ(ListValues(GETATT(single, 6)).size(), 1u);
  states.push_back(Snapshot());
  EXPECT_NE(states[3], states[2]);

  Select(room);
  MANPREFSETZ(0.0, 0.0);
  MANPVERAUSF(selection, 20.0, 10.0);
  states.push_back(Snapshot());
  EXPECT_NE(states[4], states[3]);

  Select(single);
  MANPREFSETZ(10.0, 0.0);
  MANPKOPAUSF(selection, 10.0, 6.0);
  const int32_t copy = LastElement();
  ASSERT_NE(copy, single);
  states.push_back(Snapshot());
  MANPREFLOES();

  int32_t error = 1;
  MANPACHSE(0.0, -5.0, 30.0, -5.0, error);
  ASSERT_EQ(error, 0);
  MANPSVERAUSF(selection);
  states.push_back(Snapshot());
  EXPECT_NE(states[6], states[5]);

  Select(copy);
  Delete();
  states.push_back(Snapshot());
  EXPECT_NE(states[7], states[6]);

  for (size_t i = states.size() - 1; i > 0; --i) {
    Undo();
    EXPECT_EQ(FirstDifference(Snapshot(), states[i - 1]), "same") << "after taking back step " << i;
  }
  for (size_t i = 1; i < states.size(); ++i) {
    Redo();
    EXPECT_EQ(FirstDifference(Snapshot(), states[i]), "same") << "after redoing step " << i;
  }

  // A new change after two undos discards what could have been redone.
  Undo();
  Undo();
  EXPECT_EQ(FirstDifference(Snapshot(), states[5]), "same");
  Select(single);
  MANPREFSETZ(10.0, 0.0);
  MANPVERAUSF(selection, 12.0, 0.0);
  int32_t result = 0;
  REDOAUSF(result);
  EXPECT_EQ(result, 1);
  Undo();
  EXPECT_EQ(FirstDifference(Snapshot(), states[5]), "same");
}

TEST_F(EditUndoTest, MoveDisplacesByTheVectorAndCopiesKeepTheReferencePoint) {
  Walls({{0, 0}, {4, 0}});
  const int32_t wall = LastElement();
  const auto firstCorner = [](int32_t obj) {
    int32_t cls, type, act, rec;
    GETOBJ(obj, cls, type, act, rec);
    const Ao::Wand w = [&] {
      ObjRef r(obj, 0);
      return Ao::Wand(&r);
    }();
    int32_t ftype, figs, material;
    GETFLCH(ftype, figs, material, LISVAL(w.faces[Ao::Wand::Base]));
    double minX = 1e9, minY = 1e9;
    for (int32_t f : ListValues(figs)) {
      const AFigur c(f, 1);
      minX = std::min({minX, c.pt[0].x, c.pt[1].x});
      minY = std::min({minY, c.pt[0].y, c.pt[1].y});
    }
    return std::pair{minX, minY};
  };
  const auto before = firstCorner(wall);
  Select(wall);
  MANPREFSETZ(0.0, 0.0);
  MANPVERAUSF(selection, 1.0, 2.0);
  MANPVERAUSF(selection, 3.0, 2.0);
  const auto after = firstCorner(wall);
  EXPECT_NEAR(after.first - before.first, 3.0, 1e-9);
  EXPECT_NEAR(after.second - before.second, 2.0, 1e-9);

  // Two copies from one reference point: each by its own vector.
  MANPREFSETZ(0.0, 0.0);
  MANPKOPAUSF(selection, 0.0, 10.0);
  const int32_t copy1 = LastElement();
  MANPKOPAUSF(selection, 0.0, 20.0);
  const int32_t copy2 = LastElement();
  EXPECT_NEAR(firstCorner(copy1).second - after.second, 10.0, 1e-9);
  EXPECT_NEAR(firstCorner(copy2).second - after.second, 20.0, 1e-9);
}

}  // namespace

// ---- cutting off and splitting

namespace {

struct CutCase {
  const char* name;
  bool curved;                 // a quarter-circle wall instead of a straight one
  bool opening;                // an opening near the wall's start
  bool cutOff;                 // cut off (picked near the start) or split
  double x1, y1, x2, y2;       // the cut line
  size_t walls;                // walls made
  std::vector<double> lengths;  // plan lengths of their left bottom edges, in order made
};

// Plan length of a wall's left bottom edges.
double LeftLength(int32_t wall) {
  ObjRef r(wall, 0);
  const Ao::Wand w(&r);
  double length = 0.0;
  for (int32_t f : ListValues(w.edges[Ao::Wand::BottomLeft])) {
    int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
    const int32_t n = std::min(Records().getFig(f, sub, pen, lineType, pts, 5), 5);
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    GETPKT(pts[0], x0, y0, z0);
    GETPKT(pts[n - 1], x1, y1, z1);
    length += std::hypot(x1 - x0, y1 - y0);
  }
  return length;
}

// Every edge of the wall's faces is shared by exactly two faces, and no
// edge has zero length.
void ExpectClosedWithoutZeroEdges(int32_t wall) {
  ObjRef r(wall, 0);
  const Ao::Wand w(&r);
  std::map<int32_t, int> uses;
  for (int32_t list : w.faces)
    for (int32_t face : ListValues(list)) {
      int32_t type = 0, figs = 0, material = 0;
      GETFLCH(type, figs, material, face);
      for (int32_t f : ListValues(figs)) ++uses[f];
    }
  ASSERT_FALSE(uses.empty());
  for (const auto& [figure, count] : uses) {
    EXPECT_EQ(count, 2) << "edge " << figure;
    const AFigur c(figure, 1);
    EXPECT_GT(std::hypot(c.pt[1].x - c.pt[0].x, c.pt[1].y - c.pt[0].y) + std::fabs(c.pt[1].z - c.pt[0].z), 1e-6);
  }
}

}  // namespace

class WallCutTest : public EditUndoTest, public ::testing::WithParamInterface<CutCase> {
 protected:
  // The elements cut along the line, each picked at its point.
  void Cut(const CutCase& c, std::initializer_list<std::tuple<int32_t, double, double>> picks) {
    int32_t error = 1;
    SCHNLINDEF(c.x1, c.y1, c.x2, c.y2, error);
    ASSERT_EQ(error, 0);
    int32_t list = 0;
    for (const auto& [obj, x, y] : picks) SCHNWAHLOBJ(list, obj, x, y);
    c.cutOff ? ELEMABSCHN(list) : ELEMTEILEN(list);
  }
  // A quarter-circle wall about the origin from (8, 0) to (0, 8).
  int32_t ArcWall() {
    WANDPARAM();
    int32_t s = 0, m = 0, e = 0, figures = 0, obj = 0, error = 1;
    NEWPKT(8.0, 0.0, 0.0, s);
    NEWPKT(0.0, 0.0, 0.0, m);
    NEWPKT(0.0, 8.0, 0.0, e);
    const int32_t pts[3] = {s, m, e};
    PUTFIG(3, 5, 1, pts, 0, obj);
    figures = LISPUSH(figures, obj);
    int32_t current = e;
    WANDSEGNEU(figures, current, 1, error);
    EXPECT_EQ(error, 0);
    WANDENDE();
    return LastElement();
  }
};

TEST_P(WallCutTest, WallsAreCutAndTheUndoStepRestoresTheDrawing) {
  const CutCase& c = GetParam();
  int32_t wall = 0;
  if (c.curved) {
    wall = ArcWall();
  } else {
    Walls({{0, 0}, {10, 0}});
    wall = LastElement();
  }
  if (c.opening) Opening(wall, {{1, 0}, {2, 0}, {2, -0.3}, {1, -0.3}});
  const double whole = LeftLength(wall);
  const std::vector<char> before = Snapshot();
  Cut(c, {{wall, c.curved ? 7.9 : 0.5, c.curved ? 0.5 : -0.1}});
  EXPECT_EQ(OBJAKTIV(wall), 0);
  std::vector<int32_t> made;
  for (int32_t obj : ListValues(GETOBJLIS()))
    if (obj != wall && OBJAKTIV(obj) != 0 && GETTYP(obj) == Ao::Wand::kTypeCode) made.push_back(obj);
  ASSERT_EQ(made.size(), c.walls);
  for (size_t i = 0; i < made.size(); ++i) {
    // The curved wall's halves each hold half of its edge (0 stands for that).
    const double expected = c.lengths[i] > 0.0 ? c.lengths[i] : whole / 2.0;
    EXPECT_NEAR(LeftLength(made[i]), expected, 1e-9) << i;
    ExpectClosedWithoutZeroEdges(made[i]);
  }
  if (c.opening) {
    // The opening lies near the start: it goes with the start's piece.
    const std::vector<int32_t> voids = ListValues(GETATT(wall, 6));
    ASSERT_EQ(voids.size(), c.cutOff ? 1u : 0u);
    if (!c.cutOff) {
      const std::vector<int32_t> moved = ListValues(GETATT(made.front(), 6));
      ASSERT_EQ(moved.size(), 1u);
      EXPECT_EQ(GETATT(moved[0], 8), made.front());
      EXPECT_EQ(OBJAKTIV(moved[0]), 1);
    } else {
      EXPECT_EQ(OBJAKTIV(voids[0]), 0);
    }
  }
  const std::vector<char> after = Snapshot();
  Undo();
  EXPECT_EQ(FirstDifference(Snapshot(), before), "same");
  if (c.opening && !c.cutOff) {
    EXPECT_EQ(ListValues(GETATT(wall, 6)).size(), 1u);
  }
  Redo();
  EXPECT_EQ(FirstDifference(Snapshot(), after), "same");
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, WallCutTest,
    ::testing::Values(CutCase{"StraightCutOff", false, false, true, 4, -1, 4, 1, 1, {6}},
                      CutCase{"StraightSplit", false, false, false, 4, -1, 4, 1, 2, {4, 6}},
                      CutCase{"ObliqueSplit", false, false, false, 3, 1, 5, -1, 2, {6, 4}},
                      CutCase{"SplitKeepsTheOpening", false, true, false, 5, -1, 5, 1, 2, {5, 5}},
                      CutCase{"CutOffDropsTheOpening", false, true, true, 5, -1, 5, 1, 1, {5}},
                      CutCase{"CurvedSplit", true, false, false, 0, 0, 10, 10, 2, {0, 0}}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });
