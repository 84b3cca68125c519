#include "commands/VoidInputStandIn.h"

#include <map>
#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/face_lists.h"
#include "kernel/list_walkers.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/startup.h"
#include "model/AFigur.h"
#include "model/AoFlaeche.h"
#include "model/figure_geometry.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace VoidInputStandIn {

namespace {

constexpr int32_t kMaxFaceFigures = 397;
constexpr int32_t kUndoNewObjects = 1000;
constexpr int32_t kVoidClass = 2;
constexpr int32_t kVoidType = 4;

int32_t g_pending = 0;

std::vector<int32_t> Values(int32_t list) {
  std::vector<int32_t> v;
  for (int32_t cursor = list, value = 0; LISNEXT(cursor, value) != 0;) v.push_back(value);
  return v;
}

int32_t NewLine(int32_t from, int32_t to, int32_t pen, int32_t lineType) {
  AFigur line;
  line.subtype = AFigur::kLine;
  line.pen = static_cast<int16_t>(pen);
  line.lineType = static_cast<int16_t>(lineType);
  line.pointNr[0] = from;
  line.pointNr[1] = to;
  PktMemAddRef(from, 1, 1);
  PktMemAddRef(to, 1, 1);
  return line.PutFObjekt(0);
}

// The newest face of the list lifted by dz, its outline in the same order.
int32_t LiftedCopy(int32_t face, double dz) {
  int32_t type = 0, outline = 0, material = 0;
  GETFLCH(type, outline, material, face);
  std::map<int32_t, int32_t> lifted;
  const auto liftedPoint = [&](int32_t p) {
    const auto it = lifted.find(p);
    if (it != lifted.end()) {
      PktMemAddRef(it->second, 1, 1);
      return it->second;
    }
    double x, y, z;
    PktMemGet(p, x, y, z);
    const int32_t n = PktMemNew(x, y, z + dz);
    lifted.emplace(p, n);
    return n;
  };
  std::vector<int32_t> copies;
  for (int32_t cursor = outline, figure = 0; LISNEXT(cursor, figure) != 0;) {
    AFigur f(figure, 0);
    int slots[4];
    const int used = f.UsedSlots(slots);
    if (used == 0) continue;
    for (int i = 0; i < used; ++i) f.pointNr[slots[i]] = liftedPoint(f.pointNr[slots[i]]);
    if (f.subtype == AFigur::kCircle) f.pointNr[1] = f.pointNr[0];
    const int32_t copy = f.PutFObjekt(0);
    if (copy > 0) copies.push_back(copy);
  }
  // FLFGLIS pushes the figures in turn: the reversed walk keeps the order.
  std::vector<int32_t> inOrder(copies.rbegin(), copies.rend());
  int32_t count = 0, area = 0, error = 0;
  FLFGLIS(1, inOrder.data(), static_cast<int32_t>(inOrder.size()), count, area, error);
  return error == 0 ? area : 0;
}


// The side faces between the base and its lifted copy, figure by figure:
// the base figure, the edge up at its end, the top figure and the edge up at
// its start; neighbours share their edge, the last closes on the first.
int32_t SideFaces(int32_t base, int32_t topFace, int32_t pen, int32_t lineType) {
  int32_t type = 0, material = 0, bottomOutline = 0, topOutline = 0;
  GETFLCH(type, bottomOutline, material, base);
  GETFLCH(type, topOutline, material, topFace);
  const std::vector<int32_t> bottoms = Values(bottomOutline), tops = Values(topOutline);
  if (bottoms.empty() || bottoms.size() != tops.size()) return 0;
  int32_t faces = 0, firstEnd = 0, previousStart = 0;
  for (std::size_t i = 0; i < bottoms.size(); ++i) {
    const AFigur u(bottoms[i], 0), o(tops[i], 0);
    REFOBJ(bottoms[i]);
    int32_t endEdge = 0;
    if (i == 0) {
      endEdge = firstEnd = NewLine(o.pointNr[1], u.pointNr[1], pen, lineType);
    } else {
      endEdge = previousStart;
      REFOBJ(endEdge);
    }
    REFOBJ(tops[i]);
    int32_t startEdge = 0;
    if (i + 1 == bottoms.size()) {
      startEdge = firstEnd;
      REFOBJ(startEdge);
    } else {
      startEdge = NewLine(o.pointNr[0], u.pointNr[0], pen, lineType);
    }
    previousStart = startEdge;
    const int32_t figs[4] = {bottoms[i], endEdge, tops[i], startEdge};
    int32_t count = 0, face = 0, error = 0;
    FLFGLIS(1, figs, 4, count, face, error);
    if (face > 0) faces = LISPUSH(faces, face);
  }
  REVLIS(faces);
  return faces;
}

}  // namespace

void FLSCHLIESS(int32_t& figures, int32_t& faces, double bottom, double top, int32_t pen, int32_t lineType) {
  if (figures > 0) {
    for (int32_t cursor = figures, figure = 0; LISNEXT(cursor, figure) != 0;) Services().ZEIGELEM(figure, 0);
    REVLIS(figures);
    std::vector<int32_t> outline;
    while (figures > 0) {
      int32_t figure = 0;
      figures = LISPOP(figures, figure);
      if (static_cast<int32_t>(outline.size()) < kMaxFaceFigures)
        outline.push_back(figure);
      else
        DELOBJ(figure);
    }
    int32_t type = 1;
    if (!outline.empty()) {
      AFigur first(outline.front(), 1), last(outline.back(), 1);
      if (first.subtype == AFigur::kPoint) {
        type = 2;
      } else {
        const int32_t s = first.pointNr[0], e = last.pointNr[1];
        if (s != e && !first.pt[0].IsEqualTol(last.pt[1])) {
          const int32_t closing = NewLine(e, s, pen, lineType);
          if (closing > 0) outline.push_back(closing);
        } else if (s != e) {
          // One point at the seam: the last figure ends at the first one's start.
          last.pointNr[1] = s;
          PktMemAddRef(s, 1, 1);
          last.UpdateFData();
          PktMemRelease(e, 1, 1);
        }
      }
      int32_t count = 0, area = 0, error = 0;
      FLFGLIS(type, outline.data(), static_cast<int32_t>(outline.size()), count, area, error);
      if (area > 0) {
        Services().ZEIGELEM(area, 1);
        faces = LISPUSH(faces, area);
      }
    }
  } else if (faces > 0) {
    const int32_t copy = LiftedCopy(LISVAL(faces), top - bottom);
    if (copy > 0) faces = LISPUSH(faces, copy);
  }
  figures = 0;
}

int32_t LEER2FL(int32_t& faces, int32_t host, int32_t pen, int32_t lineType) {
  int32_t topFace = 0, base = 0;
  if (faces > 0) faces = LISPOP(faces, topFace);
  if (faces > 0) faces = LISPOP(faces, base);
  DELLIS(faces);
  if (topFace <= 0 || base <= 0) {
    if (topFace > 0) DELFLCH(topFace, 1);
    if (base > 0) DELFLCH(base, 1);
    return 0;
  }
  Services().ZEIGELEM(base, 0);
  Services().ZEIGELEM(topFace, 0);
  int32_t sides = SideFaces(base, topFace, pen, lineType);
  if (sides <= 0) {
    DELFLCH(base, 1);
    return 0;
  }
  // The base face looks down, the top face up, the side faces outwards.
  REVFLA(base, 0);
  int32_t body = 0;
  body = LISPUSH(body, base);
  body = LISPUSH(body, topFace);
  for (int32_t cursor = sides, face = 0; LISNEXT(cursor, face) != 0;) body = LISPUSH(body, face);
  DELLIS(sides);
  REVLIS(body);
  int32_t record = 0;
  LEERNEU(body, host, record);
  if (record <= 0) return 0;
  int32_t obj = 0;
  NEWOBJ(obj, kVoidClass, kVoidType, 1, record);
  const int32_t attached = GETATT(host, 6);
  PUTATT(host, 6, LISPUSH(attached > 0 ? attached : 0, obj));
  FLATTLIS(obj, host);
  Services().ZEIGELEM(obj, 1);
  ADDOBJ(obj);
  Records().undoPush(kUndoNewObjects, LISPUSH(0, obj), 0);
  return obj;
}

void SCHNITTPUSH(int32_t figures) {
  if (figures > 0) g_pending = LISPUSH(g_pending, figures);
}

int32_t SCHNITTPOP() {
  int32_t figures = 0;
  if (g_pending > 0) g_pending = LISPOP(g_pending, figures);
  return figures;
}

void ResetPendingLists() { g_pending = 0; }

}  // namespace VoidInputStandIn
