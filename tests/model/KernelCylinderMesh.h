#pragma once

// The curved mesh of otr_sample::BuildCylinderMesh in the program's kernel:
// its points, a line for every edge (shared by the faces on both sides,
// every second one running backwards as they come) and the quads as curved
// faces; the polygons for GLU as in the sample. The drawing must be open and
// empty.

#include "tests/geom/OtrSampleModels.h"

#include "kernel/startup.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <vector>

namespace otr_sample {

inline void BuildCylinderMeshInKernel(Model& m) {
  const int around = kMeshAround, along = kMeshAlong;
  const std::vector<Punkt3D> pos = CylinderMeshPositions();
  std::vector<int32_t> pt(around * along);
  for (std::size_t k = 0; k < pos.size(); ++k) pt[k] = PktMemNew(pos[k].x, pos[k].y, pos[k].z);
  // The lines along i (from a to a + 1) and along j (from a to a + around).
  std::vector<int32_t> alongI(around * along), alongJ(around * along);
  const auto line = [&](int a, int b) {
    Ao::Line l;
    l.points[0] = pt[a];
    l.points[1] = pt[b];
    return l.Create();
  };
  for (int j = 0; j < along; ++j)
    for (int i = 0; i < around; ++i) {
      const int a = j * around + i;
      if (i + 1 < around) alongI[a] = line(a, a + 1);
      if (j + 1 < along) alongJ[a] = line(a, a + around);
    }
  for (int j = 0; j + 1 < along; ++j)
    for (int i = 0; i + 1 < around; ++i) {
      const int a = j * around + i, b = a + 1, c = a + around + 1, d = a + around;
      // Round a, d, c, b: the edges a-d, d-c, c-b (backwards) and b-a (backwards).
      int32_t figures = 0;
      for (const int32_t edge : {alongJ[a], alongI[d], alongJ[b], alongI[a]}) {
        REFOBJ(edge);
        LISAPPEND(figures, edge);
      }
      int32_t face = 0;
      PUTFLCH2(1, 1, figures, 0, 0, face);
      m.faces.push_back(face);
      m.openingLists.push_back(0);
      const Outline o{pos[a], pos[d], pos[c], pos[b]};
      Punkt3D nrm = Cross(o[1] - o[0], o[2] - o[0]);
      m.polygons.push_back({{o}, nrm.Normalize()});
    }
  m.faceList = 0;
  for (auto it = m.faces.rbegin(); it != m.faces.rend(); ++it) m.faceList = LISPUSH(m.faceList, *it);
}

}  // namespace otr_sample
