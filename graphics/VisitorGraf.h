#pragma once

#include "graphics/TextRun.h"
#include "graphics/VisitorView.h"

#include <array>
#include <cstdint>

class MPic32;
class TirkEditBlockDrawer;
struct TirkEditDocument;

// The view visitor through which model objects draw themselves: its
// VisitOther hands each object to the object's own Draw, which sets layer,
// colour, line type and text style and calls the primitives. Every
// primitive passes three stages: the 3D stage maps it from model into view
// coordinates (with combined, when it is not the identity), the clip stage
// applies the height range, depth limits and projection and drops what is
// invisible, and the output stage, empty here, draws. Derived visitors take
// the primitives at the stage they need.
//
// Line-like primitives carry a tag per end point: the kernel point number
// of that end, 0 for a point the visitor made.
class VisitorGraf : public VisitorView {
 public:
  static constexpr int kDisplayOptions = 9;
  using DisplayOptions = std::array<int32_t, kDisplayOptions>;

  VisitorGraf();

  int32_t Reset() override;
  int32_t Accept(ObjRef& reference) override;
  int32_t ClipBoxChanged() override;
  void VisitOther(Ao::OTyp& object) override;

  virtual int32_t SetLayer(int32_t layer);
  // 0 from an override: do not draw.
  virtual int32_t SetColourLineType(int32_t colour, int32_t lineType);
  virtual int32_t SetTextStyle(const GrafTextAttr& style);
  // Returns the previous width.
  virtual double SetLineWidth(double width);
  virtual double GetLineWidth();
  // -3 the default, -1 the current layer's; other values unchanged.
  virtual int32_t ResolveColour(int32_t colour);
  virtual int32_t ResolveLineType(int32_t lineType);

  virtual int32_t LineByPoints(int32_t a, int32_t b);
  virtual int32_t Line3D(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB);
  virtual int32_t LineClip(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB);
  virtual void LineOut(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB);
  // Names the part of a multi-part object that is drawn next (a text of a
  // dimension) and returns the previous number; only snapping keeps it.
  virtual int32_t SetPartNumber(int32_t) { return 0; }
  // Six frame points, mapped in place; tags one per frame point or null.
  virtual int32_t Text3D(Punkt3D frame[6], const char16_t* text, const int32_t* tags);
  virtual int32_t TextClip(Punkt3D frame[6], const char16_t* text, const int32_t* tags);
  virtual void TextOut(Punkt3D frame[6], const char16_t* text, const int32_t* tags);
  // A run's texts, each group under its part number and in its style (set
  // unless held, a group whose style is refused drawing nothing), each text
  // through Text3D; the part number before the first given back after the
  // last. The run's start style is held on entry.
  virtual void TextRun3D(TextRun& run);
  // Points mapped in place; tags one per point or null.
  virtual int32_t Polyline3D(int32_t count, Punkt3D* points, const int32_t* tags);
  virtual int32_t PolylineClip(int32_t count, Punkt3D* points, const int32_t* tags);
  virtual void PolylineOut(int32_t count, Punkt3D* points, const int32_t* tags);
  virtual int32_t Polygon3D(int32_t count, Punkt3D* points, const int32_t* tags);
  virtual int32_t PolygonClip(int32_t count, Punkt3D* points, const int32_t* tags);
  virtual void PolygonOut(int32_t count, Punkt3D* points, const int32_t* tags);
  virtual int32_t Ellipse3D(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag);
  virtual int32_t EllipseClip(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag);
  virtual void EllipseOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag);
  // Counter-clockwise from start to end in the frame of the axes.
  virtual int32_t EllipticArc3D(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                                const Punkt3D& v, int32_t startTag, int32_t endTag);
  virtual int32_t EllipticArcClip(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                                  const Punkt3D& v, int32_t startTag, int32_t endTag);
  virtual void EllipticArcOut(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                              const Punkt3D& v, int32_t startTag, int32_t endTag);
  // A formatted text laid out by the text engine (the text object has put
  // its placement on the model transform; origin is its reference point in
  // layout units, tags its three point numbers): the three stages, empty here.
  virtual int32_t TextBlock3D(TirkEditDocument& document, const double origin[2], const int32_t* tags);
  virtual int32_t TextBlockClip(TirkEditDocument& document, const double origin[2], const int32_t* tags);
  virtual void TextBlockOut(TirkEditDocument&, const double[2], const int32_t*) {}
  virtual int32_t Marker3D(int32_t type, const Punkt3D& centre, double size, int32_t tag);
  virtual int32_t MarkerClip(int32_t type, const Punkt3D& centre, double size, int32_t tag);
  virtual void MarkerOut(int32_t type, const Punkt3D& centre, double size, int32_t tag);

  // Fill polygons: contours of points, circles, arcs and curves.
  virtual void FillBegin();
  virtual void FillEndContour();
  virtual void FillEnd(int32_t mode);
  virtual void FillPoint(const Punkt3D& point);
  virtual int32_t FillCircle(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v);
  // An arc from the last fill point to the end.
  virtual void FillArc(const Punkt3D& centre, const Punkt3D& end, const Punkt3D& u, const Punkt3D& v);
  virtual void FillBezier(const Punkt3D& a, const Punkt3D& b, const Punkt3D& c);
  virtual void FillBeginClip();
  virtual int32_t FillEndContourClip();
  virtual void FillEndClip(int32_t mode);
  virtual void FillPointClip(const Punkt3D& point);
  virtual void FillCircleClip(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v);
  virtual void FillArcClip(const Punkt3D& centre, const Punkt3D& end, const Punkt3D& u, const Punkt3D& v);
  virtual void FillBezierClip(const Punkt3D& a, const Punkt3D& b, const Punkt3D& c);
  virtual void FillBeginOut() {}
  virtual void FillEndContourOut() {}
  virtual void FillEndOut(int32_t) {}
  virtual void FillPointOut(const Punkt3D&) {}
  virtual void FillCircleOut(const Punkt3D&, const Punkt3D&, const Punkt3D&) {}
  virtual void FillArcOut(const Punkt3D&, const Punkt3D&, const Punkt3D&, const Punkt3D&) {}
  virtual void FillBezierOut(const Punkt3D&, const Punkt3D&, const Punkt3D&) {}
  virtual int32_t FillPolygon3D(Punkt3D* points, int32_t count, int32_t mode);
  virtual int32_t FillPolygonClip(Punkt3D* points, int32_t count, int32_t mode);
  virtual void FillPolygonOut(Punkt3D*, int32_t, int32_t) {}
  virtual int32_t Picture3D(MPic32* picture, Punkt3D corners[4]);
  virtual void PictureClip(MPic32* picture, Punkt3D corners[4]);
  virtual void PictureOut(MPic32*, Punkt3D[4]) {}

  virtual int32_t ClipRegionSupported(int32_t) { return 0; }
  virtual void EndClipRegion() {}
  virtual int32_t BeginClipRegion(int32_t, int32_t) { return 0; }
  virtual int32_t IsBelowPixels(double, double) { return 0; }
  // 0: the caller draws nothing more of the face.
  virtual int32_t QuadVisible(const Punkt3D q[4], int32_t projected);
  int32_t RectVisible(const Vektor2& p, const Vektor2& q, int32_t projected);
  // The world length of one pixel of the current drawing output.
  virtual double ChordTolerance();
  // The members of a block or symbol when its extent lies in the view.
  virtual int32_t VisitBlockLists(Ao::OTyp& object, const int32_t* memberLists, const int32_t* extentLists,
                                  int32_t memberCount, int32_t extentCount);
  virtual int32_t VisitMemberLists(Ao::OTyp& object, const int32_t* lists, int32_t count);
  // 1 when the view cannot show the curve as an ellipse.
  virtual int32_t NeedsChords(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v);

  // The body-face drawing of the bodies: 0 when the edges lie outside the
  // view's height range; else, with bit 8 of drawPass, each face list is
  // visited, otherwise the edges are drawn; 1.
  int32_t DrawBodyFaces(Ao::OTyp& object, const int32_t* faceLists, const int32_t* edgeLists, int32_t count);

  // Display switches from the document's parameters (a switch reads 2 when set).
  void ReadDisplayOptions();
  const DisplayOptions& GetDisplayOptions() const { return displayOptions; }
  void SetDisplayOptions(const DisplayOptions& options) { displayOptions = options; }
  void SetForcedOutline(int32_t value) { forcedOutline = value; }
  void SetSubstituteColour(int32_t value) { substituteColour = value; }
  void SetRequest(int32_t bits) { requestBits |= bits; }
  int32_t HasRequest(int32_t bits) const { return (requestBits & bits) != 0 ? 1 : 0; }
  int32_t GetLayer() const { return layer; }

  // Bit 1 areas, bit 2 lines; bit 8 block members are visited directly.
  int32_t drawPass = 3;
  TirkEditBlockDrawer* textDrawer = nullptr;
  int32_t layer = 0;
  int32_t colour = 1;
  int32_t lineType = 1;
  double lineWidth = 0.0;
  DisplayOptions displayOptions{1, 1, 0, 0, 0, 0, 0, 0, 0};
  GrafTextAttr textStyle;
  int32_t forcedOutline = 0;
  int32_t substituteColour = 0;
  int32_t memberIndex = 0;
  // 0 none, 1 objects against the clip box, 2 against it enlarged by the line width.
  int32_t boxTestMode = 0;
  int32_t requestBits = 0;
  Box modelClip;
  // Raised while a fill solid or fill void draws its members.
  int32_t fillBodyLevel = 0;
  // The centre's point number of the ellipse or arc being drawn (the curve
  // stages carry only the end points' numbers); 0 otherwise.
  int32_t curveCentreTag = 0;

 private:
  // Chords of a full ellipse (arc 0) or an arc, clipped and drawn.
  int32_t DrawChords(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                     const Punkt3D& v, int arc, int32_t startTag, int32_t endTag);
};

// Makes the given colour and line type (unless -3) the visitor's defaults for
// its lifetime, so that the elements inside a library cuboid take the
// cuboid's own attributes; the previous defaults come back at the end.
class DefaultAttributeGuard {
 public:
  DefaultAttributeGuard(VisitorGraf* visitor, int32_t colour, int32_t lineType);
  ~DefaultAttributeGuard();
  DefaultAttributeGuard(const DefaultAttributeGuard&) = delete;
  DefaultAttributeGuard& operator=(const DefaultAttributeGuard&) = delete;

 private:
  VisitorGraf* m_visitor;
  int32_t m_colour;
  int32_t m_lineType;
};
