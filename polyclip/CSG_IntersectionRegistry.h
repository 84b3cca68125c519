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

// Crossings, touchings and overlap ends recorded per edge id. All records
// go into one list tagged with the edge id and the order of recording;
// sorting by (id, parameter, order) then gives every edge its records in
// parameter order, equal parameters in the order they were recorded.
class CSG_IntersectionRegistry {
 public:
  explicit CSG_IntersectionRegistry(CSG_PointStore& ps) : ps_(ps) {}

  void RegisterEdge(const CSG_Edge& e);
  void RecordPair(const CSG_Edge& e1, const CSG_Edge& e2);
  void SortRecords();
  // After SortRecords: records of the edge with t0 <= param <= t1, in order;
  // returns their number.
  int32_t RecordsInRange(const CSG_Edge& e, std::vector<Record>& out) const;
  // After SortRecords: whether the point is recorded on the edge.
  bool Recorded(const CSG_Edge& e, int32_t point) const;
  // Adds a record to an edge (sort again afterwards).
  void AddRecord(const CSG_Edge& e, int32_t point, double param);
  // Every point recorded at least once, each once.
  std::vector<int32_t> RecordedPoints() const;

 private:
  struct Tagged {
    int32_t id;
    int32_t point;
    double param;
    int64_t order;
  };

  CSG_PointStore& ps_;
  int32_t maxId_ = 0;
  int64_t nextOrder_ = 0;
  std::vector<Tagged> all_;
  std::vector<int64_t> offset_;  // per id, into all_ (after sorting)
  std::vector<Record> tmp1_, tmp2_;
};

// Records the intersections of two edges into both record lists.
void IntersectEdges(CSG_PointStore& ps, const CSG_Edge& e1, const CSG_Edge& e2, std::vector<Record>& r1,
                    std::vector<Record>& r2);

}  // namespace vovu
