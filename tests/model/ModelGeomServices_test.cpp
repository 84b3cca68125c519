#include "geom/OTriangle.h"
#include "kernel/KernelTestEnv.h"
#include "model/AoBogen4P.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/AoPoint.h"
#include "model/ModelGeomServices.h"
#include "model/ObjRef.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreChanges.h"
#include "tests/geom/OtrOutputHash.h"
#include "tests/model/KernelCylinderMesh.h"

#include <algorithm>
#include <memory>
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

namespace {

// Counts the store reads while installed; the records are then loaded, not read in place.
struct CountingTrace : tirk::store::ReadTrace {
  void Read(tirk::store::StoreKind, int32_t, int32_t) override { ++reads; }
  int reads = 0;
};

}  // namespace

TEST_F(ModelGeom, ACurvedFaceWithAFourPointArcReadsTheSameInPlaceAndLoaded) {
  int32_t p[6];
  const Punkt3D at[6] = {{0, 0, 0}, {4, 0, 0}, {5, 1, 0}, {5, 2, 0}, {4, 3, 0}, {0, 3, 0}};
  for (int i = 0; i < 6; ++i) p[i] = PktMemNew(at[i].x, at[i].y, at[i].z);
  const auto line = [](int32_t a, int32_t b, int16_t pen, int16_t lineType) {
    Ao::Line l;
    l.points[0] = a;
    l.points[1] = b;
    l.pen = pen;
    l.lineType = lineType;
    return l.Create();
  };
  Ao::Bogen4P arc;
  arc.first = p[1];
  arc.second = p[2];
  arc.third = p[3];
  arc.fourth = p[4];
  arc.pen = 5;
  arc.lineType = 3;
  int32_t list = 0;
  // The first line runs backwards, the last one forwards.
  LISAPPEND(list, line(p[1], p[0], 2, 1));
  LISAPPEND(list, arc.CreateObject());
  LISAPPEND(list, line(p[4], p[5], 7, 2));
  LISAPPEND(list, line(p[5], p[0], 9, 4));
  int32_t face = 0;
  PUTFLCH2(1, 1, list, 0, 0, face);

  struct Walk {
    FlaecheFields fields;
    std::vector<int32_t> points;
    std::vector<int16_t> pens, lineTypes;
    // The normals pass's reads: the active face and its corners with their
    // tags and the positions of the untagged ones.
    FlaecheFields active, next;
    std::vector<int32_t> corners, tags;
    std::vector<double> positions;
  };
  PktMemNewStamp(0);
  PktMemSetTag(p[4], 1);
  int32_t faces = 0;
  LISAPPEND(faces, face);
  const auto walk = [&] {
    Walk w;
    EXPECT_EQ(GetGeomKernel().GETFLCH2(face, w.fields), 1);
    int32_t corners[8];
    int16_t pens[8], lineTypes[8];
    int32_t count = 0;
    GetGeomKernel().GETFLCHPKTE(w.fields.ifglis, 2, corners, pens, lineTypes, 8, count);
    w.points.assign(corners, corners + count);
    w.pens.assign(pens, pens + count - 1);
    w.lineTypes.assign(lineTypes, lineTypes + count - 1);
    EXPECT_EQ(GetGeomKernel().ActiveFace(face, w.active), 1);
    // The same face by a step of a face list, then the list's end.
    int32_t cursor = faces, obj = 0;
    EXPECT_EQ(GetGeomKernel().NextActiveFace(cursor, obj, w.next), 1);
    EXPECT_EQ(obj, face);
    EXPECT_EQ(GetGeomKernel().NextActiveFace(cursor, obj, w.next), -1);
    int32_t tags[8];
    Punkt3D positions[8];
    const int32_t n = GetGeomKernel().OutlineCorners(w.active.ifglis, 1, corners, tags, positions, 8);
    w.corners.assign(corners, corners + n);
    w.tags.assign(tags, tags + n);
    for (int32_t i = 0; i < n; ++i) w.positions.insert(w.positions.end(), {positions[i].x, positions[i].y, positions[i].z});
    return w;
  };
  const Walk inPlace = walk();
  EXPECT_EQ(inPlace.fields.iflnor, 1);
  EXPECT_EQ(inPlace.fields.ifltyp, 1);
  EXPECT_EQ(inPlace.fields.ifglis, list);
  EXPECT_GT(inPlace.fields.lfdnr, 0);
  EXPECT_EQ(inPlace.points, (std::vector<int32_t>{p[0], p[1], p[4], p[5], p[0]}));
  EXPECT_EQ(inPlace.pens, (std::vector<int16_t>{2, 5, 7, 9}));
  EXPECT_EQ(inPlace.lineTypes, (std::vector<int16_t>{1, 3 + 512, 2, 4}));
  EXPECT_EQ(inPlace.active.ifglis, list);
  EXPECT_EQ(inPlace.active.lfdnr, inPlace.fields.lfdnr);
  EXPECT_EQ(inPlace.corners, (std::vector<int32_t>{p[0], p[1], p[4], p[5]}));
  EXPECT_EQ(inPlace.tags, (std::vector<int32_t>{0, 0, 1, 0}));
  // The tagged corner's position is not read (it stays 0).
  EXPECT_EQ(inPlace.positions, (std::vector<double>{0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 3, 0}));

  CountingTrace trace;
  tirk::store::g_readTrace = &trace;
  const Walk loaded = walk();
  tirk::store::g_readTrace = nullptr;
  EXPECT_GT(trace.reads, 0);
  EXPECT_EQ(loaded.points, inPlace.points);
  EXPECT_EQ(loaded.pens, inPlace.pens);
  EXPECT_EQ(loaded.lineTypes, inPlace.lineTypes);
  EXPECT_EQ(loaded.fields.iflnor, inPlace.fields.iflnor);
  EXPECT_EQ(loaded.fields.lfdnr, inPlace.fields.lfdnr);
  EXPECT_EQ(loaded.active.ifglis, inPlace.active.ifglis);
  EXPECT_EQ(loaded.active.iflnor, inPlace.active.iflnor);
  EXPECT_EQ(loaded.corners, inPlace.corners);
  EXPECT_EQ(loaded.tags, inPlace.tags);
  EXPECT_EQ(loaded.positions, inPlace.positions);
  for (const FlaecheFields& f : {inPlace.next, loaded.next}) {
    EXPECT_EQ(f.ifltyp, inPlace.fields.ifltyp);
    EXPECT_EQ(f.iflnor, inPlace.fields.iflnor);
    EXPECT_EQ(f.ifglis, inPlace.fields.ifglis);
    EXPECT_EQ(f.iflpm, inPlace.fields.iflpm);
    EXPECT_EQ(f.lfdnr, inPlace.fields.lfdnr);
  }

  // A hidden face is no active face, nor is a line or a number past the
  // table; the fields stay as they were.
  ObjRef(face, 0).Hide();
  int32_t others = 0, cursor = 0, stepped = 0;
  for (const int32_t obj : {face, LISVAL(list), 99999}) {
    FlaecheFields fields;
    fields.ifglis = -5;
    EXPECT_EQ(GetGeomKernel().ActiveFace(obj, fields), 0) << obj;
    EXPECT_EQ(fields.ifglis, -5) << obj;
    LISAPPEND(others, obj);
  }
  // Nor by the steps of a list of them.
  cursor = others;
  for (const int32_t obj : {face, LISVAL(list), 99999}) {
    FlaecheFields fields;
    fields.ifglis = -5;
    EXPECT_EQ(GetGeomKernel().NextActiveFace(cursor, stepped, fields), 0) << obj;
    EXPECT_EQ(stepped, obj);
    EXPECT_EQ(fields.ifglis, -5) << obj;
  }
  FlaecheFields none;
  EXPECT_EQ(GetGeomKernel().NextActiveFace(cursor, stepped, none), -1);
  FlaecheFields hidden;
  EXPECT_EQ(GetGeomKernel().GETFLCH2(face, hidden), 1);
  EXPECT_EQ(hidden.ifglis, list);
}

// Chains of plain lines, which the corner walk reads in one go, give the
// corners, tags and positions of the step-by-step walk taken under a read
// trace: the first line either way round, open chains, a single line, a
// triangle, more lines than a quad's, a buffer too short or just long enough.
TEST_F(ModelGeom, ChainsOfLinesGiveTheSameCornersInPlaceAsStepByStep) {
  int32_t p[5];
  for (int i = 0; i < 5; ++i) p[i] = PktMemNew(i, i * i, 2 * i);
  struct Case {
    std::vector<std::pair<int, int>> lines;  // indices into p
    std::vector<int> corners;
    int32_t capacity;
  };
  const Case cases[] = {
      {{{0, 1}, {2, 1}, {2, 3}, {0, 3}}, {0, 1, 2, 3}, 8},
      {{{1, 0}, {1, 2}, {2, 3}, {3, 0}}, {0, 1, 2, 3}, 8},  // the first one backwards
      {{{1, 0}, {2, 1}, {3, 2}, {0, 3}}, {0, 1, 2, 3}, 8},  // every one backwards
      {{{1, 0}, {1, 2}, {3, 2}}, {0, 1, 2, 3}, 8},          // open
      {{{3, 4}}, {3, 4}, 8},
      {{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}, {0, 1, 2}, 3},
      {{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}, {0, 1, 2, 3, 4}, 8},
      {{{2, 0}, {1, 2}, {0, 1}}, {0, 2, 1}, 8},            // a closed triangle
      {{{0, 1}, {1, 2}, {2, 3}, {3, 4}}, {0, 1, 2, 3, 4}, 8},  // four lines, open
      {{{0, 1}, {2, 1}, {2, 3}, {0, 3}}, {0, 1, 2, 3}, 4},     // a quad, no room to spare
  };
  PktMemNewStamp(0);
  PktMemSetTag(p[2], 1);
  PktMemSetTag(p[3], 7);
  struct Corners {
    std::vector<int32_t> points, tags;
    std::vector<double> positions;
  };
  // With a highest tag of 1 the corner tagged 1 keeps its position; with 0
  // every corner's position comes.
  const auto corners = [](int32_t list, int32_t maxTag, int32_t capacity) {
    int32_t points[8], tags[8];
    Punkt3D positions[8];
    for (Punkt3D& p : positions) p.Set(-1, -1, -1);
    const int32_t n = GetGeomKernel().OutlineCorners(list, maxTag, points, tags, positions, capacity);
    Corners c{{points, points + n}, {tags, tags + n}, {}};
    for (int32_t i = 0; i < n; ++i)
      if (tags[i] < 1 || tags[i] > maxTag)
        c.positions.insert(c.positions.end(), {positions[i].x, positions[i].y, positions[i].z});
      else
        EXPECT_EQ(positions[i].x, -1) << i;
    return c;
  };
  for (const Case& c : cases) {
    int32_t list = 0;
    for (const auto& [a, b] : c.lines) {
      Ao::Line l;
      l.points[0] = p[a];
      l.points[1] = p[b];
      LISAPPEND(list, l.Create());
    }
    for (const int32_t maxTag : {0, 1}) {
      const Corners inPlace = corners(list, maxTag, c.capacity);
      CountingTrace trace;
      tirk::store::g_readTrace = &trace;
      const Corners loaded = corners(list, maxTag, c.capacity);
      tirk::store::g_readTrace = nullptr;
      EXPECT_GT(trace.reads, 0);
      std::vector<int32_t> expected, tags;
      std::vector<double> positions;
      for (const int i : c.corners) {
        expected.push_back(p[i]);
        tags.push_back(i == 2 ? 1 : i == 3 ? 7 : 0);
        const auto d = static_cast<double>(i);
        if (i != 2 || maxTag < 1) positions.insert(positions.end(), {d, d * d, 2 * d});
      }
      EXPECT_EQ(inPlace.points, expected) << list << " " << maxTag;
      EXPECT_EQ(inPlace.tags, tags) << list << " " << maxTag;
      EXPECT_EQ(inPlace.positions, positions) << list << " " << maxTag;
      EXPECT_EQ(loaded.points, inPlace.points) << list << " " << maxTag;
      EXPECT_EQ(loaded.tags, inPlace.tags) << list << " " << maxTag;
      EXPECT_EQ(loaded.positions, inPlace.positions) << list << " " << maxTag;
    }
  }
}

// A tag set through the services is the point store's tag under the
// current stamp; a number that names no point changes nothing.
TEST_F(ModelGeom, TagsSetThroughTheServicesAreThePointsTags) {
  const int32_t a = PktMemNew(1, 2, 3), b = PktMemNew(4, 5, 6);
  PktMemNewStamp(0);
  GetGeomKernel().PktMemSetTag(a, 11);
  GetGeomKernel().PktMemSetTag(b + 1, 12);
  GetGeomKernel().PktMemSetTag(0, 13);
  EXPECT_EQ(PktMemGetTag(a, nullptr, 1), 11);
  EXPECT_EQ(PktMemGetTag(b, nullptr, 1), 0);
  EXPECT_EQ(PktMemCount(), b);
  EXPECT_EQ(GetGeomKernel().PktMemGetTag(a), 11);
  PktMemNewStamp(0);
  EXPECT_EQ(GetGeomKernel().PktMemGetTag(a), 0);
}

// The curved mesh read from the model's own points, lines and faces gives,
// bit for bit, the triangles and normals recorded for the same mesh in the
// tests' stand-in kernel (OTriangleFixedOutput), in the same order.
TEST_F(ModelGeom, ACurvedMeshGivesTheTrianglesOfTheStandInKernel) {
  auto m = std::make_unique<otr_sample::Model>();
  otr_sample::BuildCylinderMeshInKernel(*m);
  EXPECT_EQ(otr_sample::Hex(otr_sample::RunHash(*m)), "3ae52839a83b976e");
  EXPECT_EQ(otrEngine.overflows, 0);
}

// The list step with the face's corners in one call gives what the step
// and the corner read give one after the other, in place and loaded: faces
// of lines, a face with an arc (walked the general way), a sharp-vertex
// mark and a face left out (no corners read), a hidden face, a line and a
// number past the table (no active face), then the list's end.
TEST_F(ModelGeom, AFaceListStepWithItsCornersGivesTheStepAndTheCornersApart) {
  std::vector<int32_t> quadPoints;
  const int32_t quad = Face({{0, 0, 0}, {4, 0, 0}, {4, 3, 1}, {0, 3, 1}}, &quadPoints);
  const int32_t triangle = Face({{5, 0, 0}, {6, 0, 0}, {5, 1, 0}});
  const int32_t p[4] = {PktMemNew(0, 0, 5), PktMemNew(2, 0, 5), PktMemNew(3, 1, 5), PktMemNew(2, 2, 5)};
  Ao::Line l;
  l.points[0] = p[3];
  l.points[1] = p[0];
  const int32_t closing = l.Create();
  l.points[0] = p[0];
  l.points[1] = p[1];
  int32_t arcList = 0;
  LISAPPEND(arcList, l.Create());
  Ao::Bogen4P arc;
  arc.first = p[1];
  arc.second = p[2];
  arc.third = p[2];
  arc.fourth = p[3];
  LISAPPEND(arcList, arc.CreateObject());
  LISAPPEND(arcList, closing);
  int32_t withArc = 0;
  PUTFLCH2(1, 1, arcList, 0, 0, withArc);
  int32_t markList = 0;
  LISAPPEND(markList, closing);
  int32_t mark = 0, leftOut = 0;
  PUTFLCH2(2, 0, markList, 0, 0, mark);
  PUTFLCH2(7, 0, arcList, 0, 0, leftOut);
  const int32_t hidden = Face({{0, 0, 9}, {1, 0, 9}, {1, 1, 9}});
  ObjRef(hidden, 0).Hide();
  const std::vector<int32_t> objects{quad, withArc, mark, leftOut, hidden, closing, triangle, 99999};
  int32_t list = 0;
  for (const int32_t obj : objects) LISAPPEND(list, obj);
  PktMemNewStamp(0);
  PktMemSetTag(quadPoints[2], 3);

  struct Step {
    int32_t answer = 0, obj = 0, corners = -1;
    FlaecheFields face;
    std::vector<int32_t> points, tags;
    std::vector<double> positions;
  };
  const auto take = [](Step& s, const int32_t* points, const int32_t* tags, const Punkt3D* positions) {
    s.points.assign(points, points + std::max(s.corners, 0));
    s.tags.assign(tags, tags + std::max(s.corners, 0));
    for (int32_t i = 0; i < s.corners; ++i)
      s.positions.insert(s.positions.end(), {positions[i].x, positions[i].y, positions[i].z});
  };
  // The steps of the whole list, in one call each or in two.
  const auto walk = [&](bool together) {
    std::vector<Step> steps;
    int32_t cursor = list;
    for (size_t i = 0; i <= objects.size(); ++i) {
      Step s;
      int32_t points[8], tags[8];
      Punkt3D positions[8];
      if (together) {
        s.answer = GetGeomKernel().NextActiveFaceCorners(cursor, s.obj, s.face, points, tags, positions, 8, s.corners);
      } else {
        s.answer = GetGeomKernel().NextActiveFace(cursor, s.obj, s.face);
        if (s.answer == 1 && GeomFaceHasOutline(s.face))
          s.corners = GetGeomKernel().OutlineCorners(s.face.ifglis, 0, points, tags, positions, 8);
      }
      take(s, points, tags, positions);
      steps.push_back(s);
    }
    return steps;
  };
  const auto same = [](const std::vector<Step>& a, const std::vector<Step>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].answer, b[i].answer) << what << i;
      EXPECT_EQ(a[i].obj, b[i].obj) << what << i;
      EXPECT_EQ(a[i].corners, b[i].corners) << what << i;
      EXPECT_EQ(a[i].face.ifltyp, b[i].face.ifltyp) << what << i;
      EXPECT_EQ(a[i].face.iflnor, b[i].face.iflnor) << what << i;
      EXPECT_EQ(a[i].face.ifglis, b[i].face.ifglis) << what << i;
      EXPECT_EQ(a[i].face.lfdnr, b[i].face.lfdnr) << what << i;
      EXPECT_EQ(a[i].points, b[i].points) << what << i;
      EXPECT_EQ(a[i].tags, b[i].tags) << what << i;
      EXPECT_EQ(a[i].positions, b[i].positions) << what << i;
    }
  };
  const std::vector<Step> inPlace = walk(true);
  same(inPlace, walk(false), "in place, apart: ");
  CountingTrace trace;
  tirk::store::g_readTrace = &trace;
  const std::vector<Step> loaded = walk(true);
  tirk::store::g_readTrace = nullptr;
  EXPECT_GT(trace.reads, 0);
  same(loaded, inPlace, "loaded: ");

  // What the steps are: the answers and which faces came with corners.
  std::vector<int32_t> answers, counts;
  for (const Step& s : inPlace) {
    answers.push_back(s.answer);
    counts.push_back(s.corners);
  }
  EXPECT_EQ(answers, (std::vector<int32_t>{1, 1, 1, 1, 0, 0, 1, 0, -1}));
  EXPECT_EQ(counts, (std::vector<int32_t>{4, 3, -1, -1, -1, -1, 3, -1, -1}));
  EXPECT_EQ(inPlace[0].points, quadPoints);
  EXPECT_EQ(inPlace[0].tags, (std::vector<int32_t>{0, 0, 3, 0}));
  EXPECT_EQ(inPlace[0].positions, (std::vector<double>{0, 0, 0, 4, 0, 0, 4, 3, 1, 0, 3, 1}));
  EXPECT_EQ(inPlace[1].points, (std::vector<int32_t>{p[0], p[1], p[3]}));
}
