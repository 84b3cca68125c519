#include "model/AreaInput.h"

#include "kernel/KernelServices.h"
#include "kernel/area_measure.h"
#include "kernel/arc_pieces.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/polyline_input.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/AFigur.h"
#include "model/AoFBVoll.h"
#include "model/AoLine.h"
#include "model/AoScrPar.h"
#include "model/AoText.h"
#include "model/AreaLabels.h"
#include "model/FbAttrib.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// F1 with an empty selection.
constexpr int32_t kMsgNothingMarked = 6;

constexpr double kTol = 1e-6;

bool Same(const Punkt3D& a, const Punkt3D& b) {
  return std::fabs(a.x - b.x) <= kTol && std::fabs(a.y - b.y) <= kTol && std::fabs(a.z - b.z) <= kTol;
}

std::vector<int32_t> Figures(int32_t list) {
  std::vector<int32_t> v;
  for (int32_t cursor = list, obj = 0; MemListNext(cursor, obj) != 0;) v.push_back(obj);
  return v;
}

// A point that a record holds: one reference and one use.
void Hold(int32_t point) {
  PKTREF(point);
  PKTUSE(point, 1);
}

// The arcs of an outline in chain order replaced by their pieces, in order
// (the pieces come last piece first, as a list entered newest first wants).
void BreakArcs(int32_t& outline) {
  REVLIS(outline);
  FIGLISBOGZERL(outline);
  REVLIS(outline);
}

}  // namespace

int32_t CloseAreaOutline(int32_t& outline) {
  std::vector<int32_t> figs = Figures(outline);
  if (figs.empty()) return 0;
  if (figs.size() == 1) {
    const AFigur only(figs[0], 1);
    // A lone arc or circle closes on itself; a line or point does not.
    if (only.subtype == AFigur::kLine || only.subtype == AFigur::kPoint || only.subtype == AFigur::kBogen4P) return 0;
  } else {
    const AFigur a(figs[0], 1), b(figs[1], 1);
    // Newest first: each figure starts where the next in the list ends.
    if (!Same(a.pt[1], b.pt[0]) && Same(a.pt[0], b.pt[1])) {
      REVLIS(outline);
      figs = Figures(outline);
    }
  }
  const AFigur first(figs.front(), 1), last(figs.back(), 1);
  if (Same(last.pt[1], first.pt[0])) return 1;
  Ao::Line closing;
  closing.pen = last.pen;
  closing.lineType = last.lineType;
  closing.points[0] = last.pointNr[1];
  closing.points[1] = first.pointNr[0];
  LISAPPEND(outline, closing.Insert());
  return 1;
}

void FLCHPOLYZU(int32_t& outline) {
  KernelServices& k = Services();
  k.ZEIGMARKPKT(999);
  for (int32_t fig : Figures(outline)) k.ZEIGELEM(fig, 0);
  k.ZEIGHILFSGEO(0);
  // The figures are the area's now, no longer the input's helper geometry.
  CALLG.wallInput.WFIGLISSAV = 0;
  if (CloseAreaOutline(outline) == 0) DELOBJLIS(outline);
  k.ZEIGMARKPKT(999);
}

void SCRPARNEU(const int32_t& figure, int32_t& hatch) {
  KernelServices& k = Services();
  const AFigur f(figure, 1);
  const double a = k.GETPAR(505), s = k.GETPAR(506);
  const Punkt3D& o = f.pt[0];
  const int32_t origin = f.pointNr[0];
  int32_t ax = 0, ay = 0;
  PKTNEU(o.x + s * std::cos(a), o.y + s * std::sin(a), o.z, ax);
  PKTNEU(o.x - s * std::sin(a), o.y + s * std::cos(a), o.z, ay);
  for (int32_t p : {origin, ax, ay}) Hold(p);
  PUTSCRPAR(hatch, origin, ax, ay, k.IGTPAR(504), k.IGTPAR(483));
}

void FBVOLLNEU(int32_t& record, int32_t& second, const int32_t& outline, double& x, double& y, double& z) {
  KernelServices& k = Services();
  const int32_t layer = k.IGTPAR(7);
  int32_t attributes = 0;
  FBATTRNEU(attributes);
  double area = 0.0, perimeter = 0.0;
  FLCHNETTO(outline, 0, area, perimeter);
  // The centre of the outline's extent in view coordinates.
  double lo[3] = {1e20, 1e20, 1e20}, hi[3] = {-1e20, -1e20, -1e20};
  for (int32_t fig : Figures(outline)) {
    const AFigur f(fig, 0);
    int slots[4];
    const int n = f.UsedSlots(slots);
    for (int i = 0; i < n; ++i) {
      if (f.subtype >= AFigur::kArcCcw && f.subtype <= AFigur::kCircle && slots[i] == 2) continue;
      double p[3];
      GETPKT(f.pointNr[slots[i]], p[0], p[1], p[2]);
      for (int c = 0; c < 3; ++c) {
        lo[c] = std::min(lo[c], p[c]);
        hi[c] = std::max(hi[c], p[c]);
      }
    }
  }
  x = 0.5 * (lo[0] + hi[0]);
  y = 0.5 * (lo[1] + hi[1]);
  z = 0.5 * (lo[2] + hi[2]);
  int32_t labels = 0;
  FBTXTNEU(x, y, z, layer, area, perimeter, attributes, labels);
  int32_t hatch = 0;
  const std::vector<int32_t> figs = Figures(outline);
  if (!figs.empty()) SCRPARNEU(figs.front(), hatch);
  for (int32_t fig : figs) {
    AFigur f(fig, 0);
    f.pen = 1;
    f.lineType = 1;
    f.UpdateFData();
  }
  second = ANSZUORD(485);
  PUTFBVOLL(record, layer, second, outline, 0, attributes, labels, hatch);
}

void FBLEERNEU(int32_t& record, const int32_t& outline, const int32_t& room) {
  for (int32_t fig : Figures(outline)) {
    PUTATT(fig, 2, 1);
    PUTATT(fig, 3, 1);
  }
  PUTFBLEER(record, outline, room);
}

void FLCHERZEUG(int32_t& outline, int32_t& obj, double& x, double& y, double& z) {
  obj = 0;
  KernelServices& k = Services();
  BreakArcs(outline);
  int32_t record = 0, second = 0;
  if (outline > 0) FBVOLLNEU(record, second, outline, x, y, z);
  if (record > 0) {
    NEWOBJ(obj, Ao::FBVoll::kObjClass, Ao::FBVoll::kTypeCode, 1, record);
    k.ZEIGMARKPKT(999);
    k.ZEIGELEM(obj, 1);
    k.ZEIGMARKPKT(999);
    ADDOBJ(obj);
    UNDOPUSH(1000, LISPUSH(0, obj), 0);
  } else {
    DELOBJLIS(outline);
  }
  outline = 0;
}

void FLCHABZUG(const int32_t& room, int32_t& outline) {
  KernelServices& k = Services();
  BreakArcs(outline);
  int32_t record = 0;
  if (outline > 0) FBLEERNEU(record, outline, room);
  k.ZEIGMARKPKT(999);
  if (record > 0) {
    int32_t obj = 0;
    NEWOBJ(obj, Ao::FBLeer::kObjClass, Ao::FBLeer::kTypeCode, 1, record);
    k.ZEIGELEM(room, 0);
    PUTATT(room, 6, LISPUSH(GETATT(room, 6), obj));
    FBVOLLATTR(ReadObj(room).rec);
    k.ZEIGELEM(room, 1);
    UNDOPUSH(1000, LISPUSH(0, obj), 0);
  } else {
    DELOBJLIS(outline);
  }
  k.ZEIGMARKPKT(999);
  outline = 0;
}

namespace {

std::vector<int32_t> LabelTexts(int32_t room) {
  int32_t layer, second, figures, deductions, attributes, labels, hatch;
  GETFBVOLL(ReadObj(room).rec, layer, second, figures, deductions, attributes, labels, hatch);
  std::vector<int32_t> slots(Ao::FBVoll::kLabelSlots, 0);
  int32_t n = 0;
  if (labels > 0) MEMGETI(labels, slots.data(), Ao::FBVoll::kLabelSlots, n);
  slots.resize(static_cast<std::size_t>(n));
  return slots;
}

}  // namespace

void FLCHTEXTSETZ(const int32_t& room, const double& rx, const double& ry, const double& rz, const double& px,
                  const double& py) {
  KernelServices& k = Services();
  k.ZEIGELEM(room, 0);
  double x = px, y = py;
  RPROJSCHR(x, y, rz);
  const double dx = x - rx, dy = y - ry;
  for (int32_t text : LabelTexts(room))
    if (text > 0 && OBJAKTIV(text) != 0) MoveLabelText(text, dx, dy);
  PUTATT(room, 5, ANSZUORD(485));
  k.ZEIGELEM(room, 1);
}

void FLCHTEXTFEST(const int32_t& room) {
  KernelServices& k = Services();
  k.ZEIGELEM(room, 0);
  PUTATT(room, 5, ANSZUORD(485));
  k.ZEIGELEM(room, 1);
}

void FLCHHOEHE(const int32_t& obj, const int32_t& parameter, int32_t& error) {
  error = 0;
  const int32_t outline = GETATT(obj, 11);
  double nx = 0, ny = 0, nz = 0;
  int32_t failed = 0;
  FLNORMAL(outline, nx, ny, nz, 0, failed);
  if (failed != 0 || std::fabs(std::fabs(nz) - 1.0) > kTol) {
    error = 153;
    return;
  }
  int32_t cursor = outline, fig = 0;
  if (MemListNext(cursor, fig) == 0) return;
  const AFigur f(fig, 0);
  double x, y, z;
  GETPKT(f.pointNr[0], x, y, z);
  Services().PUTPAR(parameter > 5000 ? parameter - 5000 : parameter, z);
}

void FLCHSCHR(int32_t& list) {
  KernelServices& k = Services();
  ReleaseMarkedList(4, list);
  if (list <= 0) {
    k.MELDUNG(kMsgNothingMarked);  // F1 with no area marked
    return;
  }
  const int32_t colour = k.IGTPAR(483), type = k.IGTPAR(504);
  const double a = k.GETPAR(505), s = k.GETPAR(506);
  const double ux = s * std::cos(a), uy = s * std::sin(a);
  int32_t undo = 0;
  int32_t room = 0;
  while (list > 0) {
    list = LISPOP(list, room);
    if (OBJAKTIV(room) == 0) continue;
    const ObjEntry e = ReadObj(room);
    if (e.cls != Ao::FBVoll::kObjClass || e.type != Ao::FBVoll::kTypeCode) continue;
    const int32_t old = GETATT(room, 14);
    if (old <= 0) continue;
    k.ZEIGELEM(room, 0);
    int32_t p[3] = {}, oldType = 0, oldColour = 0;
    GETSCRPAR(old, p[0], p[1], p[2], oldType, oldColour);
    double x[3] = {}, y[3] = {}, z[3] = {};
    for (int i = 0; i < 3; ++i) GETPKT(p[i], x[i], y[i], z[i]);
    int32_t origin = 0, ax = 0, ay = 0;
    NEWPKT(x[0], y[0], z[0], origin);
    if (std::fabs(z[1] - z[0]) <= kTol && std::fabs(z[2] - z[0]) <= kTol) {
      NEWPKT(x[0] + ux, y[0] + uy, z[0], ax);
      NEWPKT(x[0] - uy, y[0] + ux, z[0], ay);
    } else {
      // The axes keep their directions out of the view's plane; only the
      // spacing changes.
      for (int i = 1; i <= 2; ++i) {
        Punkt3D d(x[i] - x[0], y[i] - y[0], z[i] - z[0]);
        d.Normalize();
        NEWPKT(x[0] + s * d.x, y[0] + s * d.y, z[0] + s * d.z, i == 1 ? ax : ay);
      }
    }
    for (int32_t q : {origin, ax, ay}) Hold(q);
    int32_t hatch = 0;
    PUTSCRPAR(hatch, origin, ax, ay, type, colour);
    PUTATT(room, 14, hatch);
    undo = LISPUSH(undo, old);
    undo = LISPUSH(undo, room);
    k.ZEIGELEM(room, 1);
  }
  if (undo > 0) UNDOPUSH(kUndoHatch, 0, undo);
}

void FLCHTVER(const int32_t& room, const int32_t& label, const double& rx, const double& ry, const double& rz,
              const double& x, const double& y) {
  KernelServices& k = Services();
  std::vector<int32_t> texts;
  const std::vector<int32_t> labels = LabelTexts(room);
  if (k.IGTPAR(486) == 1) {
    if (std::find(labels.begin(), labels.end(), label) != labels.end() && label > 0) texts.push_back(label);
  } else {
    for (int32_t text : labels)
      if (text > 0) texts.push_back(text);
  }
  double px = x, py = y;
  RPROJSCHR(px, py, rz);
  const double dx = px - rx, dy = py - ry;
  if (texts.empty() || std::hypot(dx, dy) <= kTol) return;
  // Every point of the labels is replaced by a moved one, as the point move
  // does, so that undo swaps them back.
  int32_t pairs = 0;
  for (int32_t text : texts) {
    if (OBJAKTIV(text) == 0) continue;
    int32_t points[6] = {};
    GETTEXTPKT(ReadObj(text).rec, points, 6);
    for (int32_t p : points)
      if (p > 0) PushMovedPointPair(pairs, p, dx, dy);
  }
  if (pairs <= 0) return;
  k.ZEIGELEM(room, 0);
  SwapPointsAsUndoStep(pairs);
  k.ZEIGELEM(room, 1);
}
