#include "graphics/VisitorDraw.h"

#include "app/Settings.h"
#include "geom/PolygonClipping.h"
#include "geom/Trafo2D.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/MPic32.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/OrvEingabeGO.h"
#include "graphics/formattedtext/FontSmoothing.h"
#include "graphics/formattedtext/TextEngine.h"
#include "graphics/formattedtext/TrueTypeLine.h"
#include "graphics/CadFont.h"
#include "geom/Trafo3D.h"
#include "model/ALayerTabelle.h"
#include "model/LayerServices.h"
#include "model/AoFlaeche.h"
#include "geom/GeomKernel.h"
#include "kernel/geom_services.h"
#include "params/ParamIds.h"
#include "platform/dib.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// The last point FillPointOut added to the output's fill polygon.
Vektor2 g_fillPoint;

Vektor2 Xy(const Punkt3D& p) { return {p.x, p.y}; }

// The screen's drawing visitors (none of which changes the protocol of a
// line's visit), by their exact class.
bool IsScreenDrawer(const std::type_info& type) {
  return type == typeid(VisitorDraw) || type == typeid(VisitorDrawGD) || type == typeid(VisitorDrawRT);
}

Trafo2D Frame(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v) {
  return Trafo2D::FromAxes(Xy(u), Xy(v), Xy(centre));
}

// The screen's text drawer, or own set up to draw for the visitor: a visitor
// without the screen's drawer draws through one of its own.
TirkEditBlockDrawer& TextDrawerOf(VisitorDraw& visitor, VisDrawTextDrawer& own) {
  if (visitor.textDrawer) return *visitor.textDrawer;
  own.DrawFor(&visitor);
  own.glyphRender = TextEngine().glyphRender;
  return own;
}

}  // namespace

VisitorDraw::VisitorDraw(GraphikOutput* out) : output(out) {
  visitorKind = 1;
  VisitorDraw::Reset();
}

int32_t VisitorDraw::Reset() {
  drawMode = 1;
  m_typed = TypedLine{};
  const int32_t r = VisitorGraf::Reset();
  boxTestMode = 2;
  layerColourOverride = 0;
  return r;
}

VisitorGraf* VisitorDraw::RetainedLineDrawer() {
  if (IsScreenDrawer(typeid(*this))) return this;
  return nullptr;
}

VisitorDraw* VisitorDraw::DirectLineDrawer(VisitorGraf& drawer) {
  // Exactly the classes whose RetainedLineDrawer answers themselves.
  if (!IsScreenDrawer(typeid(drawer)) || !ScreenLineOpsInstalled()) return nullptr;
  auto& draw = static_cast<VisitorDraw&>(drawer);
  draw.m_penRun.valid = false;
  // Services of the kernel read a point as PktMemGetIfPoint does (their
  // PktMemGetXyz is final); others are asked.
  if (const uint64_t installs = GeomKernelInstalls(); installs != draw.m_pointsCheckedAt) {
    draw.m_storePoints = dynamic_cast<const KernelGeomServices*>(&GetGeomKernel()) != nullptr;
    draw.m_pointsCheckedAt = installs;
  }
  return &draw;
}

void VisitorDraw::DrawLineFields(int16_t pen, int16_t type, const int32_t (&points)[2]) {
  if ((drawPass & 2) == 0) return;
  if (!m_penRun.valid || m_penRun.pen != pen || m_penRun.type != type) {
    const int32_t shown = SetColourLineType(pen, type);
    // Again it would give the same and change nothing: it set nothing
    // (nothing shown), or the view's output took a line type kept for
    // member lines, which a further call finds as it left it.
    m_penRun = {shown == 0 || (output != nullptr && m_typed.output == output), pen, type, shown};
  }
  if (m_penRun.shown == 0) return;
  Punkt3D a, b;
  if (m_storePoints) {
    PktMemGetIfPoint(points[0], &a.x);
    PktMemGetIfPoint(points[1], &b.x);
  } else {
    a.LoadPkt(points[0]);
    b.LoadPkt(points[1]);
  }
  // The line by its points (LineByPoints), on a class none of whose line
  // stages differs from this one's.
  VisitorDraw::Line3D(a, b, points[0], points[1]);
}

void VisitorDraw::SetOutput(GraphikOutput* out) {
  output = out;
  m_typed = TypedLine{};
  if (output) VisitorView::SetClipBox(output->ClipBox());
}

void VisitorDraw::SetDrawMode(int32_t mode) {
  drawMode = mode;
  if (output) output->SetDrawMode(mode == 3 ? 7 : 13);
}

int32_t VisitorDraw::SetClipBox(const Box& box) {
  const int32_t r = VisitorView::SetClipBox(box);
  if (output) output->SetClipBox(box);
  return r;
}

void VisitorDraw::BeginObject(ObjRef& reference) {
  if (depth <= 1) m_typed = TypedLine{};
  VisitorGraf::BeginObject(reference);
}

int32_t VisitorDraw::SetLayer(int32_t l) {
  layerColourOverride = 0;
  m_typed = TypedLine{};
  if (VisitorGraf::SetLayer(l) != 1) return 0;
  ApplyLayerColourMode();
  return 1;
}

int32_t VisitorDraw::ApplyLayerColourMode() {
  const ALayerTabelle& table = LayerTableInUse();
  const int32_t locked = table.IsLocked(layer);
  if (!locked) return locked;
  DrawServices& d = GetDrawServices();
  const int32_t on = d.GetParInt(kParLockedColourOn);
  if (on != 2) return on;
  layerColourOverride = d.GetParInt(kParLockedColour);
  return layerColourOverride;
}

int32_t VisitorDraw::SetColourLineType(int32_t c, int32_t t) {
  if (VisitorGraf::SetColourLineType(c, t) == 0) return 0;
  if (forcedOutline > 0) {
    c = displayOptions[3];
    t = 1;
  }
  if (substituteColour > 0 && c == 0) c = displayOptions[5];
  if (c == 0) return 0;
  int32_t d;
  switch (drawMode) {
    case 0:
      d = 0;
      break;
    case 2:
      d = IniReadMarkierFarbe();
      break;
    case 4:
      d = 7;
      break;
    default:
      d = layerColourOverride > 0 ? layerColourOverride : static_cast<int16_t>(ResolveColour(c));
      break;
  }
  if (output) {
    output->SetLineColour(d);
    output->SetFillColour(d);
    const int32_t type = static_cast<int16_t>(ResolveLineType(t));
    const GraphikOutput::AttributeSet& now = output->Current();
    if (depth < 2 || m_typed.output != output || m_typed.type != type || now.lineType != m_typed.outputType ||
        now.pattern != m_typed.pattern) {
      output->SetLineType(type);
      // Only the view's output keeps nothing but the state from the call.
      m_typed = depth >= 2 && typeid(*output) == typeid(OrvEingabeGO)
                    ? TypedLine{output, type, output->Current().lineType, output->Current().pattern}
                    : TypedLine{};
    }
  }
  deviceColour = d;
  return 1;
}

double VisitorDraw::SetLineWidth(double width) {
  if (output) output->SetLineWidthMM(width);
  return VisitorGraf::SetLineWidth(width);
}

double VisitorDraw::GetLineWidth() { return output ? output->GetLineWidthMM() : VisitorGraf::GetLineWidth(); }

namespace {

// LineOut's work, in line where Line3D hands a segment over (LineOut is final).
void LineToOutput(GraphikOutput* output, const Punkt3D& a, const Punkt3D& b) {
  if (output) output->DrawLine(a.x, a.y, b.x, b.y);
}

}  // namespace

int32_t VisitorDraw::Line3D(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) {
  if (transformKind == 0 && KeepsSegmentAsItIs(a, b)) {
    LineToOutput(output, a, b);
    return 1;
  }
  return VisitorGraf::Line3D(a, b, tagA, tagB);
}

int32_t VisitorDraw::LineClip(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) {
  return VisitorGraf::LineClip(a, b, tagA, tagB);
}

void VisitorDraw::LineOut(const Punkt3D& a, const Punkt3D& b, int32_t, int32_t) { LineToOutput(output, a, b); }

int32_t VisitorDraw::Text3D(Punkt3D p[6], const char16_t* text, const int32_t* tags) {
  // Vector fonts keep their own path, which also sees to tiny texts.
  if (textStyle.font < 10) return VisitorGraf::Text3D(p, text, tags);
  if (QuadVisible(p, 1) == 0) return 0;
  FontSmoothingScope smoothing;
  TirkEditDocument& d = EngineDocument();
  BuildSingleLineDocument(d, textStyle.font, textStyle.flags, -1, text, colour);
  double f = textStyle.font <= CadFont::GetCount() ? CadFontStyleFactor(textStyle.font, textStyle.flags, 2) : 1.0;
  if (f <= 0) f = 1.0;
  const double spacing = textStyle.spacing / f;
  const int32_t cellWidth = (textStyle.flags & 1) ? 0 : static_cast<int32_t>(std::trunc(10000.0 / f));
  const double k = f / 10000.0;
  const Punkt3D x((p[5].x - p[0].x) * k, (p[5].y - p[0].y) * k, (p[5].z - p[0].z) * k);
  const Punkt3D y((p[3].x - p[0].x) * k, (p[3].y - p[0].y) * k, (p[3].z - p[0].z) * k);
  const Punkt3D z = Cross(x, y);
  const Trafo3D placement(x.x, y.x, z.x, p[4].x, x.y, y.y, z.y, p[4].y, x.z, y.z, z.z, p[4].z, 0, 0, 0, 1);
  ModelTransformScope scope(*this, placement, 0);
  VisDrawTextDrawer own(nullptr);
  DrawTextLine(d, TextDrawerOf(*this, own), spacing, cellWidth, textStyle.align);
  if (d.length > 0) DrawTextDecorations(*this, textStyle.align, textStyle.flags);
  return 1;
}

void VisitorDraw::TextRun3D(TextRun& run) {
  // The part numbers are the base's (none kept) on these classes.
  const std::type_info& type = typeid(*this);
  const bool ownStages = type == typeid(VisitorDraw) || type == typeid(VisitorDrawGD) || type == typeid(VisitorDrawRT);
  if (!output || transformKind != 0 || !ownStages || !ProjectsViewPointsAsTheyAre()) {
    VisitorGraf::TextRun3D(run);
    return;
  }
  const int32_t total = run.Size();
  const std::vector<TextRun::Group>& groups = run.Groups();
  std::size_t from = 0;
  bool held = true;
  // Texts of one style in a vector font, the style set unless held: the
  // whole run to the output at once.
  if (const GrafTextAttr* style = run.OneStyle(); style && style->font < 10 && total > 0) {
    if (SameTextAttr(run.Start(), *style) || SetTextStyle(*style) != 0) {
      output->DrawTextRun(textStyle.font, textStyle.flags, textStyle.spacing, run.Placed(0), total, &run.memo);
      return;
    }
    // Refused for the first group: every other one asks again.
    from = 1;
    held = false;
  }
  static constexpr int32_t kNoTags[6] = {};
  // The texts from first on, count of them, waiting for the output.
  int32_t first = 0, count = 0;
  auto handOn = [&] {
    if (count > 0)
      output->DrawTextRun(textStyle.font, textStyle.flags, textStyle.spacing, run.Placed(first), count,
                          first == 0 && count == total ? &run.memo : nullptr);
    count = 0;
  };
  GrafTextAttr heldStyle = run.Start();
  for (std::size_t k = from; k < groups.size(); ++k) {
    const TextRun::Group& g = groups[k];
    if (!held || !SameTextAttr(heldStyle, g.style)) {
      handOn();
      if (SetTextStyle(g.style) == 0) {
        held = false;
        continue;
      }
      heldStyle = g.style;
    }
    if (textStyle.font >= 10) {
      handOn();
      for (int32_t i = g.first; i < g.first + g.count; ++i) {
        Punkt3D frame[6];
        const std::array<Punkt3D, 6>& f = run.Frame(i);
        std::copy(f.begin(), f.end(), frame);
        Text3D(frame, run.Text(i), kNoTags);
      }
      continue;
    }
    if (count > 0 && first + count != g.first) handOn();
    if (count == 0) first = g.first;
    count += g.count;
  }
  handOn();
}

void VisitorDraw::TextOut(Punkt3D p[6], const char16_t* text, const int32_t*) {
  if (!output) return;
  const Vektor2 xAxis(p[5].x - p[0].x, p[5].y - p[0].y);
  const Vektor2 yAxis(p[3].x - p[0].x, p[3].y - p[0].y);
  output->SetTextFont(textStyle.font);
  output->SetTextAlign(65);
  output->SetTextFlagsAndAxes(textStyle.flags, xAxis, yAxis, textStyle.spacing);
  output->DrawTextAt(Xy(p[0]), -1, text);
}

void VisitorDraw::PolylineOut(int32_t n, Punkt3D* pts, const int32_t*) {
  if (!output) return;
  for (int32_t i = 0; i + 1 < n; ++i) output->DrawLine(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
}

void VisitorDraw::PolygonOut(int32_t n, Punkt3D* pts, const int32_t*) {
  if (!output) return;
  for (int32_t i = 0; i < n; ++i) {
    const Punkt3D& b = pts[(i + 1) % n];
    output->DrawLine(pts[i].x, pts[i].y, b.x, b.y);
  }
}

void VisitorDraw::EllipseOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v, int32_t) {
  if (!output) return;
  output->PushTransform(Frame(centre, u, v));
  output->DrawCircleP({0, 0}, 1.0);
  output->PopTransform();
}

int32_t EllipseFrameToLocal(const Vektor2& m, const Vektor2& u, const Vektor2& v, Vektor2* pts, int n) {
  const double det = u.x * v.y - v.x * u.y;
  if (std::fabs(det) <= 1e-12) return 0;
  for (int i = 0; i < n; ++i) {
    const double dx = pts[i].x - m.x, dy = pts[i].y - m.y;
    pts[i] = {(v.y * dx - v.x * dy) / det, (u.x * dy - u.y * dx) / det};
  }
  return 1;
}

void VisitorDraw::EllipticArcOut(const Punkt3D& centre, const Punkt3D& start, const Punkt3D& end, const Punkt3D& u,
                                 const Punkt3D& v, int32_t, int32_t) {
  if (!output) return;
  Vektor2 local[2] = {Xy(start), Xy(end)};
  if (!EllipseFrameToLocal(Xy(centre), Xy(u), Xy(v), local, 2)) {
    output->DrawLineP(Xy(start), Xy(end));
    return;
  }
  output->PushTransform(Frame(centre, u, v));
  output->DrawArcP({0, 0}, local[0], local[1]);
  output->PopTransform();
}

void VisitorDraw::FillBeginOut() {
  if (output) output->BeginPolygon();
}

void VisitorDraw::FillEndContourOut() {
  if (output) output->EndContour();
}

void VisitorDraw::FillEndOut(int32_t outline) {
  if (!output) return;
  if (drawMode == 2) {
    output->SetDrawMode(7);
    output->FillPolygon(outline);
    SetDrawMode(2);
    return;
  }
  output->FillPolygon(outline);
}

void VisitorDraw::FillPointOut(const Punkt3D& p) {
  if (!output) return;
  g_fillPoint = Xy(p);
  const double xy[2] = {p.x, p.y};
  output->AddPolygonPoint(xy);
}

void VisitorDraw::FillCircleOut(const Punkt3D& centre, const Punkt3D& u, const Punkt3D& v) {
  if (!output) return;
  output->PushTransform(Frame(centre, u, v));
  const double origin[2] = {0, 0};
  output->AddPolygonCircle(origin, 1.0);
  output->PopTransform();
}

void VisitorDraw::FillArcOut(const Punkt3D& centre, const Punkt3D& end, const Punkt3D& u, const Punkt3D& v) {
  if (!output) return;
  Vektor2 local[2] = {g_fillPoint, Xy(end)};
  if (EllipseFrameToLocal(Xy(centre), Xy(u), Xy(v), local, 2)) {
    output->PushTransform(Frame(centre, u, v));
    const double origin[2] = {0, 0}, s[2] = {local[0].x, local[0].y}, e[2] = {local[1].x, local[1].y};
    output->AddPolygonArcCcw(origin, s, e);
    output->PopTransform();
  }
  g_fillPoint = Xy(end);
}

int32_t VisitorDraw::FillPolygonClip(Punkt3D* pts, int32_t n, int32_t outline) {
  if (!output) return 0;
  if (n < 2) return 0;
  output->BeginPolygon();
  bool added = false;
  Punkt3D last;
  for (int32_t i = 0; i < n; ++i) {
    Punkt3D a, b;
    if (ClipModelSegment(pts[i], pts[(i + 1) % n], a, b) == 0) continue;
    if (!added || !a.IsEqualTol(last)) {
      const double xy[2] = {a.x, a.y};
      output->AddPolygonPoint(xy);
    }
    const double xy[2] = {b.x, b.y};
    output->AddPolygonPoint(xy);
    last = b;
    added = true;
  }
  output->FillPolygon(outline);
  return 1;
}

void VisitorDraw::PictureOut(MPic32* picture, Punkt3D f[4]) {
  if (!output) return;
  if (drawMode == 0) {
    output->SetDrawMode(13);
    output->SetFillColour(0);
    output->FillBox(Box(Xy(f[0]), Xy(f[2])), 1);
    return;
  }
  if (!picture) return;
  const double p0[2] = {f[0].x, f[0].y}, p1[2] = {f[1].x, f[1].y};
  int32_t d0[2], d1[2];
  output->DeviceFromWorld(d0, p0);
  output->DeviceFromWorld(d1, p1);
  output->FlipY2(d0, 0);
  output->FlipY2(d1, 0);
  Vektor2 c1 = Xy(f[0]), c2 = Xy(f[2]);
  const BITMAPINFO* info = picture->Info();
  const void* bits = picture->Bits();
  if (d0[0] == d1[0] && d0[1] != d1[1]) {
    // A quarter turn: the picture's turned image, made on first use.
    if (!picture->TurnedBits() && picture->Turn() != 0) return;
    info = reinterpret_cast<const BITMAPINFO*>(picture->TurnedHeader());
    bits = picture->TurnedBits();
  } else if (d0[1] != d1[1]) {
    // Any other turn: the upright picture over the device box of the frame.
    int32_t lo[2] = {INT32_MAX, INT32_MAX}, hi[2] = {INT32_MIN, INT32_MIN};
    for (int i = 0; i < 4; ++i) {
      const double p[2] = {f[i].x, f[i].y};
      int32_t d[2];
      output->DeviceFromWorld(d, p);
      for (int k = 0; k < 2; ++k) {
        lo[k] = std::min(lo[k], d[k]);
        hi[k] = std::max(hi[k], d[k]);
      }
    }
    double w1[2], w2[2];
    output->WorldFromDevice(lo, w1);
    output->WorldFromDevice(hi, w2);
    c1 = {w1[0], w1[1]};
    c2 = {w2[0], w2[1]};
  }
  if (!bits || !info) return;
  output->DrawPicture(c1.x, c1.y, c2.x, c2.y, info, bits, drawMode == 2 ? DSTINVERT : SRCCOPY, nullptr);
}

void VisitorDraw::EndClipRegion() {
  // The device output keeps no clip region of its own beyond its clip box.
}

int32_t VisitorDraw::BeginClipRegion(int32_t a, int32_t) { return ClipRegionSupported(a) != 0 ? 1 : 0; }

int32_t VisitorDraw::IsBelowPixels(double length, double pixels) {
  if (!output) return 0;
  Punkt3D v(length, 0, 0);
  if (modelTransformed) modelMatrix.TransformVektor(Punkt3D(length, 0, 0), v);
  return output->PixelsToWorld(1) * pixels > v.Length() ? 1 : 0;
}

int32_t VisitorDraw::QuadVisible(const Punkt3D q[4], int32_t strict) {
  if (!output) return 1;
  if (strict != 0) {
    Punkt3D p[4];
    if (PointsVisible(q, p) == 0) return 0;
    const Vektor2 pts[4] = {Xy(p[0]), Xy(p[1]), Xy(p[2]), Xy(p[3])};
    const int r = PolygonSchneidetBox(pts, 4, clipBox);
    if (r == 0) return 0;
    const double small = output->PixelsToWorld(2);
    if (Vektor2Distance(pts[0], pts[3]) <= small || Vektor2Distance(pts[0], pts[1]) <= small) {
      output->DrawClosedPolylinePts(pts, 4);
      return 0;
    }
    return r;
  }
  Vektor2 pts[9];
  int n = 0;
  static constexpr int kEdges[4][2] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}};
  for (const auto& e : kEdges) {
    Punkt3D a, b;
    if (ClipModelSegment(q[e[0]], q[e[1]], a, b) == 0) continue;
    if (n == 0 || !(std::fabs(pts[n - 1].x - a.x) < 1e-6 && std::fabs(pts[n - 1].y - a.y) < 1e-6))
      if (n < 9) pts[n++] = Xy(a);
    if (n < 9) pts[n++] = Xy(b);
  }
  if (n < 2) return 1;
  return PolygonSchneidetBox(pts, n, clipBox);
}

int32_t VisitorDrawRT::SetColourLineType(int32_t c, int32_t t) {
  if (materialColourActive == 1 && drawMode == 1) return 1;
  return VisitorDraw::SetColourLineType(c, t);
}

int32_t VisitorDrawRT::VisitMemberLists(Ao::OTyp&, const int32_t* lists, int32_t count) {
  materialColourActive = 1;
  if (output) output->SetLineType(1);
  for (int32_t i = 0; i < count; ++i) {
    int32_t cursor = lists[i];
    int32_t obj = 0;
    while (MemListNext(cursor, obj)) {
      ObjRef reference(obj, 0);
      if (reference.activity <= 0 || reference.objClass != 5) continue;
      Ao::Flaeche area(&reference);
      // The material's own colour comes with the material records; until
      // then an area with a material shows grey, one without white.
      const uint8_t grey = area.iflpm < 1 ? 255 : 128;
      if (output) output->SetLineRGB(grey, grey, grey);
      VisitList(area.ifglis, reference.extra);
    }
  }
  materialColourActive = 0;
  return count;
}

int32_t VisitorDraw::TextBlock3D(TirkEditDocument& document, const double origin[2], const int32_t* tags) {
  FontSmoothingScope smoothing;
  return TextBlockClip(document, origin, tags);
}

int32_t VisitorDraw::TextBlockClip(TirkEditDocument& document, const double origin[2], const int32_t* tags) {
  TextBlockOut(document, origin, tags);
  return 1;
}

void VisitorDraw::TextBlockOut(TirkEditDocument& document, const double[2], const int32_t*) {
  if (!output) return;
  VisDrawTextDrawer own(nullptr);
  DrawTextBlock(document, TextDrawerOf(*this, own));
}
