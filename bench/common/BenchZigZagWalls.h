#pragma once
// The wall model of the scene benchmarks: runs of walls entered through the
// wall input, each run a zig-zag of wallsPerRun walls 10 units above the
// last, and the triangulation of their faces alone (one triangulator run
// per face list, no visitor, no output), the peer the scene writers are
// measured against.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/common/BenchWallModel.h"
#include "geom/GeomKernel.h"
#include "geom/OTriangle.h"
#include "graphics/ScreenGeomServices.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/points.h"
#include "kernel/wall_input.h"
#include "model/AoWand.h"
#include "store/IdxMem.h"

namespace tirk::bench {

// The runs of walls through the wall input, into the model as it stands.
inline void EnterZigZagWalls(int runs, int wallsPerRun) {
  for (int run = 0; run < runs; ++run) {
    WANDINIT();
    WANDPARAM();
    int32_t current = 0, figures = 0;
    const double y0 = run * 10.0;
    NEWPKT(0.0, y0, 0.0, current);
    for (int i = 1; i <= wallsPerRun; ++i) {
      int32_t p = 0;
      NEWPKT(2.0 * i, y0 + (i % 2) * 2.0, 0.0, p);
      PKTREF(current);
      const int32_t points[2] = {current, p};
      figures = LISPUSH(figures, Records().putFig(1, 5, 1, points, 2));
      current = p;
      int32_t error = 0;
      WANDSEGNEU(figures, current, 1, error);
    }
    WANDENDE();
  }
}

// A fresh wall model holding the runs of walls.
inline void BuildZigZagWalls(int runs, int wallsPerRun) {
  StartWallModel(256u << 20);
  InstallScreenGeomServices();
  EnterZigZagWalls(runs, wallsPerRun);
}

// A wall's face lists and openings, as the visitors hand them on.
struct WallFaces {
  int32_t faces[Ao::Wand::kLists];
  int32_t openings;
};

inline std::vector<WallFaces> WallFaceLists() {
  std::vector<WallFaces> walls;
  for (int32_t obj = 1; obj <= IdxMemCount(); ++obj) {
    ObjRef ref(obj, 0);
    if (!ref.IsWand() || ref.activity <= 0) continue;
    Ao::Wand w;
    w.Load(&ref);
    WallFaces f{};
    std::copy(w.faces, w.faces + Ao::Wand::kLists, f.faces);
    f.openings = w.attachedList;
    walls.push_back(f);
  }
  return walls;
}

// The triangle records of all faces.
inline int64_t TriangulateFacesAlone(const std::vector<WallFaces>& walls) {
  GeomKernel& k = GetGeomKernel();
  int64_t records = 0;
  for (const WallFaces& w : walls) {
    for (int32_t list : w.faces) {
      otrEngine.Begin(nullptr, -1);
      otrEngine.otrAddNormals(list);
      int32_t cursor = list, obj = 0;
      while (k.MemListNext(cursor, obj) != 0) {
        FlaecheFields face;
        if (!k.GETFLCH2(obj, face) || face.ifltyp < 0) continue;
        Punkt3D normal;
        int32_t count = 0;
        if (otrEngine.otrTriangulateFlaeche(face, w.openings, normal, count) == 1) records += count;
      }
    }
  }
  return records;
}

}  // namespace tirk::bench
