// Section caps of bodies cut open at the depth limits: closed contours,
// outer ones and holes turned opposite ways per side, and cap areas equal to
// CGAL's slice of the same faces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geom/Umriss.h"
#include "graphics/HSchnitt.h"
#include "graphics/TriangleOutput.h"
#include "graphics/VisitorView.h"
#include "kernel/CgalSlices.h"
#include "kernel/ElementTestEnv.h"
#include "kernel/PolyhedronBodies.h"
#include "kernel/hidden_line_file.h"
#include "kernel/object_table.h"
#include "kernel/view_state.h"
#include "kernel/views.h"
#include "store/BinFile.h"
#include "store/MemMem.h"

#include <filesystem>
#include <functional>

namespace {

using planbodies::Body;
using planbodies::Loop;

// The contours of the section outline.
std::vector<Loop> Contours() {
  std::vector<Loop> loops;
  const Umriss& s = HSchnitt::SectionOutline();
  for (int32_t i = 0; i < s.count; ++i) {
    const Umriss::Item& item = s.items[static_cast<size_t>(i)];
    if (item.kind == 15) loops.emplace_back();
    if (!loops.empty()) loops.back().push_back({item.point.x, item.point.y});
  }
  return loops;
}

// What the caps hand on, in order.
class CapRecorder : public HSchnitt {
 public:
  using HSchnitt::HSchnitt;
  struct Cap {
    int32_t side;
    std::vector<Loop> outer, holes;
  };
  void AddOuter() override {
    calls += "O";
    caps.push_back({Side(), Contours(), {}});
  }
  void AddInner() override {
    calls += "I";
    for (Loop& l : Contours()) caps.back().holes.push_back(std::move(l));
  }
  void Finish() override { calls += "F"; }
  std::vector<Cap> caps;
  std::string calls;
};

double Area(const std::vector<Loop>& loops) { return planbodies::TotalArea(loops); }

class SectionCapTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    visitor.View().depthLow = low;
    visitor.View().depthHigh = high;
  }
  // A void object on the body's faces (layer 3); its object number.
  int32_t Void(const Body& body) {
    BodyFields f;
    f.layer = 3;
    f.faces = planbodies::FaceList(body);
    const int32_t rec = Records().putBody(ElementKind::Leer, f);
    int32_t obj = 0;
    NEWOBJ(obj, 2, 4, 1, rec);
    return obj;
  }
  const double low = 1.0, high = 2.0;
  VisitorView visitor;
};

TEST_F(SectionCapTest, CapsAreClosedOrientedAndAsLargeAsTheSlice) {
  struct Case {
    const char* name;
    Body body;
    std::vector<Body> voids;
  };
  const Body box = planbodies::Prism({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, 3);
  const std::vector<Case> cases = {
      {"box", box, {}},
      {"box with a void through it", box, {planbodies::Prism({{1, 1}, {2, 1}, {2, 2}, {1, 2}}, -1, 4)}},
      {"box with two voids", box,
       {planbodies::Prism({{0.5, 0.5}, {1.5, 0.5}, {1.5, 2.5}, {0.5, 2.5}}, -1, 4),
        planbodies::Frustum(3, 1.5, 0.5, 0.5, 0.5, 2.5, 12)}},
      {"cylinder", planbodies::Frustum(1, 2, 1.5, 1.5, -1, 4, 24), {}},
      {"cone", planbodies::Frustum(0, 0, 3, 0.5, 0, 3, 16), {}},
      {"roof", planbodies::Gable(0, 6, 3, -2, 5), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t faces = planbodies::FaceList(c.body);
    int32_t objects = 0;
    for (auto it = c.voids.rbegin(); it != c.voids.rend(); ++it) objects = LISPUSH(objects, Void(*it));
    CapRecorder caps(&visitor);
    caps.Process(4 | 2, &faces, 1, objects);
    const std::string inner(c.voids.size(), 'I');
    EXPECT_EQ(caps.calls, "O" + inner + "F" + "O" + inner + "F");
    ASSERT_EQ(caps.caps.size(), 2u);
    for (const CapRecorder::Cap& cap : caps.caps) {
      const double h = cap.side == 1 ? high : low;
      SCOPED_TRACE(h);
      // Upper cap: outer contours counter-clockwise, holes clockwise; the
      // lower cap the other way.
      const double outerSign = cap.side == 1 ? 1 : -1;
      ASSERT_FALSE(cap.outer.empty());
      for (const Loop& l : cap.outer) {
        EXPECT_LT(std::hypot(l.front().x - l.back().x, l.front().y - l.back().y), 1e-9);
        EXPECT_GT(outerSign * planbodies::SignedArea(l), 0);
      }
      for (const Loop& l : cap.holes) {
        EXPECT_LT(std::hypot(l.front().x - l.back().x, l.front().y - l.back().y), 1e-9);
        EXPECT_LT(outerSign * planbodies::SignedArea(l), 0);
      }
      double expected = Area(planbodies::CgalCut(c.body, h));
      for (const Body& v : c.voids) expected -= Area(planbodies::CgalCut(v, h));
      EXPECT_NEAR(Area(cap.outer) - Area(cap.holes), expected, 1e-9);
      EXPECT_EQ(cap.holes.size(), c.voids.size());
    }
  }
}

TEST_F(SectionCapTest, NoCapsWithoutFlagsAndNoneWhereTheBodyOnlyTouchesTheLimit) {
  const Body box = planbodies::Prism({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, 3);
  const int32_t faces = planbodies::FaceList(box);
  CapRecorder none(&visitor);
  none.Process(0, &faces, 1, 0);
  EXPECT_EQ(none.calls, "");
  // The box's top face lies in the upper limit.
  visitor.View().depthHigh = 3.0;
  CapRecorder touching(&visitor);
  touching.Process(4, &faces, 1, 0);
  ASSERT_EQ(touching.caps.size(), 1u);
  EXPECT_TRUE(touching.caps[0].outer.empty());
}

TEST_F(SectionCapTest, AVoidOnASwitchedOffLayerLeavesNoHole) {
  const Body box = planbodies::Prism({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, 3);
  const int32_t faces = planbodies::FaceList(box);
  const int32_t hole = Void(planbodies::Prism({{1, 1}, {2, 1}, {2, 2}, {1, 2}}, -1, 4));
  PUTATT(hole, 1, -3);
  CapRecorder caps(&visitor);
  caps.Process(4, &faces, 1, LISPUSH(0, hole));
  ASSERT_EQ(caps.caps.size(), 1u);
  EXPECT_TRUE(caps.caps[0].holes.empty());
  EXPECT_NEAR(Area(caps.caps[0].outer), 12.0, 1e-9);
}

// The contours of the faces of a hidden-line source file (each ends at its
// closing copy, colour -1).
std::vector<std::vector<Loop>> SourceFaces(const std::string& path, int32_t faces) {
  BinFile f(path, "rb", 1);
  std::vector<std::vector<Loop>> out;
  for (int32_t i = 0; i < faces; ++i) {
    f.ReadInt();
    const int32_t count = f.ReadInt();
    for (int k = 0; k < 3; ++k) f.ReadDouble();
    f.ReadInt();
    std::vector<Loop> contours(1);
    for (int32_t k = 0; k < count; ++k) {
      const double x = f.ReadDouble(), y = f.ReadDouble();
      f.ReadDouble();
      const int colour = f.ReadShort();
      f.ReadShort();
      contours.back().push_back({x, y});
      if (colour == -1 && k + 1 < count) contours.emplace_back();
    }
    out.push_back(contours);
  }
  return out;
}

std::function<void()> g_walk;

TEST_F(SectionCapTest, HiddenLineCapsAreFacesOfTheSourceFileWithTheirHoles) {
  // A section between the heights 1 and 2, seen from above.
  CALLG.view.kind = 6;
  CALLG.view.lowerLimit = low;
  CALLG.view.upperLimit = high;
  SETTIEF();
  SETFENSTER(-100.0, -100.0, 100.0, 100.0);
  const Body box = planbodies::Prism({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, 3);
  const Body hole = planbodies::Prism({{1, 1}, {2, 1}, {2, 2}, {1, 2}}, -1, 4);
  const int32_t faces = planbodies::FaceList(box);
  const int32_t objects = LISPUSH(0, Void(hole));
  g_walk = [&] {
    HSchnittHdl caps(&visitor);
    caps.Process(4 | 2, &faces, 1, objects);
  };
  SetHiddenLineModelWalk([] { g_walk(); });
  std::string path;
  int32_t count = 0, status = -1;
  HDLSCHREIBEN(path, count, status);
  SetHiddenLineModelWalk(nullptr);
  ASSERT_EQ(status, 0);
  // The lower cap faces away and lies on the lower limit: only the upper one.
  ASSERT_EQ(count, 1);
  const auto written = SourceFaces(path, count);
  std::filesystem::remove(path);
  ASSERT_EQ(written[0].size(), 2u);  // the outer contour and the hole
  double area = 0;
  for (const Loop& l : written[0]) {
    EXPECT_LT(std::hypot(l.front().x - l.back().x, l.front().y - l.back().y), 1e-9);
    area += planbodies::SignedArea(l);
  }
  EXPECT_NEAR(area, Area(planbodies::CgalCut(box, high)) - Area(planbodies::CgalCut(hole, high)), 1e-9);
}

// The triangles of each cap (a cap begins with its colour).
class CapTriangles : public FaceSink {
 public:
  struct Cap {
    double area = 0, minNz = 1e9, maxNz = -1e9;
    int triangles = 0;
  };
  void SetColor(double, double, double, double, double) override { caps.emplace_back(); }
  void SetTexture(int32_t, int32_t, const Punkt3D&) override {}
  void SetBothSides(int32_t) override {}
  void DrawTriangle(int32_t, const Punkt3D c[3], const Punkt3D n[3]) override {
    Cap& cap = caps.back();
    // Signed by the turn seen from above: the side the triangle faces.
    cap.area += ((c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y)) / 2;
    for (int k = 0; k < 3; ++k) {
      cap.minNz = std::min(cap.minNz, n[k].z);
      cap.maxNz = std::max(cap.maxNz, n[k].z);
    }
    ++cap.triangles;
  }
  std::vector<Cap> caps;
};

TEST_F(SectionCapTest, RenderedCapsFaceOutwardsAndLeaveTheHolesOpen) {
  const Body box = planbodies::Prism({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, 3);
  const Body cylinder = planbodies::Frustum(1, 2, 1.5, 1.5, -1, 4, 24);
  const Body hole = planbodies::Prism({{1, 1}, {2, 1}, {2, 2}, {1, 2}}, -1, 4);
  struct Case {
    const Body* body;
    const Body* hole;
  };
  for (const Case& c : {Case{&box, nullptr}, Case{&box, &hole}, Case{&cylinder, nullptr}}) {
    const int32_t faces = planbodies::FaceList(*c.body);
    const int32_t objects = c.hole ? LISPUSH(0, Void(*c.hole)) : 0;
    CapTriangles sink;
    HSchnittRender caps(&visitor, sink);
    caps.ProcessInMode(-1, 4 | 2, &faces, 1, objects);
    ASSERT_EQ(sink.caps.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
      const double h = k == 0 ? high : low, facing = k == 0 ? 1.0 : -1.0;
      SCOPED_TRACE(h);
      double expected = Area(planbodies::CgalCut(*c.body, h));
      if (c.hole) expected -= Area(planbodies::CgalCut(*c.hole, h));
      EXPECT_NEAR(facing * sink.caps[k].area, expected, 1e-9);
      EXPECT_EQ(sink.caps[k].minNz, facing);
      EXPECT_EQ(sink.caps[k].maxNz, facing);
    }
  }
}

TEST(ChainSegmentsTest, ASingleSegmentIsNoContour) {
  Umriss segments(10), target(10);
  segments.Push(0, Punkt3D(0, 0, 1));
  segments.Push(0, Punkt3D(1, 0, 1));
  ChainSegments(segments, target, 1);
  EXPECT_EQ(target.count, 0);
  EXPECT_EQ(segments.count, 0);
}

}  // namespace
