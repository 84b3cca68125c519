#pragma once

#include "graphics/VisGrafTextDrawer.h"
#include "graphics/VisitorGraf.h"

#include <cstdint>

class GraphikOutput;

// The visitor that puts the model on a graphics output: the output stages
// of VisitorGraf become calls on the output, and the visitor decides the
// colour, line type and raster operation of everything drawn from the
// element's attributes, its layer and the draw mode.
//
// Draw modes: 0 erase (colour 0), 1 the elements' own colours, 2 highlight
// in the marker colour, 3 highlight in XOR (own colours), 4 colour 7; any
// other value draws as 1. Mode 3 draws with the raster operation 7, every
// other mode with 13. Without an output nothing is drawn.
class VisitorDraw : public VisitorGraf {
 public:
  explicit VisitorDraw(GraphikOutput* output = nullptr);

  int32_t Reset() override;
  // A top-level element forgets the line type kept for member lines.
  void BeginObject(ObjRef& reference) override;
  int32_t SetClipBox(const Box& box) override;
  int32_t SetLayer(int32_t layer) override;
  int32_t SetColourLineType(int32_t colour, int32_t lineType) override;
  double SetLineWidth(double width) override;
  double GetLineWidth() override;
  // A segment the view keeps as it is goes from Line3D to the output at
  // once; the clip and the output of lines are therefore the screen's own.
  int32_t Line3D(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) override;
  int32_t LineClip(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) final;
  void LineOut(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) final;
  // A text in a TrueType font (number 10 and up) through the rich-text
  // engine's single line under the frame's placement, with its
  // decorations; vector fonts as the base draws them.
  int32_t Text3D(Punkt3D frame[6], const char16_t* text, const int32_t* tags) override;
  void TextOut(Punkt3D frame[6], const char16_t* text, const int32_t* tags) override;
  // Where the view takes the texts' frames as they are and the visitor's
  // class keeps the text stages as this one has them, the vector-font
  // texts of a run go to the output's DrawTextRun as TextOut would hand
  // them on one by one; the whole run in one call keeps the output's memo.
  void TextRun3D(TextRun& run) override;
  void PolylineOut(int32_t count, Punkt3D* points, const int32_t* tags) override;
  void PolygonOut(int32_t count, Punkt3D* points, const int32_t* tags) override;
  void EllipseOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t tag) override;
  void EllipticArcOut(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                      const Punkt3D& v, int32_t startTag, int32_t endTag) override;
  void FillBeginOut() override;
  void FillEndContourOut() override;
  void FillEndOut(int32_t outline) override;
  void FillPointOut(const Punkt3D& p) override;
  void FillCircleOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v) override;
  void FillArcOut(const Punkt3D& centre, const Punkt3D& end, const Punkt3D& u, const Punkt3D& v) override;
  int32_t FillPolygonClip(Punkt3D* points, int32_t count, int32_t outline) override;
  void PictureOut(MPic32* picture, Punkt3D frame[4]) override;
  int32_t ClipRegionSupported(int32_t) override { return 1; }
  void EndClipRegion() override;
  int32_t BeginClipRegion(int32_t a, int32_t b) override;
  int32_t IsBelowPixels(double length, double pixels) override;
  int32_t QuadVisible(const Punkt3D q[4], int32_t strict) override;
  // Formatted texts through the visitor's text drawer, with the font
  // smoothing of the settings for the time of the drawing.
  int32_t TextBlock3D(TirkEditDocument& document, const double origin[2], const int32_t* tags) override;
  int32_t TextBlockClip(TirkEditDocument& document, const double origin[2], const int32_t* tags) override;
  void TextBlockOut(TirkEditDocument& document, const double origin[2], const int32_t* tags) override;
  // This visitor, when it is one of the screen's drawing visitors below
  // (none of which changes the protocol of a line's visit); a class derived
  // from them answers null unless it says otherwise.
  VisitorGraf* RetainedLineDrawer() override;
  // A drawer RetainedLineDrawer answered, when the model's operations for a
  // line's drawing are the screen's own (ScreenLineOpsInstalled): a walk
  // that hands it lines may draw them with DrawLineFields in place of
  // Ao::Line::DrawFields. Else null. The walk asks again after anything
  // else it does with the drawer (a visit): each answer starts a new run.
  static VisitorDraw* DirectLineDrawer(VisitorGraf& drawer);
  // All that Ao::Line::DrawFields does here, without going through the
  // operations: the pass, the colour and line type, the two points (from
  // the point store where it is what the geometry services read), Line3D.
  // Within a run, a line of the pen and line type of the one before keeps
  // what SetColourLineType made of them where the call again would change
  // nothing: the view's output, kept line type and all (drawing a line
  // changes none of what the call reads).
  void DrawLineFields(int16_t pen, int16_t lineType, const int32_t (&points)[2]);
  // The colour of locked layers for the current layer, when that display is on.
  virtual int32_t ApplyLayerColourMode();

  // Binds the visitor to an output and takes the output's clip box.
  void SetOutput(GraphikOutput* out);
  GraphikOutput* GetOutput() const { return output; }
  void SetDrawMode(int32_t mode);
  int32_t GetDrawMode() const { return drawMode; }

  GraphikOutput* output = nullptr;
  int32_t drawMode = 1;
  int32_t layerColourOverride = 0;
  // The colour index SetColourLineType last gave the output.
  int32_t deviceColour = 0;
  // Nonzero: no material names are written (DrawMaterialName).
  int32_t materialNamesOff = 0;

 private:
  // The line type last given to the view's output while the members of a
  // top-level element were drawn, and the output's line type and pattern
  // after it: the same type again, with the output as it was left, is not
  // worked out anew from the line-type tables (which no element's drawing
  // changes). Forgotten at each top-level element, each layer and a new
  // output; lines of top-level elements always ask the tables.
  struct TypedLine {
    const GraphikOutput* output = nullptr;
    int32_t type = 0;
    int32_t outputType = 0;
    const void* pattern = nullptr;
  };
  TypedLine m_typed;
  // Whether the installed geometry services read points as the point
  // store does, as found at that count of installs.
  uint64_t m_pointsCheckedAt = UINT64_MAX;
  bool m_storePoints = false;
  // DrawLineFields' last pen and line type in this run, and what
  // SetColourLineType answered for them (valid: the same call again is
  // known to change nothing).
  struct PenRun {
    bool valid = false;
    int16_t pen = 0;
    int16_t type = 0;
    int32_t shown = 0;
  };
  PenRun m_penRun;
};

// The drawing visitor of views of kind 8 (the floor plan).
class VisitorDrawGD : public VisitorDraw {
 public:
  using VisitorDraw::VisitorDraw;
};

// The drawing visitor of the rendering menu: the areas of bodies drawn in
// their materials' colours.
class VisitorDrawRT : public VisitorDraw {
 public:
  using VisitorDraw::VisitorDraw;
  int32_t SetColourLineType(int32_t colour, int32_t lineType) override;
  int32_t VisitMemberLists(Ao::OTyp& object, const int32_t* lists, int32_t count) override;

  int32_t materialColourActive = 0;
};

// The ellipse frame (centre, axes) coordinates of n points, in place; 0 for
// a degenerate frame (the points unchanged), else 1.
int32_t EllipseFrameToLocal(const Vektor2& m, const Vektor2& u, const Vektor2& v, Vektor2* pts, int n);

// The drawing visitor's text drawer (VisDrawTextDrawer) is in
// graphics/VisGrafTextDrawer.h.
