#include "commands/FaceSnapServices.h"

#include <set>
#include <utility>
#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/AoFlaeche.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kFaceListCount = 9;
constexpr int32_t kKernelSelectionMode = 166;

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

