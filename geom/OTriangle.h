#pragma once

#include "geom/GeomKernel.h"
#include "geom/Punkt3D.h"
#include "geom/TessPoly.h"
#include "geom/USchnitt.h"
#include "geom/UmrissIterator.h"

#include <cstdint>

class VisitorView;

// Capacities of the engine's fixed buffers.
inline constexpr int32_t kOtrMaxVertices = 10000;
inline constexpr int32_t kOtrMaxRecords = 10000;
inline constexpr int32_t kOtrOutlineCapacity = 400;

// The engine's buffers, one set for the whole program (no allocation per run).
// Vertex k (counted from 1) is element k-1. A normal of (0, 0, 0) marks a
// sharp vertex, (1e-9, 1e-9, 1e-9) a registered vertex without contributions.
extern Punkt3D otrVertex[kOtrMaxVertices];
extern Punkt3D otrNormal[kOtrMaxVertices];
extern int32_t otrVertexCount;
extern int32_t otrBaseVertexCount;
// Contours in, triangles out (triangle t: records 3t, 3t+1, 3t+2).
extern TessRecord otrRecord[kOtrMaxRecords];
// The vertex and the vertex normal of record r; the origin for a record
// whose index lies outside the buffers.
inline const Punkt3D& OtrRecordVertex(int32_t r) {
  static const Punkt3D origin;
  const int32_t i = otrRecord[r].index;
  return i >= 0 && i < kOtrMaxVertices ? otrVertex[i] : origin;
}
inline const Punkt3D& OtrRecordNormal(int32_t r) {
  static const Punkt3D origin;
  const int32_t i = otrRecord[r].index;
  return i >= 0 && i < kOtrMaxVertices ? otrNormal[i] : origin;
}
// Whether a vertex normal marks a sharp vertex.
inline bool OtrSharpNormal(const Punkt3D& n) { return n.x == 0.0 && n.y == 0.0 && n.z == 0.0; }
// One face outline: corner point numbers (the 16-bit arrays are not filled).
extern int32_t otrOutlinePoints[kOtrOutlineCapacity];
extern int16_t otrOutlinePens[kOtrOutlineCapacity];
extern int16_t otrOutlineLineTypes[kOtrOutlineCapacity];

// Triangulates the planar faces of 3D elements (openings as holes, smooth
// vertex normals for curved faces) and the regions of section faces. One
// global instance carries one run at a time: Begin, the normals pass, then
// one face after the other, each read from the record list by an output.
class OTriangle {
 public:
  // The engine's outline iterator over the first contour of the record list.
  class Iterator : public UmrissIterator {
   public:
    Iterator();
    void Reset() override;
    int32_t FirstPoint(Punkt3D& point) override;
    // The contour's first point (the iterator holds one contour).
    int32_t NextRegion(Punkt3D& point, int32_t& kind) override;
    int32_t NextLine(int32_t& kind) override;
    void GetPoint(Punkt3D& point) override;

    int32_t position = 0;
    int32_t length = 0;
  };

  virtual ~OTriangle() = default;

  int32_t Begin(VisitorView* visitor, int32_t mode);
  void otrAddNormals(int32_t faceList);
  int32_t otrTriangulateFlaeche(const FlaecheFields& face, int32_t openingList, Punkt3D& normal, int32_t& recordCount);
  void otrAddOeffnungen(int32_t holder, const Punkt3D& faceNormal, int32_t& recordCount, int32_t curved);
  void otrAddUmriss(UmrissIterator& outline, int32_t& recordCount);
  void otrTriangulateUmriss(const Punkt3D& normal, int32_t& recordCount);
  // The normal of an opening corner, interpolated from the face contour's
  // vertex normals; left as it was when the scan line meets no edge.
  void otrOeffnungNormal(const Punkt3D& corner, Punkt3D& normal);

  // 1 when the face passes the transparency filter of mode.
  int32_t otrFaceSelected(const FlaecheFields& face) const { return mode < 0 ? 1 : SelectedByMaterial(face); }

  int32_t mode = -1;
  int32_t normalsReady = 0;
  VisitorView* visitor = nullptr;
  // Buffer overflows of the current run. The engine drops what does not fit
  // (a face, an opening, a region) instead of reusing the last slot, and
  // counts it here and in the debug log.
  int32_t overflows = 0;

 private:
  // Registers a vertex (snapping x and y to earlier vertices); its number
  // counted from 1, or 0 when the vertex array is full.
  int32_t NewVertex(const Punkt3D& p);
  // NewVertex for a corner whose plan values are likely those of vertex hx's
  // x and vertex hy's y (indices from 0, or -1): an outline's corners often
  // share one with their neighbours. Those found there are taken without a
  // search and without a call.
  int32_t NewVertexNear(const Punkt3D& p, int32_t hx, int32_t hy);
  // Reads a face outline into the outline buffer with its corner positions,
  // unit Newell normal and, when asked for, its weighted centre; 0 for an
  // empty or degenerate one.
  int32_t ReadOutline(int32_t figList, Punkt3D* corners, int32_t& n, Punkt3D& normal, Punkt3D* centre);
  // The corner point numbers alone, into the outline buffer; their count.
  int32_t ReadOutlinePoints(int32_t figList);
  // Normal and centre of the outline with the given corner positions.
  static int32_t OutlineGeometry(const Punkt3D* corners, int32_t n, Punkt3D& normal, Punkt3D* centre);
  // A face of the normals pass read into the outline buffers (n corners).
  template <int32_t kCorners, bool kCurved>
  void TakeFace(GeomKernel& k, int32_t figList, int32_t n);
  // otrTriangulateFlaeche beyond its most common face.
  [[gnu::noinline]] int32_t TriangulateFace(const FlaecheFields& face, int32_t openingList, Punkt3D& normal,
                                            int32_t& recordCount);
  // otrTriangulateFlaeche beyond a fan of the normals pass's vertices: those
  // n vertices as the outline, or (vertices null) the outline read again.
  [[gnu::noinline]] int32_t TriangulateOutline(const FlaecheFields& face, int32_t openingList,
                                               const int32_t* vertices, int32_t n, Punkt3D& normal,
                                               int32_t& recordCount);
  void Overflow(const char* what);
  int32_t SelectedByMaterial(const FlaecheFields& face) const;
};

// Whether the engine may take the steps it has built in the encoding with
// three operands and the wide registers where the processor has them (the
// same values as the plain steps); from the next Begin on. A test switches
// them off to compare.
void OtrAllowThreeOperandSteps(bool allow);

extern OTriangle otrEngine;
extern OTriangle::Iterator otrIterator;

// The crossing search of an opening-corner normal: a scan line through the
// corner, lying in the face, crossed with the face contour.
class USchnittNV : public USchnitt {
 public:
  explicit USchnittNV(UmrissIterator& iterator) : USchnitt(&iterator) {}
  int32_t Side(const Punkt3D& point) override;
  void OnLine() override;

  Punkt3D scan;
  int32_t axis = 1;  // 1: along x at scan.y; 2: along x at scan.z; 3: along y at scan.z
  double along = 0.0;
  double lower = -1e20;
  double upper = 1e20;
  Punkt3D lowerEdge[2];
  Punkt3D upperEdge[2];

 private:
  void Offer(double w);
};
