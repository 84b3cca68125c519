#pragma once

// Shared fixture of the triangulation tests: an in-memory kernel model with
// helpers to build faces and to check the triangles in the record list.

#include "tests/support/GeomKernelStandIn.h"
#include "geom/OTriangle.h"

#include <gtest/gtest.h>

#include <vector>

class OtrTest : public ::testing::Test {
 protected:
  void SetUp() override { SetGeomKernel(&kern); }
  void TearDown() override { SetGeomKernel(nullptr); }

  std::vector<int32_t> Points(const std::vector<Punkt3D>& corners) {
    std::vector<int32_t> pts;
    for (const Punkt3D& p : corners) pts.push_back(kern.NewPoint(p.x, p.y, p.z));
    return pts;
  }
  int32_t Face(const std::vector<Punkt3D>& corners, int8_t type = 1, int8_t curved = 0,
               int32_t material = 0) {
    return kern.NewFace(Points(corners), type, curved, material);
  }
  int32_t List(std::vector<int32_t> values) { return kern.NewList(values); }
  FlaecheFields Fields(int32_t face) {
    FlaecheFields f;
    kern.GETFLCH2(face, f);
    return f;
  }

  struct Triangulated {
    int32_t ok = 0;
    int32_t records = 0;
    Punkt3D normal;
  };
  Triangulated Triangulate(int32_t face, int32_t openings = 0) {
    Triangulated t;
    t.ok = otrEngine.otrTriangulateFlaeche(Fields(face), openings, t.normal, t.records);
    return t;
  }

  // Sum of the triangle areas along the normal; false in *sameWay when a
  // triangle runs the other way round.
  static double Area(const Triangulated& t, bool* sameWay) {
    double sum = 0.0;
    *sameWay = true;
    for (int32_t i = 0; 3 * i < t.records - 2; ++i) {
      const Punkt3D& a = otrVertex[otrRecord[3 * i].index];
      const Punkt3D& b = otrVertex[otrRecord[3 * i + 1].index];
      const Punkt3D& c = otrVertex[otrRecord[3 * i + 2].index];
      const Punkt3D n = Cross(b - a, c - a);
      const double area = 0.5 * (n.x * t.normal.x + n.y * t.normal.y + n.z * t.normal.z);
      if (area < -1e-12) *sameWay = false;
      sum += area;
    }
    return sum;
  }
  static std::vector<Punkt3D> Centroids(const Triangulated& t) {
    std::vector<Punkt3D> c;
    for (int32_t i = 0; 3 * i < t.records - 2; ++i)
      c.push_back((otrVertex[otrRecord[3 * i].index] + otrVertex[otrRecord[3 * i + 1].index] +
                   otrVertex[otrRecord[3 * i + 2].index]) /
                  3.0);
    return c;
  }

  GeomKernelStandIn kern;
};
