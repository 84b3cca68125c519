#include "graphics/library/LibraryDrawing.h"

#include "app/Settings.h"
#include "geom/Box.h"
#include "geom/Trafo3D.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorLayerVerwendet.h"
#include "io/library/Bibliothek.h"
#include "kernel/views.h"
#include "model/ALayerTabelle.h"

namespace {

constexpr int32_t kFrameLineType = -6;
constexpr int32_t kObliqueMode = 2;

ALayerTabelle& CurrentTable() { return g_CurLayerTable ? *g_CurLayerTable : g_LayerTable; }

void MarkUsedLayers(const int32_t* lists, int32_t count) {
  ALayerTabelle& table = CurrentTable();
  table.ClearUsedFlags();
  VisitorLayerVerwendet mark(&table);
  for (int32_t i = 0; i < count; ++i) mark.Run(lists[i], 0);
}

// The rotation rows of the view kinds; the translation puts the frame
// minimum at the origin.
bool ViewRotation(int32_t kind, double rows[3][3]) {
  static constexpr double kPlan[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  static constexpr double kFront[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
  static constexpr double kSide[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  const double(*r)[3] = nullptr;
  switch (kind) {
    case 1: r = kPlan; break;
    case 2:
    case 4: r = kFront; break;
    case 3: r = kSide; break;
    default: return false;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) rows[i][j] = r[i][j];
  return true;
}

void Polygon(VisitorDraw& v, Punkt3D p0, Punkt3D p1, Punkt3D p2, Punkt3D p3) {
  Punkt3D points[4] = {p0, p1, p2, p3};
  v.Polygon3D(4, points, nullptr);
}

void DrawFrame(VisitorDraw& v, int32_t kind, const Punkt3D& lo, const Punkt3D& hi) {
  switch (kind) {
    case 1:
      Polygon(v, lo, Punkt3D(hi.x, lo.y, lo.z), hi, Punkt3D(lo.x, hi.y, lo.z));
      break;
    case 2:
      Polygon(v, lo, Punkt3D(hi.x, lo.y, lo.z), Punkt3D(hi.x, lo.y, hi.z), Punkt3D(lo.x, lo.y, hi.z));
      break;
    case 3:
      Polygon(v, lo, Punkt3D(lo.x, hi.y, lo.z), Punkt3D(lo.x, hi.y, hi.z), Punkt3D(lo.x, lo.y, hi.z));
      break;
    case 4: {
      const Punkt3D back[4] = {Punkt3D(lo.x, hi.y, lo.z), Punkt3D(hi.x, hi.y, lo.z), Punkt3D(hi.x, hi.y, hi.z),
                               Punkt3D(lo.x, hi.y, hi.z)};
      const Punkt3D front[4] = {Punkt3D(lo.x, lo.y, lo.z), Punkt3D(hi.x, lo.y, lo.z), Punkt3D(hi.x, lo.y, hi.z),
                                Punkt3D(lo.x, lo.y, hi.z)};
      for (int i = 0; i < 4; ++i) v.Line3D(back[i], front[i], 0, 0);
      Polygon(v, back[0], back[1], back[2], back[3]);
      Polygon(v, front[0], front[1], front[2], front[3]);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void DrawSymbolPreview(int32_t definition, int32_t viewKind, const Box& box, const Punkt3D& reference,
                       const Punkt3D& minimum, const Punkt3D& maximum) {
  GraphikOutput* out = g_curOutput;
  if (!out) return;
  VisitorDraw v(out);
  VisDrawTextDrawer texts(&v);
  v.SetDrawMode(1);
  v.ReadDisplayOptions();
  v.SetClipBox(box);
  int32_t kernelKind = 0, kernelMode = 0;
  GETANSMOD(kernelKind, kernelMode);
  {
    ViewStateScope state(v, 0, -1e10, 1e10, 0);
    SETANS(kernelKind, 0);
    v.View().projection = 0;
    double rows[3][3];
    if (ViewRotation(viewKind, rows)) {
      if (viewKind == 4) {
        v.View().projection = kObliqueMode;
        SETANS(kernelKind, kObliqueMode);
      }
      Trafo3D view(rows[0][0], rows[0][1], rows[0][2], 0, rows[1][0], rows[1][1], rows[1][2], 0, rows[2][0],
                   rows[2][1], rows[2][2], 0, 0, 0, 0, 1);
      Punkt3D t;
      view.TransformPunkt(minimum, t);
      view.m[3] = -t.x;
      view.m[7] = -t.y;
      view.m[11] = -t.z;
      v.SetViewMatrix(view, 1);
      if (v.SetColourLineType(IniReadMarkierFarbe(), kFrameLineType) != 0) DrawFrame(v, viewKind, minimum, maximum);
    }
    out->BeginPrimitive();
    v.VisitObject(definition, 0);
    out->EndPrimitive();
    Punkt3D at;
    if (v.ProjectPoint(reference, at) != 0) GRMARKE(at.x, at.y, 2);
  }
  SETANS(kernelKind, kernelMode);
}

void InstallLibraryDrawing() {
  LibraryServices services = GetLibraryServices();
  services.markUsedLayers = MarkUsedLayers;
  services.drawPreview = DrawSymbolPreview;
  SetLibraryServices(services);
}
