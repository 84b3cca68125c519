#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Scenes of planar faces for the hidden-line computation, given in view
// coordinates (x, y the drawing plane, z towards the viewer), and the writer
// of the hidden-line source file they are handed over in.
namespace hlscene {

using P3 = std::array<double, 3>;

struct Face {
  std::vector<P3> points;        // closed contours, without their closing copies
  std::vector<int16_t> colours;  // per edge (from point i to the next of its contour); empty: all 1
  int32_t layer = 0;
  // Where each contour ends (exclusive); empty: one contour of all points.
  // The first contour is the outline, the others are holes.
  std::vector<std::size_t> contourEnds;

  std::size_t ContourCount() const { return contourEnds.empty() ? 1 : contourEnds.size(); }
  // Points [begin, end) of contour c.
  std::size_t ContourBegin(std::size_t c) const { return c == 0 ? 0 : contourEnds[c - 1]; }
  std::size_t ContourEnd(std::size_t c) const { return contourEnds.empty() ? points.size() : contourEnds[c]; }
  // The outline's points.
  std::vector<P3> Outline() const { return {points.begin(), points.begin() + static_cast<long>(ContourEnd(0))}; }
};

struct Scene {
  std::vector<Face> faces;
};

// An axonometric view from the direction (dx, dy, dz) (pointing to the viewer).
struct View {
  P3 x, y, z;
  View(double dx, double dy, double dz);
  P3 Apply(const P3& p) const;
};

// Makes the view the kernel's current one (a parallel view defined by its
// axes, kind 7) with a visible window that takes in everything.
void UseAsKernelView(const View& view);

// Plane normal (unit, Newell) of a contour.
P3 Normal(const std::vector<P3>& points);

// A convex solid given by its corner faces in world coordinates: each face
// is turned to face outwards, moved into the view, and kept only when it
// faces the viewer (as the face producers do).
void AddConvexSolid(Scene& scene, const View& view, const std::vector<std::vector<P3>>& faces, int32_t layer = 0);
void AddBox(Scene& scene, const View& view, P3 lo, P3 hi, int32_t layer = 0);
// A prism over a convex polygon in the plane z = z0, of height h.
void AddPrism(Scene& scene, const View& view, const std::vector<std::array<double, 2>>& base, double z0, double h);
// A gable roof over the box [x0, x1] x [y0, y1] at eave height z0 with its
// ridge along x at height z0 + rise.
void AddGableRoof(Scene& scene, const View& view, double x0, double y0, double x1, double y1, double z0, double rise);
// A single planar quad in world coordinates, turned to face the viewer.
void AddQuad(Scene& scene, const View& view, const std::vector<P3>& corners);

// The test scenes by name: "boxes", "house", "cylinder", "touching",
// "intersecting", "street" (Houses(200)).
Scene Named(const std::string& name);
std::vector<std::string> Names();
// About n faces: a street of houses in rows, each house a body and a gable roof.
Scene Houses(int32_t n);

// Writes the scene as a hidden-line source file (each contour closed by a
// copy of its first point with colour -1); the number of faces written.
int32_t WriteSource(const Scene& scene, const std::string& path);

}  // namespace hlscene
