#include "tests/support/GeomKernelStandIn.h"

int32_t GeomKernelStandIn::NewPoint(double x, double y, double z) {
  points_.push_back({x, y, z});
  return static_cast<int32_t>(points_.size());
}

int32_t GeomKernelStandIn::NewList(std::span<const int32_t> values) {
  int32_t head = 0;
  for (size_t i = values.size(); i-- > 0;) {
    cells_.push_back({values[i], head});
    head = static_cast<int32_t>(cells_.size());
  }
  return head;
}

int32_t GeomKernelStandIn::NewObject(int8_t objClass, int8_t typeCode, int8_t activity) {
  Object o;
  o.entry.objClass = objClass;
  o.entry.typeCode = typeCode;
  o.entry.activity = activity;
  o.entry.recordHandle = static_cast<int32_t>(objects_.size()) + 1;
  objects_.push_back(o);
  return static_cast<int32_t>(objects_.size());
}

int32_t GeomKernelStandIn::NewLine(int32_t p1, int32_t p2) {
  const int32_t f = NewObject(1, 1);
  objects_[f - 1].p1 = p1;
  objects_[f - 1].p2 = p2;
  return f;
}

int32_t GeomKernelStandIn::NewPointFigure(int32_t p) {
  const int32_t f = NewObject(1, 2);
  objects_[f - 1].p1 = objects_[f - 1].p2 = p;
  return f;
}

int32_t GeomKernelStandIn::NewMaterial(int32_t transparency) {
  materials_.push_back(transparency);
  return static_cast<int32_t>(materials_.size());
}

int32_t GeomKernelStandIn::NewFace(std::span<const int32_t> points, int8_t type, int8_t curved,
                                   int32_t material) {
  std::vector<int32_t> figures;
  for (size_t i = 0; i < points.size(); ++i)
    figures.push_back(NewLine(points[i], points[(i + 1) % points.size()]));
  return NewFaceOnFigures(NewList(figures), type, curved, material);
}

int32_t GeomKernelStandIn::NewFaceOnFigures(int32_t figList, int8_t type, int8_t curved,
                                            int32_t material) {
  const int32_t f = NewObject(5, type);
  faces_.emplace_back();
  objects_[f - 1].p1 = static_cast<int32_t>(faces_.size());
  FlaecheFields& face = faces_.back();
  face.ifltyp = type;
  face.iflnor = curved;
  face.ifglis = figList;
  face.iflpm = material;
  face.lfdnr = ++runningNumber_;
  return f;
}

int32_t GeomKernelStandIn::NewOpeningHolder(std::span<const int32_t> openingFaces,
                                            int32_t layer) {
  const int32_t h = NewObject(4, 1);
  SetAttribute(h, 1, layer);
  SetAttribute(h, 11, h);  // its own placement reference
  SetAttribute(h, 12, NewList(openingFaces));
  return h;
}

void GeomKernelStandIn::PktMemGet(int32_t n, double& x, double& y, double& z) {
  ReadPoint(n, x, y, z);
}

void GeomKernelStandIn::PktMemNewStamp(int32_t reset) {
  if (reset == 0) {
    ++stamp_;
    return;
  }
  stamp_ = 1;
  for (Point& p : points_) p.tag = p.stamp = 0;
}

void GeomKernelStandIn::PktMemSetTag(int32_t n, int32_t value) {
  if (!ValidPoint(n)) return;
  points_[n - 1].tag = value;
  points_[n - 1].stamp = stamp_;
}

int32_t GeomKernelStandIn::PktMemGetTag(int32_t n) {
  if (!ValidPoint(n)) return 0;
  const Point& p = points_[n - 1];
  return p.stamp == stamp_ ? p.tag : 0;
}

void GeomKernelStandIn::GETPKTM(int32_t n, double& x, double& y, double& z) {
  ReadPoint(n, x, y, z);
}

void GeomKernelStandIn::ANSAUFDRAUF(int32_t& kind, int32_t& proj) {
  kind = viewKind;
  proj = projection;
  viewKind = 0;
  projection = 0;
}

void GeomKernelStandIn::SETANS(int32_t kind, int32_t proj) {
  viewKind = kind;
  projection = proj;
}

int32_t GeomKernelStandIn::MemListNext(int32_t& cursor, int32_t& value) {
  if (cursor <= 0 || cursor > static_cast<int32_t>(cells_.size())) return 0;
  value = cells_[cursor - 1].value;
  cursor = cells_[cursor - 1].next;
  return 1;
}

int32_t GeomKernelStandIn::LISVAL(int32_t cell) {
  if (cell <= 0 || cell > static_cast<int32_t>(cells_.size())) return 0;
  return cells_[cell - 1].value;
}

int32_t GeomKernelStandIn::IdxMemGet(int32_t obj, GeomObjEntry& entry) {
  const Object* o = Find(obj);
  entry = o ? o->entry : GeomObjEntry{};
  return o ? 1 : 0;
}

int32_t GeomKernelStandIn::GETATT(int32_t obj, int32_t code) {
  const Object* o = Find(obj);
  if (code == 0) return o ? o->entry.typeCode : -1;
  auto it = attributes_.find(AttributeKey(obj, code));
  const int32_t v = it == attributes_.end() ? -1 : it->second;
  if (code == 18 && v <= 0) return obj;
  return v;
}

int32_t GeomKernelStandIn::GETFLCH2(int32_t obj, FlaecheFields& face) {
  const Object* o = Find(obj);
  if (!o || o->entry.objClass != 5) return 0;
  face = o->p1 > 0 ? faces_[o->p1 - 1] : FlaecheFields{};
  return 1;
}

int32_t GeomKernelStandIn::FlMatTransparency(int32_t material) {
  if (material < 1 || material > static_cast<int32_t>(materials_.size())) return 0;
  return materials_[material - 1];
}

void GeomKernelStandIn::GETFLCHPKTE(int32_t figList, int32_t, int32_t* points, int16_t*,
                                    int16_t*, int32_t capacity, int32_t& count) {
  // The start point of the first figure, then the end point of every figure
  // taken the way round that continues the chain. The count is kept locally:
  // stored through the reference after each point, it would have to be read
  // back after every store to the points (they might be the same memory).
  int32_t n = 0;
  // (The same goes for the vectors' bounds: read once, not after every store.)
  const Cell* const cells = cells_.data();
  const auto cellCount = static_cast<int32_t>(cells_.size());
  const Object* const objects = objects_.data();
  const auto objectCount = static_cast<int32_t>(objects_.size());
  int32_t last = 0;
  for (int32_t cursor = figList; cursor > 0 && cursor <= cellCount;) {
    const Cell cell = cells[cursor - 1];
    cursor = cell.next;
    if (cell.value < 1 || cell.value > objectCount) continue;
    const Object& o = objects[cell.value - 1];
    // Only a figure has end points.
    const bool figure = o.entry.objClass == 1;
    const int32_t p1 = figure ? o.p1 : 0, p2 = figure ? o.p2 : 0;
    if (n == 0) {
      if (n < capacity) points[n++] = p1;
      last = p1;
    }
    const int32_t next = (p2 == last && p1 != last) ? p1 : p2;
    if (n < capacity) points[n++] = next;
    last = next;
  }
  count = n;
}

int32_t GeomKernelStandIn::AFigurSecondPoint(int32_t figure) {
  const Object* o = Find(figure);
  return o && o->entry.objClass == 1 ? o->p2 : 0;
}

int32_t GeomKernelStandIn::LayerVisible(VisitorView*, int32_t layer) {
  return hiddenLayers.count(layer) ? 0 : 1;
}

int32_t GeomKernelStandIn::BlockInView(VisitorView*, int32_t& placementRef) {
  return placementsOutOfView.count(placementRef) ? 0 : 1;
}

void GeomKernelStandIn::DebugLog(const char* text) { log += text; }
