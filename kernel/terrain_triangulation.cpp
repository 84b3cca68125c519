#include "kernel/terrain_triangulation.h"

#include <algorithm>
#include <optional>

#include "geom/TerrainTriangulation.h"
#include "kernel/arc_drawing.h"
#include "kernel/mesh_building.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kMarkKind = 1;

std::optional<terrain::Triangulator>& WorkArea() {
  static std::optional<terrain::Triangulator> area;
  return area;
}

// The faces go to the mesh module and onto the triangle list, the outline
// onto its list, as the triangulation reports them.
class KernelClient : public terrain::TriangulationClient {
 public:
  KernelClient(const int32_t* points, int32_t& triangles, int32_t& outline)
      : points_(points), triangles_(triangles), outline_(outline) {}
  // Each point is marked as it is read.
  void Position(int32_t index, double& x, double& y) override {
    double z = 0;
    PKTGET(points_[index], x, y, z);
    MARKPKT(x, y, z, kMarkKind);
    ++read_;
  }
  // A second mark takes the marks away.
  void Unmark() const {
    for (int32_t j = 0; j < read_; ++j) {
      double x = 0, y = 0, z = 0;
      PKTGET(points_[j], x, y, z);
      MARKPKT(x, y, z, kMarkKind);
    }
  }
  void Triangle(int32_t a, int32_t c, int32_t b) override {
    int32_t p1 = points_[a], p2 = points_[c], p3 = points_[b];
    int32_t face = 0;
    NETZDREIECK(p1, p2, p3, face);
    triangles_ = LISPUSH(triangles_, face);
  }
  void OutlinePoint(int32_t index) override { outline_ = LISPUSH(outline_, points_[index]); }

 private:
  const int32_t* points_;
  int32_t read_ = 0;
  int32_t& triangles_;
  int32_t& outline_;
};

}  // namespace

void* TerrainScratch() {
  alignas(double) static unsigned char block[kTerrainScratchBytes];
  return block;
}

void TRIANGINIT(void* block, const int32_t& size) {
  WorkArea().emplace(block, static_cast<size_t>(std::max(size, 0)));
}

void TRIANGNETZ(const int32_t& n, const int32_t* points, int32_t& triangles, int32_t& outline, int32_t& error) {
  triangles = 0;
  outline = 0;
  error = terrain::kErrorTooFew;
  if (n < 3) return;
  if (!WorkArea()) TRIANGINIT(TerrainScratch(), static_cast<int32_t>(kTerrainScratchBytes));
  KernelClient client(points, triangles, outline);
  error = WorkArea()->Run(n, client);
  if (error == 0) client.Unmark();
}
