// The exact output of the triangulation, pinned: vertex positions and normals
// of the normals pass, then per face the record list with the positions and
// normals of every vertex it refers to, all hashed bit for bit. The hashes
// were taken from the straightforward form of the engine (one tessellator per
// face, every case through GLU, the literal snapping scan); faster forms must
// give the same triangles in the same order. The hashes also depend on the
// GLU library's output: a different GLU may legitimately change them.

#include "OtrOutputHash.h"
#include "OtrSampleModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using otr_sample::Hash;
using otr_sample::Model;
using otr_sample::Outline;

// A full run over the model's faces, as the shaded outputs make it.
uint64_t RunHash(Model& m) {
  SetGeomKernel(&m.kern);
  const uint64_t h = otr_sample::RunHash(m);
  SetGeomKernel(nullptr);
  return h;
}

// The output of each face of a run, hashed face by face, triangulated in the
// given order of face numbers.
std::vector<uint64_t> FaceHashes(Model& m, const std::vector<size_t>& order) {
  std::vector<uint64_t> hashes(m.faces.size());
  SetGeomKernel(&m.kern);
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(m.faceList);
  for (size_t i : order) {
    Hash h;
    FlaecheFields f;
    m.kern.GETFLCH2(m.faces[i], f);
    Punkt3D normal;
    int32_t records = 0;
    h.Int(otrEngine.otrTriangulateFlaeche(f, m.openingLists[i], normal, records));
    h.Point(normal);
    h.Records(records, false);
    hashes[i] = h.h;
  }
  SetGeomKernel(nullptr);
  return hashes;
}

// A small generator with a fixed sequence on every platform.
struct Lcg {
  uint64_t s;
  double Next() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(s >> 11) / 9007199254740992.0;  // [0, 1)
  }
};

// A vector with coordinates in [-0.5, 0.5), drawn z first, then y, then x
// (the recorded hashes were made with this order).
Punkt3D RandomDirection(Lcg& rng) {
  const double z = rng.Next() - 0.5;
  const double y = rng.Next() - 0.5;
  const double x = rng.Next() - 0.5;
  return Punkt3D(x, y, z);
}

void AddFaceTo(Model& m, const Outline& o, int8_t curved = 0, int32_t openings = 0) {
  m.faces.push_back(otr_sample::AddFace(m, o, 1, curved));
  m.openingLists.push_back(openings);
}

Outline Circle(int n, double r, double cx, double cy, double z) {
  Outline o;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    o.push_back({cx + r * std::cos(a), cy + r * std::sin(a), z});
  }
  return o;
}

// One face of each kind the engine meets: convex and concave, small and
// large, self-crossing, degenerate corners, snapped corners, a sharp mark,
// and curved faces with an opening whose corners take interpolated normals.
void BuildMixed(Model& m) {
  GeomKernelStandIn& k = m.kern;
  // A barrel vault of 12 curved facets; facet 5 carries a skylight, facet 7
  // an opening turned the wrong way round (no hole).
  const int kSeg = 12;
  std::vector<int32_t> lo, hi;
  std::vector<Punkt3D> plo, phi;
  for (int i = 0; i <= kSeg; ++i) {
    const double a = M_PI * i / kSeg;
    plo.push_back({5 * std::cos(a), 0, 5 * std::sin(a)});
    phi.push_back({5 * std::cos(a), 8, 5 * std::sin(a)});
    lo.push_back(k.NewPoint(plo.back().x, plo.back().y, plo.back().z));
    hi.push_back(k.NewPoint(phi.back().x, phi.back().y, phi.back().z));
  }
  auto openingIn = [&](int facet, double s0, double s1, double y0, double y1, bool reversed) {
    auto at = [&](double s, double y) {
      return plo[facet] + (plo[facet + 1] - plo[facet]) * s + Punkt3D(0, y, 0);
    };
    std::vector<int32_t> pts;
    for (const Punkt3D& p : {at(s0, y0), at(s0, y1), at(s1, y1), at(s1, y0)})
      pts.push_back(k.NewPoint(p.x, p.y, p.z));
    if (reversed) std::swap(pts[1], pts[3]);
    const std::vector<int32_t> faces{k.NewFace(pts, 7)};
    const std::vector<int32_t> holders{k.NewOpeningHolder(faces)};
    return k.NewList(holders);
  };
  for (int i = 0; i < kSeg; ++i) {
    const std::vector<int32_t> q{lo[i], hi[i], hi[i + 1], lo[i + 1]};
    m.faces.push_back(k.NewFace(q, 1, 1));
    m.openingLists.push_back(i == 5   ? openingIn(5, 0.25, 0.75, 3, 5, false)
                             : i == 7 ? openingIn(7, 0.2, 0.6, 1, 2, true)
                                      : 0);
  }
  // A sharp mark on one vault corner.
  const std::vector<int32_t> markFigures{k.NewPointFigure(hi[3])};
  m.faces.push_back(k.NewFaceOnFigures(k.NewList(markFigures), 2));
  m.openingLists.push_back(0);

  AddFaceTo(m, {{20, 0, 0}, {21, 0, 0}, {20, 1, 0}});                           // triangle
  AddFaceTo(m, {{20, 2, 0}, {23, 2, 0}, {23, 3, 0}, {21, 3, 0}, {21, 5, 0}, {20, 5, 0}});  // L
  AddFaceTo(m, {{25, 0, 0}, {26, 0, 0}, {27, 0, 0}, {27, 1, 0}, {25, 1, 0}});   // collinear corner
  AddFaceTo(m, {{25, 2, 0}, {25, 2, 0}, {27, 2, 0}, {27, 3, 0}, {25, 3, 0}});   // repeated corner
  AddFaceTo(m, {{1 + 5e-10, 30, 2}, {2, 30, 2}, {2, 31, 2}});                   // snaps to x = 1
  AddFaceTo(m, {{30, 0, 0}, {32, 1, 0}, {30, 2, 0}, {31, 1, 0}});               // dart, reflex last
  AddFaceTo(m, {{31, 4, 0}, {30, 3, 0}, {32, 4, 0}, {30, 5, 0}});               // dart, reflex first
  AddFaceTo(m, {{33, 0, 0}, {36, 3, 0}, {36, 0, 0}, {33, 1, 0}});               // bow tie
  AddFaceTo(m, Circle(50, 3, 40, 0, 1), 1);                                     // convex, 50 corners
  AddFaceTo(m, Circle(150, 3, 50, 0, 1));                                       // convex, 150 corners
  Outline star;
  for (int i = 0; i < 5; ++i) {
    const double a = M_PI / 2 + i * 4 * M_PI / 5;
    star.push_back({60 + 2 * std::cos(a), 2 * std::sin(a), 0.5 * std::cos(a)});
  }
  AddFaceTo(m, star, 1);  // self-crossing, curved: crossings get interpolated normals
  // A tilted convex quad whose corners lie on a plane through no axis.
  AddFaceTo(m, {{70, 0, 0}, {71, 0.2, 0.3}, {71.1, 1.3, 0.9}, {69.9, 1.1, 0.6}}, 1);

  // Random polygons (3 to 9 corners) in random planes: convex ones, star-
  // shaped ones and arbitrary ones, curved or not.
  Lcg rng{12345};
  for (int f = 0; f < 300; ++f) {
    const int n = 3 + static_cast<int>(rng.Next() * 7);
    const int kind = f % 3;
    const Punkt3D u = RandomDirection(rng).Normalize();
    Punkt3D v = Cross(u, RandomDirection(rng));
    v.Normalize();
    const Punkt3D o(100 + 10 * (f % 20), 10 * (f / 20), rng.Next());
    Outline poly;
    for (int i = 0; i < n; ++i) {
      double a = 2 * M_PI * i / n, r = 1.0;
      if (kind == 1) r = 0.3 + rng.Next();
      if (kind == 2) a = 2 * M_PI * rng.Next();
      poly.push_back(o + u * (r * std::cos(a)) + v * (r * std::sin(a)));
    }
    AddFaceTo(m, poly, static_cast<int8_t>(f % 2));
  }
  m.faceList = k.NewList(m.faces);
}

// A region closed on its start point, as the section outlines give it.
Outline Closed(Outline o) {
  o.push_back(o.front());
  return o;
}

// Section regions: several regions triangulated at once, along +z and -z.
uint64_t SectionHash() {
  GeomKernelStandIn kern;
  SetGeomKernel(&kern);
  Hash h;
  for (const double nz : {1.0, -1.0}) {
    otr_sample::RegionIterator it({Closed({{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, 0}}),
                                   Closed({{1, 1, 0}, {1, 3, 0}, {2, 3, 0}, {2, 1, 0}}),
                                   Closed({{3, 1, 0}, {3, 3, 0}, {5, 3, 0}, {5, 1, 0}}),
                                   Closed({{10, 0, 0}, {12, 0, 0}, {11, 1.5, 0}}),
                                   Closed(Circle(20, 1, 20, 0, 0))});
    otrEngine.Begin(nullptr, -1);
    int32_t count = 0;
    for (int i = 0; i < 5; ++i) otrEngine.otrAddUmriss(it, count);
    otrEngine.otrTriangulateUmriss(Punkt3D(0, 0, nz), count);
    h.Records(count);
    h.Int(otrVertexCount);
    // A single convex region alone.
    otr_sample::RegionIterator one({Closed(Circle(12, 1, 0, 0, 0))});
    otrEngine.Begin(nullptr, -1);
    count = 0;
    otrEngine.otrAddUmriss(one, count);
    otrEngine.otrTriangulateUmriss(Punkt3D(0, 0, nz), count);
    h.Records(count);
  }
  SetGeomKernel(nullptr);
  return h.h;
}

}  // namespace

TEST(OTriangleFixedOutput, SampleModelsGiveTheRecordedTriangles) {
  const struct {
    const char* name;
    std::function<void(Model&)> build;
    const char* hash;
  } cases[] = {
      {"wall with 50 openings", otr_sample::BuildWall, "d80b2b37268cc60c"},
      {"curved mesh", otr_sample::BuildCylinderMesh, "3ae52839a83b976e"},
      {"mixed faces", BuildMixed, "19100cc1d6dc99e3"},
  };
  // Both forms of the engine's steps: in three operands where the processor
  // has them, and the plain ones.
  for (const bool threeOperands : {true, false}) {
    OtrAllowThreeOperandSteps(threeOperands);
    for (const auto& c : cases) {
      auto m = std::make_unique<Model>();
      c.build(*m);
      EXPECT_EQ(otr_sample::Hex(RunHash(*m)), c.hash) << c.name << (threeOperands ? "" : ", plain steps");
    }
  }
  OtrAllowThreeOperandSteps(true);
}

TEST(OTriangleFixedOutput, SectionRegionsGiveTheRecordedTriangles) {
  EXPECT_EQ(otr_sample::Hex(SectionHash()), "c27cf64dc143e5d4");
}

// The outputs take what the normals pass learnt of a face in whatever order
// they triangulate the faces, and twice over.
TEST(OTriangleFixedOutput, FaceOrderDoesNotChangeAFacesTriangles) {
  auto m = std::make_unique<Model>();
  BuildMixed(*m);
  std::vector<size_t> forward(m->faces.size());
  for (size_t i = 0; i < forward.size(); ++i) forward[i] = i;
  std::vector<size_t> shuffled(forward.rbegin(), forward.rend());
  shuffled.insert(shuffled.end(), forward.begin(), forward.begin() + 40);
  EXPECT_EQ(FaceHashes(*m, forward), FaceHashes(*m, shuffled));
}
