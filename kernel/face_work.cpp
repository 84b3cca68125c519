#include "kernel/face_work.h"

#include <algorithm>

#include "kernel/geometry.h"
#include "store/ListValues.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace facework {

std::vector<int32_t> Outline(int32_t list) {
  std::vector<int32_t> v = ListValues(list);
  std::reverse(v.begin(), v.end());
  return v;
}

int32_t ToList(const std::vector<int32_t>& figures) {
  int32_t list = 0;
  for (int32_t f : figures) list = LISPUSH(list, f);
  return list;
}

Fig ReadFig(int32_t obj) {
  Fig f;
  if (obj >= 1) f.count = Records().getFig(obj, f.sub, f.pen, f.lineType, f.p, 4);
  f.count = std::clamp(f.count, 0, 4);
  return f;
}

void SetEnds(int32_t obj, const Fig& f, int32_t first, int32_t last) {
  int32_t pts[4] = {f.p[0], f.p[1], f.p[2], f.p[3]};
  if (f.count < 1) return;
  pts[0] = first;
  pts[f.count - 1] = last;
  Records().setFigPoints(obj, pts, f.count);
}

AreaFields ReadArea(int32_t obj) {
  AreaFields a;
  Records().getArea(obj, a);
  return a;
}

int32_t NewArea(int32_t type, const std::vector<int32_t>& outline, int32_t material) {
  AreaFields a;
  a.type = type;
  a.outline = ToList(outline);
  a.material = material;
  return Records().putArea(a);
}

void Rewrite(int32_t area, const std::vector<int32_t>& outline) {
  AreaFields a = ReadArea(area);
  int32_t old = a.outline;
  DELLIS(old);
  Records().updArea(area, a.type, ToList(outline), a.material);
}

Xyz At(int32_t point) {
  Xyz p;
  if (point >= 1) PKTGET(point, p.x, p.y, p.z);
  return p;
}

Xyz ViewAt(int32_t point) {
  Xyz p;
  GETPKT(point, p.x, p.y, p.z);
  return p;
}

bool Same(const Xyz& a, const Xyz& b) { return KOORDGLEICH(a.x, a.y, a.z, b.x, b.y, b.z) != 0; }

bool SamePoint(int32_t a, int32_t b) { return a == b || Same(At(a), At(b)); }

int32_t NewLine(int32_t pen, int32_t lineType, int32_t from, int32_t to) {
  PKTREF(from);
  PKTREF(to);
  const int32_t pts[2] = {from, to};
  return Records().putLine(pen, lineType, pts);
}

void MovePointRef(int32_t from, int32_t to) {
  PKTREF(to);
  PKTLOES(from);
}

}  // namespace facework
