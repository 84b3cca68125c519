#include "kernel/export2d_polygons.h"

#include "app/InstalledService.h"
#include "kernel/KernelServices.h"
#include "kernel/body_export.h"
#include "kernel/cut_wall.h"
#include "kernel/section_buffer.h"
#include "kernel/section_cut_lines.h"
#include "kernel/section_outlines.h"
#include "kernel/element_records.h"
#include "kernel/export2d_writers.h"
#include "kernel/polyline_export.h"
#include "kernel/face_lists.h"
#include "kernel/figlist_export.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/plan_figures.h"
#include "kernel/plane_geometry.h"
#include "store/MemMem.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

KernelExportPolygonState CEXPPOLY{};

namespace {

Export2DPolygons g_default;
Export2DPolygons* g_installed = &g_default;

}  // namespace

Export2DPolygons& Export2D() { return *g_installed; }

Export2DPolygons* SetExport2DPolygons(Export2DPolygons* polygons) {
  return InstallService(g_installed, g_default, polygons);
}

void Export2DPolygons::FIGLISEXP2D(int32_t figures, int32_t mode, int32_t layer) { ::FIGLISEXP2D(figures, mode, layer); }
void Export2DPolygons::FLUMRISS2D(int32_t face, int32_t layer, int32_t cut) { ::FLUMRISS2D(face, layer, cut); }
void Export2DPolygons::FIGANSICHT(int32_t figures, int32_t kind, int32_t write, int32_t layer) {
  ::FIGANSICHT(figures, kind, write, layer);
}
void Export2DPolygons::GESCHSCHNITT(double& lower, double& upper) {
  // The current storey's section range around the reference height.
  double below = 0.0, above = 0.0;
  Services().GESCHSCHNITT(below, above);
  lower = CEXPPOLY.referenceHeight - below;
  upper = CEXPPOLY.referenceHeight + above;
}
void Export2DPolygons::ZCLIPPOLY(int32_t& n) { ::ZCLIPPOLY(n); }
void Export2DPolygons::ZSCHNPOLY(double height, int32_t pen, int32_t lineType, int32_t firstRow, int32_t lastRow,
                                 int32_t mode, int32_t layer) {
  SCHNHOEHE(height, pen, lineType, CDBUF.DBUF, firstRow, lastRow, mode, layer);
}
void Export2DPolygons::POLYEBENE(int32_t n, double& nx, double& ny, double& nz) {
  NewellSum sum;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t a = kExportRows - i, b = i + 1 < n ? a - 1 : kExportRows;
    sum.Add(CDBUF.DBUF[a], CDBUF.DBUF[b]);
  }
  sum.Unit(nx, ny, nz);
}
// The plan cuts are the kernel's own: the outlines stay in the section
// buffer's top region and are copied to its lower stack, where the body
// exports read them.
void Export2DPolygons::FLSCHNKLASS(int32_t faces, int32_t& cut, int32_t& below, int32_t& above, int32_t& sloped) {
  SCHNLAGE(faces, cut, below, above, sloped);
}
void Export2DPolygons::KOERPERSCHNITT(int32_t faces, int32_t& cut, int32_t& result) {
  const int32_t first = CDBUF.DBUFUNT;
  int32_t chained = 0;
  KSCHNITT1(faces, 1, cut, chained);
  result = CDBUF.DBUFUNT - first;
}
void Export2DPolygons::KOERPERSCHNITTN(const int32_t* faceLists, int32_t count, int32_t& cut, int32_t& result) {
  const int32_t first = CDBUF.DBUFUNT;
  int32_t chained = 0;
  KSCHNITT(faceLists, count, 1, cut, chained);
  result = CDBUF.DBUFUNT - first;
}
void Export2DPolygons::FLSCHNITTLIN(int32_t faces) {
  int32_t cut = 0, segments = 0;
  FLASCHNITT(faces, 1, cut, segments);
}
void Export2DPolygons::POLYABZUG(int32_t voidObj, int32_t& flag) { ::POLYABZUG(voidObj, flag); }
void Export2DPolygons::SCHNPOLYTEST() { ::SCHNPOLYTEST(); }
void Export2DPolygons::SCHNPOLYFL(int32_t kind, int32_t& record) { ::SCHNPOLYFL(kind, record); }
void Export2DPolygons::ZNGPOLYLINIE(int32_t firstRow, int32_t lastRow, int32_t layer, int32_t& status) {
  status = 0;
  if (CBEFEHL.export2DFile != 0) ::ZNGPOLYLINIE(layer, 1, 0, firstRow, lastRow, 1, status);
}
void Export2DPolygons::ZNGLINIE(double x1, double y1, double x2, double y2, int32_t layer, int32_t pen,
                                int32_t lineType) {
  if (CBEFEHL.export2DFile != 0) ::ZNGLINIE(x1, y1, x2, y2, layer, pen, lineType);
}
void Export2DPolygons::HDLEBENE(int32_t n, int32_t flag, int32_t first, int32_t& result, double& nx, double& ny,
                                double& nz) {
  ::HDLEBENE(n, flag, first, result, nx, ny, nz);
}
void Export2DPolygons::HDLPOLYSICH(int32_t first, int32_t last, double nx, double ny, double nz) {
  ::HDLPOLYSICH(first, last, nx, ny, nz);
}
void Export2DPolygons::HDLLINIE(int32_t n) { ::HDLLINIE(n); }

int32_t FaceOutlineToRows(int32_t face) {
  AreaFields a;
  Records().getArea(face, a);
  int32_t pts[kMaxOutline + 1], a1[kMaxOutline + 1], a2[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(a.outline, 1, pts, a1, a2, kMaxOutline, n);
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t row = kExportRows + 1 - i;
    GETPKTM(pts[i], CDBUF.DBUF[row][0], CDBUF.DBUF[row][1], CDBUF.DBUF[row][2]);
    CDBUF.DBUFATT[row][0] = static_cast<int16_t>(a1[i]);
    CDBUF.DBUFATT[row][1] = static_cast<int16_t>(a2[i]);
  }
  return n;
}
