#include "geom/OTriangle.h"
#include "kernel/KernelTestEnv.h"
#include "model/AoBogen4P.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/AoPoint.h"
#include "model/ModelGeomServices.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <vector>

namespace {

class ModelGeom : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    InstallModelGeomServices();
  }
  void TearDown() override {
    SetGeomKernel(nullptr);
    KernelTest::TearDown();
  }
  // A face over a closed chain of lines through the corners; every second
  // line runs backwards, as shared edges do.
  int32_t Face(const std::vector<Punkt3D>& corners, std::vector<int32_t>* pointNumbers = nullptr) {
    std::vector<int32_t> pts;
    for (const Punkt3D& p : corners) pts.push_back(PktMemNew(p.x, p.y, p.z));
    int32_t list = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
      Ao::Line l;
      const int32_t a = pts[i], b = pts[(i + 1) % pts.size()];
      l.points[0] = i % 2 ? b : a;
      l.points[1] = i % 2 ? a : b;
      l.pen = static_cast<int16_t>(i + 1);
      LISAPPEND(list, l.Create());
    }
    if (pointNumbers) *pointNumbers = pts;
    int32_t face = 0;
    PUTFLCH(1, list, 0, face);
    return face;
  }
};

}  // namespace

TEST_F(ModelGeom, FaceRecordsAndCornerWalkComeFromTheModel) {
  std::vector<int32_t> pts;
  const int32_t face = Face({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, &pts);
  FlaecheFields fields;
  ASSERT_EQ(GetGeomKernel().GETFLCH2(face, fields), 1);
  EXPECT_EQ(fields.ifltyp, 1);
  EXPECT_EQ(fields.lfdnr, 1);
  int32_t corners[8];
  int16_t pens[8], lineTypes[8];
  int32_t count = 0;
  GetGeomKernel().GETFLCHPKTE(fields.ifglis, 1, corners, pens, lineTypes, 8, count);
  ASSERT_EQ(count, 5);
  EXPECT_EQ(std::vector<int32_t>(corners, corners + 5), (std::vector<int32_t>{pts[0], pts[1], pts[2], pts[3], pts[0]}));
  EXPECT_EQ(pens[1], 2);
  // A full buffer stops writing, never overruns.
  GetGeomKernel().GETFLCHPKTE(fields.ifglis, 1, corners, pens, lineTypes, 3, count);
  EXPECT_EQ(count, 3);

  // Not a face, not an object at all.
  const int32_t firstLine = LISVAL(fields.ifglis);
  EXPECT_EQ(GetGeomKernel().AFigurSecondPoint(firstLine), pts[1]);
  EXPECT_EQ(GetGeomKernel().AFigurSecondPoint(99999), 0);
  EXPECT_EQ(GetGeomKernel().GETFLCH2(firstLine, fields), 0);
  EXPECT_EQ(fields.ifglis, 0);
  EXPECT_EQ(GetGeomKernel().GETFLCH2(99999, fields), 0);
}

TEST_F(ModelGeom, TriangulatesARealFaceExactlyOnce) {
  const int32_t face = Face({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {2, 5, 0}, {0, 3, 0}});
  FlaecheFields fields;
  ASSERT_EQ(GetGeomKernel().GETFLCH2(face, fields), 1);
  OTriangle engine;
  int32_t faces = 0;
  LISAPPEND(faces, face);
  engine.Begin(nullptr, -1);
  engine.otrAddNormals(faces);
  Punkt3D normal;
  int32_t records = 0;
  ASSERT_EQ(engine.otrTriangulateFlaeche(fields, 0, normal, records), 1);
  double area = 0.0;
  for (int32_t i = 0; 3 * i < records - 2; ++i) {
    const Punkt3D& a = otrVertex[otrRecord[3 * i].index];
    const Punkt3D& b = otrVertex[otrRecord[3 * i + 1].index];
    const Punkt3D& c = otrVertex[otrRecord[3 * i + 2].index];
    const Punkt3D n = Cross(b - a, c - a);
    const double t = 0.5 * (n.x * normal.x + n.y * normal.y + n.z * normal.z);
    EXPECT_GT(t, 0.0);
    area += t;
  }
  EXPECT_NEAR(area, 12.0 + 4.0, 1e-9);
}
