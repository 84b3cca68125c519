// Wall input, an opening, move, copy, mirror and delete through the kernel's back-ends,
// taken back and redone step by step; every state is compared through the
// kernel data section written for it.
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/boost/graph/helpers.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "kernel/SectionTestKit.h"
#include "kernel/area_outline.h"
#include "kernel/block_forming.h"
#include "kernel/body_input.h"
#include "kernel/copy_move.h"
#include "kernel/cut_geometry.h"
#include "kernel/cut_input.h"
#include "kernel/element_file.h"
#include "kernel/element_list.h"
#include "kernel/engine_objects.h"
#include "kernel/face_routines.h"
#include "kernel/geometry.h"
#include "kernel/list_walkers.h"
#include "kernel/manipulation.h"
#include "kernel/marker_lists.h"
#include "kernel/material_record.h"
#include "kernel/module_body.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/texture_map.h"
#include "kernel/trim.h"
#include "kernel/undo_journal.h"
#include "kernel/wall_input.h"
#include "kernel/wall_joints.h"
#include "model/AFigur.h"
#include "model/AoBat.h"
#include "model/AoMZug.h"
#include "model/AoVBlock.h"
#include "model/AoWand.h"
#include "model/BlockDefine.h"
#include "model/FigureKernel.h"
#include "model/ModelObjectEnv.h"
#include "model/ProfileFixture.h"
#include "model/RoomAreaEnv.h"
#include "model/WallKindsEnv.h"
#include "model/WallParameters.h"
#include "model/attributes/BlockAttrElements.h"
#include "model/attributes/BlockAttrTable.h"
#include "resources/StringTable.h"
#include "store/KernelText.h"
#include "support/UndoRedo.h"
#include "support/WallOpenings.h"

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

// The faces of the wall whose outward normal is (0, ny, 0): the long side
// on that side.
std::vector<int32_t> SideFaces(int32_t wall, double ny) {
  WallFields f;
  Records().getWall(ReadObj(wall).rec, f);
  std::vector<int32_t> found;
  for (const int32_t list : f.faces)
    for (const int32_t face : ListValues(list)) {
      double nx = 0, nyy = 0, nz = 0;
      int32_t error = 0;
      FLNORMALF(face, 0, nx, nyy, nz, error);
      if (error == 0 && std::fabs(nyy - ny) < 1e-9) found.push_back(face);
    }
  return found;
}

// The red of each side face's own material (-1 for a face without one).
std::vector<int> SideReds(int32_t wall, double ny) {
  std::vector<int> reds;
  for (const int32_t face : SideFaces(wall, ny)) {
    AreaFields a;
    Records().getArea(face, a);
    reds.push_back(a.material > 0 ? AoPar::FlMat(a.material).red : -1);
  }
  return reds;
}

// The side faces coloured as the surface colour command colours them: a
// material of their own.
void ColourSide(int32_t wall, double ny, int16_t red) {
  for (const int32_t face : SideFaces(wall, ny)) {
    AreaFields a;
    Records().getArea(face, a);
    AoPar::FlMat m(a.material);
    m.SetColour(red, 10, 20);
    Records().updArea(face, a.type, a.outline, m.Store());
  }
}

// The wall parameters, those of the edit commands and the texts; a
// parameter put is read back.
class EditParameters : public WallParameters {
 public:
  EditParameters() {
    real.insert({{25, 1.0}, {26, 1.0}});
    integer.insert({{27, 1}, {166, 1}});
  }
  void PUTPAR(int32_t n, double value) override {
    real[n] = value;
    integer[n] = static_cast<int32_t>(value);
  }
  void PUTPARTXT(int32_t n, std::u16string_view text) override { texts[n] = std::u16string(text); }
  std::u16string GETPARTXT(int32_t n) override { return texts[n]; }
  std::map<int32_t, std::u16string> texts;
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

  // The elements cut along the line from (x1, y1) to (x2, y2), each picked
  // at its point: each split in two, or with cutOff the picked side cut off.
  static void CutAlong(double x1, double y1, double x2, double y2,
                       std::initializer_list<std::tuple<int32_t, double, double>> picks, bool cutOff = false) {
    int32_t error = 1;
    SCHNLINDEF(x1, y1, x2, y2, error);
    ASSERT_EQ(error, 0);
    int32_t list = 0;
    for (const auto& [obj, x, y] : picks) SCHNWAHLOBJ(list, obj, x, y);
    cutOff ? ELEMABSCHN(list) : ELEMTEILEN(list);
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
  void Opening(int32_t wall, std::initializer_list<std::pair<double, double>> corners) {
    MakeWallOpening(wall, corners);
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
  // From the last of the states, each step taken back to the state before
  // it, then each redone to its own.
  void ExpectEachStepTakenBackAndRedone(const std::vector<std::vector<char>>& states) {
    for (size_t i = states.size() - 1; i > 0; --i) {
      Undo();
      EXPECT_EQ(FirstDifference(Snapshot(), states[i - 1]), "same") << "after taking back step " << i;
    }
    for (size_t i = 1; i < states.size(); ++i) {
      Redo();
      EXPECT_EQ(FirstDifference(Snapshot(), states[i]), "same") << "after redoing step " << i;
    }
  }
  // The selection mirrored about the line y = -5.
  void MirrorAboutYMinus5() {
    int32_t error = 1;
    MANPACHSE(0.0, -5.0, 30.0, -5.0, error);
    ASSERT_EQ(error, 0);
    MANPSVERAUSF(selection);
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

  MirrorAboutYMinus5();
  states.push_back(Snapshot());
  EXPECT_NE(states[6], states[5]);

  Select(copy);
  Delete();
  states.push_back(Snapshot());
  EXPECT_NE(states[7], states[6]);

  ExpectEachStepTakenBackAndRedone(states);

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

// Grouping into a block and dissolving it: each one undo step that takes
// the drawing back byte for byte, and undoing a dissolution forms the same
// block again; the block's record survives a write and a read unchanged.
TEST_F(EditUndoTest, BlocksAreFormedDissolvedAndTakenBackExactly) {
  Walls({{10, 0}, {14, 0}});
  const int32_t single = LastElement();
  Opening(single, {{11, 0}, {12, 0}, {12, -0.3}, {11, -0.3}});
  Walls({{20, 0}, {24, 0}});
  const int32_t other = LastElement();
  const std::vector<char> loose = Snapshot();

  int32_t list = LISPUSH(LISPUSH(0, other), single);
  const int32_t block = VERBDEF(list);
  ASSERT_GT(block, 0);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(GETTYP(block), Ao::VBlock::kTypeCode);
  // The wall's opening goes into the block with it and stays its wall's.
  const int32_t opening = ListValues(GETATT(single, 6)).at(0);
  EXPECT_EQ(ListValues(GETATT(block, 17)), (std::vector<int32_t>{single, other, opening}));
  EXPECT_EQ(GETATT(block, 18), single);
  EXPECT_EQ(ListValues(GETOBJLIS()), std::vector<int32_t>{block});
  EXPECT_EQ(GETATT(opening, 8), single);
  const std::vector<char> grouped = Snapshot();
  EXPECT_NE(grouped, loose);
  EXPECT_EQ(grouped.front(), Ao::VBlock::kFileCode);

  int32_t blocks = LISPUSH(0, block);
  VERBLOES(blocks);
  EXPECT_EQ(blocks, 0);
  EXPECT_EQ(OBJAKTIV(block), 0);
  EXPECT_EQ(FirstDifference(Snapshot(), loose), "same");
  Undo();  // the dissolution
  EXPECT_EQ(OBJAKTIV(block), 1);
  EXPECT_EQ(FirstDifference(Snapshot(), grouped), "same");
  Undo();  // the definition
  EXPECT_EQ(FirstDifference(Snapshot(), loose), "same");
  Redo();
  EXPECT_EQ(FirstDifference(Snapshot(), grouped), "same");
  Redo();
  EXPECT_EQ(FirstDifference(Snapshot(), loose), "same");
  Undo();
  EXPECT_EQ(FirstDifference(Snapshot(), grouped), "same");
  EXPECT_TRUE(params.messages.empty());

  // Written, read into an empty drawing and written again: the same bytes.
  int32_t read = 0;
  INITZNGDATEN(1);
  ASSERT_EQ(ReadSection(read), 0);
  ASSERT_EQ(ListValues(read).size(), 1u);
  const int32_t readBlock = LISVAL(read);
  EXPECT_EQ(ListValues(GETATT(readBlock, 17)).size(), 2u);  // the opening is read with its wall
  EXPECT_EQ(FirstDifference((WriteSection(read), Bytes()), grouped), "same");
  DELLIS(read);
}

// An opening at the head of the selection makes a block that hangs on the
// opening's wall in its place; a second opening there, or nothing active,
// is refused with its message and changes nothing.
TEST_F(EditUndoTest, BlocksOfOpeningsAndRefusedSelections) {
  Walls({{10, 0}, {14, 0}});
  const int32_t wall = LastElement();
  Opening(wall, {{11, 0}, {12, 0}, {12, -0.3}, {11, -0.3}});
  Opening(wall, {{12.5, 0}, {13, 0}, {13, -0.3}, {12.5, -0.3}});
  const std::vector<int32_t> openings = ListValues(GETATT(wall, 6));
  ASSERT_EQ(openings.size(), 2u);
  const std::vector<char> before = Snapshot();

  int32_t two = LISPUSH(LISPUSH(0, openings[1]), openings[0]);
  EXPECT_EQ(VERBDEF(two), 0);
  EXPECT_EQ(params.messages, std::vector<int32_t>{419});
  int32_t none = 0;
  EXPECT_EQ(VERBDEF(none), 0);
  int32_t dissolveNone = 0;
  VERBLOES(dissolveNone);
  EXPECT_EQ(params.messages, (std::vector<int32_t>{419, 6}));
  EXPECT_EQ(FirstDifference(Snapshot(), before), "same");

  int32_t one = LISPUSH(0, openings[0]);
  const int32_t block = VERBDEF(one);
  ASSERT_GT(block, 0);
  EXPECT_EQ(GETTYP(block), Ao::VBlock::kTypeOwned);
  EXPECT_EQ(GETATT(block, 8), wall);
  EXPECT_EQ(GETATT(openings[0], 8), block);
  const std::vector<int32_t> dependents = ListValues(GETATT(wall, 6));
  EXPECT_EQ(dependents.front(), block);
  EXPECT_EQ(std::count(dependents.begin(), dependents.end(), openings[0]), 0);
  Undo();
  EXPECT_EQ(GETATT(openings[0], 8), wall);
  EXPECT_EQ(ListValues(GETATT(wall, 6)).front(), openings[0]);
}

// Running blocks' macros again: each block in turn is handed to the run,
// hidden at its block start, and the elements the run adds become the new
// block; the renewal mode decides the run's mode. Elements deleted before
// the block end make no block and no message.
TEST_F(EditUndoTest, ARenewalReplacesEachBlockByWhatItsRunAdds) {
  Walls({{0, 0}, {4, 0}});
  int32_t first = LISPUSH(0, LastElement());
  const int32_t one = VERBDEF(first);
  Walls({{10, 0}, {14, 0}});
  int32_t second = LISPUSH(0, LastElement());
  const int32_t two = VERBDEF(second);
  ASSERT_GT(one, 0);
  ASSERT_GT(two, 0);
  params.PUTPAR(608, 3.0);
  int32_t blocks = LISPUSH(LISPUSH(0, two), one);
  MAKNEULIS(blocks);
  EXPECT_EQ(blocks, 0);
  EXPECT_EQ(params.IGTPAR(608), 0);

  int32_t mode = -1, data = -1;
  MAKNEUNAECHST(mode, data);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(data, 0);
  EXPECT_EQ(params.GETPAR(635), 0.0) << "a free block";
  params.PUTPARTXT(600, u"FENSTER");
  MAKBLOCKANF();
  EXPECT_EQ(params.GETPARTXT(600), u"");
  // The block last in the list runs first and is hidden at its start.
  EXPECT_NE(OBJAKTIV(two), 1);
  EXPECT_EQ(OBJAKTIV(one), 1);
  Walls({{20, 0}, {24, 0}});
  const int32_t added = LastElement();
  MAKBLOCKENDE(0);
  const int32_t made = LastElement();
  EXPECT_EQ(GETTYP(made), Ao::VBlock::kTypeCode);
  EXPECT_EQ(ListValues(GETATT(made, 17)), std::vector<int32_t>{added});
  EXPECT_EQ(ListValues(GETOBJLIS()), (std::vector<int32_t>{one, two, made}));

  params.PUTPAR(608, 1.0);
  MAKNEUNAECHST(mode, data);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(params.IGTPAR(608), 0) << "mode 1 is taken once";
  MAKBLOCKANF();
  EXPECT_NE(OBJAKTIV(one), 1);
  Walls({{30, 0}, {34, 0}});
  int32_t gone = LISPUSH(0, LastElement());
  ELEMLOESLIS(gone);
  MAKBLOCKENDE(0);
  std::vector<int32_t> activeBlocks;
  for (int32_t obj : ListValues(GETOBJLIS()))
    if (OBJAKTIV(obj) == 1 && GETTYP(obj) == Ao::VBlock::kTypeCode) activeBlocks.push_back(obj);
  EXPECT_EQ(activeBlocks, std::vector<int32_t>{made}) << "nothing made";
  EXPECT_TRUE(params.messages.empty());
  MAKNEUNAECHST(mode, data);
  EXPECT_EQ(mode, 0) << "no block left";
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

// A texture turns with the face it lies on when its element is moved and
// turned; the move's undo step gives the face its previous material back.
TEST_F(EditUndoTest, ATextureTurnsWithItsMovedAndTurnedFace) {
  Walls({{0, 0}, {4, 0}});
  const int32_t wall = LastElement();
  const std::vector<int32_t> side = SideFaces(wall, -1.0);
  ASSERT_EQ(side.size(), 1u);
  const int32_t face = side[0];
  TexturMap map;
  map.name = u"holz";
  map.directionX = 1.0;
  AoPar::FlMat textured;
  textured.texture = map.Store();
  AreaFields a;
  Records().getArea(face, a);
  const int32_t material = textured.Store();
  Records().updArea(face, a.type, a.outline, material);
  const auto direction = [&] {
    AreaFields now;
    Records().getArea(face, now);
    const TexturMap m(AoPar::FlMat(now.material).texture);
    return std::vector<double>{m.directionX, m.directionY, m.directionZ};
  };
  params.real[24] = M_PI / 2;
  Select(wall);
  MANPREFSETZ(0.0, 0.0);
  MANPVERAUSF(selection, 1.0, 0.0);
  params.real[24] = 0.0;
  const std::vector<double> turned = direction();
  EXPECT_NEAR(turned[0], 0.0, 1e-9);
  EXPECT_NEAR(turned[1], 1.0, 1e-9);
  Undo();
  Records().getArea(face, a);
  EXPECT_EQ(a.material, material) << "the previous material back";
  EXPECT_NEAR(direction()[0], 1.0, 1e-9);
}

// Room areas with their deductions are moved, copied (the copy's
// deductions owned by the copy), mirrored and deleted, and every step is
// taken back and redone exactly.
TEST_F(EditUndoTest, RoomAreasAreEditedAndTakenBackWithTheirDeductions) {
  using roomareas::Outline;
  const int32_t room = roomareas::AddRoom(2, Outline({{0, 0}, {6, 0}, {6, 5}, {0, 5}}),
                                          {Outline({{1, 1}, {2, 1}, {2, 2}, {1, 2}})});
  std::vector<std::vector<char>> states{Snapshot()};
  const auto net = [](int32_t obj) {
    double area = 0, perimeter = 0;
    FLCHNETTO(GETATT(obj, 11), GETATT(obj, 6), area, perimeter);
    return area;
  };
  Select(room);
  MANPREFSETZ(0.0, 0.0);
  MANPVERAUSF(selection, 20.0, 10.0);
  states.push_back(Snapshot());
  EXPECT_NE(states[1], states[0]);
  const AFigur moved(ListValues(GETATT(room, 11)).front(), 1);
  EXPECT_NEAR(moved.pt[0].x, 20.0, 1e-12);
  EXPECT_NEAR(moved.pt[0].y, 10.0, 1e-12);

  MANPKOPAUSF(selection, 20.0, 20.0);
  const int32_t copy = LastElement();
  ASSERT_NE(copy, room);
  const std::vector<int32_t> copied = ListValues(GETATT(copy, 6));
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_EQ(GETATT(copied[0], 8), copy);
  EXPECT_NE(copied[0], ListValues(GETATT(room, 6)).front());
  EXPECT_DOUBLE_EQ(net(copy), 29.0);
  states.push_back(Snapshot());
  MANPREFLOES();

  MirrorAboutYMinus5();
  states.push_back(Snapshot());
  EXPECT_NE(states[3], states[2]);
  EXPECT_DOUBLE_EQ(net(room), 29.0);

  Select(copy);
  Delete();
  states.push_back(Snapshot());

  ExpectEachStepTakenBackAndRedone(states);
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
  // The elements cut along the case's line, each picked at its point.
  static void Cut(const CutCase& c, std::initializer_list<std::tuple<int32_t, double, double>> picks) {
    CutAlong(c.x1, c.y1, c.x2, c.y2, picks, c.cutOff);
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
  // One long side coloured (a side of a curved wall is not one plane).
  if (!c.curved) ColourSide(wall, -1.0, 200);
  const double whole = LeftLength(wall);
  const std::vector<char> before = Snapshot();
  Cut(c, {{wall, c.curved ? 7.9 : 0.5, c.curved ? 0.5 : -0.1}});
  EXPECT_EQ(OBJAKTIV(wall), 0);
  std::vector<int32_t> made;
  for (int32_t obj : ListValues(GETOBJLIS()))
    if (obj != wall && OBJAKTIV(obj) != 0 && GETTYP(obj) == Ao::Wand::kTypeCode) made.push_back(obj);
  ASSERT_EQ(made.size(), c.walls);
  for (size_t i = 0; i < made.size(); ++i) {
    if (c.curved) {
      // The curved wall's halves keep its circle: the edge the line cut is
      // two arcs, and every point of the left edges stays on its radius.
      EXPECT_NEAR(LeftLength(made[i]), whole / 2.0, 1e-3) << i;
      ObjRef r(made[i], 0);
      const Ao::Wand w(&r);
      double radius = -1.0;
      for (int32_t f : ListValues(w.edges[Ao::Wand::BottomLeft])) {
        int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
        const int32_t n = std::min(Records().getFig(f, sub, pen, lineType, pts, 5), 5);
        EXPECT_NE(sub, 1) << "no chord in place of an arc";
        for (int32_t k = 0; k < n; ++k) {
          if ((sub == 3 || sub == 4) && k == 1) continue;  // the centre
          double x = 0, y = 0, z = 0;
          GETPKT(pts[k], x, y, z);
          if (radius < 0.0) radius = std::hypot(x, y);
          EXPECT_NEAR(std::hypot(x, y), radius, 1e-9) << i << " " << k;
        }
      }
    } else {
      EXPECT_NEAR(LeftLength(made[i]), c.lengths[i], 1e-9) << i;
    }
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
                      // The dividing line begins on an edge of the wall (a snapped point).
                      CutCase{"SplitFromTheNearEdge", false, false, false, 4, 0, 4, -1, 2, {6, 4}},
                      CutCase{"SplitTowardsTheNearEdge", false, false, false, 4, -1, 4, 0, 2, {4, 6}},
                      CutCase{"SplitKeepsTheOpening", false, true, false, 5, -1, 5, 1, 2, {5, 5}},
                      CutCase{"CutOffDropsTheOpening", false, true, true, 5, -1, 5, 1, 1, {5}},
                      CutCase{"CurvedSplit", true, false, false, 0, 0, 10, 10, 2, {0, 0}}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// A dividing line that begins inside the wall crosses only its far side:
// the wall stays whole, and the message the user sees is the cut's own.
TEST_F(EditUndoTest, ADividingLineBeginningInsideTheWallLeavesItWhole) {
  Walls({{0, 0}, {10, 0}});
  const int32_t wall = LastElement();
  const std::vector<char> before = Snapshot();
  ASSERT_NO_FATAL_FAILURE(CutAlong(4, -0.1, 4, -1, {{wall, 4.5, -0.1}}));
  EXPECT_EQ(OBJAKTIV(wall), 1);
  EXPECT_EQ(FirstDifference(Snapshot(), before), "same");
  ASSERT_FALSE(params.messages.empty());
  EXPECT_EQ(params.messages.back(), 47);
  EXPECT_EQ(tirk::res::Text(10047), "Fehler 47:\nSchnittfigur ist für dieses Element ungültig !");
}

// The pieces of a cut wall keep the colour of its coloured side.
TEST_F(EditUndoTest, ThePiecesOfACutWallKeepTheColourOfItsSide) {
  Walls({{0, 0}, {10, 0}});
  const int32_t wall = LastElement();
  ColourSide(wall, -1.0, 200);
  ASSERT_NO_FATAL_FAILURE(CutAlong(4, -1, 4, 1, {{wall, 2, -0.1}}));
  int pieces = 0;
  for (int32_t obj : ListValues(GETOBJLIS())) {
    if (OBJAKTIV(obj) == 0 || GETTYP(obj) != Ao::Wand::kTypeCode) continue;
    ++pieces;
    EXPECT_EQ(SideReds(obj, -1.0), std::vector<int>{200});
    EXPECT_EQ(SideReds(obj, 1.0), std::vector<int>{-1});
  }
  EXPECT_EQ(pieces, 2);
}

// A wall of a chain cut in two: the chain is dissolved in the same undo
// step, its other walls stand on their own, and undo forms it again.
TEST_F(EditUndoTest, CuttingAWallOfAChainDissolvesTheChain) {
  Walls({{0, 0}, {10, 0}, {10, 10}});
  const int32_t chain = LastElement();
  ASSERT_EQ(ReadObj(chain).cls, 3);
  const std::vector<int32_t> walls = ListValues(GETATT(chain, 17));
  ASSERT_EQ(walls.size(), 2u);
  const std::vector<char> before = Snapshot();
  ASSERT_NO_FATAL_FAILURE(CutAlong(4, -1, 4, 1, {{walls[0], 2, -0.1}}));
  EXPECT_EQ(OBJAKTIV(chain), 0);
  EXPECT_EQ(OBJAKTIV(walls[0]), 0);
  const std::vector<int32_t> drawing = ListValues(GETOBJLIS());
  EXPECT_NE(std::find(drawing.begin(), drawing.end(), walls[1]), drawing.end());
  int standing = 0;
  for (int32_t obj : drawing) standing += OBJAKTIV(obj) != 0 && GETTYP(obj) == Ao::Wand::kTypeCode;
  EXPECT_EQ(standing, 3);
  const std::vector<char> after = Snapshot();
  Undo();
  EXPECT_EQ(FirstDifference(Snapshot(), before), "same");
  EXPECT_EQ(OBJAKTIV(chain), 1);
  EXPECT_EQ(ListValues(GETATT(chain, 17)), walls);
  Redo();
  EXPECT_EQ(FirstDifference(Snapshot(), after), "same");
  EXPECT_EQ(OBJAKTIV(chain), 0);
}

// The walls that leave a cut chain whole get edges of their own where a
// face of another element shares one; undo gives the shared edge back.
TEST_F(EditUndoTest, WallsLeavingACutChainGetTheirOwnOverSharedEdges) {
  Walls({{0, 0}, {10, 0}, {10, 10}});
  const int32_t chain = LastElement();
  const std::vector<int32_t> walls = ListValues(GETATT(chain, 17));
  ASSERT_EQ(walls.size(), 2u);
  WallFields w;
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(walls[1], cls, type, act, rec);
  Records().getWall(rec, w);
  const int32_t edge = ListValues(w.edges[0])[0];
  const int32_t uses = Records().figureUses(edge);
  sectiontest::Face(1, {edge});
  ASSERT_EQ(Records().figureUses(edge), uses + 1);
  // Without a marked member the chain stays as it is.
  int32_t members = -1;
  EXPECT_EQ(MZUGTEIL(chain, members), 0);
  EXPECT_EQ(members, 0);
  EXPECT_EQ(OBJAKTIV(chain), 1);
  EXPECT_EQ(Records().figureUses(edge), uses + 1);
  ASSERT_NO_FATAL_FAILURE(CutAlong(4, -1, 4, 1, {{walls[0], 2, -0.1}}));
  EXPECT_EQ(OBJAKTIV(chain), 0);
  Records().getWall(rec, w);
  const int32_t own = ListValues(w.edges[0])[0];
  EXPECT_NE(own, edge);
  EXPECT_EQ(Records().figureUses(edge), 1);
  Undo();
  EXPECT_EQ(OBJAKTIV(chain), 1);
  Records().getWall(rec, w);
  EXPECT_EQ(ListValues(w.edges[0])[0], edge);
}

// ---- cutting bodies

namespace {

using CgalKernel = CGAL::Simple_cartesian<double>;
using CgalMesh = CGAL::Surface_mesh<CgalKernel::Point_3>;

struct BodyCutCase {
  const char* name;
  std::vector<std::pair<double, double>> base;  // counter-clockwise prism base
  double height;
  bool cutOff;                  // cut off (picked at pick) or split
  double x1, y1, x2, y2;        // the cut line
  double pickX, pickY;
  std::vector<double> volumes;  // of the bodies made, sorted
};
void PrintTo(const BodyCutCase& c, std::ostream* os) { *os << c.name; }

// The vertices of an outline in its running order, chained figure to figure.
std::vector<int32_t> OutlineVertices(int32_t outline) {
  std::vector<std::pair<int32_t, int32_t>> ends;
  for (int32_t f : ListValues(outline)) {
    int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
    const int32_t n = std::min(Records().getFig(f, sub, pen, lineType, pts, 5), 5);
    ends.emplace_back(pts[0], pts[n - 1]);
  }
  std::vector<int32_t> v;
  if (ends.size() < 2) return v;
  const auto same = [](int32_t a, int32_t b) { return PKTGLEICH(a, b) != 0; };
  const bool forward = same(ends[0].second, ends[1].first) || same(ends[0].second, ends[1].second);
  int32_t open = forward ? ends[0].second : ends[0].first;
  v.push_back(forward ? ends[0].first : ends[0].second);
  for (size_t i = 1; i < ends.size(); ++i) {
    v.push_back(open);
    open = same(ends[i].first, open) ? ends[i].second : ends[i].first;
  }
  return v;
}

// The body's faces as one CGAL mesh, vertices merged by position; false when
// a face cannot be added (the faces are not consistently oriented).
bool MeshOfBody(int32_t body, CgalMesh& mesh) {
  std::map<std::tuple<long, long, long>, CgalMesh::Vertex_index> at;
  const auto vertex = [&](int32_t point) {
    double x = 0, y = 0, z = 0;
    GETPKT(point, x, y, z);
    const auto key = std::make_tuple(std::lround(x * 1e6), std::lround(y * 1e6), std::lround(z * 1e6));
    const auto it = at.find(key);
    if (it != at.end()) return it->second;
    return at[key] = mesh.add_vertex(CgalKernel::Point_3(x, y, z));
  };
  for (int32_t face : ListValues(GETATT12(body))) {
    int32_t type = 0, figs = 0, material = 0;
    GETFLCH(type, figs, material, face);
    std::vector<CgalMesh::Vertex_index> loop;
    for (int32_t p : OutlineVertices(figs)) loop.push_back(vertex(p));
    if (loop.size() < 3 || mesh.add_face(loop) == CgalMesh::null_face()) return false;
  }
  return true;
}

// The same faces as a polygon soup oriented by CGAL (a swept body's faces
// need not run alike): whether they close, and the volume they bound.
bool SoupOfBody(int32_t body, double& volume) {
  std::map<int32_t, size_t> index;
  std::vector<CgalKernel::Point_3> points;
  std::vector<std::vector<size_t>> polygons;
  for (int32_t face : ListValues(GETATT12(body))) {
    int32_t type = 0, figs = 0, material = 0;
    GETFLCH(type, figs, material, face);
    std::vector<size_t> polygon;
    for (int32_t p : OutlineVertices(figs)) {
      const auto [it, fresh] = index.try_emplace(p, points.size());
      if (fresh) {
        double x = 0, y = 0, z = 0;
        GETPKT(p, x, y, z);
        points.emplace_back(x, y, z);
      }
      polygon.push_back(it->second);
    }
    polygons.push_back(polygon);
  }
  CGAL::Polygon_mesh_processing::orient_polygon_soup(points, polygons);
  CgalMesh mesh;
  CGAL::Polygon_mesh_processing::polygon_soup_to_polygon_mesh(points, polygons, mesh);
  if (!CGAL::is_closed(mesh)) return false;
  CGAL::Polygon_mesh_processing::triangulate_faces(mesh);
  CGAL::Polygon_mesh_processing::orient_to_bound_a_volume(mesh);
  volume = CGAL::Polygon_mesh_processing::volume(mesh);
  return true;
}

}  // namespace

class BodyCutTest : public EditUndoTest, public ::testing::WithParamInterface<BodyCutCase> {
 protected:
  // A solid prism over the base with outward-facing faces, in the drawing.
  int32_t Prism(const std::vector<std::pair<double, double>>& base, double height, bool roof = false) {
    const size_t n = base.size();
    std::vector<int32_t> low(n), high(n), bottom(n), top(n), side(n);
    for (size_t i = 0; i < n; ++i) {
      NEWPKT(base[i].first, base[i].second, 0.0, low[i]);
      NEWPKT(base[i].first, base[i].second, height, high[i]);
    }
    const auto line = [](int32_t a, int32_t b) {
      PKTREF(a);
      PKTREF(b);
      const int32_t pts[2] = {a, b};
      int32_t obj = 0;
      PUTFIG(1, 5, 1, pts, 0, obj);
      return obj;
    };
    for (size_t i = 0; i < n; ++i) {
      bottom[i] = line(low[i], low[(i + 1) % n]);
      top[i] = line(high[i], high[(i + 1) % n]);
      side[i] = line(low[i], high[i]);
    }
    for (size_t i = 0; i < n; ++i) {
      PKTLOES(low[i]);
      PKTLOES(high[i]);
    }
    const auto face = [](std::vector<int32_t> figures) {
      int32_t list = 0;
      for (auto it = figures.rbegin(); it != figures.rend(); ++it) {
        REFOBJ(*it);
        list = LISPUSH(list, *it);
      }
      AreaFields f;
      f.outline = list;
      return Records().putArea(f);
    };
    int32_t faces = 0;
    faces = LISPUSH(faces, face(std::vector<int32_t>(bottom.rbegin(), bottom.rend())));
    faces = LISPUSH(faces, face(top));
    for (size_t i = 0; i < n; ++i) faces = LISPUSH(faces, face({bottom[i], side[(i + 1) % n], top[i], side[i]}));
    REVLIS(faces);
    for (size_t i = 0; i < n; ++i)
      for (int32_t f : {bottom[i], top[i], side[i]}) DELRECOBJ(f);
    int32_t obj = 0;
    if (roof) {
      BodyFields f;
      f.figures = FLCHFIGLIS(faces);
      f.faces = faces;
      NEWOBJ(obj, 2, 2, 1, Records().putBody(ElementKind::Dach, f));
    } else {
      VOLLNEU(faces, obj);
    }
    ADDOBJ(obj);
    return obj;
  }
};

TEST_P(BodyCutTest, BodiesAreCutIntoClosedBodiesAndTheUndoStepRestoresTheDrawing) {
  const BodyCutCase& c = GetParam();
  const int32_t solid = Prism(c.base, c.height);
  CgalMesh whole;
  ASSERT_TRUE(MeshOfBody(solid, whole));
  ASSERT_TRUE(CGAL::is_closed(whole));
  const std::vector<char> before = Snapshot();
  ASSERT_NO_FATAL_FAILURE(CutAlong(c.x1, c.y1, c.x2, c.y2, {{solid, c.pickX, c.pickY}}, c.cutOff));
  if (c.volumes.empty()) {
    EXPECT_EQ(OBJAKTIV(solid), 1);
    EXPECT_EQ(FirstDifference(Snapshot(), before), "same");
    return;
  }
  EXPECT_EQ(OBJAKTIV(solid), 0);
  std::vector<double> volumes;
  std::vector<int32_t> made;
  for (int32_t obj : ListValues(GETOBJLIS()))
    if (obj != solid && OBJAKTIV(obj) != 0 && GETTYP(obj) == 1) made.push_back(obj);
  for (int32_t body : made) {
    CgalMesh mesh;
    ASSERT_TRUE(MeshOfBody(body, mesh)) << "faces of a new body are not oriented alike";
    EXPECT_TRUE(CGAL::is_closed(mesh));
    ASSERT_TRUE(CGAL::Polygon_mesh_processing::triangulate_faces(mesh));
    volumes.push_back(CGAL::Polygon_mesh_processing::volume(mesh));
    // The figure list holds every edge of the faces, each once.
    std::set<int32_t> edges;
    for (int32_t face : ListValues(GETATT12(body))) {
      int32_t type = 0, figs = 0, material = 0;
      GETFLCH(type, figs, material, face);
      for (int32_t f : ListValues(figs)) edges.insert(f);
    }
    const std::vector<int32_t> figures = ListValues(GETATT11(body));
    EXPECT_EQ(std::set<int32_t>(figures.begin(), figures.end()), edges);
    EXPECT_EQ(figures.size(), edges.size());
  }
  std::sort(volumes.begin(), volumes.end());
  ASSERT_EQ(volumes.size(), c.volumes.size());
  for (size_t i = 0; i < volumes.size(); ++i) EXPECT_NEAR(volumes[i], c.volumes[i], 1e-9) << i;
  const std::vector<char> after = Snapshot();
  Undo();
  EXPECT_EQ(FirstDifference(Snapshot(), before), "same");
  EXPECT_EQ(OBJAKTIV(solid), 1);
  Redo();
  EXPECT_EQ(FirstDifference(Snapshot(), after), "same");
}

// A roof body with a thickness split in two: both halves closed.
// A cut across a wall's corner, through its end face, leaves pieces that
// are no longer wall-shaped: they become closed solids, with the warning,
// whose volumes (by CGAL) make up the wall's; undo brings the wall back.
TEST_F(EditUndoTest, AWallCutThroughItsEndFaceBecomesSolids) {
  Walls({{0, 0}, {10, 0}});
  const int32_t wall = LastElement();
  const std::vector<char> before = Snapshot();
  // Through the long face y = 0 at x = 9.9 and the end face x = 10 at y = -0.1.
  ASSERT_NO_FATAL_FAILURE(CutAlong(9.7, 0.2, 10.1, -0.2, {{wall, 5, -0.1}}));
  EXPECT_EQ(OBJAKTIV(wall), 0);
  EXPECT_NE(std::find(params.messages.begin(), params.messages.end(), 78), params.messages.end());
  EXPECT_NE(tirk::res::Text(10078).find("Umwandlung in \"Voll-Element\""), std::string::npos);
  std::vector<double> volumes;
  for (int32_t obj : ListValues(GETOBJLIS())) {
    if (OBJAKTIV(obj) == 0) continue;
    EXPECT_NE(GETTYP(obj), Ao::Wand::kTypeCode);
    if (GETTYP(obj) != 1) continue;
    double volume = 0.0;
    ASSERT_TRUE(SoupOfBody(obj, volume));
    volumes.push_back(volume);
  }
  std::sort(volumes.begin(), volumes.end());
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_NEAR(volumes[0], 0.5 * 0.1 * 0.1 * 3.0, 1e-9);
  EXPECT_NEAR(volumes[1], 10 * 0.3 * 3.0 - volumes[0], 1e-9);
  const std::vector<char> after = Snapshot();
  Undo();
  EXPECT_EQ(OBJAKTIV(wall), 1);
  EXPECT_EQ(FirstDifference(Snapshot(), before), "same");
  Redo();
  EXPECT_EQ(FirstDifference(Snapshot(), after), "same");
}

TEST_F(BodyCutTest, RoofBodiesAreSplitIntoClosedRoofBodies) {
  const int32_t roof = Prism({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, 1, true);
  ASSERT_NO_FATAL_FAILURE(CutAlong(1, -1, 1, 3, {{roof, 0.5, 1}}));
  EXPECT_EQ(OBJAKTIV(roof), 0);
  std::vector<double> volumes;
  for (int32_t obj : ListValues(GETOBJLIS()))
    if (obj != roof && OBJAKTIV(obj) != 0 && GETTYP(obj) == 2) {
      CgalMesh mesh;
      ASSERT_TRUE(MeshOfBody(obj, mesh));
      EXPECT_TRUE(CGAL::is_closed(mesh));
      ASSERT_TRUE(CGAL::Polygon_mesh_processing::triangulate_faces(mesh));
      volumes.push_back(CGAL::Polygon_mesh_processing::volume(mesh));
    }
  std::sort(volumes.begin(), volumes.end());
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_NEAR(volumes[0], 2.0, 1e-9);
  EXPECT_NEAR(volumes[1], 6.0, 1e-9);
}

// A profile cut across its path: each piece is a profile of its own along
// its part of the path, closed, with CGAL's volume the section's area times
// the piece's length; cut off keeps the side away from the pick. One undo
// step gives the drawing back byte for byte.
TEST_F(EditUndoTest, AProfileIsCutIntoProfilesAlongThePiecesOfItsPath) {
  params.integer = {{7, 3}, {16, 2}, {563, 4}, {564, 1}, {565, 5}, {566, 2}, {571, 1}, {572, 0}};
  params.real = {{557, 0.0}, {560, 0.0}, {558, 1.0}, {561, 1.0}, {559, 1.0}, {562, 1.0}};
  struct Case {
    double cutX, pickX;
    bool cutOff;
    std::vector<double> lengths;  // of the pieces, sorted
    double slant = 0.0;           // the cut line runs from (cutX - slant, -2) to (cutX + slant, 2)
  };
  for (const Case& c : {Case{4, 2, false, {4, 6}}, Case{4, 2, true, {6}}, Case{7, 9, true, {7}},
                        Case{4, 2, false, {4, 6}, 1.0}}) {
    const int32_t profile = profiletest::MakeProfile(profiletest::Section({profiletest::Rect(-0.5, -0.25, 0.5, 0.25)}),
                                                     profiletest::Path({{0, 0, 0}, {10, 0, 0}}));
    ASSERT_GT(profile, 0);
    ADDOBJ(profile);
    const std::vector<char> before = Snapshot();
    const double x1 = c.cutX - c.slant, x2 = c.cutX + c.slant;
    ASSERT_NO_FATAL_FAILURE(CutAlong(x1, -2, x2, 2, {{profile, c.pickX, 0}}, c.cutOff));
    EXPECT_EQ(OBJAKTIV(profile), 0) << c.cutX;
    EXPECT_TRUE(params.messages.empty());
    std::vector<double> lengths;
    for (int32_t obj : ListValues(GETOBJLIS())) {
      if (obj == profile || OBJAKTIV(obj) == 0 || GETTYP(obj) != 20) continue;
      const profiletest::Fields f = profiletest::Read(obj);
      double length = 0.0;
      for (int32_t figure : ListValues(f.path)) {
        const AFigur a(figure, 1);
        length += std::hypot(a.pt[1].x - a.pt[0].x, a.pt[1].y - a.pt[0].y);
      }
      lengths.push_back(length);
      double volume = 0.0;
      for (int32_t body : profiletest::Bodies(f)) {
        double v = 0.0;
        EXPECT_TRUE(SoupOfBody(body, v)) << "a body of the piece is not closed";
        volume += v;
      }
      EXPECT_NEAR(volume, 0.5 * length, 1e-9) << "section 1 x 0.5 along " << length;
      // The cut end is closed along the cut line: the piece stays on its side of it.
      double lowest = 1e9, highest = -1e9;
      for (int32_t body : profiletest::Bodies(f))
        for (int32_t face : ListValues(GETATT12(body))) {
          int32_t type = 0, figs = 0, material = 0;
          GETFLCH(type, figs, material, face);
          for (int32_t p : OutlineVertices(figs)) {
            double x = 0, y = 0, z = 0;
            GETPKT(p, x, y, z);
            const double side = (x2 - x1) * (y + 2) - 4 * (x - x1);
            lowest = std::min(lowest, side);
            highest = std::max(highest, side);
          }
        }
      EXPECT_TRUE(lowest > -1e-9 || highest < 1e-9) << "a piece reaches over the cut line";
    }
    std::sort(lengths.begin(), lengths.end());
    ASSERT_EQ(lengths.size(), c.lengths.size()) << c.cutX;
    for (size_t i = 0; i < lengths.size(); ++i) EXPECT_NEAR(lengths[i], c.lengths[i], 1e-9);
    Undo();
    EXPECT_EQ(FirstDifference(Snapshot(), before), "same") << c.cutX;
    EXPECT_EQ(OBJAKTIV(profile), 1);
    SETOBJLIS(0);
  }
}

const std::vector<std::pair<double, double>> kBlockBase{{0, 0}, {4, 0}, {4, 2}, {0, 2}};
const std::vector<std::pair<double, double>> kUBase{{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 1}, {2, 1}, {2, 4}, {0, 4}};

INSTANTIATE_TEST_SUITE_P(
    Cuts, BodyCutTest,
    ::testing::Values(BodyCutCase{"Split", kBlockBase, 3, false, 1, -1, 1, 3, 0.5, 1, {6, 18}},
                      BodyCutCase{"CutOff", kBlockBase, 3, true, 1, -1, 1, 3, 0.5, 1, {18}},
                      // Through two corners: the cut points are vertices.
                      BodyCutCase{"ThroughCorners", kBlockBase, 3, false, -1, -0.5, 5, 2.5, 3, 0.5, {12, 12}},
                      // Both legs of a U: one side falls apart into two bodies.
                      BodyCutCase{"ULegs", kUBase, 3, false, -1, 2, 7, 2, 1, 3, {12, 12, 30}},
                      BodyCutCase{"ULegsCutOff", kUBase, 3, true, -1, 2, 7, 2, 1, 0.5, {12, 12}},
                      // The line misses the body: splitting leaves it whole.
                      BodyCutCase{"Missed", kBlockBase, 3, false, 5, -1, 5, 3, 1, 1, {}}),
    [](const ::testing::TestParamInfo<BodyCutCase>& info) { return std::string(info.param.name); });

// ---- cutting room areas

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;

struct RoomCutCase {
  const char* name;
  std::vector<std::pair<double, double>> corners;
  bool cutOff;
  double x1, y1, x2, y2;
  double pickX, pickY;
};
void PrintTo(const RoomCutCase& c, std::ostream* os) { *os << c.name; }

// The half plane on one side (+1 right of the line from point 2 to point 1,
// as the cut line runs) as a large polygon.
BgPolygon HalfPlane(const RoomCutCase& c, int side) {
  const double dx = c.x1 - c.x2, dy = c.y1 - c.y2, l = std::hypot(dx, dy);
  const double ux = dx / l * 10.0, uy = dy / l * 10.0;
  // The right of a direction (ux, uy) is (uy, -ux).
  const double nx = side * uy, ny = -side * ux;
  BgPolygon h;
  for (const auto& [x, y] : {std::pair{c.x2 - ux, c.y2 - uy}, std::pair{c.x1 + ux, c.y1 + uy},
                             std::pair{c.x1 + ux + nx, c.y1 + uy + ny}, std::pair{c.x2 - ux + nx, c.y2 - uy + ny}})
    bg::append(h.outer(), BgPoint(x, y));
  bg::correct(h);
  return h;
}

}  // namespace

class RoomCutTest : public EditUndoTest, public ::testing::WithParamInterface<RoomCutCase> {};

TEST_P(RoomCutTest, RoomsAreCutIntoTheirPiecesWithTheirDeductions) {
  const RoomCutCase& c = GetParam();
  using roomareas::Outline;
  int32_t outline = 0;
  {
    std::vector<int32_t> points;
    for (const auto& [x, y] : c.corners) points.push_back(PktMemNew(x, y, 0.0));
    for (size_t i = 0; i < points.size(); ++i) {
      Ao::Line line;
      line.points[0] = points[i];
      line.points[1] = points[(i + 1) % points.size()];
      LISAPPEND(outline, line.Insert());
    }
  }
  // A deduction near the first corner.
  const double ox = c.corners[0].first, oy = c.corners[0].second;
  const std::vector<std::pair<double, double>> hole{
      {ox + 0.2, oy + 0.2}, {ox + 0.7, oy + 0.2}, {ox + 0.7, oy + 0.7}, {ox + 0.2, oy + 0.7}};
  const int32_t room = roomareas::AddRoom(
      2, outline, {Outline({hole[0], hole[1], hole[2], hole[3]})});
  const int32_t deduction = ListValues(GETATT(room, 6)).front();
  BgPolygon whole, island;
  for (const auto& [x, y] : c.corners) bg::append(whole.outer(), BgPoint(x, y));
  for (const auto& [x, y] : hole) bg::append(island.outer(), BgPoint(x, y));
  bg::correct(whole);
  bg::correct(island);
  // Per piece the gross area and the area less the part of the island in it.
  std::vector<std::pair<double, double>> expected;
  for (int side : {1, -1}) {
    // Cutting off removes the picked side (the point lies on side -1 then).
    if (c.cutOff && bg::within(BgPoint(c.pickX, c.pickY), HalfPlane(c, side))) continue;
    std::vector<BgPolygon> pieces;
    bg::intersection(whole, HalfPlane(c, side), pieces);
    for (const BgPolygon& piece : pieces) {
      std::vector<BgPolygon> inside;
      bg::intersection(piece, island, inside);
      double holeArea = 0.0;
      for (const BgPolygon& h : inside) holeArea += bg::area(h);
      expected.emplace_back(bg::area(piece), bg::area(piece) - holeArea);
    }
  }

  const std::vector<char> before = Snapshot();
  ASSERT_NO_FATAL_FAILURE(CutAlong(c.x1, c.y1, c.x2, c.y2, {{room, c.pickX, c.pickY}}, c.cutOff));
  EXPECT_EQ(OBJAKTIV(room), 0);
  std::vector<std::pair<double, double>> areas;
  int32_t owner = 0;
  for (int32_t obj : ListValues(GETOBJLIS())) {
    if (obj == room || OBJAKTIV(obj) == 0 || GETTYP(obj) != Ao::FBVoll::kTypeCode) continue;
    double gross = 0, net = 0, perimeter = 0;
    FLCHBRUTTO(GETATT(obj, 11), gross, perimeter);
    FLCHNETTO(GETATT(obj, 11), GETATT(obj, 6), net, perimeter);
    areas.emplace_back(gross, net);
    for (int32_t d : ListValues(GETATT(obj, 6))) EXPECT_EQ(GETATT(d, 8), obj);
    if (ListValues(GETATT(obj, 6)) == std::vector<int32_t>{deduction}) owner = obj;
  }
  // Pieces in order of their areas, rounded so that the two measures sort alike.
  const auto byArea = [](const std::pair<double, double>& a, const std::pair<double, double>& b) {
    return std::make_pair(std::round(a.first * 1e3), std::round(a.second * 1e3)) <
           std::make_pair(std::round(b.first * 1e3), std::round(b.second * 1e3));
  };
  std::sort(areas.begin(), areas.end(), byArea);
  std::sort(expected.begin(), expected.end(), byArea);
  ASSERT_EQ(areas.size(), expected.size());
  for (size_t i = 0; i < areas.size(); ++i) {
    // Boost.Geometry rescales to integers for its intersections: its areas
    // here are good to about 1e-5.
    EXPECT_NEAR(areas[i].first, expected[i].first, 5e-5) << i;
    EXPECT_NEAR(areas[i].second, expected[i].second, 5e-5) << i;
  }
  // An island the line misses goes with the piece that holds it, unless that was cut off.
  const BgPolygon right = HalfPlane(c, 1);
  const bool crossed = bg::intersects(island, bg::model::linestring<BgPoint>{BgPoint(c.x1, c.y1), BgPoint(c.x2, c.y2)});
  const bool deductionCutOff = c.cutOff && bg::within(BgPoint(c.pickX, c.pickY), right) ==
                                               bg::within(BgPoint(ox + 0.45, oy + 0.45), right);
  if (!crossed) {
    EXPECT_EQ(owner != 0, !deductionCutOff);
    if (owner != 0) {
      EXPECT_EQ(OBJAKTIV(deduction), 1);
    }
  }
  const std::vector<char> after = Snapshot();
  Undo();
  EXPECT_EQ(FirstDifference(Snapshot(), before), "same");
  EXPECT_EQ(GETATT(deduction, 8), room);
  Redo();
  EXPECT_EQ(FirstDifference(Snapshot(), after), "same");
}

const std::vector<std::pair<double, double>> kRoomRectangle{{0, 0}, {6, 0}, {6, 5}, {0, 5}};

INSTANTIATE_TEST_SUITE_P(
    Cuts, RoomCutTest,
    ::testing::Values(RoomCutCase{"Split", kRoomRectangle, false, 3, -1, 3, 6, 1, 1},
                      RoomCutCase{"CutOffTheFarSide", kRoomRectangle, true, 3, -1, 3, 6, 5, 1},
                      RoomCutCase{"CutOffTheDeductionsSide", kRoomRectangle, true, 3, -1, 3, 6, 1, 3},
                      RoomCutCase{"Oblique", kRoomRectangle, false, -1, 4, 7, 1, 1, 1},
                      RoomCutCase{"ULegs", kUBase, false, -1, 2, 7, 2, 1, 0.5},
                      // Through the island: each piece keeps its part of it.
                      RoomCutCase{"SplitThroughTheIsland", kRoomRectangle, false, 0.45, -1, 0.45, 6, 3, 1},
                      RoomCutCase{"CutOffThroughTheIsland", kRoomRectangle, true, 0.45, -1, 0.45, 6, 0.1, 1}),
    [](const ::testing::TestParamInfo<RoomCutCase>& info) { return std::string(info.param.name); });

// ---- trimming, corners and wall ends

namespace {

using XY = std::pair<double, double>;

XY At(int32_t point) {
  double x = 0, y = 0, z = 0;
  GETPKT(point, x, y, z);
  return {x, y};
}

// A figure on two new points, outside the drawing.
int32_t LooseLine(double x1, double y1, double x2, double y2) {
  int32_t a = 0, b = 0, obj = 0;
  NEWPKT(x1, y1, 0.0, a);
  NEWPKT(x2, y2, 0.0, b);
  const int32_t pts[2] = {a, b};
  PUTFIG(1, 5, 1, pts, 0, obj);
  return obj;
}

// The ends of a figure.
std::pair<XY, XY> Ends(int32_t figure) {
  int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
  const int32_t n = std::min(Records().getFig(figure, sub, pen, lineType, pts, 5), 5);
  return {At(pts[0]), At(pts[n - 1])};
}

std::vector<int32_t> ActiveOfType(int32_t type, const std::vector<int32_t>& except) {
  std::vector<int32_t> out;
  for (int32_t obj : ListValues(GETOBJLIS()))
    if (OBJAKTIV(obj) != 0 && GETTYP(obj) == type && std::find(except.begin(), except.end(), obj) == except.end())
      out.push_back(obj);
  return out;
}

// A polygon element of lines through the points.
int32_t Polygon(std::initializer_list<XY> corners) {
  std::vector<int32_t> points;
  for (const auto& [x, y] : corners) {
    int32_t p = 0;
    NEWPKT(x, y, 0.0, p);
    points.push_back(p);
  }
  int32_t figures = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const int32_t pts[2] = {points[i], points[i + 1]};
    if (i > 0) PKTREF(pts[0]);
    int32_t obj = 0;
    PUTFIG(1, 5, 1, pts, 0, obj);
    figures = LISPUSH(figures, obj);
  }
  REVLIS(figures);
  int32_t poly = 0;
  PUTPOLY(poly, 0, figures, 0, 0);
  ADDOBJ(poly);
  return poly;
}

int32_t FigureOf(int32_t poly, size_t index) { return ListValues(GETATT(poly, 11)).at(index); }

int32_t WallEdge(int32_t wall, int32_t list, size_t index = 0) {
  ObjRef r(wall, 0);
  const Ao::Wand w(&r);
  return ListValues(w.edges[list]).at(index);
}

// The plan length of a polygon's figures.
double PolygonLength(int32_t poly) {
  double length = 0.0;
  for (int32_t f : ListValues(GETATT(poly, 11))) {
    const auto [a, b] = Ends(f);
    length += std::hypot(b.first - a.first, b.second - a.second);
  }
  return length;
}

}  // namespace

class TrimTest : public EditUndoTest {
 protected:
  // A straight wall from (x1, y1) to (x2, y2).
  int32_t Wall(double x1, double y1, double x2, double y2) {
    Walls({{x1, y1}, {x2, y2}});
    return LastElement();
  }
  void Trim(const double* p1, int32_t f1, int32_t e1, const double* p2, int32_t f2, int32_t e2, bool corner,
            int32_t expected = 0) {
    int32_t status = -1;
    const int32_t none = 0;
    corner ? ECKELINE(p1, f1, e1, none, p2, f2, e2, none, status) : VERSLINE(p1, f1, e1, none, p2, f2, e2, none, status);
    EXPECT_EQ(status, expected);
  }
  // A wall along y = 0 and one along x = 10 joined into a corner by picks on
  // their left faces; the two walls (which keep their numbers) and any piece
  // made between them, and the drawing before.
  std::vector<int32_t> CornerOfTwoWalls(std::vector<char>& before) {
    const int32_t a = Wall(0, 0, 8, 0);
    const int32_t b = Wall(10, 2, 10, 9);
    before = Snapshot();
    const double p1[3] = {2, 0, 0}, p2[3] = {10, 7, 0};
    Trim(p1, WallEdge(a, Ao::Wand::BottomLeft), a, p2, WallEdge(b, Ao::Wand::BottomLeft), b, true);
    std::vector<int32_t> walls{a, b};
    for (int32_t piece : ActiveOfType(Ao::Wand::kTypeCode, {a, b})) walls.push_back(piece);
    return walls;
  }
  // The wall's joint list as (code, partner) pairs.
  std::vector<std::pair<int32_t, int32_t>> Joints(int32_t wall) {
    ObjRef r(wall, 0);
    const std::vector<int32_t> v = ListValues(Ao::Wand(&r).connections);
    std::vector<std::pair<int32_t, int32_t>> out;
    for (size_t i = 0; i + 1 < v.size(); i += 2) out.emplace_back(v[i], v[i + 1]);
    return out;
  }
  // The active wall runs of the drawing, each as its walls.
  std::vector<std::vector<int32_t>> Chains() {
    std::vector<std::vector<int32_t>> out;
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (OBJAKTIV(obj) != 0 && ReadObj(obj).cls == 3 && GETTYP(obj) == 3) out.push_back(ListValues(GETATT(obj, 17)));
    return out;
  }
  // Undo restores the drawing before the step byte for byte; redo the one after.
  void ExpectUndoRedo(const std::vector<char>& before) {
    const std::vector<char> after = Snapshot();
    Undo();
    EXPECT_EQ(FirstDifference(Snapshot(), before), "same");
    Redo();
    EXPECT_EQ(FirstDifference(Snapshot(), after), "same");
  }
};

struct PolygonTrimCase {
  const char* name;
  size_t figure;         // index of the trimmed line in the polygon (0 to 2)
  double pick[2];        // on it
  double boundary[4];    // the boundary line
  size_t polygons;       // polygons made
  double length;         // their total plan length
};

class PolygonTrimTest : public TrimTest, public ::testing::WithParamInterface<PolygonTrimCase> {};

// The polygon (0,0)-(10,0)-(10,6)-(0,6); the boundary is a loose line.
TEST_P(PolygonTrimTest, TheLineEndsAtTheBoundary) {
  const PolygonTrimCase& c = GetParam();
  const int32_t poly = Polygon({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  const int32_t boundary = LooseLine(c.boundary[0], c.boundary[1], c.boundary[2], c.boundary[3]);
  const std::vector<char> before = Snapshot();
  const double p1[3] = {c.pick[0], c.pick[1], 0}, p2[3] = {c.boundary[0], c.boundary[1], 0};
  Trim(p1, FigureOf(poly, c.figure), poly, p2, boundary, 0, false);
  EXPECT_EQ(OBJAKTIV(poly), 0);
  const std::vector<int32_t> made = ActiveOfType(5, {poly});
  ASSERT_EQ(made.size(), c.polygons);
  double length = 0.0;
  for (int32_t m : made) length += PolygonLength(m);
  EXPECT_NEAR(length, c.length, 1e-9);
  ExpectUndoRedo(before);
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, PolygonTrimTest,
    ::testing::Values(PolygonTrimCase{"FirstLineShortenedAtItsStart", 0, {7, 0}, {3, -1, 3, 1}, 1, 23},
                      PolygonTrimCase{"InnerLineShortenedSplitsThePolygon", 1, {10, 1}, {9, 4, 11, 4}, 2, 24},
                      PolygonTrimCase{"LastLineLengthened", 2, {5, 6}, {-2, 5, -2, 7}, 1, 28},
                      PolygonTrimCase{"BoundaryOnTheSameLineTakesItsNearerEnd", 0, {2, 0}, {12, 0, 14, 0}, 2, 28},
                      PolygonTrimCase{"ObliqueBoundary", 0, {1, 0}, {4, -1, 6, 1}, 2, 21}),
    [](const ::testing::TestParamInfo<PolygonTrimCase>& info) { return std::string(info.param.name); });

TEST_F(TrimTest, ParallelLinesAndPicksOfTheSameFigureChangeNothing) {
  const int32_t poly = Polygon({{0, 0}, {10, 0}});
  const int32_t parallel = LooseLine(0, 2, 10, 2);
  const std::vector<char> before = Snapshot();
  const double p1[3] = {5, 0, 0}, p2[3] = {5, 2, 0};
  Trim(p1, FigureOf(poly, 0), poly, p2, parallel, 0, false, 16);
  Trim(p1, FigureOf(poly, 0), poly, p1, FigureOf(poly, 0), poly, false, 1);
  EXPECT_EQ(OBJAKTIV(poly), 1);
  EXPECT_EQ(FirstDifference(Snapshot(), before), "same");
  EXPECT_EQ(params.messages.size(), 1u);
}

TEST_F(TrimTest, CornerOfTwoPolygonsMeetsWithAndWithoutFillet) {
  for (const double radius : {0.0, 1.0}) {
    params.real[848] = radius;
    const std::vector<int32_t> earlier = ActiveOfType(5, {});
    const int32_t a = Polygon({{0, 0}, {8, 0}});
    const int32_t b = Polygon({{10, 2}, {10, 9}});
    const std::vector<char> before = Snapshot();
    const double p1[3] = {2, 0, 0}, p2[3] = {10, 7, 0};
    Trim(p1, FigureOf(a, 0), a, p2, FigureOf(b, 0), b, true);
    std::vector<int32_t> except = earlier;
    except.insert(except.end(), {a, b});
    const std::vector<int32_t> made = ActiveOfType(5, except);
    ASSERT_EQ(made.size(), radius > 0 ? 3u : 2u);
    const auto [a0, a1] = Ends(FigureOf(made[0], 0));
    const auto [b0, b1] = Ends(FigureOf(made[1], 0));
    EXPECT_NEAR(a1.first, 10.0 - radius, 1e-9);
    EXPECT_NEAR(a1.second, 0.0, 1e-9);
    EXPECT_NEAR(b0.first, 10.0, 1e-9);
    EXPECT_NEAR(b0.second, radius, 1e-9);
    if (radius > 0) {
      // The fillet's pieces run from one tangent point to the other, on the
      // circle of radius 1 about (9, 1).
      const std::vector<int32_t> pieces = ListValues(GETATT(made[2], 11));
      ASSERT_GE(pieces.size(), 2u);
      int tangents = 0;
      for (int32_t f : pieces) {
        const auto [s, e] = Ends(f);
        for (const XY& q : {s, e})
          if (std::hypot(q.first - 9.0, q.second) < 1e-9 || std::hypot(q.first - 10.0, q.second - 1.0) < 1e-9)
            ++tangents;
        EXPECT_NEAR(std::hypot(s.first - 9.0, s.second - 1.0), 1.0, 1e-9);
        EXPECT_NEAR(std::hypot(e.first - 9.0, e.second - 1.0), 1.0, 1e-9);
      }
      EXPECT_EQ(tangents, 2);
    }
    ExpectUndoRedo(before);
    Undo();
  }
}

struct WallTrimCase {
  const char* name;
  bool curved;
  bool opening;
  double boundary[4];
  double length;  // plan length of the left bottom edge afterwards (0: shorter than before)
};

class WallTrimTest : public TrimTest, public ::testing::WithParamInterface<WallTrimCase> {};

TEST_P(WallTrimTest, TheWallEndMovesOntoTheBoundary) {
  const WallTrimCase& c = GetParam();
  int32_t wall = 0;
  if (c.curved) {
    wall = ArcWall();
  } else {
    wall = Wall(0, 0, 10, 0);
  }
  if (c.opening) Opening(wall, {{1, 0}, {2, 0}, {2, -0.3}, {1, -0.3}});
  // One long side coloured (a side of a curved wall is not one plane).
  if (!c.curved) ColourSide(wall, -1.0, 200);
  const double whole = LeftLength(wall);
  const int32_t boundary = LooseLine(c.boundary[0], c.boundary[1], c.boundary[2], c.boundary[3]);
  const std::vector<char> before = Snapshot();
  const double p1[3] = {c.curved ? 7.9 : 0.5, c.curved ? 0.5 : 0.0, 0}, p2[3] = {c.boundary[0], c.boundary[1], 0};
  const int32_t face = WallEdge(wall, Ao::Wand::BottomLeft);
  Trim(p1, face, wall, p2, boundary, 0, false);
  // The wall keeps its number; only its record is new.
  EXPECT_EQ(OBJAKTIV(wall), 1);
  EXPECT_TRUE(ActiveOfType(Ao::Wand::kTypeCode, {wall}).empty());
  if (c.length > 0) EXPECT_NEAR(LeftLength(wall), c.length, 1e-9);
  else EXPECT_LT(LeftLength(wall), whole - 1.0);
  ExpectClosedWithoutZeroEdges(wall);
  if (!c.curved) {
    EXPECT_EQ(SideReds(wall, -1.0), std::vector<int>{200}) << "the coloured side keeps its colour";
    EXPECT_EQ(SideReds(wall, 1.0), std::vector<int>{-1});
  }
  if (c.opening) {
    const std::vector<int32_t> kept = ListValues(GETATT(wall, 6));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(GETATT(kept[0], 8), wall);
    EXPECT_EQ(OBJAKTIV(kept[0]), 1);
  }
  ExpectUndoRedo(before);
  Undo();
  EXPECT_NEAR(LeftLength(wall), whole, 1e-9);
  if (c.opening) {
    EXPECT_EQ(GETATT(ListValues(GETATT(wall, 6)).at(0), 8), wall);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Walls, WallTrimTest,
    ::testing::Values(WallTrimCase{"Shortened", false, false, {4, -2, 4, 2}, 4},
                      WallTrimCase{"Lengthened", false, false, {12, -2, 12, 2}, 12},
                      WallTrimCase{"ShortenedKeepsItsOpening", false, true, {5, -2, 5, 2}, 5},
                      WallTrimCase{"CurvedShortened", true, false, {0, 0, 10, 10}, 0}),
    [](const ::testing::TestParamInfo<WallTrimCase>& info) { return std::string(info.param.name); });

TEST_F(TrimTest, CornerOfTwoWallsMeetsInAMitre) {
  std::vector<char> before;
  const std::vector<int32_t> made = CornerOfTwoWalls(before);
  ASSERT_EQ(made.size(), 2u);
  for (int32_t w : made) ExpectClosedWithoutZeroEdges(w);
  // The two new end faces lie on one another: the same two plan corners.
  auto endCorners = [](int32_t wall, int32_t list) {
    const auto [s, e] = Ends(WallEdge(wall, list));
    return std::vector<XY>{std::min(s, e), std::max(s, e)};
  };
  const std::vector<XY> endA = endCorners(made[0], Ao::Wand::BottomBack);
  const std::vector<XY> endB = endCorners(made[1], Ao::Wand::BottomFront);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(endA[i].first, endB[i].first, 1e-9);
    EXPECT_NEAR(endA[i].second, endB[i].second, 1e-9);
  }
  // Each wall's moved end is joined to the other: wall 1 at its second end,
  // wall 2 at its first.
  const int32_t a = made[0], b = made[1];
  EXPECT_EQ(Joints(a), (std::vector<std::pair<int32_t, int32_t>>{{3, b}, {17, b}}));
  EXPECT_EQ(Joints(b), (std::vector<std::pair<int32_t, int32_t>>{{19, a}, {1, a}}));
  ExpectUndoRedo(before);
  Undo();
  EXPECT_TRUE(Joints(a).empty());
  EXPECT_TRUE(Joints(b).empty());
}

// The real-time scene follows the record the trimmed wall's number holds:
// the wall's former faces leave it and the wall comes back with its new
// ones, at the trim and at its undo.
std::vector<int32_t> g_sceneRemoved, g_sceneAdded;
TEST_F(TrimTest, TheSceneShowsTheTrimmedWallsNewFaces) {
  const int32_t wall = Wall(0, 0, 8, 0);
  const int32_t boundary = LooseLine(4, -2, 4, 2);
  auto areaNumbers = [&]() {
    std::vector<int32_t> numbers;
    ObjRef r(wall, 0);
    const Ao::Wand w(&r);
    for (int32_t list : w.faces)
      for (int32_t face : ListValues(list)) {
        AreaFields a;
        Records().getArea(face, a);
        numbers.push_back(a.number);
      }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  };
  const std::vector<int32_t> before = areaNumbers();
  SetEngineObjectHandlers([](const int32_t& id) { g_sceneRemoved.push_back(id); },
                          [](const int32_t& obj) { g_sceneAdded.push_back(obj); });
  const double p1[3] = {1, 0, 0}, p2[3] = {4, -2, 0};
  Trim(p1, WallEdge(wall, Ao::Wand::BottomLeft), wall, p2, boundary, 0, false);
  std::sort(g_sceneRemoved.begin(), g_sceneRemoved.end());
  EXPECT_TRUE(std::includes(g_sceneRemoved.begin(), g_sceneRemoved.end(), before.begin(), before.end()));
  EXPECT_EQ(std::count(g_sceneAdded.begin(), g_sceneAdded.end(), wall), 1);
  const std::vector<int32_t> trimmed = areaNumbers();
  g_sceneRemoved.clear();
  g_sceneAdded.clear();
  Undo();
  std::sort(g_sceneRemoved.begin(), g_sceneRemoved.end());
  EXPECT_TRUE(std::includes(g_sceneRemoved.begin(), g_sceneRemoved.end(), trimmed.begin(), trimmed.end()));
  EXPECT_EQ(std::count(g_sceneAdded.begin(), g_sceneAdded.end(), wall), 1);
  SetEngineObjectHandlers(nullptr, nullptr);
}

// A wall trimmed at another wall records the joint of its moved end by the
// joint kind: 1 (closed) the end's code, 2 (open) none, 3 the end's second
// code; the partner holds the mirror code. The joints the end had go, and
// undo and redo bring each state back.
TEST_F(TrimTest, AWallTrimmedAtAWallRecordsTheJointOfItsEnd) {
  struct Case {
    int32_t kind;
    std::vector<std::pair<int32_t, int32_t>> a, b;  // with a, b standing for the walls
  };
  for (const Case& c : {Case{1, {{3, -2}}, {{19, -1}}}, Case{2, {}, {}}, Case{3, {{4, -2}}, {{20, -1}}}}) {
    params.integer[738] = c.kind;
    const int32_t a = Wall(0, 0, 8, 0);
    const int32_t b = Wall(10, -5, 10, 5);
    const int32_t old = Wall(9, 3, 9, 8);
    // An earlier joint at the other end, and one at the end that moves.
    int32_t partner = old;
    ANSCHLNEU(1, a, partner);
    partner = old;
    ANSCHLNEU(3, a, partner);
    const std::vector<char> before = Snapshot();
    const double p1[3] = {2, 0, 0}, p2[3] = {10, 0, 0};
    Trim(p1, WallEdge(a, Ao::Wand::BottomLeft), a, p2, WallEdge(b, Ao::Wand::BottomLeft), b, false);
    auto named = [&](std::vector<std::pair<int32_t, int32_t>> v) {
      for (auto& [code, w] : v) w = w == -1 ? a : w == -2 ? b : w;
      return v;
    };
    std::vector<std::pair<int32_t, int32_t>> expectA = named(c.a);
    expectA.emplace_back(1, old);
    EXPECT_EQ(Joints(a), expectA) << c.kind;
    EXPECT_EQ(Joints(b), named(c.b)) << c.kind;
    EXPECT_EQ(Joints(old), (std::vector<std::pair<int32_t, int32_t>>{{17, a}})) << c.kind;
    const std::vector<char> after = Snapshot();
    Undo();
    EXPECT_EQ(Joints(a), (std::vector<std::pair<int32_t, int32_t>>{{3, old}, {1, old}})) << c.kind;
    EXPECT_TRUE(Joints(b).empty()) << c.kind;
    EXPECT_EQ(FirstDifference(Snapshot(), before), "same");
    Redo();
    EXPECT_EQ(FirstDifference(Snapshot(), after), "same");
    EXPECT_EQ(Joints(b), named(c.b)) << c.kind;
    Undo();
  }
}

// Trimming the middle wall of a run splits the run there; the last wall at
// its second end leaves the run as it is. Undo gives back the one run.
TEST_F(TrimTest, TrimmingAWallOfARunSplitsTheRun) {
  Walls({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const int32_t chain = LastElement();
  const std::vector<int32_t> walls = ListValues(GETATT(chain, 17));
  ASSERT_EQ(walls.size(), 3u);
  const int32_t boundary = LooseLine(5, 4, 15, 4);
  const std::vector<char> before = Snapshot();
  // The middle wall runs from (10, 0) up; the boundary at y = 4 moves its second end.
  const double p1[3] = {10, 1, 0}, p2[3] = {5, 4, 0};
  Trim(p1, WallEdge(walls[1], Ao::Wand::BottomLeft), walls[1], p2, boundary, 0, false);
  EXPECT_EQ(OBJAKTIV(chain), 0);
  EXPECT_EQ(Chains(), (std::vector<std::vector<int32_t>>{{walls[0], walls[1]}, {walls[2]}}));
  for (int32_t w : walls) EXPECT_EQ(OBJAKTIV(w), 1);
  ExpectUndoRedo(before);
  Undo();
  EXPECT_EQ(OBJAKTIV(chain), 1);
  EXPECT_EQ(Chains(), (std::vector<std::vector<int32_t>>{walls}));
  // The last wall at its second end: no split.
  const int32_t far = LooseLine(-2, 5, -2, 15);
  const double p3[3] = {5, 10, 0}, p4[3] = {-2, 5, 0};
  Trim(p3, WallEdge(walls[2], Ao::Wand::BottomLeft), walls[2], p4, far, 0, false);
  EXPECT_EQ(OBJAKTIV(chain), 1);
  EXPECT_EQ(Chains(), (std::vector<std::vector<int32_t>>{walls}));
}

TEST_F(TrimTest, RightAngledWallEndSquaresAMitredEnd) {
  Walls({{0, 0}, {10, 0}, {10, 10}});
  const std::vector<int32_t> walls = ListValues(GETATT(LastElement(), 17));
  ASSERT_EQ(walls.size(), 2u);
  const int32_t first = walls[0];
  // The mitred end at (10, 0): its end edge is oblique.
  const auto [s0, e0] = Ends(WallEdge(first, Ao::Wand::BottomBack));
  ASSERT_GT(std::abs(s0.first - e0.first), 0.1);
  const XY inner = std::abs(s0.second) > std::abs(e0.second) ? s0 : e0;
  const std::vector<char> before = Snapshot();
  const double pick[3] = {inner.first, inner.second, 0};
  int32_t status = -1;
  WENDERW(pick, WallEdge(first, Ao::Wand::BottomBack), first, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(ActiveOfType(Ao::Wand::kTypeCode, walls).empty());
  ExpectClosedWithoutZeroEdges(first);
  const auto [s1, e1] = Ends(WallEdge(first, Ao::Wand::BottomBack));
  EXPECT_NEAR(s1.first, e1.first, 1e-9);  // square to the wall along x
  EXPECT_NEAR(std::max(s1.first, e1.first), inner.first, 1e-9);
  ExpectUndoRedo(before);
}

// A polyline from one corner of a wall end gives the end its outline at the
// bottom and the top; it is closed to the other corner by a line.
TEST_F(TrimTest, PolygonWallEndTakesTheDrawnOutline) {
  Walls({{0, 0}, {10, 0}});
  const int32_t wall = LastElement();
  const int32_t endEdge = WallEdge(wall, Ao::Wand::BottomBack);
  const auto [a, b] = Ends(endEdge);
  const XY left = std::abs(a.second) < std::abs(b.second) ? a : b;
  const XY right = left == a ? b : a;
  const std::vector<char> before = Snapshot();
  const double pick[3] = {left.first, left.second + 0.01, 0};
  double corner[3] = {};
  int32_t list = 0, status = -1;
  WENDPOLYANF(pick, endEdge, wall, corner, list, status);
  ASSERT_EQ(status, 0);
  EXPECT_NEAR(corner[0], left.first, 1e-12);
  EXPECT_NEAR(corner[1], left.second, 1e-12);
  const double tip[2] = {left.first + 0.5, (left.second + right.second) / 2.0};
  int32_t polyline = LISPUSH(0, LooseLine(left.first, left.second, tip[0], tip[1]));
  WENDPOLY(list, polyline, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(polyline, 0);
  EXPECT_TRUE(ActiveOfType(Ao::Wand::kTypeCode, {wall}).empty());
  EXPECT_EQ(OBJAKTIV(wall), 1);
  ExpectClosedWithoutZeroEdges(wall);
  ObjRef ref(wall, 0);
  const Ao::Wand replaced(&ref);
  for (int32_t list : {Ao::Wand::BottomBack, Ao::Wand::TopBack}) {
    const std::vector<int32_t> end = ListValues(replaced.edges[list]);
    ASSERT_EQ(end.size(), 2u);
    // The two lines meet at the tip.
    std::vector<XY> points;
    for (int32_t f : end) {
      const auto [s, e] = Ends(f);
      points.push_back(s);
      points.push_back(e);
    }
    EXPECT_EQ(std::count_if(points.begin(), points.end(),
                            [&](const XY& p) { return std::hypot(p.first - tip[0], p.second - tip[1]) < 1e-9; }),
              2);
  }
  ExpectUndoRedo(before);
}

TEST_F(TrimTest, PolygonWallEndAwayFromTheCornersChangesNothing) {
  Walls({{0, 0}, {10, 0}});
  const int32_t wall = LastElement();
  const int32_t endEdge = WallEdge(wall, Ao::Wand::BottomBack);
  const std::vector<char> before = Snapshot();
  const auto [a, b] = Ends(endEdge);
  const double pick[3] = {a.first, a.second, 0};
  double corner[3] = {};
  int32_t list = 0, status = -1;
  WENDPOLYANF(pick, endEdge, wall, corner, list, status);
  ASSERT_EQ(status, 0);
  int32_t polyline = LISPUSH(0, LooseLine(a.first + 1, a.second + 1, a.first + 2, a.second));
  WENDPOLY(list, polyline, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(OBJAKTIV(wall), 1);
  EXPECT_EQ(FirstDifference(Snapshot(), before), "same");
  int32_t held = 0;
  NIMMMARKLIS(held, 4);
  EXPECT_EQ(held, 0);
}

// With a rounding radius the corner of two walls is a curved wall piece: its
// inner face an arc of the radius touching both inner faces, its outer face
// the concentric arc; the walls end on the radial lines of its ends.
TEST_F(TrimTest, CornerOfTwoWallsWithARadiusGetsACurvedPiece) {
  params.real[848] = 1.0;
  std::vector<char> before;
  const std::vector<int32_t> made = CornerOfTwoWalls(before);
  ASSERT_EQ(made.size(), 3u);
  for (int32_t w : made) ExpectClosedWithoutZeroEdges(w);
  // The piece: every point of each long bottom edge at one distance from
  // the centre (9, 1), 1 inside and 1.3 outside.
  int pieces = 0;
  for (int32_t w : made) {
    std::vector<double> radii[2];
    for (int side = 0; side < 2; ++side)
      for (int32_t f : ListValues(Ao::Wand(std::make_unique<ObjRef>(w, 0).get())
                                      .edges[side == 0 ? Ao::Wand::BottomLeft : Ao::Wand::BottomRight])) {
        const auto [s, e] = Ends(f);
        for (const XY& q : {s, e}) radii[side].push_back(std::hypot(q.first - 9.0, q.second - 1.0));
      }
    const auto constant = [](const std::vector<double>& v) {
      return std::all_of(v.begin(), v.end(), [&](double r) { return std::abs(r - v.front()) < 1e-9; });
    };
    if (!constant(radii[0]) || !constant(radii[1])) continue;
    ++pieces;
    EXPECT_NEAR(std::min(radii[0].front(), radii[1].front()), 1.0, 1e-9);
    EXPECT_NEAR(std::max(radii[0].front(), radii[1].front()), 1.3, 1e-9);
  }
  EXPECT_EQ(pieces, 1);
  // The straight walls end where the arcs begin.
  double aEnd = 0.0, bStart = 1e9;
  for (int32_t w : made)
    for (int32_t f : ListValues(Ao::Wand(std::make_unique<ObjRef>(w, 0).get()).edges[Ao::Wand::BottomLeft])) {
      const AFigur c(f, 1);
      if (c.subtype != 1) continue;
      if (std::abs(c.pt[0].y - c.pt[1].y) < 1e-9) aEnd = std::max({aEnd, c.pt[0].x, c.pt[1].x});
      else bStart = std::min({bStart, c.pt[0].y, c.pt[1].y});
    }
  EXPECT_NEAR(aEnd, 9.0, 1e-9);
  EXPECT_NEAR(bStart, 1.0, 1e-9);
  ExpectUndoRedo(before);
}
// A wall whose top slopes at the corner, or two walls whose radius comes
// to nothing, meet in the sharp corner: no curved piece.
TEST_F(TrimTest, ASlopingTopAtTheCornerKeepsTheCornerSharp) {
  params.real[848] = 1.0;
  const int32_t a = Wall(0, 0, 8, 0);
  const int32_t b = Wall(10, 2, 10, 9);
  // Wall 2's top corner at its start (the corner end, y = 2) raised: its
  // top side line there slopes.
  int32_t c = 0, t = 0, act = 0, record = 0, pen = 0, lineType = 0, p[2] = {0, 0};
  GETOBJ(WallEdge(b, Ao::Wand::TopLeft), c, t, act, record);
  GETLIN(record, pen, lineType, p);
  double x[2], y[2], z[2];
  for (int k = 0; k < 2; ++k) PktMemGet(p[k], x[k], y[k], z[k]);
  const int k = y[0] < y[1] ? 0 : 1;
  ASSERT_NEAR(y[k], 2.0, 1e-9);
  PktMemSet(p[k], x[k], y[k], z[k] + 0.5);
  const double p1[3] = {2, 0, 0}, p2[3] = {10, 7, 0};
  Trim(p1, WallEdge(a, Ao::Wand::BottomLeft), a, p2, WallEdge(b, Ao::Wand::BottomLeft), b, true);
  EXPECT_TRUE(ActiveOfType(Ao::Wand::kTypeCode, {a, b}).empty()) << "a curved piece was made";
  EXPECT_FALSE(Joints(a).empty()) << "the walls did not meet";
}

// A trim taken back and then dropped by the next step leaves the wall's
// points with the references they had, and the wall can be trimmed again.
TEST_F(TrimTest, ATrimTakenBackAndDroppedGivesItsPointsBack) {
  const int32_t wall = Wall(0, 0, 8, 0);
  const int32_t boundary = LooseLine(4, -2, 4, 2);
  std::vector<int32_t> points;
  for (int list = 0; list < 8; ++list)
    for (int32_t f : ListValues(Ao::Wand(std::make_unique<ObjRef>(wall, 0).get()).edges[list])) {
      const AFigur c(f, 1);
      for (int i = 0; i < 2; ++i) points.push_back(c.pointNr[i]);
    }
  auto refs = [&]() {
    std::vector<int32_t> r;
    for (int32_t p : points) r.push_back(PKTGETREF(p));
    return r;
  };
  const std::vector<int32_t> before = refs();
  const double p1[3] = {1, 0, 0}, p2[3] = {4, -2, 0};
  Trim(p1, WallEdge(wall, Ao::Wand::BottomLeft), wall, p2, boundary, 0, false);
  Undo();
  REDOLOES();
  EXPECT_EQ(refs(), before);
  // The wall can be trimmed again.
  Trim(p1, WallEdge(wall, Ao::Wand::BottomLeft), wall, p2, boundary, 0, false);
  EXPECT_NEAR(LeftLength(wall), 4.0, 1e-9);
}

namespace {

// The attribute dialog as a test host: it sees the table the editing
// loaded, changes the first value and answers as told.
struct AttributeDialogHost {
  static int32_t Run() {
    ++runs;
    BlockAttrDef first;
    BlockAttrGet(0, first);
    seenValue = first.value;
    seenType = BlockAttrTypeName();
    BlockAttrSetValue(0, u"2,02");
    if (answers.empty()) return answer;
    const int32_t next = answers.front();
    answers.erase(answers.begin());
    return next;
  }
  static inline std::vector<int32_t> answers;  // taken in turn before answer
  static inline int32_t answer = 0;
  static inline int runs = 0;
  static inline std::u16string seenValue;
  static inline std::u16string seenType;
};

int32_t Text(std::u16string_view text) {
  int32_t h = 0;
  MemPutWString(h, text);
  return h;
}

// The type name and values of an attribute list, read through the table.
std::vector<std::u16string> AttributeTexts(int32_t list) {
  BATSAVE();
  BATFROMLIST(list, 0);
  std::vector<std::u16string> texts{BlockAttrTypeName()};
  for (int32_t i = 0; i < BlockAttrCount(); ++i) {
    BlockAttrDef d;
    BlockAttrGet(i, d);
    texts.push_back(std::u16string(d.name) + u"=" + d.value);
  }
  BATRESTORE();
  return texts;
}

}  // namespace

// Editing a block's attributes: a cancelled dialog changes nothing and
// records nothing; a confirmed one gives the block a new list built from
// the table, one undo step that exchanges exactly the previous list and the
// new one. The table is put back as the editing found it either way.
TEST_F(EditUndoTest, BlockAttributeEditingExchangesTheValueList) {
  Walls({{0, 0}, {4, 0}});
  int32_t members = LISPUSH(0, LastElement());
  const int32_t block = VERBDEF(members);
  ASSERT_GT(block, 0);
  const int32_t before = LISPUSH(LISPUSH(0, PUTBAT(1, Text(u"Breite"), Text(u"Breite in m"), Text(u"1,01"), 0)),
                                 PUTBAT(0, Text(u"Fenster"), 0, 0, 0));
  PUTATT(block, 19, before);
  const std::vector<int32_t> beforeElements = ListValues(before);
  const std::vector<std::u16string> beforeTexts{u"Fenster", u"Breite=1,01"};
  ASSERT_EQ(AttributeTexts(before), beforeTexts);
  // A table of someone else's that the editing must leave as it is.
  BlockAttrDef foreign;
  foreign.Clear();
  foreign.SetName(u"Fremd");
  BlockAttrSetCount(0);
  BlockAttrSet(0, foreign);
  BlockAttrSetTypeName(u"T\u00fcr");
  const auto tableUntouched = [] {
    BlockAttrDef d;
    EXPECT_EQ(BlockAttrCount(), 1);
    BlockAttrGet(0, d);
    EXPECT_EQ(std::u16string(d.name), u"Fremd");
    EXPECT_EQ(BlockAttrTypeName(), u"T\u00fcr");
  };
  const BlockAttrDialog previousDialog = SetBlockAttrDialog(&AttributeDialogHost::Run);

  AttributeDialogHost::answer = 0;
  Select(block);
  VERBEDIT(selection);
  EXPECT_EQ(selection, 0);
  EXPECT_EQ(AttributeDialogHost::runs, 1);
  EXPECT_EQ(AttributeDialogHost::seenValue, u"1,01");
  EXPECT_EQ(AttributeDialogHost::seenType, u"Fenster");
  EXPECT_EQ(GETATT(block, 19), before);
  tableUntouched();

  AttributeDialogHost::answer = 1;
  Select(block);
  VERBEDIT(selection);
  EXPECT_EQ(AttributeDialogHost::runs, 2);
  tableUntouched();
  const int32_t after = GETATT(block, 19);
  ASSERT_GT(after, 0);
  EXPECT_NE(after, before);
  const std::vector<std::u16string> afterTexts{u"Fenster", u"Breite=2,02"};
  EXPECT_EQ(AttributeTexts(after), afterTexts);
  const std::vector<int32_t> afterElements = ListValues(after);
  EXPECT_EQ(ListValues(before), beforeElements) << "the previous list stays whole for the journal";

  Undo();
  EXPECT_EQ(GETATT(block, 19), before);
  EXPECT_EQ(ListValues(before), beforeElements);
  EXPECT_EQ(AttributeTexts(before), beforeTexts);
  Redo();
  EXPECT_EQ(GETATT(block, 19), after);
  EXPECT_EQ(ListValues(after), afterElements);
  EXPECT_EQ(AttributeTexts(after), afterTexts);
  Undo();
  EXPECT_EQ(GETATT(block, 19), before);
  // The cancelled editing left no step: the next undo takes the definition back.
  Undo();
  EXPECT_EQ(OBJAKTIV(block), 0);
  EXPECT_TRUE(params.messages.empty());

  // Two blocks, the first cancelled and the second confirmed: one step,
  // which gives back only the confirmed block's list.
  Redo();
  Redo();
  ASSERT_EQ(GETATT(block, 19), after);
  Walls({{10, 0}, {14, 0}});
  int32_t second = LISPUSH(0, LastElement());
  const int32_t other = VERBDEF(second);
  ASSERT_GT(other, 0);
  EXPECT_EQ(BlockAttrTypeName(), u"") << "the definition resets the attribute type";
  BlockAttrSetTypeName(u"T\u00fcr");
  PUTATT(other, 19, before);
  AttributeDialogHost::answers = {0, 1};
  selection = LISPUSH(LISPUSH(0, other), block);
  PUTMARKLIS(selection, 4);
  VERBEDIT(selection);
  EXPECT_EQ(AttributeDialogHost::runs, 4);
  EXPECT_EQ(GETATT(block, 19), after);
  const int32_t otherAfter = GETATT(other, 19);
  EXPECT_NE(otherAfter, before);
  EXPECT_EQ(AttributeTexts(otherAfter), afterTexts);
  Undo();
  EXPECT_EQ(GETATT(block, 19), after);
  EXPECT_EQ(GETATT(other, 19), before);
  EXPECT_EQ(OBJAKTIV(other), 1);
  Redo();
  EXPECT_EQ(GETATT(other, 19), otherAfter);
  tableUntouched();
  EXPECT_TRUE(params.messages.empty());

  int32_t none = 0;
  VERBEDIT(none);
  EXPECT_EQ(params.messages, std::vector<int32_t>{6});
  EXPECT_EQ(AttributeDialogHost::runs, 4);
  SetBlockAttrDialog(previousDialog);
  BlockAttrSetCount(0);
}

// ---- whether a cut touches an element

namespace {

struct TouchCase {
  const char* name;
  double x1, y1, x2, y2;  // the cut line
  int32_t touches;
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class CutTouchTest : public EditUndoTest, public ::testing::WithParamInterface<TouchCase> {
 protected:
  // The temporary cut line as the cut input makes it.
  static int32_t CutLine(double x1, double y1, double x2, double y2) {
    int32_t error = 1;
    SCHNLINDEF(x1, y1, x2, y2, error);
    EXPECT_EQ(error, 0);
    return LISVAL(CALLG.auxGeo[0]);
  }
  static int32_t LivePoints() {
    int32_t n = 0;
    for (int32_t p = 1; p <= PktMemCount(); ++p) n += PKTGETREF(p) > 0;
    return n;
  }
  // A deduction area on the corners, owned by no area.
  static int32_t Deduction(std::initializer_list<std::pair<double, double>> corners) {
    int32_t record = 0, obj = 0;
    PUTFBLEER(record, roomareas::Outline(corners), 0);
    NEWOBJ(obj, Ao::FBLeer::kObjClass, Ao::FBLeer::kTypeCode, 1, record);
    return obj;
  }
};

// The straight wall from (0, 0) to (10, 0) lies on y = -0.3 .. 0.
TEST_P(CutTouchTest, ACutLineTouchesAWallWhereItsMiddleLiesInTheWall) {
  const TouchCase& c = GetParam();
  Walls({{0, 0}, {10, 0}});
  const int32_t wall = LastElement();
  // A cut in progress keeps its line and its loaded figures.
  CutWork& w = CutTable();
  w.slx[0] = 1;
  w.sly[0] = 2;
  w.slx[1] = 3;
  w.sly[1] = 4;
  w.sfig = {77};
  const int32_t line = CutLine(c.x1, c.y1, c.x2, c.y2);
  const int32_t points = LivePoints();
  EXPECT_EQ(SCHNBERUEHR(line, wall), c.touches);
  EXPECT_EQ(LivePoints(), points) << "the section's cut points are released";
  EXPECT_EQ(CutTable().slx[0], 1);
  EXPECT_EQ(CutTable().sly[1], 4);
  EXPECT_EQ(CutTable().sfig, std::vector<int32_t>{77});
  CutTable() = CutWork{};
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CutTouchTest,
    ::testing::Values(TouchCase{"AcrossTheMiddle", 5, -2, 5, 2, 1},
                      TouchCase{"Oblique", 3, 1, 7, -1.6, 1},
                      // Along the wall inside it: the plane meets only the top and bottom.
                      TouchCase{"AlongTheAxis", 2, -0.15, 8, -0.15, 1},
                      TouchCase{"Far", 5, 20, 5, 24, 0},
                      TouchCase{"BesideTheEnd", 12, -2, 12, 2, 0},
                      // Every point of the line on the bottom's edge at y = 0.
                      TouchCase{"OnTheEdge", 2, 0, 8, 0, 1},
                      TouchCase{"OnTheEdgeToItsEnd", 0, 0, 10, 0, 1},
                      TouchCase{"OnTheEdgeAndBeyond", 8, 0, 16, 0, 0},
                      // In the plane of the end face, whose section is no crossing.
                      TouchCase{"OnTheEndEdge", 0, 0, 0, -0.3, 1},
                      TouchCase{"OnTheEndEdgeAndBeyond", 0, 1, 0, -0.3, 0},
                      // Level with the edge but off the wall's bottom and top.
                      TouchCase{"BesideTheEdge", 2, 0.5, 8, 0.5, 0}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

// The box of a curved wall holds much that is not the wall: the section decides.
TEST_F(CutTouchTest, ACurvedWallIsTouchedOnlyWhereItsSectionLies) {
  const int32_t wall = ArcWall();
  double box[6] = {};
  ELEMBOX(wall, box[0], box[1], box[2], box[3], box[4], box[5]);
  const double outer = box[1], inner = outer - 0.3, middle = (outer + inner) / 2;
  ASSERT_GT(inner, 7.0);
  const double d = std::sqrt(0.5);
  // Radially through the wall at 45 degrees, its middle on the wall's middle.
  EXPECT_EQ(SCHNBERUEHR(CutLine(d * (middle - 1), d * (middle - 1), d * (middle + 1), d * (middle + 1)), wall), 1);
  // Inside the box, far inside the circle.
  EXPECT_EQ(SCHNBERUEHR(CutLine(1, 3, 3, 1), wall), 0);
  // A chord of the inner circle whose middle lies inside it.
  EXPECT_EQ(SCHNBERUEHR(CutLine(inner - 0.5, 0.2, 0.2, inner - 0.5), wall), 0);
}

// What cannot be cut is touched by no cut: a block of the wall, the chain
// of a wall run; the wall itself is.
TEST_F(CutTouchTest, AnElementThatCannotBeCutIsNotTouched) {
  Walls({{0, 0}, {10, 0}, {10, 10}});
  int32_t chain = 0;
  for (int32_t obj : ListValues(GETOBJLIS()))
    if (ReadObj(obj).cls == 3) chain = obj;
  ASSERT_GT(chain, 0);
  const std::vector<int32_t> members = ListValues(GETATT(chain, 17));
  ASSERT_EQ(members.size(), 2u);
  const int32_t line = CutLine(5, -2, 5, 2);
  int32_t error = -1;
  SCHNPRUEF(members[0], error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(SCHNBERUEHR(line, members[0]), 1);
  EXPECT_EQ(SCHNBERUEHR(line, members[1]), 0);
  SCHNPRUEF(chain, error);
  EXPECT_EQ(error, 8);
  EXPECT_EQ(SCHNBERUEHR(line, chain), 0);

  Walls({{20, 0}, {30, 0}});
  const int32_t wall = LastElement();
  int32_t list = LISPUSH(0, wall);
  const int32_t block = VERBDEF(list);
  ASSERT_GT(block, 0);
  SCHNPRUEF(block, error);
  EXPECT_EQ(error, 1);
  const int32_t across = CutLine(25, -2, 25, 2);
  EXPECT_EQ(SCHNBERUEHR(across, block), 0);
  EXPECT_EQ(SCHNBERUEHR(across, wall), 1);
  // An element with no figures at all.
  int32_t bare = 0;
  PUTPOLY(bare, 0, 0, 0, 0);
  SCHNPRUEF(bare, error);
  EXPECT_EQ(error, 86);
  EXPECT_EQ(SCHNBERUEHR(across, bare), 0);
}

// A deduction area as the cut: it touches the wall where their plans
// overlap, as Boost.Geometry finds them to.
TEST_F(CutTouchTest, ADeductionAreaTouchesWhereItOverlapsTheWallsPlan) {
  Walls({{0, 0}, {10, 0}});
  const int32_t wall = LastElement();
  BgPolygon plan;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, -0.3}, {0.0, -0.3}})
    bg::append(plan.outer(), BgPoint(x, y));
  bg::correct(plan);
  struct Square {
    const char* name;
    double x0, y0, x1, y1;
  };
  const Square squares[] = {
      {"over the middle", 4, -1, 6, 1},       {"far", 4, 5, 6, 7},
      {"round the whole wall", -1, -1, 11, 1}, {"inside the wall", 4, -0.25, 4.1, -0.05},
      {"across, no corner in", 4, -2, 4.5, 2}, {"on the edge", 4, 0, 6, 1},
      {"beside the end", 10.5, -1, 11, 1},    {"over the end", 9.5, -1, 11, 1},
  };
  int32_t touched = 0;
  for (const Square& s : squares) {
    const int32_t area = Deduction({{s.x0, s.y0}, {s.x1, s.y0}, {s.x1, s.y1}, {s.x0, s.y1}});
    BgPolygon square;
    for (const auto& [x, y] : {std::pair{s.x0, s.y0}, {s.x1, s.y0}, {s.x1, s.y1}, {s.x0, s.y1}})
      bg::append(square.outer(), BgPoint(x, y));
    bg::correct(square);
    const int32_t expected = bg::intersects(square, plan) ? 1 : 0;
    EXPECT_EQ(SCHNFLCHTEST(area, wall), expected) << s.name;
    EXPECT_EQ(SCHNBERUEHR(area, wall), expected) << s.name;
    touched += expected;
  }
  EXPECT_EQ(touched, 6) << "the table holds both answers";
}
