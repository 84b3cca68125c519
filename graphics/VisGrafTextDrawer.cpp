#include "graphics/VisGrafTextDrawer.h"

#include <cmath>
#include <numbers>

#include "geom/PolygonClipping.h"
#include "graphics/CadFontTT.h"
#include "graphics/VisitorDraw.h"
#include "graphics/formattedtext/TextEngine.h"

int VisGrafTextDrawer::ClassifyBox(const int32_t rect[4], int32_t dx, int32_t dy) {
  if (!m_view) return 0;
  const double l = rect[0] + dx, t = rect[1] + dy, r = rect[2] + dx, b = rect[3] + dy;
  const Punkt3D corners[4] = {{l, b, 0}, {r, b, 0}, {r, t, 0}, {l, t, 0}};
  for (int i = 0; i < 4; ++i) {
    Punkt3D p;
    if (m_view->ProjectPoint(corners[i], p) == 0) return 0;
    m_corners[i] = {p.x, p.y};
  }
  return PolygonSchneidetBox(m_corners, 4, m_view->ClipBox());
}

void VisGrafTextDrawer::SetGlyphTransform(const double offset[2], const double scale[2]) {
  m_offset[0] = offset[0];
  m_offset[1] = offset[1];
  m_scale[0] = scale[0];
  m_scale[1] = scale[1];
}

bool VisGrafTextDrawer::SetColour(int32_t colour) {
  auto* graf = dynamic_cast<VisitorGraf*>(m_view);
  return graf && graf->SetColourLineType(colour, 1) != 0;
}

void VisGrafTextDrawer::DrawGlyphOutline(int32_t glyph, int32_t) {
  m_pathFlag = 0;
  DrawOutline(glyph);
}

void VisGrafTextDrawer::DrawGlyphPath(int32_t glyph, int32_t) {
  m_pathFlag = 1;
  DrawOutline(glyph);
}

void VisGrafTextDrawer::DrawOutline(int32_t glyph) {
  if (!m_view) return;
  const CadGlyphOutline* found = DesignGlyphOutline(CurrentDesignFont(), static_cast<uint16_t>(glyph));
  if (!found) return;
  const CadGlyphOutline& outline = *found;
  auto at = [&](const std::array<int32_t, 2>& v) {
    const Punkt3D layout(m_offset[0] + CadFontFixedToInt(v[0]) * m_scale[0],
                         m_offset[1] + CadFontFixedToInt(v[1]) * m_scale[1], 0);
    Punkt3D p;
    m_view->ProjectPoint(layout, p);
    return p;
  };
  BeginGlyph();
  Punkt3D current;
  WalkGlyphOutline(
      outline,
      [&](const std::array<int32_t, 2>& start) {
        current = at(start);
        MoveTo(current);
      },
      [&](const std::array<int32_t, 2>& p) {
        current = at(p);
        LineTo(current);
      },
      [&](const std::array<int32_t, 2>& control, const std::array<int32_t, 2>& end) {
        const Punkt3D c = at(control), e = at(end);
        CurveTo(current, c, e);
        current = e;
      },
      [&] { CloseContour(); });
  EndGlyph();
}

void VisGrafTextDrawer::FillBar(double left, double top, double right, double bottom) {
  auto* graf = dynamic_cast<VisitorGraf*>(m_view);
  if (!graf) return;
  Punkt3D corners[4] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}};
  for (Punkt3D& c : corners) graf->combined.TransformPunkt(Punkt3D(c), c);
  graf->FillPolygonClip(corners, 4, 0);
}

// --- the drawing visitor's drawer ---------------------------------------------

void VisDrawTextDrawer::SetView(VisitorDraw* visitor) {
  m_visitor = visitor;
  VisGrafTextDrawer::SetView(static_cast<VisitorView*>(visitor));
  if (m_visitor) m_visitor->textDrawer = this;
}

void VisDrawTextDrawer::DrawFor(VisitorDraw* visitor) {
  m_visitor = visitor;
  VisGrafTextDrawer::SetView(static_cast<VisitorView*>(visitor));
}

void VisDrawTextDrawer::BeginText() {
  VisGrafTextDrawer::BeginText();
  deviceTextRefused = 0;
  textColourSet = 0;
  m_output = m_visitor ? m_visitor->GetOutput() : nullptr;
  if (glyphRender == 0 || !m_output || !m_output->GetDC()) return;
  Punkt3D x, y;
  m_visitor->combined.TransformVektor(Punkt3D(1, 0, 0), x);
  m_visitor->combined.TransformVektor(Punkt3D(0, 1, 0), y);
  const int32_t projection = m_visitor->View().projection;
  if (projection == 1 || (projection == 2 && !(std::fabs(x.z) < 1e-6 && std::fabs(y.z) < 1e-6))) {
    deviceTextRefused = 1;
    return;
  }
  Trafo2D t;
  m_output->GetTransform(&t);
  Vektor2 o(0, 0), vx(x.x, x.y), vy(y.x, y.y);
  t.Apply(o);
  t.Apply(vx);
  t.Apply(vy);
  vx = Vektor2Sub(vx, o);
  vy = Vektor2Sub(vy, o);
  if (Vektor2Cross(vx, vy) < 0) {
    deviceTextRefused = 1;
    return;
  }
  const double lx = Vektor2Length(vx), ly = Vektor2Length(vy);
  scaleX = lx * m_output->GetScale();
  scaleY = ly * m_output->GetScale();
  if (lx <= 0 || ly <= 0 || std::fabs(Vektor2Dot(vx, vy) / (lx * ly)) >= 1e-6) {
    deviceTextRefused = 1;
    return;
  }
  m_angle = std::atan2(vx.y, vx.x);
  orientation = static_cast<int32_t>(m_angle * 180.0 / std::numbers::pi * 10 + 0.5);
}

bool VisDrawTextDrawer::CanDrawOnDevice() {
  if (deviceTextRefused || glyphRender == 0 || noDevice || !m_output || !m_output->GetDC()) return false;
  const int32_t* range = TextEngine().coordinateRange;
  for (const Vektor2& c : m_corners) {
    double x = c.x, y = c.y;
    m_output->ToDevice(x, y);
    if (x < range[0] || y < range[1] || x > range[2] || y > range[3]) return false;
  }
  return true;
}

bool VisDrawTextDrawer::UseDeviceText(double averageWidth, double height, int glyphIndexMode) {
  const bool allowed = glyphRender == 1 || glyphRender == 3 || (glyphRender == 2 && glyphIndexMode == 0);
  const double limit = TextEngine().deviceSizeLimit;
  return allowed && scaleX * averageWidth < limit && limit > scaleY * height;
}

bool VisDrawTextDrawer::DrawDeviceGlyph(int32_t glyph, int32_t, int32_t colour) {
  if (!m_visitor || !m_output) return false;
  // The colour is set where it changes from glyph to glyph.
  if (!textColourSet || colour != glyphColour) {
    if (m_visitor->SetColourLineType(colour, 1) == 0) return true;
    glyphColour = colour;
    textColourSet = 1;
  }
  Punkt3D p;
  if (m_view->ProjectPoint(Punkt3D(m_offset[0], m_offset[1], 0), p) == 0) return true;
  double x = p.x, y = p.y;
  m_output->ToDevice(x, y);
  const double c = std::cos(m_angle), s = std::sin(m_angle);
  const double sx = scaleX * m_scale[0], sy = scaleY * m_scale[1];
  const double ax[2] = {sx * c, sx * s}, ay[2] = {-sy * s, sy * c};
  return DrawGlyphAtDevice(*m_output, m_font.fontSlot, static_cast<uint16_t>(glyph), ax, ay, x, y);
}

Vektor2 VisDrawTextDrawer::OnOutput(const Punkt3D& p) const {
  if (m_pathFlag != 1) return {p.x, p.y};
  double x = p.x, y = p.y;
  m_output->ToDevice(x, y);
  return {x, y};
}

void VisDrawTextDrawer::BeginGlyph() {
  if (!m_output) return;
  if (m_pathFlag == 1) m_deviceMode.emplace(*m_output, 2);
  m_output->BeginPolygon();
}

void VisDrawTextDrawer::EndGlyph() {
  if (!m_output) return;
  m_output->FillPolygon(0);
  m_deviceMode.reset();
}

void VisDrawTextDrawer::CloseContour() {
  if (m_output) m_output->EndContour();
}

void VisDrawTextDrawer::MoveTo(const Punkt3D& p) {
  if (!m_output) return;
  m_output->EndContour();
  m_last = OnOutput(p);
  const double q[2] = {m_last.x, m_last.y};
  m_output->AddPolygonPoint(q);
}

void VisDrawTextDrawer::LineTo(const Punkt3D& p) {
  if (!m_output) return;
  m_last = OnOutput(p);
  const double q[2] = {m_last.x, m_last.y};
  m_output->AddPolygonPoint(q);
}

void VisDrawTextDrawer::CurveTo(const Punkt3D& s, const Punkt3D& c, const Punkt3D& e) {
  if (!m_output) return;
  const Vektor2 a = OnOutput(s), b = OnOutput(c), d = OnOutput(e);
  const double p0[2] = {a.x, a.y}, p1[2] = {b.x, b.y}, p2[2] = {d.x, d.y};
  m_output->AddPolygonBezier(p0, p1, p2);
  m_last = d;
}
