#include "graphics/KernelDrawing.h"

#include "app/NumberFormat.h"
#include "app/Settings.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/TextStyle.h"
#include "kernel/KernelServices.h"
#include "store/PktMem.h"

#include <string_view>

void GETOUTPUTWINDOW(double& x1, double& y1, double& x2, double& y2) {
  if (!g_curOutput) return;
  const Box& w = g_curOutput->Window();
  x1 = w.xmin;
  y1 = w.ymin;
  x2 = w.xmax;
  y2 = w.ymax;
}

void GRBEGINPRIM() {
  if (g_curOutput) g_curOutput->BeginPrimitive();
}

void GRENDPRIM() {
  if (g_curOutput) g_curOutput->EndPrimitive();
}

void ZOOMSAVED(const int32_t& n) {
  DrawServices& d = GetDrawServices();
  if (!d.HasActiveView()) return;
  // With no current window the selection always differs, so the view is redrawn.
  d.SetSavedWindowNumber(-1);
  d.SelectSavedWindow(n, 1);
}

void TEXTBOX(const int32_t& font, const char16_t* text, const int32_t& mode, const int32_t& justification,
             const int32_t& flags, const double& x, const double& y, const double& ax, const double& ay,
             const double& bx, const double& by, const double& height, double& x1, double& y1, double& x2, double& y2) {
  TextStyle style;
  style.SetFont(font);
  style.SetAlign(TextAlignFromPosition(justification));
  style.SetFlags(flags);
  style.SetAxes({ax, ay}, {bx, by}, height);
  Vektor2 caps[4], extended[4];
  GetDrawServices().MeasureTextLine({x, y}, mode, text ? std::u16string_view(text) : std::u16string_view(), style, caps,
                                    extended);
  x1 = caps[0].x;
  y1 = caps[0].y;
  x2 = caps[1].x;
  y2 = caps[1].y;
}

double ROUNDDEC(const double& value, const int32_t& decimals) { return RoundToDecimals(&value, decimals); }

void ActiveViewNotify() { GetDrawServices().SetDocumentModified(); }
void ANSICHTNOTIFY() { ActiveViewNotify(); }

int32_t KernelPktNeu(double x, double y, double z) {
  int32_t n = 0;
  PKTNEU(x, y, z, n);
  return n;
}

int32_t KernelPutLine(int32_t pen, int32_t lineType, int32_t p1, int32_t p2) {
  const int32_t points[2] = {p1, p2};
  return Services().PUTFIG(1, pen, lineType, points, 2);
}

int32_t KernelPutCircle(int32_t pen, int32_t lineType, int32_t centre, int32_t point) {
  PKTREF(point);
  const int32_t points[3] = {point, centre, point};
  return Services().PUTFIG(5, pen, lineType, points, 3);
}

int32_t KernelPutArc(int32_t pen, int32_t lineType, int32_t centre, int32_t start, int32_t end, int32_t typeCode) {
  const int32_t points[3] = {start, centre, end};
  return Services().PUTFIG(typeCode, pen, lineType, points, 3);
}
