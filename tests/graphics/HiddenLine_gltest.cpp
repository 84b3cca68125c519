// The visible pieces the hidden-line computation draws, checked against a
// z-buffer of the same faces rendered by Mesa: every face is drawn with its
// number as colour into an EGL pbuffer, so each pixel names the face in
// front. Points along every drawn edge must lie in front of (or on) that
// face's plane somewhere within a small pixel neighbourhood; points of the
// pieces that were removed must lie behind the face in front.

#include "RecordingOutput.h"
#include "engine/GlContextFixture.h"
#include "io/DrawingTestEnv.h"
#include "graphics/Export2DProgram.h"
#include "graphics/HiddenLine.h"
#include "io/Zng2d.h"
#include "kernel/KernelServices.h"
#include "kernel/export2d_file.h"
#include "kernel/views.h"
#include "kernel/object_table.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "graphics/KernelGraphics.h"
#include "graphics/VisitorHdlWrite.h"
#include "kernel/hidden_line_file.h"
#include "store/BinFile.h"
#include "tests/support/HiddenLineScenes.h"
#include "tests/support/TempFile.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/SamplesDir.h"
#include "tests/support/Installed.h"

namespace {

using hlscene::P3;

constexpr int kPixels = 512;

struct Plane {
  double nx, ny, nz, d;
  double Value(double x, double y, double z) const { return nx * x + ny * y + nz * z + d; }
};

struct Segment {
  double ax, ay, bx, by;
};

double DistanceToSegment(const Segment& s, double px, double py) {
  const double dx = s.bx - s.ax, dy = s.by - s.ay;
  const double l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((px - s.ax) * dx + (py - s.ay) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (s.ax + t * dx), py - (s.ay + t * dy));
}

class ZBuffer {
 public:
  ZBuffer(const hlscene::Scene& scene, vexatest::GlContext& gl) {
    x0 = y0 = 1e300;
    double x1 = -1e300, y1 = -1e300, z0 = 1e300, z1 = -1e300;
    for (const auto& f : scene.faces)
      for (const auto& p : f.points) {
        x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]);
        y0 = std::min(y0, p[1]), y1 = std::max(y1, p[1]);
        z0 = std::min(z0, p[2]), z1 = std::max(z1, p[2]);
      }
    const double size = std::max(x1 - x0, y1 - y0) * 1.1;
    x0 -= (size - (x1 - x0)) / 2;
    y0 -= (size - (y1 - y0)) / 2;
    pixel = size / kPixels;
    for (const auto& f : scene.faces) {
      const P3 n = hlscene::Normal(f.Outline());
      planes.push_back({n[0], n[1], n[2], -(n[0] * f.points[0][0] + n[1] * f.points[0][1] + n[2] * f.points[0][2])});
    }
    glViewport(0, 0, kPixels, kPixels);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The eye looks down -z: the largest z is the nearest.
    glOrtho(x0, x0 + size, y0, y0 + size, -(z1 + 1), -(z0 - 1));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DITHER);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (std::size_t i = 0; i < scene.faces.size(); ++i) {
      const uint32_t id = static_cast<uint32_t>(i + 1);
      glColor3ub(static_cast<GLubyte>(id & 0xFF), static_cast<GLubyte>((id >> 8) & 0xFF),
                 static_cast<GLubyte>((id >> 16) & 0xFF));
      const auto& f = scene.faces[i];
      // Through GLU's tessellator: outlines need not be convex, holes are
      // left open (odd winding).
      GLUtesselator* tess = gluNewTess();
      gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
      gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<void (*)()>(glBegin));
      gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<void (*)()>(glEnd));
      gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<void (*)()>(glVertex3dv));
      std::vector<std::array<double, 3>> coords(f.points.begin(), f.points.end());
      gluTessBeginPolygon(tess, nullptr);
      for (std::size_t c = 0; c < f.ContourCount(); ++c) {
        gluTessBeginContour(tess);
        for (std::size_t k = f.ContourBegin(c); k < f.ContourEnd(c); ++k) gluTessVertex(tess, coords[k].data(), coords[k].data());
        gluTessEndContour(tess);
      }
      gluTessEndPolygon(tess);
      gluDeleteTess(tess);
    }
    glFinish();
    const std::vector<uint8_t> rgba = gl.readPixels();
    front.resize(static_cast<std::size_t>(kPixels) * kPixels);
    for (std::size_t i = 0; i < front.size(); ++i)
      front[i] = static_cast<int>(rgba[4 * i] | (rgba[4 * i + 1] << 8) | (rgba[4 * i + 2] << 16)) - 1;
  }

  // The face in front at the pixel (-1 background or outside).
  int FrontFace(int px, int py) const {
    if (px < 0 || py < 0 || px >= kPixels || py >= kPixels) return -1;
    return front[static_cast<std::size_t>(py) * kPixels + px];
  }
  // True when the point lies behind the plane of the face in front at some
  // pixel (hidden = true) or in front of all of them (hidden = false)
  // within radius pixels of it.
  bool BehindSomewhere(double x, double y, double z, int radius, double tol) const {
    const int cx = static_cast<int>(std::floor((x - x0) / pixel)), cy = static_cast<int>(std::floor((y - y0) / pixel));
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const int f = FrontFace(cx + dx, cy + dy);
        if (f >= 0 && planes[static_cast<std::size_t>(f)].Value(x, y, z) < -tol) return true;
      }
    return false;
  }
  bool VisibleSomewhere(double x, double y, double z, int radius, double tol) const {
    const int cx = static_cast<int>(std::floor((x - x0) / pixel)), cy = static_cast<int>(std::floor((y - y0) / pixel));
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const int f = FrontFace(cx + dx, cy + dy);
        if (f < 0 || planes[static_cast<std::size_t>(f)].Value(x, y, z) >= -tol) return true;
      }
    return false;
  }

  double x0, y0, pixel;
  std::vector<Plane> planes;
  std::vector<int> front;
};

class HiddenLineOracle : public ::testing::TestWithParam<std::string> {};

std::vector<Segment> DrawnLines(const RecordingOutput& out) {
  std::vector<Segment> drawn;
  for (const auto& p : out.primitives)
    if (p.kind == "line") drawn.push_back({p.values[0], p.values[1], p.values[2], p.values[3]});
  return drawn;
}

struct Edge3 {
  P3 a, b;
};

// True when another edge at another depth runs through the point in the
// drawing plane: which of them a drawn line there belongs to is open.
bool SharedWithEdgeAtOtherDepth(const std::vector<Edge3>& edges, double x, double y, double z, double onLine,
                                double tol) {
  for (const Edge3& e : edges) {
    const Segment s{e.a[0], e.a[1], e.b[0], e.b[1]};
    if (DistanceToSegment(s, x, y) >= onLine) continue;
    const double dx = e.b[0] - e.a[0], dy = e.b[1] - e.a[1], l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((x - e.a[0]) * dx + (y - e.a[1]) * dy) / l2, 0.0, 1.0) : 0.0;
    if (std::fabs(e.a[2] + t * (e.b[2] - e.a[2]) - z) > tol) return true;
  }
  return false;
}

// Samples every edge of the scene every half pixel and checks the drawn and
// the removed pieces against the z-buffer.
void CheckAgainstZBuffer(const std::string& what, const hlscene::Scene& scene, const ZBuffer& zbuffer,
                         const std::vector<Segment>& drawn, int minVisible, int minHidden) {
  ASSERT_FALSE(drawn.empty()) << what;
  const double px = zbuffer.pixel;
  const double onLine = px * 1e-4;
  const double tol = px * 1e-3;
  int visibleSamples = 0, hiddenSamples = 0;
  std::vector<Edge3> edges;
  for (const auto& face : scene.faces)
    for (std::size_t c = 0; c < face.ContourCount(); ++c)
      for (std::size_t i = face.ContourBegin(c); i < face.ContourEnd(c); ++i)
        edges.push_back({face.points[i], face.points[i + 1 < face.ContourEnd(c) ? i + 1 : face.ContourBegin(c)]});
  for (std::size_t fi = 0; fi < scene.faces.size(); ++fi) {
    const auto& face = scene.faces[fi];
    const auto& pts = face.points;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      if (!face.colours.empty() && face.colours[i] < 1) continue;
      std::size_t contour = 0;
      while (face.ContourEnd(contour) <= i) ++contour;
      const P3& a = pts[i];
      const P3& b = pts[i + 1 < face.ContourEnd(contour) ? i + 1 : face.ContourBegin(contour)];
      const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
      // The drawn pieces of this edge: drawn lines lying on it.
      std::vector<Segment> pieces;
      const Segment edge{a[0], a[1], b[0], b[1]};
      for (const auto& s : drawn)
        if (DistanceToSegment(edge, s.ax, s.ay) < onLine && DistanceToSegment(edge, s.bx, s.by) < onLine)
          pieces.push_back(s);
      const int samples = static_cast<int>(len / (px * 0.5));
      for (int k = 1; k < samples; ++k) {
        const double t = static_cast<double>(k) / samples;
        const double x = a[0] + t * (b[0] - a[0]), y = a[1] + t * (b[1] - a[1]), z = a[2] + t * (b[2] - a[2]);
        // Within two pixels of the edge's ends or of a piece's ends the
        // raster cannot tell.
        if (std::hypot(x - a[0], y - a[1]) < 2 * px || std::hypot(x - b[0], y - b[1]) < 2 * px) continue;
        bool nearEnd = false, inPiece = false;
        for (const auto& s : pieces) {
          nearEnd = nearEnd || std::hypot(x - s.ax, y - s.ay) < 2 * px || std::hypot(x - s.bx, y - s.by) < 2 * px;
          inPiece = inPiece || DistanceToSegment(s, x, y) < onLine;
        }
        if (nearEnd) continue;
        if (inPiece) {
          ++visibleSamples;
          EXPECT_TRUE(zbuffer.VisibleSomewhere(x, y, z, 2, tol) ||
                      SharedWithEdgeAtOtherDepth(edges, x, y, z, onLine, tol))
              << what << ": face " << fi << " edge " << i << " drawn at (" << x << ", " << y << ") but hidden";
          continue;
        }
        // A removed piece is either hidden or drawn once by another face
        // whose edge runs along it.
        bool drawnElsewhere = false;
        for (const auto& s : drawn) drawnElsewhere = drawnElsewhere || DistanceToSegment(s, x, y) < onLine;
        if (drawnElsewhere) continue;
        ++hiddenSamples;
        EXPECT_TRUE(zbuffer.BehindSomewhere(x, y, z, 1, tol) || SharedWithEdgeAtOtherDepth(edges, x, y, z, onLine, tol))
            << what << ": face " << fi << " edge " << i << " removed at (" << x << ", " << y << ") but visible";
      }
    }
  }
  EXPECT_GT(visibleSamples, minVisible) << what;
  EXPECT_GT(hiddenSamples, minHidden) << what;
}

TEST_P(HiddenLineOracle, DrawnPiecesAreVisibleAndRemovedPiecesHiddenInTheDepthBuffer) {
  const hlscene::Scene scene = hlscene::Named(GetParam());
  vexatest::GlContext gl(kPixels, kPixels);
  ASSERT_TRUE(gl.valid()) << gl.error();
  ASSERT_TRUE(gl.makeCurrent());
  const ZBuffer zbuffer(scene, gl);

  TempFile source("hidden_line_oracle", ".hdl");
  const int32_t faces = hlscene::WriteSource(scene, source.Name());
  RecordingOutput out(64, 64, Box(zbuffer.x0, zbuffer.y0, zbuffer.x0 + 1, zbuffer.y0 + 1));
  GraphikOutput* previous = g_curOutput;
  g_curOutput = &out;
  HiddenLine hl;
  ASSERT_EQ(hl.Begin(source.Name(), faces, 1), 1);
  while (hl.Step() < 100) {
  }
  g_curOutput = previous;
  CheckAgainstZBuffer(GetParam(), scene, zbuffer, DrawnLines(out), 100, 20);
}

// Coplanar faces that share an edge, and box edges shared by two faces:
// every stretch of the picture is drawn once.
TEST_P(HiddenLineOracle, NoStretchIsDrawnTwice) {
  const hlscene::Scene scene = hlscene::Named(GetParam());
  TempFile source("hidden_line_once", ".hdl");
  const int32_t faces = hlscene::WriteSource(scene, source.Name());
  RecordingOutput out(64, 64, Box(0, 0, 1, 1));
  GraphikOutput* previous = g_curOutput;
  g_curOutput = &out;
  ASSERT_EQ(HiddenLine().Run(source.Name(), faces, 1), 1);
  g_curOutput = previous;
  std::vector<Segment> drawn;
  for (const auto& p : out.primitives)
    if (p.kind == "line") drawn.push_back({p.values[0], p.values[1], p.values[2], p.values[3]});
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Segment& s = drawn[i];
    const double len = std::hypot(s.bx - s.ax, s.by - s.ay);
    for (double t : {0.3, 0.5, 0.7}) {
      const double x = s.ax + t * (s.bx - s.ax), y = s.ay + t * (s.by - s.ay);
      for (std::size_t j = i + 1; j < drawn.size(); ++j) {
        const Segment& o = drawn[j];
        const double dx = o.bx - o.ax, dy = o.by - o.ay;
        // Only lines along the same direction count as drawing it twice.
        const double cross = std::fabs(dx * (s.by - s.ay) - dy * (s.bx - s.ax));
        if (cross > 1e-9 * len * std::hypot(dx, dy)) continue;
        EXPECT_GT(DistanceToSegment(o, x, y), 1e-7) << GetParam() << ": lines " << i << " and " << j << " overlap";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, HiddenLineOracle, ::testing::ValuesIn(hlscene::Names()),
                         [](const auto& info) { return info.param; });

// The faces of a hidden-line source file, one contour each.
hlscene::Scene ReadSource(const std::string& path, int32_t faces) {
  hlscene::Scene scene;
  BinFile f(path, "rb", 1);
  for (int32_t i = 0; i < faces; ++i) {
    f.ReadInt();
    const int32_t count = f.ReadInt();
    for (int k = 0; k < 3; ++k) f.ReadDouble();
    const int32_t layer = f.ReadInt();
    hlscene::Face face;
    face.layer = layer;
    // A contour ends with the copy of its first point (colour -1); the
    // joining entries between contours carry -1 too and are left out.
    std::size_t begin = 0;
    for (int32_t k = 0; k < count; ++k) {
      const double x = f.ReadDouble(), y = f.ReadDouble(), z = f.ReadDouble();
      const int16_t colour = static_cast<int16_t>(f.ReadShort());
      f.ReadShort();
      if (colour == -1) {
        if (face.points.size() > begin) face.contourEnds.push_back(face.points.size());
        begin = face.points.size();
        continue;
      }
      face.points.push_back({x, y, z});
      face.colours.push_back(colour);
    }
    scene.faces.push_back(face);
  }
  return scene;
}

class SampleHouseHiddenLine : public DrawingFileTest {};

// The sample house seen from the south-west above: its bodies, roofs and
// walls write their faces through the hidden-line walk, and the drawn
// picture passes the same z-buffer check.
TEST_F(SampleHouseHiddenLine, FacesOfTheModelGiveAPictureTheDepthBufferAgreesWith) {
  ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d"));
  hlscene::UseAsKernelView(hlscene::View(-1.0, -1.4, 0.9));
  const HiddenLineModelWalk previousWalk = SetHiddenLineModelWalk(nullptr);
  InstallHiddenLineWalk();
  std::string path;
  int32_t faces = 0, status = -1;
  HDLSCHREIBEN(path, faces, status);
  SetHiddenLineModelWalk(previousWalk);
  ASSERT_EQ(status, 0);
  ASSERT_GT(faces, 20);
  const hlscene::Scene scene = ReadSource(path, faces);
  for (const auto& f : scene.faces)
    EXPECT_GT(hlscene::Normal(f.Outline())[2], -1e-9) << "turned to the viewer or edge-on";

  vexatest::GlContext gl(kPixels, kPixels);
  ASSERT_TRUE(gl.valid()) << gl.error();
  ASSERT_TRUE(gl.makeCurrent());
  const ZBuffer zbuffer(scene, gl);
  RecordingOutput out(64, 64, Box(zbuffer.x0, zbuffer.y0, zbuffer.x0 + 1, zbuffer.y0 + 1));
  GraphikOutput* previous = g_curOutput;
  g_curOutput = &out;
  const int32_t ran = HiddenLine().Run(path, faces, 1);
  g_curOutput = previous;
  ASSERT_EQ(ran, 1);
  CheckAgainstZBuffer("haus.3d", scene, zbuffer, DrawnLines(out), 200, 50);
}

// The export mode of the kernel's parameters (1 hidden-line without 2D).
struct HiddenLineExportParams : KernelServices {
  int32_t IGTPAR(int32_t n) override { return n == 66 ? 1 : 0; }
};

// The lines of the model's polygons in the drawing plane.
std::vector<Segment> PolygonLines() {
  std::vector<Segment> lines;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    const ObjEntry e = ReadObj(obj);
    if (e.cls != Ao::Poly::kObjClass || e.type != Ao::Poly::kTypeCode) continue;
    int32_t layer = 0, figures = 0, viewCode = 0, extra = 0;
    GETPOLY(e.rec, layer, figures, viewCode, extra);
    for (int32_t c = figures, fig = 0; LISNEXT(c, fig) != 0;) {
      const ObjEntry f = ReadObj(fig);
      if (f.cls != 1 || f.type != Ao::Line::kTypeCode) continue;
      int32_t pen = 0, type = 0, ends[2] = {};
      GETLIN(f.rec, pen, type, ends);
      double a[3], b[3];
      PktMemGet(ends[0], a[0], a[1], a[2]);
      PktMemGet(ends[1], b[0], b[1], b[2]);
      lines.push_back({a[0], a[1], b[0], b[1]});
    }
  }
  return lines;
}

// The sample house exported as a hidden-line drawing and read back as a 2D
// drawing: the lines of the drawing, moved back by the window's corner,
// pass the z-buffer check of the faces the model writes.
TEST_F(SampleHouseHiddenLine, HiddenLineDrawingReadBackAgreesWithTheDepthBuffer) {
  ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d"));
  hlscene::UseAsKernelView(hlscene::View(-1.0, -1.4, 0.9));
  SETFENSTER(-50, -40, 50, 40);
  // The program's hidden-line walk and export; what was installed before
  // comes back also when an assertion ends the test early.
  const Installed walk(SetHiddenLineModelWalk, nullptr);
  InstallHiddenLineWalk();
  const Installed hiddenLine(SetHiddenLineExport, nullptr);
  InstallHiddenLineExport();
  std::string source;
  int32_t faces = 0, status = -1;
  HDLSCHREIBEN(source, faces, status);
  ASSERT_EQ(status, 0);
  const hlscene::Scene scene = ReadSource(source, faces);
  std::filesystem::remove(source);

  TempFile drawing("haus_hidden", ".2d");
  {
    HiddenLineExportParams params;
    KernelServices* previousServices = SetKernelServices(&params);
    std::unique_ptr<CadFile> file = CadFileOpen(drawing.Path(), 1);
    ASSERT_TRUE(file);
    Export2DProgramScope scope;
    const int32_t handle = CadFileAttach(file.get());
    SICH2DZNG(handle, 1, status);
    CadFileDetach(handle);
    SetKernelServices(previousServices);
  }
  ASSERT_EQ(status, 0);

  ResetDrawingDocument();
  const DrawingFileResult read = InsertDrawing2d(drawing.Path(), -50, -40);
  ASSERT_EQ(read.code, 0) << read.value;
  const std::vector<Segment> lines = PolygonLines();

  vexatest::GlContext gl(kPixels, kPixels);
  ASSERT_TRUE(gl.valid()) << gl.error();
  ASSERT_TRUE(gl.makeCurrent());
  const ZBuffer zbuffer(scene, gl);
  CheckAgainstZBuffer("haus.2d", scene, zbuffer, lines, 200, 50);
}

}  // namespace
