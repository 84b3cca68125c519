#pragma once

#include <cstdint>

#include "commands/VisitorSnap.h"

// The window selection: every object draws itself through the visitor, and
// each drawn primitive tells whether it lies wholly, partly or not inside a
// window (possibly turned by the coordinate angle). The state of an object
// merges the states of what it draws, and after its visit the attached
// filter decides whether the object goes into the collected list. A filter
// must be attached before the visitor runs.
class VisitorSnapFenster : public VisitorSnap {
 public:
  VisitorSnapFenster();

  // The window from two opposite corners turned by the angle (radians), cut
  // with the clip box. An angle of 0 leaves an earlier turning in place.
  void SetWindow(double x1, double y1, double x2, double y2, double angle, const Box& clip);

  int32_t Visit(ObjRef& reference) override;
  void BeginObject(ObjRef& reference) override;
  int32_t SetLayer(int32_t layer) override;
  // A wall run reaches the walk as a kind without its own drawing: its
  // walls are visited as its members.
  void VisitMZug(Ao::OTyp& object) override;
  void LineOut(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) override;
  void TextOut(Punkt3D frame[6], const char16_t* text, const int32_t* tags) override;
  void PolylineOut(int32_t count, Punkt3D* points, const int32_t* tags) override;
  void PolygonOut(int32_t count, Punkt3D* points, const int32_t* tags) override;
  void EllipseOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag) override;
  void EllipticArcOut(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                      const Punkt3D& v, int32_t startTag, int32_t endTag) override;

  // Inside the window: the clip box and, when turned, the window bounds.
  bool Inside(double x, double y) const;
  // Merges the state of one primitive into the object's state.
  void MergeState(int32_t state);
  // The merge of two inside states (-1 neutral).
  static int32_t CombineStates(int32_t earlier, int32_t later);

  int32_t collected = 0;
  int32_t turned = 0;
  double rotC = 1.0, rotS = 0.0;
  double umin = 0.0, vmin = 0.0, umax = 0.0, vmax = 0.0;
  int32_t insideState = -1;

 protected:
  // The window coordinates of a point and of a vector.
  void ToWindow(double x, double y, double& u, double& v) const;
  bool InsideBounds(double u, double v) const;
  // The count of points inside among n, as a polygon's state.
  int32_t PolygonState(int32_t count, const Punkt3D* points) const;
  // 1 when the extreme points of the ellipse (in the window's frame) with
  // parameters within the sweep (all four for a full ellipse) are inside.
  bool ExtremesInside(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, bool arc, const Punkt3D& start,
                      const Punkt3D& end) const;

  int32_t accepted_ = 0;
};

// The drawing's elements in the visible window (the kernel's window) that
// the filter passes, the filter attached to the walk's visitor.
int32_t CollectInVisibleWindow(VisFilter& filter);

// The window selection of stored points: the objects offer their defining
// points, and every point inside the window is collected. Inside a
// collection scope the points of one object are kept only when all of them
// lie inside.
class VisitorSnapFensterPoint : public VisitorSnapFenster {
 public:
  VisitorSnapFensterPoint();

  int32_t Visit(ObjRef& reference) override;
  int32_t Accept(ObjRef& reference) override;
  int32_t IsLayerVisible(int32_t layer) override;
  int32_t SetLayer(int32_t layer) override;
  void LineOut(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) override;
  void TextOut(Punkt3D frame[6], const char16_t* text, const int32_t* tags) override;
  void PolylineOut(int32_t count, Punkt3D* points, const int32_t* tags) override;
  void PolygonOut(int32_t count, Punkt3D* points, const int32_t* tags) override;
  void EllipseOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag) override;
  void EllipticArcOut(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                      const Punkt3D& v, int32_t startTag, int32_t endTag) override;
  void VisitBibQuad(Ao::OTyp& object) override;
  void VisitLquFlach(Ao::OTyp& object) override;
  void VisitFPfad(Ao::OTyp& object) override;
  void VisitVBlock(Ao::OTyp& object) override;

  // A collection scope: the points offered inside it are kept only when
  // every one lay inside the window; scopes nest.
  class PushAlleInnen {
   public:
    explicit PushAlleInnen(VisitorSnapFensterPoint* visitor);
    virtual ~PushAlleInnen();
    PushAlleInnen(const PushAlleInnen&) = delete;
    PushAlleInnen& operator=(const PushAlleInnen&) = delete;

   private:
    VisitorSnapFensterPoint* m_visitor;
    int32_t m_savedFlag;
    int32_t m_savedList;
  };

  int32_t allInside = 0;

 private:
  void Push(int32_t number);
  void Offer(const Punkt3D& p, int32_t number);
  void PolyPoints(int32_t count, const Punkt3D* points, const int32_t* tags);
};
