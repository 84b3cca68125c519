// Roof faces from the solver's output: points and edge lines shared between
// the faces, one area element per face.
#include "kernel/roof_areas.h"

#include <algorithm>
#include <cstdlib>

#include "kernel/KernelServices.h"
#include "kernel/element_records.h"
#include "kernel/startup.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

RoofFaceArrays DACHFELDER;

void RoofFaceArrays::Reset(std::size_t n) {
  x.assign(n + 2, 0.0);
  y.assign(n + 2, 0.0);
  z.assign(n + 2, 0.0);
  number.assign(n + 2, -1);
  pointMap.clear();
  edges.clear();
}

namespace {

// The line between p and q, made once and shared by the faces on its sides.
int32_t MakeEdge(RoofFaceArrays& a, int32_t p, int32_t q, int32_t pen, int32_t lineType) {
  PKTREF(p);
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(std::min(p, q))) << 32) |
                       static_cast<uint32_t>(std::max(p, q));
  const auto found = a.edges.find(key);
  if (found != a.edges.end()) {
    REFOBJ(found->second);
    PKTLOES(p);
    PKTLOES(q);
    return found->second;
  }
  const int32_t pts[2] = {p, q};
  const int32_t line = Records().putLine(pen, lineType, pts);
  // A line that could not be made is not shared.
  if (line >= 0) a.edges.emplace(key, line);
  return line;
}

}  // namespace

void DACHFLNEU(int32_t& index, int32_t& face) {
  RoofFaceArrays& a = DACHFELDER;
  KernelServices& s = Services();
  const int32_t pen = s.IGTPAR(8);
  const int32_t lineType = s.IGTPAR(9);
  const double h = s.GETPAR(488);
  int32_t list = 0, start = 0, prev = 0;
  bool first = true;
  const int32_t end = static_cast<int32_t>(a.number.size());
  while (index >= 1 && index < end) {
    const size_t i = static_cast<size_t>(index);
    const int32_t num = a.number[i];
    const int32_t v = std::abs(num);
    if (static_cast<size_t>(v) >= a.pointMap.size()) a.pointMap.resize(static_cast<size_t>(v) + 1, -1);
    int32_t& mapped = a.pointMap[static_cast<size_t>(v)];
    if (mapped < 0)
      PKTNEU(a.x[i], a.y[i], a.z[i] + h, mapped);
    else
      PKTREF(mapped);
    const int32_t q = mapped;
    if (first)
      start = q;
    else
      list = LISPUSH(list, MakeEdge(a, prev, q, pen, lineType));
    first = false;
    prev = q;
    ++index;
    if (num < 0) break;
  }
  if (!first) list = LISPUSH(list, MakeEdge(a, prev, start, pen, lineType));
  // The first edge made goes to the end of the list.
  REVLIS(list);
  int32_t taken = 0;
  list = LISPOP(list, taken);
  REVLIS(list);
  list = LISPUSH(list, taken);
  REVLIS(list);
  AreaFields fields;
  fields.type = 3;
  fields.outline = list;
  fields.material = 0;
  face = Records().putArea(fields);
}

int32_t RoofFaceList(const double* x, const double* y, const double* z, const int32_t* numbers) {
  size_t count = 0;
  while (numbers[count] != -1) ++count;
  DACHFELDER.Reset(count);
  for (size_t k = 0; k < count; ++k) {
    DACHFELDER.x[k + 1] = x[k];
    DACHFELDER.y[k + 1] = y[k];
    DACHFELDER.z[k + 1] = z[k];
    DACHFELDER.number[k + 1] = numbers[k];
  }
  int32_t faces = 0;
  for (int32_t index = 1; DACHFELDER.number[static_cast<size_t>(index)] >= 0;) {
    int32_t face = 0;
    DACHFLNEU(index, face);
    if (face > 0) faces = LISPUSH(faces, face);
  }
  return faces;
}
