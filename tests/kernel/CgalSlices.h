#pragma once
// CGAL's slicer on the triangles of a test body: the independent plane cut
// of the plan-cut and section-cap tests.

#include <CGAL/Polygon_mesh_slicer.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>

#include <map>
#include <vector>

#include "PolyhedronBodies.h"

namespace planbodies {

using K = CGAL::Simple_cartesian<double>;
using Mesh = CGAL::Surface_mesh<K::Point_3>;

inline Mesh MeshOf(const Body& body) {
  Mesh mesh;
  std::map<planbodies::P3, Mesh::Vertex_index> vertices;
  const auto vertex = [&](const planbodies::P3& p) {
    auto it = vertices.find(p);
    if (it == vertices.end()) it = vertices.emplace(p, mesh.add_vertex(K::Point_3(p[0], p[1], p[2]))).first;
    return it->second;
  };
  // The faces are convex: fans from their first point.
  for (const auto& f : body.faces)
    for (size_t i = 1; i + 1 < f.size(); ++i) mesh.add_face(vertex(f[0]), vertex(f[i]), vertex(f[i + 1]));
  return mesh;
}

inline std::vector<Loop> CgalCut(const Body& body, double h) {
  const Mesh mesh = MeshOf(body);
  CGAL::Polygon_mesh_slicer<Mesh, K> slicer(mesh);
  std::vector<std::vector<K::Point_3>> polylines;
  slicer(K::Plane_3(0, 0, 1, -h), std::back_inserter(polylines));
  std::vector<Loop> loops;
  for (const auto& pl : polylines) {
    Loop l;
    for (const auto& p : pl) l.push_back({p.x(), p.y()});
    loops.push_back(l);
  }
  return loops;
}

}  // namespace planbodies
