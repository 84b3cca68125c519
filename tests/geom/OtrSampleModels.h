#pragma once

// The triangulation's sample inputs, shared by its tests and its benchmark: a
// wall with 50 window openings and a curved mesh of 9,801 four-corner faces,
// each also given as plain outlines (contours with a normal) so that the GLU
// tessellator can be run on exactly the same polygons; and an outline
// iterator over given section regions.

#include "tests/support/GeomKernelStandIn.h"
#include "geom/OTriangle.h"

#include <cmath>
#include <utility>
#include <vector>

namespace otr_sample {

using Outline = std::vector<Punkt3D>;

// One polygon with holes: an outer contour and contours inside it.
struct Polygon {
  std::vector<Outline> contours;
  Punkt3D normal;
};

struct Model {
  GeomKernelStandIn kern;
  int32_t faceList = 0;
  std::vector<int32_t> faces;
  std::vector<int32_t> openingLists;  // per face, 0 = none
  std::vector<Polygon> polygons;      // the same outlines for GLU
};

inline int32_t AddFace(Model& m, const Outline& corners, int8_t type, int8_t curved) {
  std::vector<int32_t> pts;
  for (const Punkt3D& p : corners) pts.push_back(m.kern.NewPoint(p.x, p.y, p.z));
  return m.kern.NewFace(pts, type, curved);
}

// A wall 150 long and 3 high in the plane y = 0 with 50 windows of 1.5 x 1.2.
inline void BuildWall(Model& m) {
  const Outline wall{{0, 0, 0}, {150, 0, 0}, {150, 0, 3}, {0, 0, 3}};
  const int32_t face = AddFace(m, wall, 1, 0);
  Polygon poly{{wall}, {0, -1, 0}};
  std::vector<int32_t> holders;
  for (int i = 0; i < 50; ++i) {
    const double x = 1.0 + 3.0 * i;
    const Outline win{{x, 0, 0.9}, {x + 1.5, 0, 0.9}, {x + 1.5, 0, 2.1}, {x, 0, 2.1}};
    const std::vector<int32_t> openingFaces{AddFace(m, win, 7, 0)};
    holders.push_back(m.kern.NewOpeningHolder(openingFaces));
    poly.contours.push_back(Outline(win.rbegin(), win.rend()));
  }
  m.faces = {face};
  m.openingLists = {m.kern.NewList(holders)};
  m.faceList = m.kern.NewList(m.faces);
  m.polygons = {poly};
}

// The curved mesh's points across and along its half cylinder.
constexpr int kMeshAround = 100, kMeshAlong = 100;

// The mesh's points, kMeshAround to a row, row by row along the axis.
inline std::vector<Punkt3D> CylinderMeshPositions() {
  std::vector<Punkt3D> pos(kMeshAround * kMeshAlong);
  for (int j = 0; j < kMeshAlong; ++j)
    for (int i = 0; i < kMeshAround; ++i) {
      const double a = M_PI * i / (kMeshAround - 1);
      pos[j * kMeshAround + i] = Punkt3D(5 * std::cos(a), 0.2 * j, 5 * std::sin(a));
    }
  return pos;
}

// A curved mesh of 100 x 100 points (10,000 vertices) over a half cylinder:
// every quad a curved face sharing its corners with its neighbours (curved
// in one direction only, so each quad stays planar, as faces must).
inline void BuildCylinderMesh(Model& m) {
  const int around = kMeshAround, along = kMeshAlong;
  const std::vector<Punkt3D> pos = CylinderMeshPositions();
  std::vector<int32_t> pt(around * along);
  for (std::size_t k = 0; k < pos.size(); ++k) pt[k] = m.kern.NewPoint(pos[k].x, pos[k].y, pos[k].z);
  for (int j = 0; j + 1 < along; ++j)
    for (int i = 0; i + 1 < around; ++i) {
      const int a = j * around + i, b = a + 1, c = a + around + 1, d = a + around;
      const std::vector<int32_t> corners{pt[a], pt[d], pt[c], pt[b]};
      const Outline o{pos[a], pos[d], pos[c], pos[b]};
      m.faces.push_back(m.kern.NewFace(corners, 1, 1));
      m.openingLists.push_back(0);
      Punkt3D nrm = Cross(o[1] - o[0], o[2] - o[0]);
      m.polygons.push_back({{o}, nrm.Normalize()});
    }
  m.faceList = m.kern.NewList(m.faces);
}

// Regions of a section face: each region a start point and straight edges.
class RegionIterator : public UmrissIterator {
 public:
  explicit RegionIterator(std::vector<Outline> regions) : regions_(std::move(regions)) {}
  int32_t NextRegion(Punkt3D& p, int32_t& kind) override {
    if (region_ >= regions_.size()) return 0;
    p = regions_[region_][0];
    kind = 14;
    elem_ = 1;
    return 1;
  }
  int32_t NextLine(int32_t& kind) override {
    if (region_ >= regions_.size()) return 0;
    if (elem_ >= regions_[region_].size()) {
      ++region_;
      kind = 14;
      return 0;
    }
    point_ = regions_[region_][elem_++];
    kind = 1;
    return 1;
  }
  void GetPoint(Punkt3D& p) override { p = point_; }

 private:
  std::vector<Outline> regions_;
  size_t region_ = 0, elem_ = 0;
  Punkt3D point_;
};

}  // namespace otr_sample
