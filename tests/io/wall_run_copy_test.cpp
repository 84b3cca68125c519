#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "io/DrawingTestEnv.h"
#include "kernel/manipulation.h"
#include "kernel/marker_lists.h"
#include "kernel/undo_journal.h"
#include "model/AFigur.h"
#include "model/AoFlaeche.h"
#include "model/AoVBlock.h"
#include "model/AoWand.h"
#include "tests/support/UndoRedo.h"

// A wall run copied as the copy command copies a selection: every wall is
// copied once and its copy belongs to the run's copy; the saved drawing
// holds exactly that, and taking the step back leaves the drawing as it was.
// A block's members likewise go only into the block's copy.

namespace {

class WallRunCopy : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    UNDOINIT();
  }
  // The drawing's walls, each with the run it belongs to (0 for a free wall).
  struct Placed {
    int32_t run;
    double minX, minY;
  };
  static std::vector<Placed> Walls() {
    std::vector<Placed> out;
    const auto add = [&out](int32_t wall, int32_t run) {
      const ObjEntry e = ReadObj(wall);
      if (e.act < 1 || e.cls != 2 || e.type != 61) return;
      ObjRef r(wall, 0);
      const Ao::Wand w(&r);
      int32_t type = 0, figures = 0, material = 0;
      GETFLCH(type, figures, material, LISVAL(w.faces[Ao::Wand::Base]));
      Placed p{run, 1e9, 1e9};
      for (const int32_t f : ListValues(figures)) {
        const AFigur c(f, 1);
        p.minX = std::min({p.minX, c.pt[0].x, c.pt[1].x});
        p.minY = std::min({p.minY, c.pt[0].y, c.pt[1].y});
      }
      out.push_back(p);
    };
    for (const int32_t obj : ListValues(GETOBJLIS())) {
      const ObjEntry e = ReadObj(obj);
      if (e.act < 1) continue;
      if (e.cls == 3 && e.type == 3)
        for (const int32_t wall : ListValues(GETATT(obj, 17))) add(wall, obj);
      else
        add(obj, 0);
    }
    return out;
  }
  // The walls as the saved drawing holds them, read back.
  static std::vector<Placed> SavedWalls(const char* name) {
    TempFile file(name);
    EXPECT_TRUE(SaveDrawingFile(file.Path()));
    ResetDrawingDocument();
    EXPECT_TRUE(OpenDrawingFile(file.Path()));
    return Walls();
  }
  // The selection copied by the vector (0, 10) from the reference point at
  // the origin, as the copy command's back-ends do.
  static void CopyUp(int32_t& selection) {
    PUTMARKLIS(selection, 4);
    MANPREFSETZ(0.0, 0.0);
    MANPKOPAUSF(selection, 0.0, 10.0);
    MANPREFLOES();
  }
};

TEST_F(WallRunCopy, EachWallOfACopiedRunIsCopiedOnceIntoTheRunsCopy) {
  struct Case {
    const char* name;
    bool withWall;  // a wall of the run selected besides the run
  };
  for (const Case c : {Case{"run", false}, Case{"run_and_wall", true}}) {
    SCOPED_TRACE(c.name);
    ResetDrawingDocument();
    UNDOINIT();
    const int32_t chain = AddWallChain(3.0, 0.0, 0);
    const std::vector<int32_t> members = ListValues(GETATT(chain, 17));
    ASSERT_EQ(members.size(), 2u);
    int32_t selection = LISPUSH(0, chain);
    if (c.withWall) selection = LISPUSH(selection, members[0]);
    CopyUp(selection);

    std::vector<Placed> walls = Walls();
    ASSERT_EQ(walls.size(), 4u);
    int runs[2] = {0, 0};
    for (const Placed& w : walls) {
      EXPECT_NE(w.run, 0) << "a free wall at " << w.minX << ", " << w.minY;
      const bool copy = w.minY > 10;
      EXPECT_NEAR(w.minY, copy ? 13.0 : 3.0, 1e-9);
      if (copy) EXPECT_NE(w.run, chain);
      else EXPECT_EQ(w.run, chain);
      ++runs[copy ? 1 : 0];
    }
    EXPECT_EQ(runs[0], 2);
    EXPECT_EQ(runs[1], 2);

    // Saved and read back: two runs of two walls each, the copies 10 above.
    walls = SavedWalls(c.name);
    ASSERT_EQ(walls.size(), 4u);
    std::vector<std::pair<double, double>> places;
    for (const Placed& w : walls) {
      EXPECT_NE(w.run, 0);
      places.emplace_back(w.minX, w.minY);
    }
    std::sort(places.begin(), places.end());
    const std::vector<std::pair<double, double>> expected{{0, 3}, {0, 13}, {4, 3}, {4, 13}};
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(places[i].first, expected[i].first, 1e-9);
      EXPECT_NEAR(places[i].second, expected[i].second, 1e-9);
    }
  }
}

TEST_F(WallRunCopy, TakingTheCopyBackRemovesEveryCopiedWall) {
  const int32_t chain = AddWallChain(3.0, 0.0, 0);
  int32_t selection = LISPUSH(0, chain);
  CopyUp(selection);
  ASSERT_EQ(Walls().size(), 4u);
  Undo();
  std::vector<Placed> walls = Walls();
  ASSERT_EQ(walls.size(), 2u);
  for (const Placed& w : walls) {
    EXPECT_EQ(w.run, chain);
    EXPECT_NEAR(w.minY, 3.0, 1e-9);
  }
  walls = SavedWalls("run_undone");
  EXPECT_EQ(walls.size(), 2u);
}

TEST_F(WallRunCopy, ABlocksMembersAreCopiedOnlyIntoTheBlocksCopy) {
  const int32_t members = List({NewLine(NewPoint(0, 0, 0), NewPoint(2, 0, 0)), NewLine(NewPoint(2, 0, 0), NewPoint(2, 1, 0))});
  int32_t block = 0;
  PUTVBLK(block, members, 0, 0, 0, 0);
  ADDOBJ(block);
  int32_t selection = LISPUSH(0, block);
  CopyUp(selection);
  const auto expectTwoBlocks = [](const char* when) {
    SCOPED_TRACE(when);
    const std::vector<int32_t> drawing = ListValues(GETOBJLIS());
    ASSERT_EQ(drawing.size(), 2u);
    std::vector<double> lowest;
    for (const int32_t obj : drawing) {
      ASSERT_EQ(ReadObj(obj).cls, Ao::VBlock::kObjClass);
      const std::vector<int32_t> lines = ListValues(GETATT(obj, 17));
      ASSERT_EQ(lines.size(), 2u);
      double y = 1e9;
      for (const int32_t line : lines) {
        const AFigur f(line, 1);
        y = std::min({y, f.pt[0].y, f.pt[1].y});
      }
      lowest.push_back(y);
    }
    std::sort(lowest.begin(), lowest.end());
    EXPECT_NEAR(lowest[0], 0.0, 1e-9);
    EXPECT_NEAR(lowest[1], 10.0, 1e-9);
  };
  expectTwoBlocks("copied");
  TempFile file("block_copy");
  ASSERT_TRUE(SaveDrawingFile(file.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(file.Path()));
  expectTwoBlocks("saved and opened again");
}

}  // namespace
