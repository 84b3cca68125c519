#include "kernel/polyline_input.h"

#include <cmath>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_pieces.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/geometry.h"
#include "kernel/input_points.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_points.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "store/MemMem.h"

namespace {

struct Picked {
  double x, y, z;
};
// The picked position taken back from the picture plane at the input height.
Picked Pick(double x, double y) {
  Picked p{x, y, Services().GETPAR(CBEFEHL.EINGZPAR)};
  RPROJPKT(p.x, p.y, p.z);
  return p;
}
Picked At(int32_t point) {
  Picked p{};
  GETPKT(point, p.x, p.y, p.z);
  return p;
}

int32_t Colour() { return Services().IGTPAR(8); }
int32_t LineType() { return Services().IGTPAR(9); }

// Draws the new figure between redraws of the markers and pushes it.
void Push(int32_t& figures, int32_t figure) {
  Services().ZEIGMARKPKT(kEveryMarkerSlot);
  Services().ZEIGELEM(figure, 1);
  Services().ZEIGMARKPKT(kEveryMarkerSlot);
  figures = LISPUSH(figures, figure);
  CALLG.wallInput.WFIGLISSAV = figures;
}

int32_t FirstPoint(int32_t figure) {
  int32_t type = 0, pen = 0, lineType = 0, pts[5] = {};
  return Records().getFig(figure, type, pen, lineType, pts, 5) > 0 ? pts[0] : 0;
}

// Every object of the list deleted, the list emptied.
void DeleteAll(int32_t& list) {
  int32_t obj = 0;
  while (list > 0) {
    list = LISPOP(list, obj);
    if (obj > 0) LOESOBJ(obj);
  }
}

}  // namespace

void EINGHOEHE(const int32_t& parameter) {
  CBEFEHL.EINGZPAR = parameter;
  CALLG.wallInput.WFIGLISSAV = 0;
}

void EINGLOESCH() {
  KernelWallInput& w = CALLG.wallInput;
  CBEFEHL.EINGZPAR = 0;
  Services().ZEIGHILFSGEO(0);
  for (int32_t& lists : w.auxLists) {
    int32_t list = 0;
    while (lists > 0) {
      lists = LISPOP(lists, list);
      DeleteAll(list);
    }
  }
  DeleteAll(w.WZUGLIS);
  DeleteAll(w.faceList);
  DeleteAll(w.WFIGLISSAV);
}

void EINGPUNKT(int32_t& figures, const int32_t& point) {
  if (point <= 0) return;
  const int32_t pts[1] = {point};
  figures = LISPUSH(figures, MakeFig(2, Colour(), LineType(), pts, 1));
}

void EINGLINIE(const int32_t& check, int32_t& figures, int32_t& current, const double& x, const double& y,
               int32_t& error) {
  error = 1;
  if (current <= 0) return;
  const Picked p = Pick(x, y);
  const Picked c = At(current);
  if (check == 1 && KOORDGLEICH(c.x, c.y, c.z, p.x, p.y, p.z) != 0) return;
  FreshPoints fresh;
  const int32_t end = fresh.New(p.x, p.y, p.z);
  Push(figures, MakeLine(Colour(), LineType(), current, end));
  current = end;
  error = 0;
}

void EINGBOGEN(int32_t& figures, const int32_t& kind, int32_t& current, const int32_t& second, const double& x,
               const double& y, int32_t& error) {
  error = 1;
  if (current <= 0 || second <= 0) return;
  const Picked p = Pick(x, y);
  const Picked c = At(current);
  FreshPoints fresh;
  int32_t arc = 0, end = 0;
  if (kind == 3 || kind == 4) {
    if (KOORDGLEICH(c.x, c.y, c.z, p.x, p.y, p.z) != 0) {
      const int32_t pts[3] = {current, second, current};
      arc = MakeFig(5, Colour(), LineType(), pts, 3);
      end = current;
    } else {
      end = fresh.New(p.x, p.y, p.z);
      const int32_t pts[3] = {current, second, end};
      arc = MakeFig(kind, Colour(), LineType(), pts, 3);
    }
  } else if (kind == 0) {
    const Picked s = At(second);
    double xc = 0, yc = 0;
    int32_t flag = 1;
    KREISMITTE3P(c.x, c.y, p.x, p.y, s.x, s.y, xc, yc, flag);
    if (flag != 0) return;
    const double cross = (c.x - s.x) * (p.y - s.y) - (p.x - s.x) * (c.y - s.y);
    const int32_t centre = fresh.New(xc, yc, c.z);
    const int32_t pts[3] = {current, centre, second};
    arc = MakeFig(cross >= 0 ? 3 : 4, Colour(), LineType(), pts, 3);
    end = second;
  } else {
    return;
  }
  if (arc <= 0) return;
  Push(figures, arc);
  current = end;
  error = 0;
}

void EINGRECHTECK(int32_t& figures, const int32_t& current, const double& x, const double& y, int32_t& error) {
  error = 1;
  if (current <= 0) return;
  const Picked p1 = At(current);
  const Picked p3 = Pick(x, y);
  if (XYGLEICH(p1.x, p1.y, p3.x, p3.y) != 0) return;
  const double angle = Services().GETPAR(5);
  double p2[2] = {p3.x, p1.y}, p4[2] = {p1.x, p3.y};
  if (GLEICH(angle, 0.0) == 0) {
    const double a = angle * kKernelPi / 180;
    const double ux = std::cos(a), uy = std::sin(a);
    double distance = 0;
    int32_t flag = 0;
    LOTPKT(p1.x, p1.y, p1.x + ux, p1.y + uy, p3.x, p3.y, p2[0], p2[1], distance, flag);
    LOTPKT(p1.x, p1.y, p1.x - uy, p1.y + ux, p3.x, p3.y, p4[0], p4[1], distance, flag);
  }
  // A corner on one of the axes through the first corner gives no rectangle
  // (two of its sides would have no length).
  if (XYGLEICH(p2[0], p2[1], p3.x, p3.y) != 0 || XYGLEICH(p4[0], p4[1], p3.x, p3.y) != 0) return;
  FreshPoints fresh;
  const int32_t c2 = fresh.New(p2[0], p2[1], p1.z);
  const int32_t c3 = fresh.New(p3.x, p3.y, p3.z);
  const int32_t c4 = fresh.New(p4[0], p4[1], p1.z);
  const int32_t corners[5] = {current, c2, c3, c4, current};
  for (int i = 0; i < 4; ++i) Push(figures, MakeLine(Colour(), LineType(), corners[i], corners[i + 1]));
  error = 0;
}

void EINGKREIS(int32_t& figures, const double& x, const double& y, const double& radius, int32_t& error) {
  error = 1;
  if (GLEICH(radius, 0.0) != 0) return;
  const Picked m = Pick(x, y);
  FreshPoints fresh;
  const int32_t centre = fresh.New(m.x, m.y, m.z);
  const int32_t start = fresh.New(m.x + radius, m.y, m.z);
  const int32_t pts[3] = {start, centre, start};
  const int32_t circle = MakeFig(5, Colour(), LineType(), pts, 3);
  if (circle <= 0) return;
  Push(figures, circle);
  error = 0;
}

int32_t ANSZUORD(const int32_t& n) {
  if (Services().IGTPAR(n) != 2) return 0;
  const int32_t code = GETANSKD();
  return code == 0 ? 5 : code < 0 ? 0 : code;
}

int32_t ANSZUORD2D() { return ANSZUORD(186); }

void EINGPOLY(int32_t& figures) {
  if (figures > 0) {
    Services().ZEIGHILFSGEO(0);
    const int32_t view = ANSZUORD(162);
    FIGLISBOGZERL(figures);
    const int32_t poly = Records().putPoly(Services().IGTPAR(7), figures, view);
    if (poly > 0) {
      if (ANSVERGL(view) > 0) Services().ZEIGELEM(poly, 1);
      ADDOBJ(poly);
      UNDOPUSH(1000, LISPUSH(0, poly), 0);
    }
  }
  CALLG.wallInput.WFIGLISSAV = 0;
  figures = 0;
}

void PKTANSICHT(const int32_t& point, double& x, double& y) {
  if (point <= 0) return;
  double z = 0;
  GETPKT(point, x, y, z);
  PROJPKT(x, y, z);
}

void EINGLETZTLOES(int32_t& figures, int32_t& current) {
  if (figures <= 0) return;
  int32_t figure = 0;
  figures = LISPOP(figures, figure);
  Services().ZEIGELEM(figure, 0);
  current = FirstPoint(figure);
  LOESOBJ(figure);
  CALLG.wallInput.WFIGLISSAV = figures;
}
