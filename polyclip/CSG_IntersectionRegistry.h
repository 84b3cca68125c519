#pragma once

#include <cstdint>
#include <vector>

#include "polyclip/CSG_Edge.h"
#include "polyclip/CSG_PointStore.h"

namespace vovu {

// One recorded point on an edge: its handle and its parameter along the edge.
struct Record {
  int32_t point;
  double param;
};

// Crossings, touchings and overlap ends recorded per edge id. Edge ids are
// dense counters of one run, so the lists sit in an array indexed by id.
class CSG_IntersectionRegistry {
 public:
  explicit CSG_IntersectionRegistry(CSG_PointStore& ps) : ps_(ps) {}

  void RegisterEdge(const CSG_Edge& e);
  void RecordPair(const CSG_Edge& e1, const CSG_Edge& e2);
  void SortRecords();
  // Records of the edge with t0 <= param <= t1, in order; returns their number.
  int32_t RecordsInRange(const CSG_Edge& e, std::vector<Record>& out) const;
  const std::vector<Record>& RecordsOf(int32_t id) const;

 private:
  std::vector<Record>& Lists(int32_t id);

  CSG_PointStore& ps_;
  std::vector<std::vector<Record>> lists_;
};

// Records the intersections of two edges into both record lists.
void IntersectEdges(CSG_PointStore& ps, const CSG_Edge& e1, const CSG_Edge& e2, std::vector<Record>& r1,
                    std::vector<Record>& r2);

}  // namespace vovu
