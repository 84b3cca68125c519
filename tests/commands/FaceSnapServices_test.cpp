#include "commands/FaceSnapServices.h"

#include "SnapDrawing.h"
#include "kernel/KernelTestEnv.h"
#include "kernel/SectionTestKit.h"
#include "kernel/module_body.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FaceSnapTest : public SnapDrawingTest {
 protected:
  void SetUp() override {
    SnapDrawingTest::SetUp();
    previous = SetKernelServices(&recorder);
  }
  void TearDown() override {
    SetKernelServices(previous);
    SnapDrawingTest::TearDown();
  }
  // A solid on a 8 x 1 x 3 box at (10, 10), its faces on one list.
  int32_t Solid(sectiontest::BoxFaces& box) {
    box = sectiontest::BuildBox(10, 10, 0, 8, 1, 3, 1);
    int32_t faces = 0;
    for (int i = 5; i >= 0; --i) faces = LISPUSH(faces, box.faces[i]);
    int32_t obj = 0;
    VOLLNEU(faces, obj);
    return obj;
  }
  RecordingServices recorder;
  KernelServices* previous = nullptr;
};

TEST_F(FaceSnapTest, AnEdgeLiesOnTheFacesOnBothItsSides) {
  sectiontest::BoxFaces box;
  const int32_t solid = Solid(box);
  int32_t face1 = -1, face2 = -1;
  KANTENFLCH(solid, box.bottom[0], face1, face2);
  EXPECT_EQ(face1, box.faces[0]);  // the bottom
  EXPECT_EQ(face2, box.faces[2]);  // the side through the edge
  KANTENFLCH(solid, 999999, face1, face2);
  EXPECT_EQ(face1, 0);
  EXPECT_EQ(face2, 0);
}

TEST_F(FaceSnapTest, CollectedPairsAreAddedOrRemovedBySelectionMode) {
  const auto pairs = [](std::initializer_list<int32_t> values) { return List(values); };
  recorder.intParams = {{166, 1}};
  int32_t list = pairs({1, 10, 2, 20});
  int32_t collected = pairs({2, 20, 3, 30, 3, 30});
  FCOLLISTE(list, collected);
  EXPECT_EQ(collected, 0);
  EXPECT_EQ(ListValues(list), (std::vector<int32_t>{3, 30, 1, 10, 2, 20}));
  recorder.intParams = {{166, 2}};
  collected = pairs({1, 10, 4, 40});
  FCOLLISTE(list, collected);
  EXPECT_EQ(ListValues(list), (std::vector<int32_t>{3, 30, 2, 20}));
}

}  // namespace
