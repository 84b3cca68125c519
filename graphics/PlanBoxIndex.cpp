#include "graphics/PlanBoxIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "graphics/VisitorExtent.h"
#include "model/ObjRef.h"
#include "model/StoreyServices.h"
#include "store/MemMem.h"
#include "store/StoreChanges.h"

namespace {

// The walks accept a point up to 5e-7 beyond a segment's end and take an
// arc's end within 1e-6; the margin covers those and the rounding of the
// points computed on the way (relative to the coordinates' size).
constexpr double kMarginAbsolute = 1e-5;
constexpr double kMarginRelative = 1e-9;

// Measures like the extent visitor, in the coordinates of combined, but
// takes everything a snap walk may land on: the reference point of a text,
// an arc's centre, ends and its whole ellipse, the drawing behind a
// quadrangle test. A kind the walk does not know gets an unbounded box, so
// that the walk still meets it and reports it as before.
class VisitorPlanBox : public VisitorExtent {
 public:
  // Objects draw for it as for the object snap's walk (a body's label point).
  VisitorPlanBox() : VisitorExtent(0) { visitorKind = 3; }

  int32_t Text3D(Punkt3D frame[6], const char16_t*, const int32_t*) override {
    for (int i = 0; i < 5; ++i) Add(frame[i]);
    return 1;
  }
  int32_t EllipticArc3D(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                        const Punkt3D& v, int32_t, int32_t) override {
    Ellipse3D(centre, u, v, 0);
    Add(centre);
    Add(start);
    Add(end);
    return 1;
  }
  int32_t QuadVisible(const Punkt3D[4], int32_t) override { return 1; }
  void VisitUnknown(ObjRef&) override { unbounded = true; }

  bool unbounded = false;

 private:
  void Add(const Punkt3D& p) {
    if (transformKind == 0) return extent.Add(p);
    Punkt3D q;
    combined.TransformPunkt(p, q);
    extent.Add(q);
  }
};

// Everything the boxes depend on besides the objects themselves. Compared
// bytewise, so it has no padding.
struct Key {
  int32_t list;
  int32_t transformKind;
  uint64_t storeChanges;
  Trafo3D matrices[5];
  int32_t modelTransformed;
  int32_t drawPass;
  int32_t projection, viewKind, viewId, rangeActive, enabled;
  int32_t pad;
  double depths[5];
  double range[2];
  double storey[5];
};
static_assert(sizeof(Key) == 784);

Key KeyOf(const VisitorGraf& v, int32_t list) {
  Key k{};
  k.list = list;
  k.transformKind = v.transformKind;
  k.storeChanges = tirk::store::StoreChangeCount();
  k.matrices[0] = v.modelMatrix;
  k.matrices[1] = v.importMatrix;
  k.matrices[2] = v.viewMatrix;
  k.matrices[3] = v.viewInverse;
  k.matrices[4] = v.combined;
  k.modelTransformed = v.modelTransformed;
  k.drawPass = v.drawPass;
  const AView& w = v.View();
  k.projection = w.projection;
  k.viewKind = w.viewKind;
  k.viewId = w.viewId;
  k.rangeActive = w.rangeActive;
  k.enabled = w.enabled;
  k.depths[0] = w.depthRef;
  k.depths[1] = w.depthLow;
  k.depths[2] = w.depthHigh;
  k.depths[3] = w.sectionBelow;
  k.depths[4] = w.sectionAbove;
  k.range[0] = w.rangeLow;
  k.range[1] = w.rangeHigh;
  // The storey section view cuts walls at the current storey's heights.
  GESCHSCHNITT(k.storey[0], k.storey[1]);
  GESCH2DBEREICH(k.storey[2], k.storey[3], k.storey[4]);
  return k;
}

struct Index {
  bool valid = false;
  Key key;
  std::vector<PlanBoxIndex::Entry> entries;
  uint64_t builds = 0;
  int32_t held = 0;
};

Index& TheIndex() {
  static Index index;
  return index;
}

Box Grown(const Box3D& e) {
  const double size = std::max({std::fabs(e.xmin), std::fabs(e.xmax), std::fabs(e.ymin), std::fabs(e.ymax)});
  const double margin = kMarginAbsolute + kMarginRelative * size;
  Box b;
  b.xmin = e.xmin - margin;
  b.ymin = e.ymin - margin;
  b.xmax = e.xmax + margin;
  b.ymax = e.ymax + margin;
  return b;
}

void Build(Index& index, const VisitorGraf& v, int32_t list) {
  VisitorPlanBox box;
  box.modelMatrix = v.modelMatrix;
  box.importMatrix = v.importMatrix;
  box.viewMatrix = v.viewMatrix;
  box.viewInverse = v.viewInverse;
  box.combined = v.combined;
  box.transformKind = v.transformKind;
  box.modelTransformed = v.modelTransformed;
  *box.view = v.View();
  box.drawPass = v.drawPass;
  index.entries.clear();
  constexpr double kUnbounded = std::numeric_limits<double>::max();
  int32_t cursor = list;
  int32_t obj = 0;
  while (MemListNext(cursor, obj)) {
    box.extent = Box3D();
    box.unbounded = false;
    box.VisitObject(obj, 0);
    PlanBoxIndex::Entry e;
    e.object = obj;
    if (box.unbounded)
      e.box = Box(-kUnbounded, -kUnbounded, kUnbounded, kUnbounded);
    else if (box.extent.IsEmpty() == 0)
      e.box = Grown(box.extent);
    index.entries.push_back(e);
  }
  ++index.builds;
}

}  // namespace

const std::vector<PlanBoxIndex::Entry>* PlanBoxIndex::For(const VisitorGraf& visitor, int32_t list) {
  Index& index = TheIndex();
  if (visitor.View().projection != 0 || index.held > 0) return nullptr;
  const Key key = KeyOf(visitor, list);
  if (!index.valid || std::memcmp(&key, &index.key, sizeof key) != 0) {
    index.valid = false;
    Build(index, visitor, list);
    // Measuring reads the stores only; a walk that wrote to them (and so
    // may have met changing objects) keeps no boxes.
    if (tirk::store::StoreChangeCount() != key.storeChanges) return nullptr;
    index.key = key;
    index.valid = true;
  }
  return &index.entries;
}

uint64_t PlanBoxIndex::Builds() { return TheIndex().builds; }

PlanBoxIndex::Hold::Hold() { ++TheIndex().held; }
PlanBoxIndex::Hold::~Hold() { --TheIndex().held; }
