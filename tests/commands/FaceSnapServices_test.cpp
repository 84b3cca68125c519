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

TEST_F(FaceSnapTest, APickedEdgeGivesItsElementAndTheFacesBesideIt) {
  sectiontest::BoxFaces box;
  const int32_t solid = Solid(box);
  SETOBJLIS(List({solid}));
  double x = 14, y = 10.2;
  int32_t element = -1, face1 = -1, face2 = -1;
  KernelPickFaceEdge(0, x, y, element, face1, face2);
  EXPECT_EQ(element, solid);
  EXPECT_DOUBLE_EQ(y, 10);  // moved onto the edge
  EXPECT_GT(face1, 0);
  EXPECT_GT(face2, 0);
  EXPECT_NE(face1, face2);
  x = 50;
  y = 50;
  KernelPickFaceEdge(0, x, y, element, face1, face2);
  EXPECT_EQ(element, 0);
  EXPECT_EQ(face1, 0);
}

TEST_F(FaceSnapTest, OfTwoFacesTheOneHoldingThePickedEdge) {
  sectiontest::BoxFaces box;
  Solid(box);
  int32_t bottom = box.faces[0], side = box.faces[2], face = -1;
  // Near y = 11 only the bottom face has an edge (the side lies at y = 10).
  KernelPickFaceOfTwo(14, 10.8, bottom, side, face);
  EXPECT_EQ(face, bottom);
  int32_t none = 0;
  KernelPickFaceOfTwo(14, 10.8, bottom, none, face);
  EXPECT_EQ(face, 0);
  EXPECT_EQ(bottom, 0);
}

TEST_F(FaceSnapTest, TheFacesInAWindowAreCollectedWithTheirElement) {
  sectiontest::BoxFaces box;
  const int32_t solid = Solid(box);
  SETOBJLIS(List({solid}));
  recorder.intParams = {{166, 1}};
  int32_t list = 0;
  KernelSelectFacesInWindow(2, list, 5, 5, 25, 15);
  const std::vector<int32_t> values = ListValues(list);
  ASSERT_EQ(values.size(), 12u);
  // Each pair reads element, then face.
  for (std::size_t i = 0; i < values.size(); i += 2) {
    EXPECT_EQ(values[i], solid) << i;
    EXPECT_EQ(ObjRef(values[i + 1], 0).objClass, 5) << i;
  }
  int32_t outside = 0;
  KernelSelectFacesInWindow(2, outside, 50, 50, 60, 60);
  EXPECT_EQ(outside, 0);
  int32_t material = 0;
  KernelCollectFaces(material, solid);
  EXPECT_EQ(ListValues(material), values);
  recorder.intParams = {{166, 2}};  // collecting again takes them away
  KernelCollectFaces(material, solid);
  EXPECT_EQ(material, 0);
}

}  // namespace
