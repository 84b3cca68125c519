#include "graphics/library/LibraryDrawing.h"

#include <algorithm>
#include <utility>

#include "app/PathTable.h"
#include "app/Settings.h"
#include "geom/Box.h"
#include "geom/Trafo3D.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorLayerVerwendet.h"
#include "io/library/Bibliothek.h"
#include "kernel/axis_rotation.h"
#include "kernel/views.h"
#include "model/ALayerTabelle.h"

namespace {

constexpr int32_t kFrameLineType = -6;
constexpr int32_t kObliqueMode = 2;

void MarkUsedLayers(const int32_t* lists, int32_t count) {
  ALayerTabelle& table = LayerTableInUse();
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

void PreviewViewPoints(int32_t& viewKind, double p[9]) {
  BOXANSICHT(viewKind, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
}

void DrawSymbolPreviewPicture(GraphikOutput& output, const std::string& folder, const std::u16string& library,
                              const std::u16string& symbol, int32_t viewKind) {
  if (viewKind == 0) return;
  const int32_t slot = g_Bibliothek->GetPathSlot();
  const std::string savedFolder = GetPfad(slot);
  SetPfad(slot, folder);
  GraphikOutput* const savedOutput = g_curOutput;
  g_curOutput = &output;
  output.SetLineColour(1);
  output.SetDrawMode(13);
  output.SetFillColour(0);
  Punkt3D reference, minimum, maximum;
  if (g_Bibliothek->GetSymbolFrame(library, symbol, reference, minimum, maximum, 0) == 0) {
    double p[9] = {reference.x, reference.y, reference.z, minimum.x, minimum.y,
                   minimum.z,   maximum.x,   maximum.y,   maximum.z};
    int32_t kind = viewKind;
    PreviewViewPoints(kind, p);
    const double dx = p[6] - p[3], dy = p[7] - p[4], m = std::max(dx, dy) / 20.0;
    output.SetWindow(Box(-m, -m, dx + m, dy + m));
    const double s = output.GetScale();
    const Box& w = output.Window();
    const double origin[2] = {w.xmin - ((w.xmax - w.xmin) - (dx + 2 * m)) / 2,
                              w.ymin - ((w.ymax - w.ymin) - (dy + 2 * m)) / 2};
    output.SetScale(s, origin);
    output.FillBox(output.Window(), 0);
    // What the preview loads joins a copy of the layers, not the drawing's.
    ALayerTabelle layers;
    layers.CopyFrom(LayerTableInUse());
    {
      CurrentLayerTableScope scope(&layers);
      g_Bibliothek->DrawPreview(library, symbol, viewKind, output.Window());
    }
  }
  g_curOutput = savedOutput;
  SetPfad(slot, savedFolder);
}

void InstallLibraryDrawing() {
  LibraryServices services = GetLibraryServices();
  services.markUsedLayers = MarkUsedLayers;
  services.drawPreview = DrawSymbolPreview;
  SetLibraryServices(services);
}
