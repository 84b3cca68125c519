// The void input's services: the solid picked as a void's host, and a void
// drawn in an elevation put onto two faces of its host.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/face_routines.h"
#include "kernel/face_work.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/roof_body.h"
#include "kernel/views.h"
#include "store/ListValues.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

using namespace facework;

namespace {

// The plane of a face in view coordinates: a point on it and a normal whose
// z is not 0 (false when the face is seen edge-on or has no third point).
bool FacePlane(int32_t face, Xyz& p0, Xyz& n) {
  const std::vector<int32_t> figs = ListValues(ReadArea(face).outline);
  if (figs.empty()) return false;
  const Fig f0 = ReadFig(figs.front());
  p0 = ViewAt(f0.First());
  const Xyz p1 = ViewAt(f0.Last());
  int32_t third = 0;
  for (size_t k = 1; k < figs.size() && third == 0; ++k) {
    const Fig f = ReadFig(figs[k]);
    for (int32_t pt : {f.First(), f.Last()})
      if (pt != f0.First() && pt != f0.Last()) {
        third = pt;
        break;
      }
  }
  if (third == 0) return false;
  const Xyz p2 = ViewAt(third);
  const Xyz a{p2.x - p0.x, p2.y - p0.y, p2.z - p0.z}, b{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
  if (GLEICH(a.x * b.y, a.y * b.x) != 0) return false;
  n = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return true;
}

}  // namespace

void FLAUFEBENE(const int32_t& area, const int32_t& face) {
  Xyz p0, n;
  if (!FacePlane(face, p0, n)) return;
  PKTSETTAG(0, 0);
  for (int32_t fig : ListValues(ReadArea(area).outline)) {
    const Fig f = ReadFig(fig);
    for (int32_t i = 0; i < f.count; ++i) {
      const int32_t pt = f.p[i];
      if (pt <= 0 || PKTGETTAG(pt) != 0) continue;
      const Xyz v = ViewAt(pt);
      const double z = p0.z - (n.x * (v.x - p0.x) + n.y * (v.y - p0.y)) / n.z;
      Xyz w;
      ANSWELT(v.x, v.y, z, w.x, w.y, w.z);
      PKTPUT(pt, w.x, w.y, w.z);
      PKTSETTAG(pt, 1);
    }
  }
}

void LEERPROJ(int32_t& base, int32_t& top, const int32_t& element, int32_t& status) {
  status = 1;
  double bn[3];
  int32_t error = 0;
  FLNORMALF(base, 0, bn[0], bn[1], bn[2], error);
  if (bn[2] > 0) std::swap(base, top);
  // The two highest faces of the element along the base's normal: the base
  // goes onto the second, the top onto the first.
  int32_t first = 0, second = 0;
  FLSTRAHL(element, base, first, second, status);
  if (status > 0) return;
  FLAUFEBENE(base, second);
  FLAUFEBENE(top, first);
}

void LEERWAHL(const double& x, const double& y, int32_t& element) {
  // The element under the point through the solid filter of the snap.
  constexpr int32_t kSolidFilter = 36;
  int32_t found = 0;
  KernelSelectPick(kSolidFilter, 0, 0, x, y, found);
  element = found > 0 ? found : -1;
}
