#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Hidden-line removal over planar faces in view coordinates: x and y lie in
// the drawing plane, z grows towards the viewer and every face's normal
// points to the viewer. The faces come from the hidden-line source file the
// face producers write; the computation turns it into two temporary files in
// the program's private temporary folder ("hdp" points, "hdf" faces), maps
// them, sorts the faces by depth in place and then removes from every drawn
// edge the pieces that other faces cover. What stays visible is drawn on the
// current graphics output (GRFARBE, GRLINIE) and, in mode 2, also written as
// 2D line elements of the open 2D drawing (ZNGLINIE).
//
// Hidden-line source file, one block per face, little-endian: first point
// (int32, counted from 1 over all points of the file), point count n
// (int32), normal nx, ny, nz (3 doubles), layer (int32), then n points of
// x, y, z (3 doubles), colour (int16), line type (int16). The colour belongs
// to the segment that starts at the point: >= 1 drawn, 0 hides but is not
// drawn, < 0 no boundary (joins contours; -1 also on each contour's closing
// copy of its first point).

// One record of the point file (32 bytes).
struct HiddenLinePoint {
  double x;
  double y;
  double z;
  int16_t colour;
  int16_t lineType;
  int32_t reserved;
};
static_assert(sizeof(HiddenLinePoint) == 32);

// One record of the face file (88 bytes); zmax is the sort key.
struct HiddenLineFace {
  int32_t firstPoint;  // index of the first HiddenLinePoint, from 0
  int32_t pointCount;
  double nx;
  double ny;
  double nz;
  double d;  // -(n . first point); 0 for a face without points
  double xmin;
  double ymin;
  double xmax;
  double ymax;
  double zmax;
  int32_t layer;
  int32_t reserved;
};
static_assert(sizeof(HiddenLineFace) == 88);

class HiddenLine {
 public:
  HiddenLine();
  virtual ~HiddenLine();
  HiddenLine(const HiddenLine&) = delete;
  HiddenLine& operator=(const HiddenLine&) = delete;

  // Converts the source file (deleted afterwards whatever the outcome) into
  // the point and face files; 1 or 0.
  int32_t Prepare(const std::string& sourcePath, int32_t faceCount);
  // Prepare, then maps both files and sorts the faces; mode 1 draws only,
  // 2 also writes 2D lines. 1 or 0 (closed again on failure).
  int32_t Begin(const std::string& sourcePath, int32_t faceCount, int32_t mode);
  // Processes up to 32 faces; the percentage done, 100 (and closed) at the end.
  int32_t Step();
  // Stops a computation; 0.
  int32_t Abort();
  // Begin, then every step under a progress dialog; 1 done, 0 failed or cancelled.
  int32_t Run(const std::string& sourcePath, int32_t faceCount, int32_t mode);
  // Unmaps, closes and deletes both temporary files; safe to repeat.
  void Close();
  // The edges of the next n faces in sorted order; 1.
  int32_t ProcessFaces(int32_t n);
  // The parts of a stretch (view coordinates) that no face covers, as pairs
  // of parameters along it from 0 at a to 1 at b, into parts; faces in its
  // own plane leave it visible. The number of values (at most capacity).
  int32_t VisibleParts(const HiddenLinePoint& a, const HiddenLinePoint& b, double* parts, int32_t capacity);
  int32_t Mode() const { return m_mode; }

  int32_t CurrentFace() const { return m_currentFace; }
  int32_t FaceCount() const { return m_faceCount; }
  int32_t PointCount() const { return m_pointCount; }
  const std::string& PointFileName() const { return m_pointFileName; }
  const std::string& FaceFileName() const { return m_faceFileName; }
  // The sorted face records while mapped (null otherwise).
  const HiddenLineFace* Faces() const { return m_faces; }

 private:
  struct Mapping {
    int fd = -1;
    void* view = nullptr;
    std::size_t size = 0;
  };
  bool MapFiles();
  bool CheckRecords() const;
  void BuildGrid();
  void CollectCandidates(int32_t c, const HiddenLinePoint& p1, const HiddenLinePoint& p2);
  void ProcessEdge(int32_t c, const HiddenLineFace& face, int32_t k);
  // The visible parts of the stretch from p1 to p2 of face c into m_visible.
  void Cover(int32_t c, const HiddenLinePoint& p1, const HiddenLinePoint& p2);
  // The four-point arcs handed over with the faces (HiddenLineArcs), once
  // the faces are done; with mode 2 through the arc buffer into the 2D
  // drawing.
  void OutputArcs();
  void CollectOverlaps(const HiddenLineFace& occluder, const HiddenLinePoint& p1, const HiddenLinePoint& p2);
  void CollectCrossings(const HiddenLineFace& occluder, const HiddenLinePoint& p1, const HiddenLinePoint& p2);
  void SortCuts();
  void SubtractCovered(const HiddenLinePoint& p1, const HiddenLinePoint& p2);
  void ResetCounters();

  std::string m_pointFileName;
  std::string m_faceFileName;
  Mapping m_pointMap;
  Mapping m_faceMap;
  const HiddenLinePoint* m_points = nullptr;
  HiddenLineFace* m_faces = nullptr;
  int32_t m_mode = 1;
  int32_t m_currentFace = 0;
  int32_t m_faceCount = 0;
  int32_t m_pointCount = 0;

  double m_plane[4] = {0, 0, 0, 0};
  double m_f = 0;
  double m_g = 0;
  double m_t = 0;
  double m_cuts[100] = {};
  int32_t m_cutCount = 0;
  double m_visible[200] = {};
  int32_t m_visibleCount = 0;
  double m_oldVisible[200] = {};

  // The candidate occluders of an edge come from a grid over the drawing
  // plane in place of a walk over every face: each face is listed in the
  // cells its box covers, an edge asks the cells its segment crosses. The
  // candidates are then taken in the order of the sorted faces, from the
  // front, as a walk over all faces would meet them.
  double m_gridX0 = 0;
  double m_gridY0 = 0;
  double m_cellW = 1;
  double m_cellH = 1;
  double m_gridSlack = 0;
  int32_t m_cellsX = 0;
  int32_t m_cellsY = 0;
  std::vector<int32_t> m_cellStart;
  std::vector<int32_t> m_cellFaces;
  std::vector<uint32_t> m_seen;
  uint32_t m_stamp = 0;
  std::vector<int32_t> m_candidates;
};

// The comparison of the face sort: +1 when a's zmax is greater than b's, else -1.
int CompareFaceDepth(const void* a, const void* b);

// The modal computation of the 2D export: error 1 for a failure or a cancel, else 0.
void RunHiddenLine(const int32_t& mode, const std::string& sourcePath, const int32_t& faceCount, int32_t& error);

// Hidden-line output of one four-point arc figure (object number) on the
// layer: nothing for pen 0, a chord from its first to its last point that
// lies outside the view's depth range or has no length; else the parts of
// that chord no face of the computation covers, each taken radially onto
// the arc's circle (BOG4PMITTE) and drawn as an arc, and in mode 2 also
// handed to the arc buffer (EXPBOGPUF), which joins the pieces of one
// circle. Four points on no circle give straight pieces.
void HDLBOG4P(const int32_t& figure, const int32_t& layer, const int32_t& mode, HiddenLine& state);
