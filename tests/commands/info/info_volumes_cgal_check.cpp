// The volumes the information shows for the bodies of the sample house
// (walls with their openings, solids, voids, roofs) against CGAL's volume of
// the closed triangles the real-time view makes of the same faces.
#include <gtest/gtest.h>

#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/repair_polygon_soup.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../InputTestEnv.h"
#include "commands/info/Dlg_Info.h"
#include "io/DrawingFileIO.h"
#include "graphics/TriangleOutput.h"
#include "graphics/VisitorRender.h"
#include "kernel/area_measure.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/AoWand.h"
#include "graphics/ScreenGeomServices.h"
#include "model/ObjRef.h"
#include "platform/codepage.h"
#include "store/MemMem.h"

#include "tests/support/SamplesDir.h"

namespace {

namespace PMP = CGAL::Polygon_mesh_processing;
using K = CGAL::Simple_cartesian<double>;
using Mesh = CGAL::Surface_mesh<K::Point_3>;

// The front faces of every triangle the view would draw.
struct Soup : FaceSink {
  void SetColor(double, double, double, double, double) override {}
  void SetTexture(int32_t, int32_t, const Punkt3D&) override {}
  void SetBothSides(int32_t flag) override {
    bothSides = flag;
    back = false;
  }
  void DrawTriangle(int32_t, const Punkt3D c[3], const Punkt3D[3]) override {
    if (!back) {
      std::array<std::size_t, 3> face{};
      for (int i = 0; i < 3; ++i) face[static_cast<std::size_t>(i)] = Index(c[i]);
      if (face[0] != face[1] && face[1] != face[2] && face[0] != face[2]) faces.push_back(face);
    }
    back = bothSides != 0 && !back;
  }
  std::size_t Index(const Punkt3D& p) {
    const std::array<long long, 3> key{std::llround(p.x * 1e7), std::llround(p.y * 1e7), std::llround(p.z * 1e7)};
    const auto [it, added] = index.emplace(key, points.size());
    if (added) points.emplace_back(p.x, p.y, p.z);
    return it->second;
  }
  std::vector<K::Point_3> points;
  std::vector<std::array<std::size_t, 3>> faces;
  std::map<std::array<long long, 3>, std::size_t> index;
  int32_t bothSides = 0;
  bool back = false;
};

// CGAL's volume of the body's triangles; false when they do not close.
bool CgalVolume(int32_t obj, double& volume) {
  Soup soup;
  VisitorRender visitor(soup);
  visitor.View().SetEnabled(0);  // the whole body, not the storey's slice
  visitor.VisitObject(obj, 0);
  if (soup.faces.empty()) return false;
  PMP::orient_polygon_soup(soup.points, soup.faces);
  Mesh mesh;
  PMP::polygon_soup_to_polygon_mesh(soup.points, soup.faces, mesh);
  if (!CGAL::is_closed(mesh)) return false;
  volume = std::fabs(PMP::volume(mesh));
  return true;
}

// The value of the information's "Volumen:" line; false without one.
bool ShownVolume(int32_t obj, double& volume) {
  Dlg_Info info;
  info.Clear();
  info.AddObjectInfo(obj);
  for (int32_t i = 0; i < info.lineCount; ++i) {
    if (tirk::platform::Utf16ToUtf8(info.infoCaptions[static_cast<std::size_t>(i)]) != "Volumen:") continue;
    const std::string value = tirk::platform::Utf16ToUtf8(info.infoValues[static_cast<std::size_t>(i)]);
    EXPECT_EQ(value.substr(value.size() - 3), " m3");
    volume = std::strtod(value.c_str(), nullptr);
    return true;
  }
  return false;
}

// The volume the line is made from, unrounded.
double KernelVolume(int32_t obj) {
  const ObjRef r(obj, 0);
  if (r.typeCode == 61) {
    ObjRef reference(obj, 0);
    const Ao::Wand wall(&reference);
    return std::fabs(VOLUMENN(wall.faces[0], Ao::Wand::kLists));
  }
  return std::fabs(VOLUMEN(GETATT(obj, 12)));
}

class InfoVolumes : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InitScreenKinds();
    InstallScreenGeomServices();
  }
  void TearDown() override {
    SetGeomKernel(nullptr);
    SETOBJLIS(0);
    InputTest::TearDown();
  }
};

TEST_F(InfoVolumes, BodyVolumesAgreeWithCgal) {
  ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d"));
  std::map<int32_t, int> checked;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    const ObjRef r(obj, 0);
    if (r.objClass != 2 || (r.typeCode != 1 && r.typeCode != 2 && r.typeCode != 4 && r.typeCode != 61)) continue;
    double shown = 0, theirs = 0;
    ASSERT_TRUE(ShownVolume(obj, shown)) << "element " << obj << " of type " << int{r.typeCode};
    if (!CgalVolume(obj, theirs)) continue;  // a roof's open faces have no volume to compare
    const double ours = KernelVolume(obj);
    EXPECT_LE(std::fabs(ours - theirs), 1e-6 * std::max(theirs, 1e-9)) << "element " << obj;
    EXPECT_NEAR(shown, theirs, 0.0005 + 1e-9) << "element " << obj;
    ++checked[r.typeCode];
  }
  EXPECT_GE(checked[61], 4) << "walls measured";
  EXPECT_GE(checked[1] + checked[4], 1) << "solids and voids measured";
}

}  // namespace
