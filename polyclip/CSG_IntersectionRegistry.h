#pragma once

#include <cstdint>
#include <vector>

#include "polyclip/CSG_Edge.h"
#include "polyclip/CSG_PointStore.h"
#include "polyclip/KeptVector.h"

namespace vovu {

// One recorded point on an edge: its handle and its parameter along the edge.
struct Record {
  int32_t point;
  double param;
};

// Crossings, touchings and overlap ends recorded per edge id. All records
// go into one list tagged with the edge id and the order of recording;
// sorting by (id, parameter, order) then gives every edge its records in
// parameter order, equal parameters in the order they were recorded.
//
// Most records are an edge's own end point, found where it meets the next
// edge of its contour. Such a record cuts nothing as long as it sorts first
// (its start) or last (its end) among the records of the edge, so it is held
// aside and joins the list only when it would not.
class CSG_IntersectionRegistry {
 public:
  explicit CSG_IntersectionRegistry(CSG_PointStore& ps) : ps_(ps) {}

  // The records a call may make for an input of that many edges: what the
  // crossings and touchings of real outlines give, with room to spare. A
  // few edges close together could make far more (every crossing found near
  // every other edge, a cube of the count); past the budget the call fails
  // as it does when memory runs out (CLIPPOLY_OUT_OF_MEMORY) rather than
  // sorting them for seconds.
  void SetInputEdges(size_t edges) { budget_ = 16384 + 512 * edges; }

  void RegisterEdge(const CSG_Edge& e);
  // The same for each of the edges, with room for their ends' records made once.
  void RegisterEdges(const std::vector<const CSG_Edge*>& edges);
  // Both edges registered first. boxesMeet: the caller has found the
  // end-point boxes to meet already.
  void RecordPair(const CSG_Edge& e1, const CSG_Edge& e2, bool boxesMeet = false);
  void SortRecords();
  // After SortRecords: records of the edge with t0 <= param <= t1, in order;
  // returns their number.
  int32_t RecordsInRange(const CSG_Edge& e, std::vector<Record>& out) const;
  // After SortRecords: whether the point is recorded on the edge.
  bool Recorded(const CSG_Edge& e, int32_t point) const;
  // Adds a record to an edge (sort again afterwards).
  void AddRecord(const CSG_Edge& e, int32_t point, double param);
  // After SortRecords: every point from handle `from` on recorded at least
  // once, each once, in ascending order; with the ids of the edges whose
  // listed records hold it (points[i]'s are ids[start[i]] up to
  // ids[start[i + 1]]). For a point that is not one of the edge's own ends,
  // Recorded answers whether the edge's id is among them.
  void RecordedPoints(int32_t from, std::vector<int32_t>& points, std::vector<int64_t>& start,
                      std::vector<int32_t>& ids) const;

 private:
  struct Tagged {
    int32_t id;
    int32_t point;
    double param;
    int64_t order;
  };

  struct Aside {
    Tagged t;
    bool atEnd;  // the edge's end point (else its start)
  };
  // Where a record sorts among those of its edge.
  struct Place {
    double key;
    int64_t order;
  };
  void Add(const CSG_Edge& e, const Record& r);
  // RecordPair for two segments that follow each other (one's end the
  // other's start: an edge and its neighbour in their contour) and meet at
  // a proper angle, where their one shared point is known: the same records
  // without the crossing worked out. False, with nothing recorded, for any
  // other pair.
  bool RecordFollowing(const CSG_Edge& e1, const CSG_Edge& e2);
  // Records h on e1 and on e2 as Add would, where h is the end of one and
  // the start of the other and neither begins where it ends.
  void AddShared(const CSG_Edge& e1, double p1, bool atEnd1, const CSG_Edge& e2, double p2, int32_t h) {
    CountRecord();
    aside_.push_back({{e1.id, h, p1, nextOrder_++}, atEnd1});
    CountRecord();
    aside_.push_back({{e2.id, h, p2, nextOrder_++}, !atEnd1});
  }
  void SortAll();
  // Moves to all_ every held record of each edge where one would not sort
  // at its end of the edge's records; answers whether any moved.
  bool JoinMisplaced();

  // Fails once the records reach the budget.
  void CountRecord() const {
    // Every record made takes the next order and none is dropped: the
    // orders handed out count the records, listed and held.
    if (static_cast<uint64_t>(nextOrder_) >= budget_) Fail(4);
  }

  CSG_PointStore& ps_;
  size_t budget_ = SIZE_MAX;
  int32_t maxId_ = 0;
  size_t registered_ = 0;
  int64_t nextOrder_ = 0;
  // The lists keep their room on the thread from one run to the next.
  struct AllKind;
  struct ByEdgeKind;
  struct AsideKind;
  struct ByIdKind;
  struct OffsetKind;
  struct AtKind;
  struct LastStartKind;
  struct FirstEndKind;
  struct MisplacedKind;
  struct PointAtKind;
  struct HeldPointKind;
  KeptVector<Tagged, AllKind> all_;
  KeptVector<Tagged, ByEdgeKind> byEdge_;  // scratch of SortAll
  // Put in order of edge id by the first look at them after SortRecords
  // (only Recorded needs them so, and mostly for no held record at all).
  mutable KeptVector<Aside, AsideKind> aside_;
  mutable bool asideById_ = false;
  void SortAsideById() const;
  KeptVector<int64_t, OffsetKind> offset_;  // per id, into all_ (after sorting)
  // Scratch of JoinMisplaced and SortAsideById.
  mutable KeptVector<Aside, ByIdKind> byId_;
  mutable KeptVector<int64_t, AtKind> at_;
  KeptVector<Place, LastStartKind> lastStart_;
  KeptVector<Place, FirstEndKind> firstEnd_;
  KeptVector<uint8_t, MisplacedKind> misplaced_;
};

// Records the intersections of two edges into both record lists; nothing
// when their end-point boxes do not meet (unless known to meet).
void IntersectEdges(CSG_PointStore& ps, const CSG_Edge& e1, const CSG_Edge& e2, std::vector<Record>& r1,
                    std::vector<Record>& r2, bool boxesMeet = false);

}  // namespace vovu
