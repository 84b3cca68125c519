#include "commands/FaceSnapServices.h"

#include <set>
#include <utility>
#include <vector>

#include "commands/SnapServices.h"
#include "commands/VisFilterAttr.h"
#include "commands/VisitorSnap.h"
#include "commands/VisitorSnapFenster.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/views.h"
#include "model/AoFlaeche.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kFaceListCount = 9;
constexpr int32_t kKernelSelectionMode = 166;
// The drawing mode of the face window: plan figures (2) with block and
// symbol members visited one by one (8).
constexpr int32_t kFaceWindowDrawing = 10;

int32_t BoundaryOf(int32_t face) {
  int32_t type = 0, figures = 0, material = 0;
  GETFLCH(type, figures, material, face);
  return figures;
}

using Pair = std::pair<int32_t, int32_t>;

// A list of pairs in reading order.
std::vector<Pair> Pairs(int32_t list) {
  std::vector<Pair> pairs;
  int32_t cursor = list, first = 0, second = 0;
  while (MemListNext(cursor, first) && MemListNext(cursor, second)) pairs.emplace_back(first, second);
  return pairs;
}


// The collected faces of a face window, merged into the caller's list.
void CollectInto(VisitorSnapFenster& v, int32_t& list) {
  RunVisitor(v);
  FCOLLISTE(list, v.collected);
}

}  // namespace

void KANTENFLCH(const int32_t& element, const int32_t& figure, int32_t& face1, int32_t& face2) {
  face1 = face2 = 0;
  if (element <= 0) return;
  int32_t lists[kFaceListCount] = {};
  int32_t last = 0;
  GETFLLIS(element, lists, kFaceListCount, last);
  for (int32_t i = 0; i < last; ++i) {
    int32_t cursor = lists[i], face = 0;
    while (MemListNext(cursor, face)) {
      if (FINDLIS(BoundaryOf(face), figure) == 0) continue;
      if (face1 == 0)
        face1 = face;
      else
        face2 = face;
    }
  }
}

void FCOLLISTE(int32_t& list, int32_t& collected) {
  const std::vector<Pair> present = Pairs(list);
  const std::vector<Pair> found = Pairs(collected);
  DELLIS(collected);
  if (Services().IGTPAR(kKernelSelectionMode) == 1) {
    std::set<Pair> listed(present.begin(), present.end());
    for (const Pair& p : found) {
      if (!listed.insert(p).second) continue;
      // The second value is pushed first, so the pair reads as found.
      list = LISPUSH(list, p.second);
      list = LISPUSH(list, p.first);
    }
    return;
  }
  const std::set<Pair> removed(found.begin(), found.end());
  std::vector<Pair> kept;
  for (const Pair& p : present)
    if (removed.count(p) == 0) kept.push_back(p);
  if (kept.size() == present.size()) return;
  DELLIS(list);
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    list = LISPUSH(list, it->second);
    list = LISPUSH(list, it->first);
  }
}


void KernelPickFaceEdge(const int32_t& mode, double& x, double& y, int32_t& element, int32_t& face1, int32_t& face2) {
  element = face1 = face2 = 0;
  VisitorSnap v;
  VisFilter1::ATTR_FCOL filter(&v);
  if (mode != 0) filter.ignoreLock = 1;
  v.SnapAtTol(x, y, ActiveWindowBox(), GETFENST10());
  RunVisitor(v);
  if (v.foundFlag != 1) return;
  // Searching a profile again member by member waits for the profile's
  // model class; its figures are found by the walk above.
  const int32_t figure = v.snapInfo.GetLast2DFigure();
  element = filter.ChooseElement(&v.snapInfo);
  v.snapInfo.GetPoint(&x, &y, nullptr);
  KANTENFLCH(element, figure, face1, face2);
}

void KernelPickFaceOfTwo(const double& x, const double& y, int32_t& face1, int32_t& face2, int32_t& face) {
  face = 0;
  if (face1 == 0 || face2 == 0) {
    face1 = face2 = 0;
    return;
  }
  const int32_t boundary1 = BoundaryOf(face1), boundary2 = BoundaryOf(face2);
  VisitorSnap v;
  VisFilter1::ATTR_FCOL filter(&v);
  v.SnapAtTol(x, y, ActiveWindowBox(), GETFENST10());
  v.VisitList(boundary1, 0);
  v.VisitList(boundary2, 0);
  if (v.foundFlag != 1) return;
  const int32_t figure = v.snapInfo.GetLast2DFigure();
  const bool in1 = FINDLIS(boundary1, figure) != 0, in2 = FINDLIS(boundary2, figure) != 0;
  if (in1 != in2) face = in1 ? face1 : face2;
}

void KernelSelectFacesInWindow(const int32_t& mode, int32_t& list, const double& x1, const double& y1,
                               const double& x2, const double& y2) {
  VisitorSnapFenster v;
  v.drawPass = kFaceWindowDrawing;
  VisFilter1::ATTR_FCOL filter(&v);
  filter.facesMode = 1;
  filter.windowMode = mode;
  const Parameter* angle = FindParameter(kParCoordinateAngle);
  v.SetWindow(x1, y1, x2, y2, angle ? angle->GetDouble() : 0.0, ActiveWindowBox());
  CollectInto(v, list);
}

void KernelCollectFaces(int32_t& list, const int32_t& element) {
  VisitorSnapFenster v;
  v.drawPass = kFaceWindowDrawing;
  VisFilter1::ATTR_FCOL filter(&v);
  filter.facesMode = 1;
  filter.windowMode = 2;
  filter.referenceMaterial = GETATT(element, 20);
  Box empty;
  empty.SetEmpty();
  v.SetWindow(empty.xmin, empty.ymin, empty.xmax, empty.ymax, 0.0, empty);
  CollectInto(v, list);
}
