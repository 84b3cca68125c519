#pragma once

#include <cstdint>
#include <optional>

#include "geom/Punkt3D.h"
#include "geom/Vektor2.h"
#include "graphics/GraphikOutput.h"
#include "graphics/formattedtext/GlyphOutput.h"

class VisitorDraw;
class VisitorGraf;
class VisitorView;

// The drawer through which the text engine hands a laid-out text to a
// drawing visitor: boxes are tested against the visitor's view, glyphs are
// placed in layout units (the text's placement is the visitor's model
// transform) and their outlines are projected point by point into the
// glyph hooks, which this base leaves empty.
class VisGrafTextDrawer : public TirkEditBlockDrawer {
 public:
  explicit VisGrafTextDrawer(VisitorView* view = nullptr) : m_view(view) {}

  // The rectangle's corners at z 0 projected; 0 outside the clip box, 1
  // inside, 2 partly (a corner the view rejects gives 0).
  int ClassifyBox(const int32_t rect[4], int32_t dx, int32_t dy) override;
  void SetGlyphTransform(const double offset[2], const double scale[2]) override;
  bool SetColour(int32_t colour) override;
  void DrawGlyphOutline(int32_t glyph, int32_t glyphIndexMode) override;
  void DrawGlyphPath(int32_t glyph, int32_t glyphIndexMode) override;
  // The bar's corners through the visitor's matrices as a fill polygon.
  void FillBar(double left, double top, double right, double bottom) override;

  // The outline of a glyph, called between BeginGlyph and EndGlyph: a
  // contour starts with MoveTo, goes on with LineTo and CurveTo (quadratic
  // pieces) and ends with CloseContour. Points in view coordinates.
  virtual void BeginGlyph() {}
  virtual void EndGlyph() {}
  virtual void CloseContour() {}
  virtual void MoveTo(const Punkt3D&) {}
  virtual void LineTo(const Punkt3D&) {}
  virtual void CurveTo(const Punkt3D&, const Punkt3D&, const Punkt3D&) {}

  void SetView(VisitorView* view) { m_view = view; }
  VisitorView* GetView() const { return m_view; }

 protected:
  // 1 while the glyph goes into a device path (class 4), 0 into the
  // output's fill polygon (class 1).
  int32_t m_pathFlag = 0;
  double m_offset[2] = {0, 0};
  double m_scale[2] = {1, 1};
  Vektor2 m_corners[4];
  VisitorView* m_view;

 private:
  void DrawOutline(int32_t glyph);
};

// The drawer of the drawing visitor: device glyphs from kept pixel runs,
// glyph paths filled in device coordinates, other outlines through the
// output's fill polygon. Device text is used only while the text lies
// upright and undistorted in a parallel view.
class VisDrawTextDrawer : public VisGrafTextDrawer {
 public:
  explicit VisDrawTextDrawer(VisitorDraw* visitor) { SetView(visitor); }
  // Binds the drawer to a visitor, whose text drawer it becomes.
  void SetView(VisitorDraw* visitor);
  // Binds it to draw for the visitor once, not as its text drawer (a
  // visitor that has none draws its texts through such a drawer of its own).
  void DrawFor(VisitorDraw* visitor);
  using VisGrafTextDrawer::SetView;
  VisitorDraw* GetDrawView() const { return m_visitor; }

  void BeginText() override;
  bool CanDrawOnDevice() override;
  bool UseDeviceText(double averageWidth, double height, int glyphIndexMode) override;
  void SelectFont(const DeviceFontRequest& font) override { m_font = font; }
  bool DrawDeviceGlyph(int32_t glyph, int32_t glyphIndexMode, int32_t colour) override;

  void BeginGlyph() override;
  void EndGlyph() override;
  void CloseContour() override;
  void MoveTo(const Punkt3D& p) override;
  void LineTo(const Punkt3D& p) override;
  void CurveTo(const Punkt3D& s, const Punkt3D& c, const Punkt3D& e) override;

  int32_t deviceTextRefused = 0;
  // The colour the device glyphs were last drawn in, once one was set.
  int32_t textColourSet = 0;
  int32_t glyphColour = 0;

 private:
  Vektor2 OnOutput(const Punkt3D& p) const;
  VisitorDraw* m_visitor = nullptr;
  GraphikOutput* m_output = nullptr;
  double m_angle = 0;
  DeviceFontRequest m_font;
  std::optional<GraphikOutput::CoordModeGuard> m_deviceMode;
  Vektor2 m_last;
};
