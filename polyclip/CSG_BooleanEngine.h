#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "polyclip/BoxGrid.h"
#include "polyclip/CSG_Contour.h"
#include "polyclip/CSG_IntersectionRegistry.h"
#include "polyclip/CSG_PointStore.h"
#include "polyclip/KeptVector.h"

namespace vovu {

// Result chains of the sweep and the links that close them into loops. The
// edges of all chains share one pool; each chain is a list through it.
class CSG_ChainBuilder {
 public:
  explicit CSG_ChainBuilder(const CSG_PointStore& ps) : ps_(ps) {}

  // Empties the builder; its room stays.
  void Clear();
  // Room for the given numbers of edges and chains without growing.
  void Reserve(size_t edges, size_t chains);
  int32_t NewChain();
  void AddToChain(int32_t id, const CSG_Edge& edge);
  void JoinChains(int32_t a, int32_t b);
  // Appends the closed loops of chains as contours, each with its
  // orientation as ComputeOrientation gives it for oriented edges.
  void EmitContours(std::vector<CSG_Contour>& result);
  int32_t Count() const { return static_cast<int32_t>(chains_.size()); }

 private:
  struct Node {
    // (Made in place from the edge, as the contours' nodes are.)
    Node(const CSG_Edge& e, int32_t n) : edge(e), next(n) {}
    CSG_Edge edge;
    int32_t next;
  };
  struct Chain {
    int32_t head = -1, tail = -1, count = 0;
    int32_t link = -1;
    int32_t total = 0;  // while emitting: edges of the loop it starts, -1 inside one
    bool present = true;
  };
  Chain& At(int32_t id);

  const CSG_PointStore& ps_;
  std::vector<Node> nodes_;
  std::vector<Chain> chains_;

 public:
  // The builder's lists, to be handed on to a later builder.
  struct Storage {
    std::vector<Node> nodes;
    std::vector<Chain> chains;
  };
  void SwapStorage(Storage& s) {
    nodes_.swap(s.nodes);
    chains_.swap(s.chains);
  }
};

// The region inside the first contour and outside all later ones, as
// result contours (orientation computed, pieces not merged yet). The input
// contours are cut up on the way. Without arcs (the caller knows there are
// none, and that no edge is degenerate) no contour is looked through for
// arcs to cut at their quadrants, nor for degenerate pieces.
void BooleanStage(CSG_PointStore& ps, std::vector<CSG_Contour>& input, std::vector<CSG_Contour>& result,
                  bool arcs = true);

// The grid the vertex cuts searched (the edges before the cuts in order,
// contour by contour and list order, each in its box widened by the
// tolerance) and how many pieces each edge was cut into; usable for the
// pair search when every edge is straight and every piece lies in its
// edge's box.
struct CutGrid {
  struct PiecesKind;
  bool usable = false;
  bool whole = false;  // every edge is its one piece
  KeptVector<int32_t, PiecesKind> pieces;
  BoxGrid grid;
};

// Cuts every contour at the vertices of every contour (itself included),
// contour by contour as the pairwise rule does, but looking only at edges
// near each vertex. With keep, hands over its grid.
void SplitAllAtVertices(CSG_PointStore& ps, std::vector<CSG_Contour>& contours, CutGrid* keep = nullptr);

// The edges of all contours in order (contour by contour, list order) with
// their end-point boxes in a grid. Given the vertex cuts' grid, and each
// piece in the box of the edge it was cut from, that grid serves, listing
// the pieces in place of their edge.
struct EdgeIndex {
  struct EdgesKind;
  struct ContourOfKind;
  struct BoxesKind;
  KeptVector<const CSG_Edge*, EdgesKind> edges;
  KeptVector<int32_t, ContourOfKind> contourOf;
  KeptVector<Box, BoxesKind> boxes;
  BoxGrid grid;
  // Few edges, all straight: no grid; the searches look at every box.
  bool gridless = false;
  EdgeIndex(const CSG_PointStore& ps, const std::vector<CSG_Contour>& contours, CutGrid* cuts = nullptr);
};

// Records every pair of edges whose boxes meet, in the pairwise order.
void RecordAllPairs(CSG_IntersectionRegistry& reg, const EdgeIndex& index);

// Whether the pair search may test boxes with the processor's wider steps
// where it has them (the default); off, it takes the plain steps, which
// find the same pairs.
void AllowWidePairTests(bool allow);

// Cuts edges at crossing points that lie on them but were not found by
// their own pairs (a tangent point on a side that two contours share): such
// a point cuts the edge as a vertex on it would. Points below firstCreated
// are vertices and were handled by the vertex cuts; each point from there
// on is recorded on an edge (the pair search records every point it makes).
void ShareCrossings(CSG_IntersectionRegistry& reg, const CSG_PointStore& ps, const EdgeIndex& index,
                    int32_t firstCreated);

// Sweeps the prepared working contours upward into result contours. With
// stretchEvents off every event walks the whole status (same results,
// slower; kept to check the faster form against).
void Sweep(CSG_PointStore& ps, std::vector<CSG_Contour>& working, std::vector<CSG_Contour>& result,
           bool stretchEvents = true);

}  // namespace vovu
