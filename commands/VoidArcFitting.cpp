#include "commands/VoidArcFitting.h"

#include <cmath>
#include <utility>
#include <vector>

#include "commands/WallOpeningOutline.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/view_transforms.h"
#include "model/AFigur.h"
#include "model/AoBogen4P.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr double kTol = 1e-6;
constexpr int32_t kSolid = 1;
constexpr int32_t kWall = 61;
constexpr int32_t kAttFaces = 12;

bool Differs(const Punkt3D& a, const Punkt3D& b) {
  return std::fabs(a.x - b.x) > kTol || std::fabs(a.y - b.y) > kTol || std::fabs(a.z - b.z) > kTol;
}

// The host's outline lists: a solid's first face, a wall's two sides in plan.
std::pair<int32_t, int32_t> HostOutlines(int32_t host) {
  const ObjEntry e = ReadObj(host);
  if (e.cls != 2) return {0, 0};
  if (e.type == kSolid) {
    const int32_t faces = GETATT(host, kAttFaces);
    return {faces > 0 ? facework::ReadArea(LISVAL(faces)).outline : 0, 0};
  }
  if (e.type == kWall) {
    WallFields w;
    Records().getWall(e.rec, w);
    return {w.edges[0], w.edges[1]};
  }
  return {0, 0};
}

}  // namespace

bool FitArcEndsToHostArc(int32_t hostFigures, const Punkt3D& centre, Punkt3D& first, Punkt3D& second) {
  const double radius = Distance2D(centre, first);
  AFigur ray;
  ray.subtype = AFigur::kLine;
  ray.pt[0] = centre;
  bool firstMoved = false, secondMoved = false;
  // The end moves onto the arc when the arc meets the ray from the centre
  // through it nearer than the radius.
  const auto fit = [&ray, radius](const AFigur& arc, Punkt3D& end) {
    ray.pt[1] = end;
    Punkt3D hit;
    if (AFigurIntersect(5, ray, arc, end, hit) < 1 || Distance2D(hit, end) >= radius) return false;
    end = hit;
    return true;
  };
  for (int32_t cursor = hostFigures, fig = 0; LISNEXT(cursor, fig) != 0;) {
    if (fig <= 0) continue;
    AFigur arc(fig, 1);
    if (arc.subtype != AFigur::kBogen4P) continue;
    int slots[4];
    const int used = arc.UsedSlots(slots);
    for (int i = 0; i < used; ++i) arc.pt[slots[i]] = WorldToView(arc.pt[slots[i]]);
    Punkt3D arcCentre;
    if (FourPointArcCentre(arc, arcCentre) != 1) continue;
    if (NearlyEqual(Distance2D(centre, arc.pt[0]), radius) == 0) continue;
    if (std::fabs(arcCentre.x - centre.x) > kTol || std::fabs(arcCentre.y - centre.y) > kTol) continue;
    // Intersected as the arc it stands for, not as its chord.
    arc.pt[2] = arcCentre;
    arc.subtype = SideOfLine2D(arc.pt[3].x, arc.pt[3].y, arc.pt[0].x, arc.pt[0].y, arc.pt[1].x, arc.pt[1].y) > 0.0
                      ? AFigur::kArcCcw
                      : AFigur::kArcCw;
    if (!firstMoved && fit(arc, first)) {
      firstMoved = true;
      if (secondMoved) return true;
    }
    if (!secondMoved && fit(arc, second)) {
      secondMoved = true;
      if (firstMoved) return true;
    }
  }
  return firstMoved || secondMoved;
}

void FitVoidArcsToHost(int32_t areas, int32_t host) {
  const auto [outline1, outline2] = HostOutlines(host);
  if (outline1 <= 0 && outline2 <= 0) return;
  // (new point, old point): the old points take the new places at the end,
  // so that every arc is fitted with the points as they were.
  std::vector<std::pair<int32_t, int32_t>> moved;
  for (int32_t areaCursor = areas, area = 0; LISNEXT(areaCursor, area) != 0;) {
    if (area <= 0) continue;
    for (int32_t cursor = facework::ReadArea(area).outline, fig = 0; LISNEXT(cursor, fig) != 0;) {
      if (fig <= 0) continue;
      const AFigur arc(fig, 1);
      Punkt3D centre;
      if (arc.subtype != AFigur::kBogen4P || FourPointArcCentre(arc, centre) != 1) continue;
      centre = WorldToView(centre);
      Punkt3D ends[2] = {WorldToView(arc.pt[0]), WorldToView(arc.pt[1])};
      if (!FitArcEndsToHostArc(outline1, centre, ends[0], ends[1]) &&
          !FitArcEndsToHostArc(outline2, centre, ends[0], ends[1]))
        continue;
      for (int k = 0; k < 2; ++k) {
        const Punkt3D world = ViewToWorld(ends[k]);
        if (!Differs(world, arc.pt[k])) continue;
        int32_t point = 0;
        PKTNEU(world.x, world.y, world.z, point);
        moved.emplace_back(point, arc.pointNr[k]);
      }
      BOG4PLIN(fig);
    }
  }
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
    double x = 0, y = 0, z = 0;
    GETPKT(it->first, x, y, z);
    PKTPUT(it->second, x, y, z);
    PKTLOES(it->first);
  }
}
