// Tidying the face list (edges with one face on both sides dissolved, the
// loops re-threaded) and writing the faces into the caller's arrays.
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kernel/roof_solver.h"

namespace {

const RoofPoint* FirstOf(const LoopItem* it) { return it->side == 1 ? it->edge->start : it->edge->end; }
const RoofPoint* SecondOf(const LoopItem* it) { return it->side == 1 ? it->edge->end : it->edge->start; }
int32_t ItemId(const LoopItem* it) { return it->side == 1 ? it->edge->side1Id() : it->edge->side2Id(); }

void FaceLoopPinch() {
  for (SkeletonEdge* e = ROOFSTATE.edgeHead; e != nullptr;) {
    SkeletonEdge* next = e->next;
    if (e->sides() == 3 && e->side1Id() == e->side2Id() && !e->hasId(kRoofOutside) && e->face1 != nullptr &&
        e->face2 != nullptr) {
      e->face1->split |= 1;
      e->face2->split |= 1;
      UnlinkItem(e->face1, e->item1);
      UnlinkItem(e->face2, e->item2);
      RemoveEdgeFromGraph(e);
    }
    e = next;
  }
}

}  // namespace

int32_t SplitPinchedFaces(FaceLoop*& head) {
  FaceLoopPinch();
  for (SkeletonEdge* e = ROOFSTATE.edgeHead; e != nullptr;) {
    SkeletonEdge* next = e->next;
    if (e->sides() == 0) RemoveEdgeFromGraph(e);
    e = next;
  }
  // The items left in split faces, by face id and first point. With the
  // face's region on the left of every item the loops close going forward;
  // at a point where a face touches itself the star order decides.
  std::vector<LoopItem*> pool;
  for (FaceLoop* f = head; f != nullptr; f = f->next) {
    if ((f->split & 1) == 0 || f->first == nullptr) continue;
    LoopItem* it = f->first;
    do {
      pool.push_back(it);
      it = it->next;
    } while (it != f->first);
  }
  std::unordered_map<const RoofPoint*, std::vector<LoopItem*>> starting;
  std::unordered_map<const LoopItem*, bool> used;
  for (LoopItem* it : pool) {
    if (it->side != 1 && it->side != 2) return kRoofInconsistent;
    starting[FirstOf(it)].push_back(it);
    used[it] = false;
  }
  std::vector<FaceLoop*> made;
  for (LoopItem* start : pool) {
    if (used[start]) continue;
    used[start] = true;
    const int32_t g = ItemId(start);
    std::vector<LoopItem*> chain{start};
    const RoofPoint* s = FirstOf(start);
    const RoofPoint* c = SecondOf(start);
    for (size_t guard = 0; c != s; ++guard) {
      if (guard > pool.size()) return kRoofInconsistent;
      const SkeletonEdge* came = chain.back()->edge;
      const std::vector<StarEntry>& star = c->star;
      const int32_t cnt = static_cast<int32_t>(star.size());
      int32_t j = 0;
      for (int32_t k = 0; k < cnt; ++k)
        if (star[static_cast<size_t>(k)].edge == came) j = k;
      LoopItem* found = nullptr;
      for (int32_t k = 1; k <= cnt && found == nullptr; ++k) {
        const SkeletonEdge* x = star[static_cast<size_t>(((j - k) % cnt + cnt) % cnt)].edge;
        for (LoopItem* cand : starting[c])
          if (!used[cand] && cand->edge == x && ItemId(cand) == g) {
            found = cand;
            break;
          }
      }
      if (found == nullptr)
        for (LoopItem* cand : starting[c])
          if (!used[cand] && ItemId(cand) == g) {
            found = cand;
            break;
          }
      if (found == nullptr) return kRoofInconsistent;
      used[found] = true;
      chain.push_back(found);
      c = SecondOf(found);
    }
    FaceLoop* f = NewFaceLoop();
    for (LoopItem* it : chain) {
      it->next = it->prev = nullptr;
      if (f->first == nullptr) {
        f->first = f->last = it;
        it->next = it->prev = it;
      } else {
        it->prev = f->last;
        it->next = f->first;
        f->last->next = it;
        f->first->prev = it;
        f->last = it;
      }
      if (it->side == 1)
        it->edge->face1 = f;
      else
        it->edge->face2 = f;
    }
    made.push_back(f);
  }
  // The split faces leave the list; the new ones go to its head.
  FaceLoop* kept = nullptr;
  FaceLoop* tail = nullptr;
  for (FaceLoop* f = head; f != nullptr;) {
    FaceLoop* next = f->next;
    if ((f->split & 1) == 0) AppendFace(kept, tail, f);
    f = next;
  }
  head = kept;
  for (FaceLoop* f : made) {
    f->next = head;
    f->prev = nullptr;
    if (head != nullptr) head->prev = f;
    head = f;
  }
  return 0;
}

constexpr double kRoofCoverTolerance = 1e-6;

bool EverySlopedEdgeHasAFace(const FaceLoop* head, const std::vector<RoofPlane>& planes) {
  std::vector<uint8_t> has(planes.size(), 0);
  for (const FaceLoop* f = head; f != nullptr; f = f->next) {
    if (f->first == nullptr) continue;
    const int32_t g = ItemId(f->first);
    if (g >= 0 && g < static_cast<int32_t>(planes.size())) has[static_cast<size_t>(g)] = 1;
  }
  for (size_t g = 0; g < planes.size(); ++g)
    if (planes[g].kind == 0 && has[g] == 0) return false;
  return true;
}

namespace {

// The plan area of the points first .. last - 1 of the arrays, as a polygon.
double PlanArea(const double* x, const double* y, int32_t first, int32_t last) {
  double twice = 0;
  for (int32_t i = first; i < last; ++i) {
    const int32_t j = i + 1 < last ? i + 1 : first;
    twice += x[i] * y[j] - x[j] * y[i];
  }
  return twice / 2;
}

}  // namespace

int32_t WriteRoofFaces(FaceLoop* head, int32_t count, const std::vector<RoofPlane>& planes, double* x, double* y,
                       double* z, int32_t* numbers, int32_t capacity, const double* outline, int32_t n) {
  std::vector<LoopItem*> index(static_cast<size_t>(count > 0 ? count : 0), nullptr);
  for (FaceLoop* f = head; f != nullptr; f = f->next) {
    if (f->first == nullptr) continue;
    const int32_t g = ItemId(f->first);
    if (g >= 0 && g < static_cast<int32_t>(planes.size()) && (planes[static_cast<size_t>(g)].kind & 1) != 0) continue;
    LoopItem* best = f->first;
    LoopItem* it = f->first->next;
    while (it != f->first) {
      if (it->edge->outlinePos() < best->edge->outlinePos()) best = it;
      it = it->next;
    }
    const int32_t pos = best->edge->outlinePos();
    // A face written in place of another, or one with no place, would be
    // missing from the result.
    if (pos > kRoofFaceMax || pos >= count || index[static_cast<size_t>(pos)] != nullptr) return kRoofNoSolution;
    index[static_cast<size_t>(pos)] = best;
  }
  int32_t k = 0;
  double covered = 0;
  for (LoopItem* start : index) {
    if (start == nullptr) continue;
    const int32_t first = k;
    const LoopItem* it = start;
    do {
      const RoofPoint* p = FirstOf(it);
      if (!(it->prev->edge->line == it->edge->line && p->star.size() <= 2)) {
        if (k + 1 >= capacity) return kRoofNoMemory;
        x[k] = p->x;
        y[k] = p->y;
        z[k] = p->z;
        numbers[k] = p->id;
        ++k;
      }
      it = it->next;
    } while (it != start);
    if (k > 0) numbers[k - 1] = -numbers[k - 1];
    covered += std::fabs(PlanArea(x, y, first, k));
  }
  if (capacity < 1) return kRoofNoMemory;
  numbers[k] = -1;
  // The faces together cover the outline's plan: a face lost, or left
  // short, leaves its part uncovered.
  std::vector<double> ox(static_cast<size_t>(n)), oy(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    ox[static_cast<size_t>(i)] = outline[3 * i];
    oy[static_cast<size_t>(i)] = outline[3 * i + 1];
  }
  const double whole = std::fabs(PlanArea(ox.data(), oy.data(), 0, n));
  if (std::fabs(covered - whole) > kRoofCoverTolerance * whole) return kRoofNoSolution;
  return 0;
}
