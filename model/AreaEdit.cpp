#include "model/AreaEdit.h"

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "model/AFigur.h"
#include "model/AoFBVoll.h"
#include "model/AoText.h"
#include "model/AreaLabels.h"
#include "model/FbAttrib.h"
#include "store/IdxMem.h"
#include "store/ListValues.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// F1 with an empty selection.
constexpr int32_t kMsgNothingMarked = 6;

constexpr double kTol = 1e-6;
constexpr int32_t kSlots = Ao::FBVoll::kLabelSlots;

bool IsLabel(int32_t obj) {
  if (obj <= 0) return false;
  const ObjEntry e = ReadObj(obj);
  return e.act > 0 && e.cls == Ao::Text::kObjClass && e.type == Ao::Text::kTypeCode;
}

bool SameXY(double ax, double ay, double bx, double by) {
  return std::fabs(ax - bx) <= kTol && std::fabs(ay - by) <= kTol;
}

// The placement point of a label (its fifth point) as the view shows it.
bool PlacementPoint(int32_t text, double& x, double& y, double& z) {
  int32_t points[6] = {};
  GETTEXTPKT(ReadObj(text).rec, points, 6);
  if (points[4] <= 0) return false;
  GETPKTM(points[4], x, y, z);
  return true;
}

void LabelBox(int32_t text, double rx, double ry, double* box) {
  int32_t points[6] = {};
  GETTEXTPKT(ReadObj(text).rec, points, 6);
  for (int i = 0; i < 4; ++i) {
    double x = 0, y = 0, z = 0;
    if (points[i] > 0) GETPKTM(points[i], x, y, z);
    box[2 * i] = x - rx;
    box[2 * i + 1] = y - ry;
  }
}

}  // namespace

int32_t FBVOLLNEUATTR(const int32_t& record, const int32_t& mode) {
  if (record <= 0) return 0;
  // An identity copy: the points of the copies are new points at the old places.
  const KernelManipulation saved = CALLG.manip;
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
  CALLG.manip.mode = 1;
  CALLG.manip.orientation = 0;
  const RoomAreaFields r = LoadRoomAreaFields(record);
  const int32_t figures = KOPOBJLIS(r.figures);
  int32_t attributes = r.attributes;
  FBATTRSETPAR(attributes, mode);
  std::vector<int32_t> slots = RoomLabelSlots(r.labels);
  int32_t labels = 0;
  if (mode == 1) {
    // The new labels start where the label of the first template line stood.
    int32_t first = 0;
    for (int32_t line = 0; line < kSlots && first == 0; ++line) {
      const int32_t code = FBTXTCODE(line);
      if (code >= 0 && code < kSlots && IsLabel(slots[static_cast<std::size_t>(code)]))
        first = slots[static_cast<std::size_t>(code)];
    }
    double x = 0, y = 0, z = 0;
    if (first > 0 && PlacementPoint(first, x, y, z)) {
      double area = 0.0, perimeter = 0.0;
      FLCHNETTO(figures, r.deductions, area, perimeter);
      // A label in a plane tilted against the view: the new ones are laid
      // out in its own frame and turned back into its plane.
      int32_t points[6] = {};
      GETTEXTPKT(ReadObj(first).rec, points, 6);
      bool tilted = false;
      for (int i = 0; i < 4; ++i) {
        double cx = 0, cy = 0, cz = 0;
        GETPKTM(points[i], cx, cy, cz);
        tilted = tilted || !GLEICH(cz, z);
      }
      double frame[16];
      if (tilted) {
        TEXTMAT(points[0], points[5], points[3], 2, frame);
        SetElementPlacement(frame, 1);
        GETPKTM(points[4], x, y, z);
        TEXTMAT(points[0], points[5], points[3], 1, frame);
        SetElementPlacement(frame, 1);
      }
      FBTXTNEU(x, y, z, r.layer, area, perimeter, attributes, labels);
      if (tilted) SetElementPlacement(nullptr, 0);
    } else {
      const std::vector<int32_t> empty(kSlots, 0);
      MEMPUTI(labels, empty.data(), kSlots);
    }
  } else {
    for (int32_t& text : slots) text = IsLabel(text) ? KOPOBJ(text) : 0;
    MEMPUTI(labels, slots.data(), kSlots);
  }
  int32_t copyRecord = 0;
  PUTFBVOLL(copyRecord, r.layer, r.second, figures, 0, attributes, labels, DUPSCRPAR(r.hatch));
  int32_t copy = 0;
  NEWOBJ(copy, Ao::FBVoll::kObjClass, Ao::FBVoll::kTypeCode, 1, copyRecord);
  std::vector<int32_t> deductions;
  for (int32_t deduction : ListValues(r.deductions)) {
    if (ReadObj(deduction).act < 1) continue;
    const int32_t c = KOPOBJ(deduction);
    if (c <= 0) continue;
    PUTATT(c, 8, copy);
    deductions.push_back(c);
  }
  if (!deductions.empty()) SETFBVOLLPAR(copyRecord, 6, NewList(deductions));
  if (mode != 1) FBTXTAKT(copyRecord);
  CALLG.manip = saved;
  return copy;
}

void FLCHNEUP(int32_t& list) {
  KernelServices& k = Services();
  ReleaseMarkedList(4, list);
  if (list <= 0) {
    k.MELDUNG(kMsgNothingMarked);  // F1 with no area marked
    return;
  }
  int32_t made = 0, rooms = 0, room = 0;
  while (list > 0) {
    list = LISPOP(list, room);
    const ObjEntry e = ReadObj(room);
    if (e.act <= 0 || e.cls != Ao::FBVoll::kObjClass || e.type != Ao::FBVoll::kTypeCode) continue;
    const int32_t copy = FBVOLLNEUATTR(e.rec, 1);
    if (copy <= 0) continue;
    k.ZEIGELEM(room, 0);
    TAUSCHOBJ(room, copy);
    k.ZEIGELEM(room, 1);
    made = LISPUSH(made, copy);
    rooms = LISPUSH(rooms, room);
  }
  if (rooms > 0) UNDOPUSH(kUndoAreasExchanged, rooms, made);
}

void FLCHTEXTBOX(const int32_t& room, const double& rx, const double& ry, const double&, double* boxes,
                 const int32_t& capacity, int32_t& count) {
  count = 0;
  if (capacity < 1) return;
  std::fill(boxes, boxes + 8, 0.0);
  count = 1;
  for (int32_t text : RoomLabelSlots(LoadRoomAreaFields(ReadObj(room).rec).labels)) {
    double x = 0, y = 0, z = 0;
    if (!IsLabel(text) || !PlacementPoint(text, x, y, z)) continue;
    int32_t box = 0;
    if (!SameXY(x, y, rx, ry)) {
      // Boxes beyond the room given are dropped.
      if (count >= capacity) continue;
      box = count++;
    }
    LabelBox(text, rx, ry, boxes + 8 * box);
  }
}

void FLCHTEXTBOX1(const int32_t& room, const int32_t& label, const int32_t& mode, double* boxes,
                  const int32_t& capacity, int32_t& count) {
  count = 0;
  double x = 0, y = 0, z = 0;
  if (capacity < 1 || !IsLabel(label) || !PlacementPoint(label, x, y, z)) return;
  if (mode == 1) {
    LabelBox(label, x, y, boxes);
    count = 1;
    return;
  }
  FLCHTEXTBOX(room, x, y, z, boxes, capacity, count);
}

int32_t PKTAUFFIG(const double& x, const int32_t& figure, const double& y) {
  if (figure <= 0) return 0;
  const AFigur f(figure, 1);
  const Punkt3D& a = f.pt[0];
  const Punkt3D& b = f.pt[1];
  const Punkt3D& c = f.pt[2];
  const auto dist = [](double px, double py, double qx, double qy) { return std::hypot(px - qx, py - qy); };
  switch (f.subtype) {
    case AFigur::kLine:
    case AFigur::kBogen4P:
      return std::fabs(dist(x, y, a.x, a.y) + dist(x, y, b.x, b.y) - dist(a.x, a.y, b.x, b.y)) <= kTol ? 1 : 0;
    case AFigur::kArcCcw:
    case AFigur::kArcCw: {
      if (std::fabs(dist(c.x, c.y, a.x, a.y) - dist(c.x, c.y, x, y)) > kTol) return 0;
      const int32_t side = PKTSEITE(x, y, a.x, a.y, b.x, b.y);
      return (f.subtype == AFigur::kArcCcw ? side >= 0 : side <= 0) ? 1 : 0;
    }
    case AFigur::kCircle:
      return std::fabs(dist(c.x, c.y, a.x, a.y) - dist(c.x, c.y, x, y)) <= kTol ? 1 : 0;
    default:
      return 0;
  }
}

void FIGTEILEN(const double& x, const double& y, int32_t& joint, const int32_t& figure, int32_t& first,
               int32_t& second) {
  first = second = 0;
  AFigur f(figure, 1);
  if (SameXY(x, y, f.pt[0].x, f.pt[0].y)) {
    joint = f.pointNr[0];
    second = f.Duplikat();
    return;
  }
  if (f.subtype != AFigur::kCircle && SameXY(x, y, f.pt[1].x, f.pt[1].y)) {
    joint = f.pointNr[1];
    first = f.Duplikat();
    return;
  }
  if (f.subtype == AFigur::kCircle) f.subtype = AFigur::kArcCcw;
  if (f.subtype == AFigur::kBogen4P) f.subtype = AFigur::kLine;
  // The joint lies in the figure's plane, at the height of its start.
  joint = PktMemNew(x, y, f.pt[0].z);
  const bool arc = f.subtype == AFigur::kArcCcw || f.subtype == AFigur::kArcCw;
  AFigur a = f;
  a.pointNr[1] = joint;
  first = a.Duplikat();
  AFigur b = f;
  b.pointNr[0] = joint;
  if (arc) b.pointNr[2] = PktMemNew(f.pt[2].x, f.pt[2].y, f.pt[2].z);
  second = b.Duplikat();
  // The pieces hold the new points now.
  PktMemRelease(joint, 1, 0);
  if (arc) PktMemRelease(b.pointNr[2], 1, 0);
}

void FIGLISPKTERS(const int32_t& list, const int32_t& oldPoint, const int32_t& newPoint) {
  if (oldPoint == newPoint) return;
  for (int32_t fig : ListValues(list)) {
    AFigur f(fig, 0);
    int slots[4];
    const int n = f.UsedSlots(slots);
    bool changed = false;
    for (int i = 0; i < n; ++i) {
      if (f.pointNr[slots[i]] != oldPoint) continue;
      f.pointNr[slots[i]] = newPoint;
      PktMemAddRef(newPoint, 1, 1);
      PktMemRelease(oldPoint, 1, 1);
      changed = true;
    }
    if (changed) f.UpdateFData();
  }
}

namespace {

// A figure of the loop around the outline and the old figure it comes
// from (its index; -1 for none).
struct LoopFig {
  int32_t obj;
  int32_t from;
  bool piece;
};

bool OnPart(const std::vector<LoopFig>& part, double x, double y) {
  return std::any_of(part.begin(), part.end(), [&](const LoopFig& f) { return PKTAUFFIG(x, f.obj, y) != 0; });
}

bool HoldsFirst(const std::vector<LoopFig>& part) {
  return std::any_of(part.begin(), part.end(), [](const LoopFig& f) { return f.from == 0; });
}

}  // namespace

void FLCHUMED(const double& mx, const double& my, const int32_t& oldOutline, int32_t& polyline,
              const int32_t& startPoint, const int32_t& endPoint) {
  const std::vector<int32_t> old = ListValues(oldOutline);
  std::vector<int32_t> piece = ListValues(polyline);
  if (old.empty() || piece.empty()) {
    DELOBJLIS(polyline);
    return;
  }
  double sx, sy, sz, ex, ey, ez;
  GETPKT(startPoint, sx, sy, sz);
  GETPKT(endPoint, ex, ey, ez);
  // The piece in its input order, from the start point on.
  if (!SameXY(AFigur(piece.front(), 1).pt[0].x, AFigur(piece.front(), 1).pt[0].y, sx, sy))
    std::reverse(piece.begin(), piece.end());

  std::vector<int32_t> made;
  const auto split = [&](const LoopFig& f, double x, double y, LoopFig& a, LoopFig& b, int32_t& joint) {
    int32_t first = 0, second = 0;
    FIGTEILEN(x, y, joint, f.obj, first, second);
    for (int32_t p : {first, second})
      if (p > 0) made.push_back(p);
    a = {first, f.from, true};
    b = {second, f.from, true};
  };

  // The loop from S all the way round back to S.
  std::size_t iS = 0;
  while (iS < old.size() && PKTAUFFIG(sx, old[iS], sy) == 0) ++iS;
  if (iS == old.size()) {
    DELOBJLIS(polyline);
    return;
  }
  LoopFig before{}, after{};
  int32_t jointS = 0;
  split({old[iS], static_cast<int32_t>(iS), false}, sx, sy, before, after, jointS);
  std::vector<LoopFig> loop;
  if (after.obj > 0) loop.push_back(after);
  for (std::size_t i = iS + 1; i < old.size(); ++i) loop.push_back({old[i], static_cast<int32_t>(i), false});
  for (std::size_t i = 0; i < iS; ++i) loop.push_back({old[i], static_cast<int32_t>(i), false});
  if (before.obj > 0) loop.push_back(before);

  std::size_t k = 0;
  while (k < loop.size() && PKTAUFFIG(ex, loop[k].obj, ey) == 0) ++k;
  if (k == loop.size()) {
    for (int32_t p : made) DELOBJ(p);
    DELOBJLIS(polyline);
    return;
  }
  LoopFig toE{}, fromE{};
  int32_t jointE = 0;
  split(loop[k], ex, ey, toE, fromE, jointE);
  std::vector<LoopFig> p1(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(k));
  if (toE.obj > 0) p1.push_back(toE);
  std::vector<LoopFig> p2;
  if (fromE.obj > 0) p2.push_back(fromE);
  p2.insert(p2.end(), loop.begin() + static_cast<std::ptrdiff_t>(k) + 1, loop.end());

  const bool onP1 = OnPart(p1, mx, my), onP2 = OnPart(p2, mx, my);
  const bool keepP1 = onP1 || (!onP2 && HoldsFirst(p1));
  std::vector<int32_t> outline;
  for (const LoopFig& f : keepP1 ? p1 : p2) outline.push_back(f.obj);
  if (keepP1) {
    // S to E along the kept part, back from E to S along the piece.
    for (auto it = piece.rbegin(); it != piece.rend(); ++it) {
      REVFIG(*it);
      outline.push_back(*it);
    }
  } else {
    outline.insert(outline.end(), piece.begin(), piece.end());
  }
  // The outline's first figure stays first when it is kept whole.
  const auto firstAt = std::find(outline.begin(), outline.end(), old.front());
  if (firstAt != outline.end()) std::rotate(outline.begin(), firstAt, outline.end());

  // Pieces not taken go; the piece's ends become the old vertices they met.
  for (int32_t p : made)
    if (std::find(outline.begin(), outline.end(), p) == outline.end()) DELOBJ(p);
  const int32_t newList = NewList(outline);
  if (jointS != startPoint) FIGLISPKTERS(newList, startPoint, jointS);
  if (jointE != endPoint) FIGLISPKTERS(newList, endPoint, jointE);
  DELLIS(polyline);
  polyline = newList;
}
