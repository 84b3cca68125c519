#include "kernel/KernelTestEnv.h"
#include "kernel/element_records.h"
#include "geom/Punkt3D.h"
#include "kernel/attributes.h"
#include "kernel/object_table.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/AoVoll.h"
#include "model/FigureKernel.h"
#include "model/KernelAccess.h"
#include "model/ModelStartup.h"
#include "model/figure_geometry.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <vector>

namespace {

class FacePlanes : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    // The model's lines and areas, as the program installs them.
    InitModelKinds();
  }
  static int32_t Face(const std::vector<Punkt3D>& corners, int32_t type = 1) {
    std::vector<int32_t> pts;
    for (const Punkt3D& p : corners) pts.push_back(PktMemNew(p.x, p.y, p.z));
    int32_t list = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
      Ao::Line l;
      l.points[0] = pts[i];
      l.points[1] = pts[(i + 1) % pts.size()];
      LISAPPEND(list, l.Create());
    }
    int32_t face = 0;
    PUTFLCH(type, list, 0, face);
    return face;
  }
};

}  // namespace

TEST_F(FacePlanes, FindsTheFaceLyingInAPlane) {
  const int32_t floor = Face({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}});
  const int32_t top = Face({{0, 0, 2}, {4, 0, 2}, {4, 3, 2}, {0, 3, 2}});
  const int32_t down = Face({{0, 0, 2}, {0, 3, 2}, {4, 3, 2}, {4, 0, 2}}, 3);
  int32_t faces = 0;
  for (int32_t f : {floor, top}) LISAPPEND(faces, f);
  int32_t found = -1;
  FINDFLEBENE(0, 0, 1, -2, faces, found);
  EXPECT_EQ(found, top);
  FINDFLEBENE(0, 0, 1, 0, faces, found);
  EXPECT_EQ(found, floor);
  FINDFLEBENE(0, 0, 1, -5, faces, found);
  EXPECT_EQ(found, 0);
  // A face of subtype 3 is also taken with its normal turned round.
  int32_t reversed = 0;
  LISAPPEND(reversed, down);
  FINDFLEBENE(0, 0, 1, -2, reversed, found);
  EXPECT_EQ(found, down);
  int32_t type = 0, list = 0, material = 0;
  GETFLCH(type, list, material, down);
  UPDFLCH(down, 1, list, material);
  FINDFLEBENE(0, 0, 1, -2, reversed, found);
  EXPECT_EQ(found, 0);
  FINDFLEBENE(0, 0, 1, -2, 0, found);
  EXPECT_EQ(found, 0);
}

TEST_F(FacePlanes, FaceListTypedByTheOtherBodysPlanes) {
  const int32_t bottom = Face({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}});
  const int32_t side = Face({{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2}});
  const int32_t other = Face({{5, 5, 0}, {9, 5, 0}, {9, 8, 0}, {5, 8, 0}});
  int32_t ownFaces = 0, otherFaces = 0;
  for (int32_t f : {bottom, side}) LISAPPEND(ownFaces, f);
  LISAPPEND(otherFaces, other);
  int32_t rec = 0, a = 0, b = 0;
  PUTVOLL(rec, 1, 0, 0, ownFaces, 0, 0);
  NEWOBJ(a, 2, 1, 1, rec);
  PUTVOLL(rec, 1, 0, 0, otherFaces, 0, 0);
  NEWOBJ(b, 2, 1, 1, rec);
  FLATTLIS(a, b);
  EXPECT_EQ(GETTYP(bottom), 7);  // in the plane z = 0 of the other body's face
  EXPECT_EQ(GETTYP(side), 6);
}
