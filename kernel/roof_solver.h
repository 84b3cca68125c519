#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "kernel/roof_grid.h"

// The roof-face solver: a weighted straight skeleton of a closed,
// counter-clockwise eaves outline with one slope per edge, computed in space.
// Outline at height 0; slopes in radians; face ids 0..32764 are faces, 32766
// is "not yet assigned" and 32767 the outside of the outline (16-bit fields,
// 15-bit values so that the lines' signed id lists hold them). The face ids
// live only in the solver's own records; the faces it returns carry none,
// so the limit is the solver's.

inline constexpr int32_t kRoofFaceMax = 32764;
inline constexpr int32_t kRoofFaceNone = 32766;
inline constexpr int32_t kRoofOutside = 32767;
// Outline positions are counted modulo this.
inline constexpr int32_t kRoofPositionSpan = 32768;
// pi / 2 + 2e-8: the angle given to gable faces.
inline constexpr double kRoofVertical = 1.5707963467948967;

// Error words of a solve.
inline constexpr int32_t kRoofOk = 0;
inline constexpr int32_t kRoofNoMemory = 1;
inline constexpr int32_t kRoofNoSolution = 2;
inline constexpr int32_t kRoofBadInput = 3;
inline constexpr int32_t kRoofInconsistent = 1000;

struct RoofEdge {
  double start[3];
  double end[3];
  double slope;
  uint8_t flags;  // bit 0: auxiliary (gable across a straight joint)
};

struct RoofPlane {
  double n[3];
  double angle;
  double sine;
  double cosine;
  double start[3];
  double end[3];
  double u[3];   // unit vector from the edge's end to its start
  double d;      // n . start
  double w[3];   // steepest ascent, into the interior
  uint8_t kind;  // 0 sloped, 1 gable, 2 vertical
};

using RoofIds = std::vector<int16_t>;

struct SkeletonLine {
  RoofIds ids;  // pairs of faces the line separates
  double start[3];
  double end[3];
  double angle;   // plan direction, set by SetLineAngles
  uint8_t flags;  // bits 0-1 slope kind, bit 2 auxiliary, bit 3 outline line
  uint8_t horizontal;
};

struct LineKeyNode {
  SkeletonLine* line;
  double key[3];
  double dir[3];
  LineKeyNode* left;
  LineKeyNode* right;
  int32_t index;
};

struct SkeletonEdge;

struct StarEntry {
  SkeletonEdge* edge;
  double angle;
};

struct RoofPoint {
  double x, y, z;
  RoofPoint* left;
  RoofPoint* right;
  int32_t id;
  std::vector<StarEntry> star;
  RoofPoint* prev;
  RoofPoint* next;
  uint8_t flags;
};

struct LinePoint {
  RoofPoint* point;
  double t;
  LinePoint* left;
  LinePoint* right;
};

struct FaceLoop;
struct LoopItem;

struct SkeletonEdge {
  RoofPoint* start;
  RoofPoint* end;
  const RoofIds* ids;  // the line's list until the edge has its own
  RoofIds ownIds;
  SkeletonEdge* next;
  SkeletonEdge* prev;
  FaceLoop* face1;
  FaceLoop* face2;
  LoopItem* item1;
  LoopItem* item2;
  SkeletonLine* line;
  uint32_t wordA;  // bits 0-15 forced face id, bits 16-31 face id of side 1
  uint32_t wordB;  // bits 0-15 face id of side 2, bits 16-31 outline position
  uint8_t flags;   // 0-1 sides taken, 2 excluded, 3 failed start / aux, 4 dead, 5 out of the graph

  static constexpr uint32_t kIdMask = 0xFFFF;
  int32_t forcedId() const { return static_cast<int32_t>(wordA & kIdMask); }
  int32_t side1Id() const { return static_cast<int32_t>((wordA >> 16) & kIdMask); }
  int32_t side2Id() const { return static_cast<int32_t>(wordB & kIdMask); }
  int32_t outlinePos() const { return static_cast<int32_t>((wordB >> 16) & kIdMask); }
  void setForcedId(int32_t v) { wordA = (wordA & ~kIdMask) | (static_cast<uint32_t>(v) & kIdMask); }
  void setSide1Id(int32_t v) { wordA = (wordA & ~(kIdMask << 16)) | ((static_cast<uint32_t>(v) & kIdMask) << 16); }
  void setSide2Id(int32_t v) { wordB = (wordB & ~kIdMask) | (static_cast<uint32_t>(v) & kIdMask); }
  void setOutlinePos(int32_t v) { wordB = (wordB & ~(kIdMask << 16)) | ((static_cast<uint32_t>(v) & kIdMask) << 16); }
  int32_t sides() const { return flags & 3; }
  bool hasId(int32_t g) const;
};

struct LoopItem {
  SkeletonEdge* edge;
  LoopItem* next;
  LoopItem* prev;
  uint8_t side;  // 1: walked start to end, 2: end to start
};

struct FaceLoop {
  LoopItem* first;
  LoopItem* last;
  FaceLoop* next;
  FaceLoop* prev;
  double maxX, maxY, minX, minY;
  uint8_t split;
};

// Module state of the single solve; not re-entrant.
struct RoofSolverState {
  std::deque<RoofPoint> pointPool;
  RoofPoint* pointRoot = nullptr;
  RoofPoint* pointHead = nullptr;
  int32_t nextPointId = 0;
  int32_t pointCountAtSweepEnd = 0;

  std::deque<SkeletonLine> lines;  // the line table
  std::deque<LineKeyNode> keyPool;
  LineKeyNode* keyRoot = nullptr;
  std::vector<LinePoint*> lineRoots;
  std::vector<int32_t> lineCounts;
  std::deque<LinePoint> linePointPool;

  std::vector<SkeletonEdge> edgePool;
  SkeletonEdge* edgeHead = nullptr;
  int32_t edgeCount = 0;
  SkeletonLine* currentLine = nullptr;

  std::deque<LoopItem> itemPool;
  std::deque<FaceLoop> loopPool;

  // The outline's extent in x and y: the longest a line can run inside it
  // in each direction (0 before a solve's outline is known).
  double planSpan[2] = {0.0, 0.0};

  void Clear();
};

extern RoofSolverState ROOFSTATE;

// ---- points and predicates
int32_t FindOrAddRoofPoint(RoofPoint*& out, const double& x, const double& y, const double& z);
int32_t AddPointToLine(int32_t lineIndex, RoofPoint* point, double t);
double ParameterOnSegment(const double* s, const double* e, const double* p);
// The same in the plan (x and y only), signed by the first axis on which
// the segment has extent.
double PlanParameterOnSegment(const double* s, const double* e, const double* p);
bool PointOnLine(const double* p, const double* s, const double* e);
// The test of PointOnSegment2D for a point not far off the segment's box.
bool PointOnSegment2DNear(double px, double py, double x1, double y1, double x2, double y2);
inline bool PointOnSegment2D(double px, double py, double x1, double y1, double x2, double y2) {
  // A point on the segment lies within the tolerance of its box; most
  // points are set aside here, before the box is formed.
  constexpr double kApart = 4e-6;
  if ((px < x1 - kApart && px < x2 - kApart) || (px > x1 + kApart && px > x2 + kApart) ||
      (py < y1 - kApart && py < y2 - kApart) || (py > y1 + kApart && py > y2 + kApart))
    return false;
  return PointOnSegment2DNear(px, py, x1, y1, x2, y2);
}
bool SamePoint2D(const double* a, const double* b);
bool SamePoint3D(const double* a, const double* b);
int32_t IntersectSkeletonLines(const double* s1, const double* e1, const double* s2, const double* e2, double* out);
int32_t CompareAdjacencyAngle(const StarEntry& a, const StarEntry& b);
// The side test PKTSEITE with the segment's length len = ABST2D(x1, y1, x2,
// y2) and the tolerance given, for loops that test many points against one
// segment: the same result.
inline int32_t SideOfSegmentLine(double px, double py, double x1, double y1, double x2, double y2, double len,
                                 double tol) {
  if (!(len > 0.0)) return 0;
  const double d = ((x2 - x1) * (py - y1) - (y2 - y1) * (px - x1)) / len;
  if (d > tol) return -1;
  if (d < -tol) return 1;
  return 0;
}

// ---- planes and lines
// One 32-bit entry for each ordered pair of indices below a size: a square
// array up to kDenseSize indices, past that only the pairs asked for (the
// square would grow by a quarter of a GiB at 8,000 faces).
class PairCells {
 public:
  static constexpr int32_t kDenseSize = 4097;
  // Every entry fill, those of a pair of equal indices diagonal.
  void Init(int32_t size, int32_t fill, int32_t diagonal);
  void Release();
  int32_t& at(int32_t r, int32_t c) {
    if (!dense_.empty())
      return dense_[static_cast<std::size_t>(r) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(c)];
    // A pair met before is found here; the first look at one, and at the
    // pairs that share its place, goes on in SparseAt.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(r)) << 32) | static_cast<uint32_t>(c);
    if (!slots_.empty()) {
      const Slot& slot = slots_[static_cast<size_t>((key * kHashFactor) >> shift_)];
      if (slot.key == key) return Entry(slot.place);
    }
    return SparseAt(key, r == c);
  }

 private:
  // The pairs asked for by open addressing: each slot's key (kNoKey where
  // free) and beside it the place of its entry in the blocks, whose entries
  // stay where they are when the table grows (an entry given out stays
  // valid). Key and place share a slot, so a look takes one cache line.
  static constexpr uint64_t kNoKey = ~uint64_t{0};
  static constexpr uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;
  static constexpr int kBlockBits = 12;
  int32_t& SparseAt(uint64_t key, bool diagonal);
  int32_t& Entry(uint32_t place) {
    return blocks_[place >> kBlockBits][place & ((uint32_t{1} << kBlockBits) - 1)];
  }
  void Grow();

  int32_t size_ = 0, fill_ = 0, diagonal_ = 0;
  std::vector<int32_t> dense_;
  struct Slot {
    uint64_t key;
    uint32_t place;
  };
  std::vector<Slot> slots_;
  std::vector<std::unique_ptr<int32_t[]>> blocks_;
  uint32_t count_ = 0;
  int shift_ = 64;
};

struct FacePairTable {
  int32_t size = 0;
  PairCells cells;
  int32_t& at(int32_t r, int32_t c) { return cells.at(r, c); }
  void Init(int32_t m);
};

struct RoofSolveData {
  std::vector<RoofEdge> edges;
  std::vector<RoofPlane> planes;
  FacePairTable pairs;
  // The sweep's split lines by face pair: 0 not computed, -1 none, else
  // one more than the line's place in planeLineSegs. The table of small
  // entries keeps the solve from clearing a segment for every face pair.
  struct PlaneLine {
    double seg[6];
  };
  PairCells planeLineAt;
  std::deque<PlaneLine> planeLineSegs;
  // Where two skeleton lines meet (IntersectSkeletonLines), by the pair of
  // line indices, and where a line meets the plane line of its second face
  // with another face, by line and face (beside the face in the line's
  // LineMeets): 0 not computed, else one more than the place in meetings.
  // Lines do not change once made, so each is computed once per solve, not
  // at every step a section takes.
  struct Meeting {
    double y[3];
    bool met;
  };
  PairCells lineMeetingAt;
  std::deque<Meeting> meetings;
  // A face whose plane a line meets, the height, and where the line meets
  // the plane line of its second face with this face (as in meetings). The
  // entry is read where the face is found, so its meeting is at hand.
  struct MeetsEntry {
    double z;
    int32_t face;
    int32_t meeting;
  };
  // By skeleton line: the heights at which the line meets the face planes
  // (none far below the eaves), and the faces whose planes it runs parallel
  // to. Filled when the sweep first needs them.
  // What a search reads comes first, on a line of the cache of its own
  // and the next: a search reads the tables of lines all over the list.
  struct alignas(64) LineMeets {
    bool built = false;
    int keyShift = 0;
    double top = 0.0;     // the meetings above it are left out (+inf: none)
    double bottom = 0.0;  // the meetings below it are left out (-inf: none)
    size_t kept = 0;      // how many meetings above the search it was made to keep
    uint64_t keyLow = 0;
    size_t lastFound = 0;  // where the last search ended: the next starts there
    // Ascending by buckets of heights (bucketStart; a height's order key
    // less keyLow, shifted right by keyShift, gives its bucket); the pairs
    // of a bucket are sorted when a search first comes into it.
    std::vector<MeetsEntry> byHeight;
    std::vector<uint32_t> bucketStart;
    std::vector<uint8_t> bucketSorted;
    std::vector<int32_t> parallel;
    std::vector<int32_t> parallelMeeting;  // beside parallel, as MeetsEntry::meeting
  };
  std::vector<LineMeets> lineMeets;
  // A line's pairs as they are found and their buckets, before they go to
  // its table at their size: kept from line to line.
  std::vector<MeetsEntry> meetsFound;
  std::vector<uint32_t> meetsBuckets;
  std::vector<double> meetsHeights;
  // By skeleton line, beside lineMeets and far smaller: the place where its
  // last search ended and the heights just before and at it, kept where
  // both lie in sorted buckets (they stay put then). Most searches start
  // and end there without a meeting; they are answered from here alone.
  struct MeetsCursor {
    double below = 0.0, from = 0.0;  // -inf and +inf past the ends
    bool valid = false;
    // The faces whose planes the line runs parallel to (its own two at
    // least) and their meetings (as MeetsEntry::meeting), set when the
    // line's table is built, when there are no more than two; else
    // parallelCount is 3 and they are in the table alone.
    uint8_t parallelCount = 0;
    int32_t parallel[2] = {0, 0};
    int32_t parallelMeeting[2] = {0, 0};
    // The face beside the line with which its split meetings were computed
    // (-1 before the first), mixed once one was computed with another: a
    // meeting computed with that face shows that their plane line exists.
    int32_t meetingFace = -1;
    bool meetingFaceMixed = false;
  };
  std::vector<MeetsCursor> meetsCursor;
  // By skeleton line: the line it last met as a section's next vertex line
  // and the meeting (as in meetings), so that a vertex whose neighbour did
  // not change finds its edge's collapse without the table of pairs.
  struct NextMeeting {
    int32_t next = -1;
    bool met = false;
    double y[3] = {0.0, 0.0, 0.0};
  };
  std::vector<NextMeeting> nextMeeting;
  // By face: the face last asked for beside it and their line, where the
  // pair has one (a line once found between two faces stays theirs).
  struct FaceLine {
    int32_t other = -1, line = -1;
  };
  std::vector<FaceLine> faceLine;
  // By face: a step's edges of the face, listed from faceHead through
  // the step's own links, and their count; valid where faceStamp holds
  // the step's stamp (faceGen), none elsewhere, so that a step sets only
  // the faces of its section.
  std::vector<uint32_t> faceStamp;
  std::vector<int32_t> faceHead, faceCount;
  uint32_t faceGen = 0;
  // By skeleton line: how a point on it moves with the height, taken from
  // the line once (lines do not change once made).
  struct LineMotion {
    double startZ, dz, dxdz, dydz;
    double speed;  // hypot(dxdz, dydz)
    bool horizontal;
    uint8_t kind;  // the line's flags bits 0-1
  };
  std::vector<LineMotion> lineMotion;
  // By edge: its length in the plan and its unit direction there (from
  // start to end), taken once.
  struct EdgeDirection {
    double len, ux, uy;
  };
  std::vector<EdgeDirection> edgeDirections;
  // By face: its plane's normal and offset, and its kind, copied from
  // planes once: the sweep reads them for many faces at every step, and
  // the whole plane records would not stay in the cache.
  struct PlaneOffset {
    double n[3];
    double d;
  };
  std::vector<PlaneOffset> planeOffsets;
  std::vector<uint8_t> planeKinds;
  // Whether the sweep takes a collapse that a group's height leaves behind
  // at its own height (see the sweep), and whether it met one.
  bool takeLeftCollapses = false;
  bool collapsesLeft = false;
  // Whether the sweep collapses an edge whose collapse the group's height
  // passed, its ends within reach of each other but not yet one point
  // (see the sweep), and whether it met one.
  bool takePassedCollapses = false;
  bool collapsesPassed = false;
  // Whether the sweep ends a section whose vertices meet, each within the
  // tolerance of the next but its ends not of each other, in one point
  // (see the sweep), and whether it met one.
  bool mergeSpreadMeetings = false;
  bool meetingsSpread = false;
  // Whether the sweep collapses an edge whose collapse lies a little above
  // the group's height, its ends within reach of each other (see the
  // sweep), and whether it met one.
  bool takeNearLeftCollapses = false;
  bool collapsesLeftNear = false;
  // Whether the sweep collapses such an edge only beside an edge that the
  // step collapsed, with the whole run of vertices at its slowest one, and
  // whether it met one.
  bool takeChainedLeftCollapses = false;
  bool collapsesLeftChained = false;
  // Whether the sweep collapses such an edge only where its ends lie within
  // the pass limit of each other, and whether it met one.
  bool takeCloseLeftCollapses = false;
  bool collapsesLeftClose = false;
  // Whether the sweep takes a collapse that the group's height leaves
  // behind, its ends within reach of each other but neither yet on the
  // edge beyond the other, first at its own height where no lower event
  // touches it (see the sweep).
  bool takeUntouchedLeftCollapses = false;
  // Whether the sweep collapses an edge whose ends the step's height
  // carried past each other (see the sweep).
  bool collapseEdgesCarriedPast = false;
  // Whether the sweep's splits trace every loop of a section (see
  // SplitSelfIntersections).
  bool traceEveryLoop = false;
  // Whether the sweep's splits cut no two edges joined through an edge
  // collapsed at the step's height, except at the joint (see
  // SplitSelfIntersections).
  bool joinedMeetAtJoint = false;
};

void SetupRoofPlanes(std::vector<RoofPlane>& planes);
// Whether a line of direction d is level: its height changes by less than
// the tolerance over the span it can have inside the outline (planSpan),
// not only along a unit of its length. Two eaves 1e-7 rad from facing each
// other meet in a line that rises 1e-5 over a ridge of 100.
bool RunsLevel(const double* d);
int32_t IntersectRoofPlanes(const RoofEdge& ea, const RoofPlane& pa, const RoofEdge& eb, const RoofPlane& pb,
                            double* seg, int32_t& parallel, int32_t& horizontal);
int32_t PlaneLineOfFaces(const RoofSolveData& data, int32_t a, int32_t b, double* seg);
int32_t IsStraightJoint(const double* s1, const double* e1, const double* s2, const double* e2);
int32_t FindOrAddLine(const double* seg, int32_t outline, int32_t i1, int32_t i2, uint8_t horizontal, uint8_t kind,
                      int32_t aux);
int32_t FindOrInsertLineKey(const double* key, const double* dir, LineKeyNode*& node);
void LineBetweenFaces(RoofSolveData& data, int32_t a, int32_t b, const double* fallback, int32_t& lineIndex);

// ---- outline validation
bool OutlineSelfIntersects(const double* pts, int32_t n);  // n points, x y z each

// ---- wavefront
// Cuts the closed polygon of n points at its crossings. With moved (the
// edges, ascending, that can cross another: a section raised to its next
// events, simple before, crosses itself only at the edges of those events)
// only the pairs with one of them are tried, in the same order as all pairs.
// The loops are traced until as many points are met as the polygon has,
// the crossings made counting as one: a loop of one point of the polygon
// and points met before, left last, is then not traced. With everyLoop
// they are traced until every point of the polygon is in one. With
// joinedMeetAtJoint two edges joined through skipped edges or edges of no
// length meet only at the joint: a crossing of theirs elsewhere (nearly
// parallel, their lines cross far beyond both ends) does not cut them.
int32_t SplitSelfIntersections(const double* pts, const uint16_t* ids, int32_t n, std::vector<double>& outPts,
                               std::vector<uint16_t>& outIds, int32_t& total, int32_t& polyCount,
                               std::vector<int32_t>& lengths, const int32_t* skip,
                               const std::vector<int32_t>* moved = nullptr, bool everyLoop = false,
                               bool joinedMeetAtJoint = false);
int32_t PropagateWavefront(RoofSolveData& data);
// Checks the outline (n points, x y z each) and slopes, builds the edges,
// planes and first lines and runs the sweep; the solver's error word.
int32_t PrepareRoofSolve(const double* pts, const double* slopes, int32_t n, RoofSolveData& data);

// ---- graph, loops and faces
// Residual (distance to a face's plane) above which a skeleton point is
// moved to where its faces' planes meet, and how far from an event's own
// point the sweep may leave it (it may be moved ten times as far).
inline constexpr double kRefineResidual = 1e-8;
inline constexpr double kRefineReach = 1e-4;
// Moves every skeleton point inside the outline that lies off the planes of
// its faces (by more than kRefineResidual) to their meeting point: an event
// taken at a height a little off its own leaves its points there.
void RefineSkeletonPoints(const std::vector<RoofPlane>& planes);
// A line between faces whose planes meet level within the tolerance over
// the outline (RunsLevel) is taken as level, at the height of one end: its
// other end can still lie a little above or below the point where the
// other faces meet it. Such an end, on no other line, is
// joined to the point at the same place in the plan within kRefineReach in
// height, so that the graph meets there.
void JoinHorizontalLineEnds();
void SetLineAngles();
int32_t BuildSkeletonEdges();
void ExcludeEdgesCrossingLoop(FaceLoop* outer);
void RemoveExcludedEdges();
void RemoveEdgeFromGraph(SkeletonEdge* e);
FaceLoop* NewFaceLoop();
// Appends f to the face list of head and tail.
void AppendFace(FaceLoop*& head, FaceLoop*& tail, FaceLoop* f);
void GiveBackSide(SkeletonEdge* e, int32_t side);
void UnlinkItem(FaceLoop* f, LoopItem* it);
bool EdgeOnRoofEdge(const SkeletonEdge* s, const RoofEdge& e);
int32_t WalkLoop(FaceLoop* f, SkeletonEdge* e0, const std::vector<RoofPlane>& planes, int32_t& openCount,
                 int32_t& closedCount, int32_t& error);
int32_t WalkOuterLoop(FaceLoop* f, int32_t& count, const double* p, const double* q,
                      const std::vector<RoofPlane>& planes);
// Marks the pieces of the outline loop that lie on edge f as sides of face
// f, for every edge f in order.
void MarkOutlineSkeletonEdges(FaceLoop* outer, const std::vector<RoofEdge>& edges);
// A grid of the boxes around the edges within which a point on one of them
// lies, for FirstRoofEdgeUnder.
void OutlineEdgeGrid(const std::vector<RoofEdge>& edges, RoofBoxGrid& grid);
// The first of the edges that the skeleton edge lies on, or -1; grid from
// OutlineEdgeGrid of the same edges.
int32_t FirstRoofEdgeUnder(const SkeletonEdge* s, const std::vector<RoofEdge>& edges, RoofBoxGrid& grid,
                           std::vector<int32_t>& found);
void ExtractRoofFaces(FaceLoop*& head, int32_t faceCount, const std::vector<RoofPlane>& planes, int32_t& error);
// The graph's edges listed in the cells of a grid over the plan, so that a
// face finds the edges near it without walking the whole graph. Built when
// the faces' extraction starts; edges only leave the graph afterwards.
class GraphEdgeGrid {
 public:
  void Build();
  // The edges still in the graph that may touch the face's box, in the
  // order of the graph's edge list.
  void Near(const FaceLoop* f, std::vector<SkeletonEdge*>& out);

 private:
  std::vector<SkeletonEdge*> edges_;  // in list order
  RoofBoxGrid grid_;
  std::vector<int32_t> found_, rowFrom_, rowTo_;
};
// Takes out of the graph the edges inside the face and the chords across it.
void PruneFace(FaceLoop* f, GraphEdgeGrid& grid);
bool PointInFace(const double* p, const FaceLoop* f, int32_t reverse);
bool PointOnOrInFace(const double* p, const FaceLoop* f, int32_t reverse);
int32_t SplitPinchedFaces(FaceLoop*& head);
// Whether every sloped edge of the outline has a face among the loops: a
// sloped edge rises from its whole length, so its face is never empty
// (gable and vertical edges may have none). A walk that ran out of start
// edges may leave one without.
bool EverySlopedEdgeHasAFace(const FaceLoop* head, const std::vector<RoofPlane>& planes);
// Writes the faces, each from the point where it leaves the outline; error
// 2 when the written faces do not cover the outline's plan (n points at
// outline) exactly, as when a face or a piece of one has no place among
// them, and 1 when they do not fit.
int32_t WriteRoofFaces(FaceLoop* head, int32_t count, const std::vector<RoofPlane>& planes, double* x, double* y,
                       double* z, int32_t* numbers, int32_t capacity, const double* outline, int32_t n);

// The solver entry; every argument by reference. The face arrays hold
// capacity entries (written points plus the closing -1); a result that does
// not fit is refused with error 1.
void DachFlaechenSolve(const int32_t* pointNumbers, const double* slopes, const int32_t& count, double* faceX,
                       double* faceY, double* faceZ, int32_t* faceNumbers, int32_t& error,
                       const int32_t& capacity = 10000);
// As above, the outline given as n points (x y z each).
int32_t SolveRoofFaces(const double* pts, const double* slopes, int32_t n, double* faceX, double* faceY, double* faceZ,
                       int32_t* faceNumbers, int32_t capacity);
