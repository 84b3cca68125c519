#include "graphics/formattedtext/FormTextDrawing.h"

#include "geom/Trafo3D.h"
#include "graphics/VisitorGraf.h"
#include "graphics/VisitorWrite.h"
#include "graphics/formattedtext/TextEngine.h"
#include "graphics/formattedtext/TextLayout.h"
#include "model/formattedtext/FormText3D.h"
#include "store/CadFile.h"

namespace {

// The text record through a write visitor: 6 and 9 (the 6 only with the
// visitor's pair flag), the layer's index, the scalar block, the points,
// the text block.
void WriteFormText(VisitorWrite& visitor, FormText3D& text) {
  if (!visitor.file) return;
  visitor.WriteIntPair(6, 9);
  visitor.SetLayer(text.layer);
  visitor.WriteLayer();
  text.WriteFields(*visitor.file);
  for (const int32_t p : text.points) visitor.WritePoint3D(p);
  text.WriteText(*visitor.file);
}

bool Bounds(TirkEditDocument& document, int32_t rect[4]) { return TextBounds(document, true, rect, false); }

}  // namespace

void DrawFormText(VisitorGraf& v, FormText3D& t) {
  if ((v.drawPass & 2) == 0) return;
  if (v.SetLayer(t.layer) == 0) return;
  Punkt3D p0, p1, p2;
  t.GetPoints(0, p0, p1, p2);
  const Punkt3D ex((p1.x - p0.x) * 0.001, (p1.y - p0.y) * 0.001, (p1.z - p0.z) * 0.001);
  const Punkt3D ey((p2.x - p0.x) * 0.001, (p2.y - p0.y) * 0.001, (p2.z - p0.z) * 0.001);
  const Punkt3D n = Cross(ex, ey);
  double rx = 0, ry = 0;
  t.GetRefPoint(rx, ry);
  const Trafo3D frame(ex.x, ey.x, n.x, p0.x, ex.y, ey.y, n.y, p0.y, ex.z, ey.z, n.z, p0.z, 0, 0, 0, 1);
  const Trafo3D shift(1, 0, 0, -rx, 0, 1, 0, -ry, 0, 0, 1, 0, 0, 0, 0, 1);
  Trafo3D placement;
  MultTrafo3D(frame, shift, placement);
  ModelTransformScope scope(v, placement, 0);
  const double l = t.box[0], top = t.box[1], r = t.box[2], b = t.box[3];
  const Punkt3D corners[8] = {{l, b, 0}, {r, b, 0}, {r, top, 0}, {l, top, 0},
                              {l, b, 0}, {r, b, 0}, {r, top, 0}, {l, top, 0}};
  if (v.BoxVisible(corners) == 0) return;
  // A damaged text shows as its frame only.
  if (t.text.IsDamaged()) {
    for (int i = 0; i < 4; ++i) v.Line3D(corners[i], corners[(i + 1) % 4], 0, 0);
    return;
  }
  TirkEditDocument& d = EngineDocument();
  t.LoadText(d);
  const double origin[2] = {rx, ry};
  v.TextBlock3D(d, origin, t.points);
}

void InstallFormTextServices() {
  FormTextServices s;
  s.textBounds = Bounds;
  s.layoutEndY = [] { return Layout().cursorY; };
  s.layoutFirstBaseline = [] { return Layout().firstBaseline; };
  s.rewrapText = RewrapText;
  s.defaultFontIndex = DefaultFontIndex;
  s.draw = DrawFormText;
  s.snap = nullptr;
  s.write = WriteFormText;
  // A snapping service the command layer installed stays.
  s.snap = GetFormTextServices().snap;
  SetFormTextServices(s);
}
