#pragma once
// Plan triangulation of terrain points: grows from a seed edge outwards
// over a front of edges, choosing for every front edge the third point that
// sees it under the largest angle (the Delaunay criterion). A uniform grid
// over the points rejects coincident points, finds the seed and limits the
// search for the third point to the cells near the edge.
//
// The work area is one block of memory handed in by the caller; nothing is
// allocated during a run.

#include <cstddef>
#include <cstdint>

namespace terrain {

// Error numbers of a run.
inline constexpr int32_t kErrorCollinear = 101;
inline constexpr int32_t kErrorTooFew = 102;

// Bytes one point takes in the work area (point record, grid cell head and
// front-edge slot); the kernel's block of 480,000 bytes holds 9,230 points.
inline constexpr size_t kBytesPerPoint = 52;

// The caller's side of a run: the points in, the results out.
class TriangulationClient {
 public:
  virtual ~TriangulationClient() = default;
  // Plan position of the input point at position index (0-based); asked
  // once per point, in input order.
  virtual void Position(int32_t index, double& x, double& y) = 0;
  // One triangle, by positions in the input (0-based), in the order A, C, B.
  virtual void Triangle(int32_t a, int32_t c, int32_t b) = 0;
  // One point of the final front, walked along the front from its first
  // point in input order.
  virtual void OutlinePoint(int32_t index) = 0;
};

class Triangulator {
 public:
  // Places the three arrays in the block; capacity = bytes / kBytesPerPoint.
  // The block must be aligned for double and outlive the triangulator.
  Triangulator(void* block, size_t bytes);

  int32_t Capacity() const { return capacity_; }

  // Triangulates the first min(n, Capacity()) points; the rest are ignored.
  // Returns 0, kErrorTooFew or kErrorCollinear (then no triangle was
  // reported). A run that stops for want of progress is no error.
  int32_t Run(int32_t n, TriangulationClient& client);

 private:
  struct Record {
    int32_t index;
    double x;
    double y;
    int32_t onFront;
    int32_t prev;
    int32_t next;
    int32_t link;
  };
  struct Edge {
    int32_t a;
    int32_t b;
  };

  int32_t& CellHead(int32_t c, int32_t r) { return heads_[c * rows_ + r]; }
  bool InsertInGrid(int32_t p);
  void UnlinkFromGrid(int32_t p);
  template <class F>
  void VisitRing(int32_t cc, int32_t cr, int32_t r, F&& visit);
  int32_t FindSeed();
  int32_t Nearest(int32_t s);
  int32_t Advance(Edge e);

  bool RingEmpty() const { return bottom_ < 0; }
  void Push(Edge e);
  Edge PopTop();
  Edge TakeBottom();

  Record* records_ = nullptr;
  int32_t* heads_ = nullptr;
  Edge* ring_ = nullptr;
  int32_t capacity_ = 0;

  int32_t count_ = 0;
  double cell_ = 0;
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  int32_t bottom_ = -1;
  int32_t top_ = -1;
  bool deferred_ = false;
  int32_t deferA_ = -1, deferB_ = -1, deferC_ = -1;
  TriangulationClient* client_ = nullptr;
};

}  // namespace terrain
