#include "kernel/cut_input.h"

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/copy_move.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kCutFilter = 27;

int32_t g_points = 0;

// The slot of the auxiliary input geometry that holds the cut line.
int32_t& CutLine() { return CALLG.auxGeo[0]; }

void DeletePoints(int32_t& points) {
  int32_t p = 0;
  while (points > 0) {
    points = LISPOP(points, p);
    if (p > 0) PKTLOES(p);
  }
}

}  // namespace

void SCHNLINDEF(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& error) {
  error = 1;
  if (XYGLEICH(x1, y1, x2, y2) != 0) return;
  int32_t points[2] = {0, 0};
  NEWPKT(x1, y1, 0.0, points[0]);
  NEWPKT(x2, y2, 0.0, points[1]);
  const int32_t line = Records().putLine(Services().IGTPAR(8), Services().IGTPAR(9), points);
  int32_t& slot = CutLine();
  if (slot > 0) LOESOBJLIS(slot);
  slot = LISPUSH(0, line);
  Services().ZEIGELEM(line, 1);
  error = 0;
}

void SCHNWAHL(int32_t& list, const double& x, const double& y) {
  int32_t found = 0;
  KernelSelectPick(kCutFilter, 0, list, x, y, found);
  if (found < 1 || FINDLIS(list, found) != 0) return;
  list = LISPUSH(list, found);
  PUTMARKLIS(list, 4);
  ZEIGMARKELEM(found, 4, 1);
  int32_t point = 0;
  NEWPKT(x, y, 0.0, point);
  g_points = LISPUSH(g_points, point);
}

void SCHNWAHLZUR(int32_t& list) {
  if (list < 1) return;
  int32_t obj = 0, point = 0;
  list = LISPOP(list, obj);
  ZEIGMARKELEM(obj, 4, 0);
  PUTMARKLIS(list, 4);
  if (g_points > 0) {
    g_points = LISPOP(g_points, point);
    if (point > 0) PKTLOES(point);
  }
}

void SCHNRESET(int32_t& list) {
  Services().ZEIGHILFSGEO(0);
  int32_t& slot = CutLine();
  int32_t line = 0, cursor = slot;
  while (LISNEXT(cursor, line))
    if (line > 0) Services().ZEIGELEM(line, 0);
  if (slot > 0) LOESOBJLIS(slot);
  DeletePoints(g_points);
  int32_t held = 0;
  NIMMMARKLIS(held, 4);
  if (held > 0 && held != list) DELLIS(held);
  DELLIS(list);
}

void ELEMABSCHN(int32_t& list) { SCHNRESET(list); }
void ELEMTEILEN(int32_t& list) { SCHNRESET(list); }

int32_t CutPickedPoints() { return g_points; }
