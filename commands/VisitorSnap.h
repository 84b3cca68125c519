#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "geom/Box.h"
#include "geom/Punkt3D.h"
#include "graphics/VisitorGraf.h"
#include "model/ObjRef.h"

class VisFilter;

// The result of a snap run: the defining points and point numbers of the
// accepted primitive, its kind, the snapped point, the text of a text hit
// and the path of element numbers (outermost first, ended by -1) of the
// objects that were being visited.
class VSnapInfo {
 public:
  static constexpr int kPathSize = 256;

  // Kinds of the accepted primitive.
  static constexpr int32_t kNone = 0;
  static constexpr int32_t kSegment = 1;
  static constexpr int32_t kArcCcw = 3;
  static constexpr int32_t kArcCw = 4;
  static constexpr int32_t kEllipse = 5;
  static constexpr int32_t kFourPointArc = 10;
  static constexpr int32_t kTextEdge = 11;

  VSnapInfo();
  virtual ~VSnapInfo() = default;

  // Each non-null argument gets its coordinate of the snapped point.
  void GetPoint(double* x, double* y, double* z) const;
  void GetThirdPoint(double* x, double* y, double* z) const;
  int32_t GetPointNumber() const { return numbers[0]; }
  // The caller keeps index within 0..255.
  int32_t GetPathElem(int index) const { return path[static_cast<std::size_t>(index)]; }
  // flag 1: the innermost 3D object of the path; flag 0: the first that
  // counts as picked (wall openings and niches for their container,
  // library cuboids always).
  int32_t GetPicked3DObject(int32_t flag) const;
  // The last 2D figure (class 1) before the first empty entry; 0 for none.
  int32_t GetLast2DFigure() const;

  std::array<Punkt3D, 6> points{};
  int32_t kind = kNone;
  std::array<int32_t, 6> numbers{};
  Punkt3D snapped;
  std::u16string text;
  GrafTextAttr textAttr;
  std::array<int32_t, kPathSize> path;
  int32_t partNumber = 0;
};

// The walk that finds the drawn primitive nearest to a search point. Every
// object draws itself through it; instead of drawing, the output stage
// measures each primitive against the search point. A primitive within the
// tolerance becomes the candidate, its distance the new tolerance, and the
// search box shrinks around the search point; at equal distance the later
// one wins. An attached filter decides which objects, layers, colours and
// primitive families take part.
class VisitorSnap : public VisitorGraf {
 public:
  static constexpr int kMaxDepth = 256;

  VisitorSnap();
  ~VisitorSnap() override;

  // Clears the object stack and the found flag; tolerance, clip box and
  // snap result stay.
  virtual void ResetPath();
  // Snap with the tolerance GETFENST10.
  virtual void SnapAt(double x, double y, const Box& clip);
  virtual void SnapAtTol(double x, double y, const Box& clip, double tolerance);
  // While a macro runs the clip box is the tolerance square, so the result
  // does not depend on the visible window.
  virtual void Snap(double x, double y, const Box& clip, double tolerance);
  // The clip box narrowed to the tolerance square around the search point.
  virtual void SetSearchBox();
  // 1 when the segment became the best candidate. numbers: the pair of
  // point numbers or null (then nothing is tested).
  virtual int32_t TestSegment(const Punkt3D& p, const Punkt3D& q, const int32_t* numbers);
  // Walks the drawing's top-level list. Where every hit lies in the clip
  // box, the objects whose plan box misses it are passed over unloaded; the
  // others are visited in list order, so ties fall as in a plain walk.
  int32_t VisitDrawing(int32_t list);
  // 1 when the walk takes nothing that lies outside the clip box (the
  // precondition of passing objects over).
  virtual int32_t HitsInClipBox() const { return boxTestMode != 0 ? 1 : 0; }

  int32_t Accept(ObjRef& reference) override;
  int32_t SetPartNumber(int32_t part) override;
  int32_t IsLayerVisible(int32_t layer) override;
  int32_t IsViewVisible(int32_t viewCode) override;
  void BeginObject(ObjRef& reference) override;
  // The object's own snap form (lights their points and axis, profiles
  // their bodies' faces only where the filter takes them).
  void VisitOther(Ao::OTyp& object) override;
  int32_t SetLayer(int32_t layer) override;
  int32_t SetColourLineType(int32_t colour, int32_t lineType) override;
  void LineOut(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) override;
  void TextOut(Punkt3D frame[6], const char16_t* text, const int32_t* tags) override;
  // A formatted text: every glyph edge and bar as lines, and for a search
  // of texts its laid-out box as the text's frame.
  int32_t TextBlock3D(TirkEditDocument& document, const double origin[2], const int32_t* tags) override;
  void PolylineOut(int32_t count, Punkt3D* points, const int32_t* tags) override;
  void PolygonOut(int32_t count, Punkt3D* points, const int32_t* tags) override;
  void EllipseOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag) override;
  void EllipticArcOut(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                      const Punkt3D& v, int32_t startTag, int32_t endTag) override;

  // The filter's or the visitor's own answer.
  int32_t LinesWanted();
  int32_t TextsWanted();
  // Records the accepted candidate's path, part number and found flag.
  void RecordPath();
  // Takes the ellipse or arc of centre and axes u, v, at distance d, as the
  // candidate (its snapped point, kind, end points and end numbers already
  // set): the centre's number, the path, and d as the tolerance of the run.
  void TakeCurve(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, double d);
  // The search point and tolerance of the current run.
  const Punkt3D& SearchPoint() const { return searchPoint; }
  double Tolerance() const { return tolerance; }
  // The reference of the object visited at depth d (1 = top level).
  const ObjRef& StackEntry(int d) const { return objectStack[static_cast<std::size_t>(d)]; }
  // 1 when the point lies in the clip box (borders included).
  int32_t InClipBox(const Punkt3D& p) const;

  VSnapInfo snapInfo;
  // Entry d (1..256) is the object visited at depth d.
  std::array<ObjRef, kMaxDepth + 1> objectStack{};
  // -1 until a candidate has been accepted, then 1.
  int32_t foundFlag = -1;
  double tolerance = 1e6;
  Punkt3D searchPoint;
  VisFilter* filter = nullptr;
  // 1: objects hand over their defining points instead of their drawing.
  int32_t pointsOnly = 0;
  int32_t partNumber = 0;
  // 1: only objects the current view shows.
  int32_t viewTest = 1;
};

// Marks the part of a multi-part object being drawn; scopes nest.
class VSnapZusatzinfo {
 public:
  VSnapZusatzinfo(VisitorSnap* visitor, int32_t value);
  virtual ~VSnapZusatzinfo();
  VSnapZusatzinfo(const VSnapZusatzinfo&) = delete;
  VSnapZusatzinfo& operator=(const VSnapZusatzinfo&) = delete;

 private:
  VisitorSnap* m_visitor;
  int32_t m_saved;
};

// Collects the text frames (at most three) of one part of a dimension
// instead of measuring them.
class VisitorSnapBemtext : public VisitorSnap {
 public:
  explicit VisitorSnapBemtext(int32_t wantedPart);
  void TextOut(Punkt3D frame[6], const char16_t* text, const int32_t* tags) override;

  int32_t wantedPart = 0;
  std::array<Punkt3D, 18> frames{};
  int32_t frameCount = 0;
};
