#pragma once

#include "geom/Punkt3D.h"
#include "graphics/formattedtext/GlyphOutput.h"

class VisitorGraf;

// The drawer through which the snapping visitor sees a formatted text: every
// glyph outline and every strike-out or underline bar goes to the visitor as
// lines in layout units (the text's placement is the visitor's model
// transform), curves as short chords, so each glyph edge can be snapped.
class SnapTextDrawer : public TirkEditBlockDrawer {
 public:
  explicit SnapTextDrawer(VisitorGraf& visitor) : m_visitor(visitor) {}

  int ClassifyBox(const int32_t[4], int32_t, int32_t) override { return 1; }
  void SetGlyphTransform(const double offset[2], const double scale[2]) override;
  bool SetColour(int32_t colour) override;
  void DrawGlyphPath(int32_t glyph, int32_t glyphIndexMode) override { DrawGlyphOutline(glyph, glyphIndexMode); }
  void DrawGlyphOutline(int32_t glyph, int32_t glyphIndexMode) override;
  void FillBar(double left, double top, double right, double bottom) override;

 private:
  VisitorGraf& m_visitor;
  double m_offset[2] = {0, 0};
  double m_scale[2] = {1, 1};
};
