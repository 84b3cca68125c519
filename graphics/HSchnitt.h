#pragma once

#include <cstdint>

class FaceSink;
class Umriss;
class VisitorView;
struct Punkt3D;

// Section caps: an object that reaches beyond the view's depth range is cut
// open at each limit it crosses; its faces are cut with the limit's plane,
// the cut segments chained into closed contours and oriented (the object's
// own contours one way, those of its sub-objects the other, so they become
// holes), and handed to the output of a derived class contour set by
// contour set. The work outlines are shared: one section at a time, on the
// user-interface thread.
class HSchnitt {
 public:
  explicit HSchnitt(VisitorView* visitor);
  virtual ~HSchnitt() = default;

  // The section outline holds the cut contours of the object itself, of one
  // sub-object; one cap is complete. Nothing here.
  virtual void AddOuter() {}
  virtual void AddInner() {}
  virtual void Finish() {}

  // flags: 4 cut at the upper limit, 2 at the lower one (BlockInView of the
  // object); the object's own faces in count face lists; its sub-objects
  // (openings, voids) in a kernel list. The upper cap comes first.
  void Process(int32_t flags, const int32_t* faceLists, int32_t count, int32_t objects);

  // The shared work outlines of 32000 entries.
  static Umriss& FaceOutline();
  static Umriss& SegmentOutline();
  static Umriss& SectionOutline();

  // 1 while the cap at the upper limit is made, 0 for the lower one.
  int32_t Side() const { return side; }

 protected:
  // The heights of the lower and upper limit, in the coordinates the view
  // transform takes the faces to: the view's depth limits.
  virtual void CutLimits(double& low, double& high) const;

  VisitorView* visitor;
  int32_t side = 1;

 private:
  void Cap(double h, int32_t outer, int32_t inner, int32_t objects, int32_t own);
};

// Appends every face of the list (an area's outline, closed by its first
// point again) to the outline as one contour; entries from 15, then 1.
// Areas of the kind skipKind are left out; the kind of the last area
// appended (0 when none).
int32_t AddFaceContours(Umriss& outline, int32_t faceList, int32_t skipKind = -1);
// The cut of the outline's contours from entry `from` on with the plane
// z = h, as loose segments (kind 0, two entries each) into segments.
void CutOutline(Umriss& outline, int32_t from, double h, Umriss& segments);
// Moves one chain of the loose segments into target as a contour: the
// nearest free segment end is taken until none is nearer than the start;
// a single segment is no contour. Orientation +1 makes it counter-clockwise,
// -1 clockwise, 0 leaves it.
void ChainSegments(Umriss& source, Umriss& target, int32_t orientation);

// The cut lines of an object drawn through the visitor (the 3D hatch
// drawer's objects): the face outline, which the caller has filled, cut at
// the depth limits it crosses; chain 0 draws each segment alone, else the
// chained contours. Without drawLines the section outline is only filled.
class HSchnittDraw : public HSchnitt {
 public:
  using HSchnitt::HSchnitt;
  void Draw(int32_t chain, bool drawLines = true);
};

// The caps as faces of the hidden-line source file, so that they hide the
// edges behind them and their outlines are drawn: each cap's contours (in
// the view coordinates of the hidden-line faces) through the section
// buffer, the holes' edges shared with the outer contour hidden, written
// when an outer contour remains of at least a triangle.
class HSchnittHdl : public HSchnitt {
 public:
  using HSchnitt::HSchnitt;
  void AddOuter() override;
  void AddInner() override;
  void Finish() override;

 private:
  int32_t colour = 1, lineType = 1;
  int32_t contours = 0;
  int32_t first = 0, last = 0;
  int32_t runLength = 0, runLengthHoles = 0;
  double normal[3] = {0, 0, 0};
};

// The caps triangulated (otrEngine, in the triangulator's mode mode_): each
// cap's contours, the holes of sub-objects staying open, made into
// triangles that face +z on upper caps and -z on lower ones. The cut limits
// are the view's range where it is switched on (the triangles of the view
// are cut to it, so the caps lie on its limits there), else its depth limits.
class HSchnittTriangles : public HSchnitt {
 public:
  using HSchnitt::HSchnitt;
  void AddOuter() override;
  void AddInner() override;
  // Nothing for a cap of fewer than three points.
  void Finish() override;

 protected:
  void CutLimits(double& low, double& high) const override;
  // The triangles of the cap just triangulated: pointCount points, the normal.
  virtual void WriteTriangles(const Punkt3D& normal, int32_t pointCount) = 0;

  int32_t mode_ = 0;

 private:
  void AddContours();
  int32_t pointCount_ = 0;
};

// The caps filled as triangles of the real-time view, in the colour of the
// storey display's section faces (parameters 5304 to 5306).
class HSchnittRender : public HSchnittTriangles {
 public:
  HSchnittRender(VisitorView* visitor, FaceSink& sink) : HSchnittTriangles(visitor), sink_(sink) {}
  // Process with the triangulator's mode of the visitor's pass. The caps'
  // triangles carry the running number of the object's first area, so that
  // they leave the scene with the object's faces.
  void ProcessInMode(int32_t mode, int32_t flags, const int32_t* faceLists, int32_t count, int32_t objects);

 protected:
  void WriteTriangles(const Punkt3D& normal, int32_t pointCount) override;

 private:
  FaceSink& sink_;
  int32_t number_ = 0;
};
