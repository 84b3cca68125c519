#include "graphics/KernelGraphics.h"

#include "app/Settings.h"
#include "geom/Box.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelDrawing.h"
#include "kernel/arc_drawing.h"
#include "params/ParamIds.h"

#include <algorithm>

GraphikOutput* g_curOutput = nullptr;

namespace {

constexpr int32_t kCopy = 13;
constexpr int32_t kXor = 7;
constexpr int32_t kInvert = 6;

int32_t ModeOfFlag(int32_t flag) { return flag == 1 ? kCopy : kXor; }

void Attributes(GraphikOutput& out, int32_t colour, int32_t mode, int32_t width) {
  out.SetLineColour(colour);
  out.SetDrawMode(ModeOfFlag(mode));
  out.SetLineType(width);
}

}  // namespace

void GRFUELLFARBE(const int32_t& colour) {
  if (g_curOutput) g_curOutput->SetFillColour(colour);
}

void GRFARBE(const int32_t& colour, const int32_t& mode, const int32_t& width) {
  if (g_curOutput) Attributes(*g_curOutput, colour, mode, width);
}

void GRLOESCHEN(const int32_t&) {
  if (!g_curOutput) return;
  const Box window = g_curOutput->Window();
  g_curOutput->SetDrawMode(kCopy);
  g_curOutput->SetFillColour(0);
  g_curOutput->FillBox(window, 0);
}

void GRLINIE(const double& x1, const double& y1, const double& x2, const double& y2) {
  if (g_curOutput) g_curOutput->DrawLine(x1, y1, x2, y2);
}

void GRLINIEFARBE(const double& x1, const double& y1, const double& x2, const double& y2, const int32_t& colour,
                  const int32_t& mode, const int32_t& width, int32_t& err) {
  err = 0;
  if (!g_curOutput) return;
  Attributes(*g_curOutput, colour, mode, width);
  g_curOutput->DrawLine(x1, y1, x2, y2);
}

void GRMARKE(const double& x, const double& y, const int32_t& kind) {
  if (!g_curOutput || kind < 1 || kind > 6) return;
  GraphikOutput& out = *g_curOutput;
  const double s = out.PixelsToWorld(10);
  const double h = s / 2;
  out.SetLineType(1);
  switch (kind) {
    case 1: {
      out.SetLineColour(1);
      out.SetDrawMode(kXor);
      out.SetDrawMode(kInvert);
      out.DrawLine(x - s, y, x + s, y);
      out.DrawLine(x, y - s, x, y + s);
      const double q = s / 4;
      out.DrawRectangle(x - q, y - q, x + q, y + q);
      return;
    }
    case 2:
    case 3:
    case 6:
      out.SetLineColour(kind == 2 ? 1 : (kind == 3 ? 0 : IniReadMarkierFarbe()));
      out.SetDrawMode(kind == 6 ? kXor : kCopy);
      out.DrawLine(x - h, y - h, x + h, y + h);
      out.DrawLine(x - h, y + h, x + h, y - h);
      return;
    default:  // 4 and 5
      out.SetLineColour(kind == 4 ? 1 : 0);
      out.SetDrawMode(kCopy);
      out.DrawLine(x - h, y, x, y + h);
      out.DrawLine(x, y + h, x + h, y);
      out.DrawLine(x + h, y, x, y - h);
      out.DrawLine(x, y - h, x - h, y);
      return;
  }
}

void GRBOGEN(const int32_t& kind, const double& cx, const double& cy, const double& sx, const double& sy,
             const double& ex, const double& ey, const int32_t& colour, const int32_t& mode, const int32_t& width) {
  if (!g_curOutput) return;
  Attributes(*g_curOutput, colour, mode, width);
  if (kind == 3)
    g_curOutput->DrawArcCcw(cx, cy, sx, sy, ex, ey);
  else
    g_curOutput->DrawArcCw(cx, cy, sx, sy, ex, ey);
}

void GRFLAECHE(const int32_t& n, const double* xs, const double* ys, const int32_t& fill) {
  if (!g_curOutput || n < 1 || !xs || !ys) return;
  g_curOutput->FillPolygonXY(xs, ys, n, fill == 1 ? 1 : 0);
}

double GRPIXEL() { return g_curOutput ? g_curOutput->PixelsToWorld(10) : 10.0; }

void GRTEXTFONT(const int32_t& font) {
  if (g_curOutput) g_curOutput->SetTextFont(font);
}

void InstallKernelDrawHooks() {
  KernelDrawHooks hooks;
  hooks.pixels10 = [] { return GRPIXEL(); };
  hooks.begin = [] { GRBEGINPRIM(); };
  hooks.end = [] { GRENDPRIM(); };
  hooks.line = [](double x1, double y1, double x2, double y2) { GRLINIE(x1, y1, x2, y2); };
  hooks.marker = [](double x, double y, int32_t kind) { GRMARKE(x, y, kind); };
  hooks.pen = [](int32_t colour, int32_t) { GRFARBE(colour, 1, 1); };
  hooks.arc = [](int32_t kind, double cx, double cy, double sx, double sy, double ex, double ey, int32_t colour) {
    GRBOGEN(kind, cx, cy, sx, sy, ex, ey, colour, 1, 1);
  };
  hooks.fill = [](int32_t n, const double* xs, const double* ys, int32_t colour) {
    GRFARBE(colour, 1, 1);
    GRFUELLFARBE(colour);
    GRFLAECHE(n, xs, ys, 1);
  };
  SetKernelDrawHooks(hooks);
}

void SETZOOMBOXES(const int32_t& n, const double* boxes) {
  DrawServices& d = GetDrawServices();
  if (!d.HasActiveView()) return;
  int32_t k = 0;
  for (int i = 0; i < 10; ++i) {
    const double* b = boxes + 4 * i;
    if (b[0] > b[2]) break;
    d.SetSavedWindow(i, Box(b[0], b[1], b[2], b[3]));
    ++k;
  }
  d.SelectSavedWindow(n - 1, 0);
  d.SetChoiceCount(kParZoomLevel, k);
  d.SetParInt(kParZoomLevel, n);
}

void GETZOOMBOXES(int32_t& n, double* boxes) {
  DrawServices& d = GetDrawServices();
  const bool view = d.HasActiveView();
  for (int i = 0; i < 10; ++i) {
    double* b = boxes + 4 * i;
    Box box;
    if (view && d.GetSavedWindow(i, box)) {
      b[0] = box.xmin;
      b[1] = box.ymin;
      b[2] = box.xmax;
      b[3] = box.ymax;
    } else {
      b[0] = 0;
      b[1] = 0;
      b[2] = -1;
      b[3] = 0;
    }
  }
  n = view ? d.GetSavedWindowNumber() + 1 : 0;
}

int32_t ResolveColour(int32_t value, int32_t layer, int32_t useCurrent) {
  if (value == -3) return 1;
  if (value != -1) return value;
  DrawServices& d = GetDrawServices();
  return d.LayerColour(useCurrent ? d.GetParInt(kParCurrentLayer) : layer);
}

int32_t ResolveLineType(int32_t value, int32_t layer, int32_t useCurrent) {
  if (value == -3) return 1;
  if (value != -1) return value;
  DrawServices& d = GetDrawServices();
  return d.LayerLineType(useCurrent ? d.GetParInt(kParCurrentLayer) : layer);
}

int ArcAxisPoints(const Vektor2& centre, const Vektor2& start, const Vektor2& end, int ccw, Vektor2 out[4], double& r) {
  r = Vektor2Distance(centre, start);
  const Vektor2 axis[4] = {
      {centre.x + r, centre.y}, {centre.x, centre.y + r}, {centre.x - r, centre.y}, {centre.x, centre.y - r}};
  const Vektor2& a = ccw ? start : end;
  const Vektor2& b = ccw ? end : start;
  int q = 0;
  if (a.y >= centre.y)
    q = a.x >= centre.x ? 0 : 1;
  else
    q = a.x < centre.x ? 2 : 3;
  int count = 0;
  for (int i = 1; i <= 4; ++i) {
    const Vektor2& p = axis[(q + i) % 4];
    if (Vektor2Side(p, a, b) == -1) out[count++] = p;
  }
  if (count > 0 && Vektor2Equal(out[count - 1], a)) --count;
  if (!ccw) std::reverse(out, out + count);
  return count;
}

int IsLeftTurn(const Vektor2& u, const Vektor2& v) { return u.x * v.y - v.x * u.y >= 1e-6 ? 1 : 0; }
