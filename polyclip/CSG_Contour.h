#pragma once

#include <cstdint>
#include <vector>

#include "polyclip/CSG_Edge.h"
#include "polyclip/CSG_IntersectionRegistry.h"
#include "polyclip/CSG_PointStore.h"

namespace vovu {

// A vertex of a contour's input or output: handle and code.
struct Vertex {
  int32_t point;
  int32_t code;
};

// A closed loop of edges kept as a doubly linked list over a pool, so pieces
// can be inserted before an edge and removed without moving the others.
class CSG_Contour {
 public:
  CSG_Contour() = default;
  CSG_Contour(const CSG_Contour&) = default;
  CSG_Contour(CSG_Contour&&) noexcept = default;
  CSG_Contour& operator=(const CSG_Contour&) = default;
  CSG_Contour& operator=(CSG_Contour&&) noexcept = default;
  ~CSG_Contour() {
    if (nodes_.capacity() != 0) GiveBack();
  }

  int32_t holeFlag = 0;
  int32_t splitStage = 0;
  int32_t finishStage = 0;
  double area = 0.0;  // signed area, set with the orientation

  int32_t First() const { return head_; }
  int32_t Last() const { return tail_; }
  int32_t Next(int32_t i) const { return nodes_[i].next; }
  int32_t Prev(int32_t i) const { return nodes_[i].prev; }
  int32_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  CSG_Edge& operator[](int32_t i) { return nodes_[i].edge; }
  const CSG_Edge& operator[](int32_t i) const { return nodes_[i].edge; }

  int32_t PushBack(const CSG_Edge& e) {
    const int32_t i = Alloc(e);
    nodes_[i].prev = tail_;
    if (tail_ >= 0) nodes_[tail_].next = i;
    else head_ = i;
    tail_ = i;
    return i;
  }
  int32_t PushFront(const CSG_Edge& e);
  int32_t InsertBefore(int32_t at, const CSG_Edge& e);
  void Remove(int32_t i);
  void Clear();
  // Room for n edges in all without moving the pool.
  void Reserve(int32_t n) {
    if (nodes_.capacity() == 0) Take();
    nodes_.reserve(static_cast<size_t>(n));
  }
  // Room for n more edges (removed ones keep their place in the pool).
  void ReserveMore(int32_t n) {
    if (nodes_.capacity() == 0) Take();
    nodes_.reserve(nodes_.size() + static_cast<size_t>(n));
  }
  // The edges in list order.
  std::vector<CSG_Edge> Edges() const;
  // A copy with the same list order, compacted.
  CSG_Contour Copy() const;

 private:
  int32_t Alloc(const CSG_Edge& e) {
    if (nodes_.capacity() == 0) Take();
    nodes_.emplace_back(e, -1, -1);
    ++count_;
    return static_cast<int32_t>(nodes_.size() - 1);
  }

  struct Node {
    // (Made in place from the edge: a braced temporary is taken apart
    // field by field and put together again.)
    Node(const CSG_Edge& e, int32_t p, int32_t n) : edge(e), prev(p), next(n) {}
    CSG_Edge edge;
    int32_t prev;
    int32_t next;
  };
  // Every run makes and drops a few lists per contour: the pools of dropped
  // contours stay with the thread (up to a bound) for the next contours.
  void Take();
  void GiveBack();
  friend struct ContourPools;

  std::vector<Node> nodes_;
  int32_t head_ = -1;
  int32_t tail_ = -1;
  int32_t count_ = 0;
};

// Builds a contour from its vertex list (already checked by the caller).
CSG_Contour BuildContour(CSG_PointStore& ps, const std::vector<Vertex>& vertices, int32_t holeFlag);
void RemoveDegenerateEdges(const CSG_PointStore& ps, CSG_Contour& c);
void SplitArcsAtQuadrants(CSG_PointStore& ps, CSG_Contour& c);
bool SplitEdgeAt(CSG_PointStore& ps, CSG_Contour& c, int32_t edge, int32_t point, int32_t* piece = nullptr);
// Cuts A at the vertices of B (B may be a copy of A); the plain all-pairs form.
void SplitAtVertices(CSG_PointStore& ps, CSG_Contour& a, const CSG_Contour& b);
// The rule for one edge b of B against one edge a of A.
// Pieces it creates are appended to created when given.
void SplitEdgeAtVertexPair(CSG_PointStore& ps, CSG_Contour& a, int32_t edge, int32_t s, int32_t e,
                           std::vector<int32_t>* created);
void SplitAtIntersections(CSG_PointStore& ps, const CSG_IntersectionRegistry& reg, CSG_Contour& c);
// The same with the caller's scratch lists (records, per-edge counts), kept
// across contours.
void SplitAtIntersections(CSG_PointStore& ps, const CSG_IntersectionRegistry& reg, CSG_Contour& c,
                          std::vector<Record>& recs, std::vector<int32_t>& counts);
void OrientUpward(CSG_PointStore& ps, CSG_Contour& c);
void OrientUpward(const CSG_PointStore& ps, CSG_Edge& e);
void OrientByAction(const CSG_PointStore& ps, CSG_Edge& e);
// Returns the signed area (from the first edge's start) the first time.
// oriented: every edge already runs as its action asks (the sweep's chains).
double ComputeOrientation(const CSG_PointStore& ps, CSG_Contour& c, bool oriented = false);
void MergeSourcePieces(const CSG_PointStore& ps, CSG_Contour& c);
void WriteEntries(const CSG_PointStore& ps, CSG_Contour& c, std::vector<Vertex>& out);
// The entries WriteEntries writes, each handed to emit(point, code) (pieces
// already merged).
template <class Emit>
void ForEachEntry(const CSG_Contour& c, Emit&& emit) {
  if (c.First() < 0) return;
  const int32_t first = c[c.First()].start();
  for (int32_t i = c.First(); i >= 0; i = c.Next(i)) {
    const CSG_Edge& e = c[i];
    if (e.kind == kArc) {
      const int32_t code = (e.start() == e.end() && c.Count() == 1) ? 5 : (e.clockwise() ? 4 : 3);
      emit(e.start(), code);
      emit(e.centre(), code);
    } else {
      emit(e.start(), 1);
    }
  }
  emit(first, 0);
}
int32_t EntryCount(const CSG_Contour& c);

}  // namespace vovu
