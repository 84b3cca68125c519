#include "commands/formattedtext/SnapTextDrawer.h"

#include <array>

#include "graphics/CadFont.h"
#include "graphics/CadFontTT.h"
#include "graphics/VisitorGraf.h"
#include "graphics/formattedtext/TextLayout.h"

namespace {
// Chords per quadratic piece.
constexpr int kChords = 4;
}  // namespace

void SnapTextDrawer::SetGlyphTransform(const double offset[2], const double scale[2]) {
  m_offset[0] = offset[0];
  m_offset[1] = offset[1];
  m_scale[0] = scale[0];
  m_scale[1] = scale[1];
}

bool SnapTextDrawer::SetColour(int32_t colour) { return m_visitor.SetColourLineType(colour, 1) != 0; }

void SnapTextDrawer::DrawGlyphOutline(int32_t glyph, int32_t) {
  const CadGlyphOutline* outline = DesignGlyphOutline(CurrentDesignFont(), static_cast<uint16_t>(glyph));
  if (!outline) return;
  auto at = [&](const std::array<int32_t, 2>& v) {
    return Punkt3D(m_offset[0] + CadFontFixedToInt(v[0]) * m_scale[0],
                   m_offset[1] + CadFontFixedToInt(v[1]) * m_scale[1], 0);
  };
  Punkt3D start, current;
  WalkGlyphOutline(
      *outline,
      [&](const std::array<int32_t, 2>& first) { start = current = at(first); },
      [&](const std::array<int32_t, 2>& p) {
        const Punkt3D next = at(p);
        m_visitor.Line3D(current, next, 0, 0);
        current = next;
      },
      [&](const std::array<int32_t, 2>& control, const std::array<int32_t, 2>& end) {
        const Punkt3D c = at(control), e = at(end);
        for (int k = 1; k <= kChords; ++k) {
          const double t = static_cast<double>(k) / kChords, u = 1.0 - t;
          const Punkt3D q(u * u * current.x + 2 * u * t * c.x + t * t * e.x,
                          u * u * current.y + 2 * u * t * c.y + t * t * e.y, 0);
          Punkt3D from = current;
          if (k > 1) {
            const double t0 = static_cast<double>(k - 1) / kChords, u0 = 1.0 - t0;
            from = Punkt3D(u0 * u0 * current.x + 2 * u0 * t0 * c.x + t0 * t0 * e.x,
                           u0 * u0 * current.y + 2 * u0 * t0 * c.y + t0 * t0 * e.y, 0);
          }
          m_visitor.Line3D(from, q, 0, 0);
        }
        current = e;
      },
      [&] {
        if (current.x != start.x || current.y != start.y) m_visitor.Line3D(current, start, 0, 0);
      });
}

void SnapTextDrawer::FillBar(double left, double top, double right, double bottom) {
  const Punkt3D c[4] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}};
  for (int i = 0; i < 4; ++i) m_visitor.Line3D(c[i], c[(i + 1) % 4], 0, 0);
}
