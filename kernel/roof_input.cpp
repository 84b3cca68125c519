// The roof input's back-end: outline, solve, edge slopes, roof element.
#include "kernel/roof_input.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/KernelServices.h"
#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/body_input.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_lists.h"
#include "kernel/list_walkers.h"
#include "kernel/module_body.h"
#include "kernel/points.h"
#include "kernel/roof_areas.h"
#include "kernel/roof_body.h"
#include "kernel/roof_solver.h"
#include "kernel/undo_journal.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

using namespace facework;

namespace {

constexpr int32_t kModeParam = 443;
constexpr int32_t kSlopeParam = 444;
constexpr int32_t kEdgeSlot = 4;
constexpr int32_t kUndoNew = 1000;
constexpr size_t kMaxEdges = 20000;


void DrawList(int32_t list, int32_t mode) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;)
    if (obj > 0) Services().ZEIGELEM(obj, mode);
}

// Keeps the head of the face list word and drops every other area.
int32_t KeepOutline() {
  int32_t list = InputFaces(), outline = 0;
  if (list <= 0) return 0;
  list = LISPOP(list, outline);
  DELFLLIS(list, 0);
  InputFaces() = LISPUSH(0, outline);
  return outline;
}

}  // namespace

RoofInputArrays& RoofInput() {
  static RoofInputArrays arrays;
  return arrays;
}

void DACHLOESER() {
  if (InputFaces() <= 0 || Services().IGTPAR(kModeParam) == 1) return;
  const int32_t outline = KeepOutline();
  RoofInputArrays& r = RoofInput();
  const size_t n = r.figures.size();
  if (n < 3) {
    Services().MELDUNG(1);
    Records().delArea(outline);
    InputFaces() = 0;
    return;
  }
  const double firstSlope = r.slopes[0];
  if (std::none_of(r.slopes.begin(), r.slopes.end(), [](double s) { return s > 0; })) {
    Services().MELDUNG(169);
    r.slopes[0] = std::numbers::pi / 180;
  }
  std::vector<double> xyz;
  double height = 0;
  for (size_t k = 0; k < n; ++k) {
    double x = 0, y = 0, z = 0;
    PKTGET(r.points[k], x, y, z);
    if (k + 1 == n) height = z;
    xyz.insert(xyz.end(), {x, y, 0.0});
  }
  for (size_t k = 0; k < n; ++k) PKTPUT(r.points[k], xyz[3 * k], xyz[3 * k + 1], 0.0);
  const int32_t cap = static_cast<int32_t>(std::max<size_t>(64 * n, 1000));
  std::vector<double> x(static_cast<size_t>(cap)), y(static_cast<size_t>(cap)), z(static_cast<size_t>(cap));
  std::vector<int32_t> numbers(static_cast<size_t>(cap), -1);
  const int32_t error = SolveRoofFaces(xyz.data(), r.slopes.data(), static_cast<int32_t>(n), x.data(), y.data(),
                                       z.data(), numbers.data(), cap);
  for (size_t k = 0; k < n; ++k) PKTPUT(r.points[k], xyz[3 * k], xyz[3 * k + 1], height);
  r.slopes[0] = firstSlope;
  Services().ZEIGELEM(outline, 0);
  if (error != 0) {
    Services().MELDUNG(1);
    Records().delArea(outline);
    InputFaces() = 0;
    return;
  }
  const int32_t faces = RoofFaceList(x.data(), y.data(), z.data(), numbers.data());
  InputFaces() = LISPUSH(faces, outline);
  DrawList(InputFaces(), 1);
}

void DACHVORB(int32_t& figures, int32_t& faces) {
  InputPending() = figures;
  InputFaces() = faces;
  if (figures > 0) {
    FLSCHLIESS(figures, faces);
  } else if (faces > 0) {
    int32_t copy = 0, error = 0;
    FLVERSETZ(489, 488, LISVAL(faces), copy, error);
    if (copy > 0) faces = LISPUSH(faces, copy);
  }
  InputFaces() = faces;
  if (faces > 0 && Services().IGTPAR(kModeParam) == 2) {
    const int32_t outline = LISVAL(faces);
    double n[3];
    int32_t error = 0;
    FLNORMALF(outline, 0, n[0], n[1], n[2], error);
    if (error == 0 && n[2] > 0) REVFLA(outline, 1);
    RoofInputArrays& r = RoofInput();
    r.figures = Outline(ReadArea(outline).outline);
    if (r.figures.size() > kMaxEdges) r.figures.clear();
    r.slopes.assign(r.figures.size(), Services().GETPAR(kSlopeParam));
    r.points.clear();
    for (int32_t fig : r.figures) r.points.push_back(ReadFig(fig).First());
    DACHLOESER();
  }
  figures = InputPending();
  faces = InputFaces();
}

void DACHKANTEWAHL(int32_t& edges, const double& x, const double& y) {
  if (InputFaces() <= 0) return;
  // The outline's edge under the point.
  double fx = 0, fy = 0, fz = 0;
  int32_t picked = -1;
  FLKANTEPICK(LISVAL(InputFaces()), x, y, fx, fy, fz, picked);
  if (picked <= 0) {
    Services().MELDUNG(1);
    return;
  }
  const bool inList = FINDLIS(edges, picked) != 0;
  bool changed = false;
  if (Services().IGTPAR(166) == 1) {
    if (!inList) {
      edges = LISPUSH(edges, picked);
      changed = true;
    }
  } else if (inList) {
    REMLIS(edges, picked);
    Services().ZEIGELEM(picked, 1);
    changed = true;
  }
  CALLG.markerLists[kEdgeSlot] = edges;
  if (changed)
    Services().ZEIGMARKLIS(kEdgeSlot, 1);
  else
    Services().MELDUNG(1);
}

void DACHERZEUG(int32_t& faces, int32_t& edges) {
  InputFaces() = faces;
  if (edges > 0) {
    DrawList(InputFaces(), 0);
    const int32_t outline = KeepOutline();
    Services().ZEIGMARKLIS(kEdgeSlot, 0);
    CALLG.markerLists[kEdgeSlot] = 0;
    const double slope = Services().GETPAR(kSlopeParam);
    RoofInputArrays& r = RoofInput();
    for (int32_t cursor = edges, edge = 0; LISNEXT(cursor, edge) != 0;) {
      const auto it = std::find(r.figures.begin(), r.figures.end(), edge);
      if (it != r.figures.end()) r.slopes[static_cast<size_t>(it - r.figures.begin())] = slope;
    }
    DELLIS(edges);
    edges = 0;
    InputFaces() = outline > 0 ? LISPUSH(0, outline) : 0;
    DACHLOESER();
    faces = InputFaces();
    return;
  }
  if (faces > 0) {
    int32_t body = 0;
    if (Services().IGTPAR(kModeParam) == 1) {
      int32_t top = 0, base = 0;
      faces = LISPOP(faces, top);
      if (faces > 0) faces = LISPOP(faces, base);
      DELLIS(faces);
      faces = 0;
      Services().ZEIGELEM(top, 0);
      if (base <= 0) {
        Records().delArea(top);
        InputFaces() = 0;
        return;
      }
      Services().ZEIGELEM(base, 0);
      BOG4PLINFL(base);
      BOG4PLINFL(top);
      VOLLFLAECHEN(base, top, 2, body);
      if (body <= 0) {
        Services().MELDUNG(7);
        Records().delArea(base);
        InputFaces() = 0;
        return;
      }
      for (int32_t cursor = body, face = 0; LISNEXT(cursor, face) != 0;) {
        REVFLA(face, 0);
        REVFLA(face, 1);
      }
    } else {
      int32_t outline = 0;
      body = LISPOP(faces, outline);
      faces = 0;
      Records().delArea(outline);
    }
    REVLIS(body);
    int32_t roof = 0;
    DACHOBJNEU(body, roof);
    if (roof > 0) {
      // The roof body's faces, its underside and ends with the entered ones.
      FLATTSETZ(GETATT(roof, 12));
      Services().ZEIGELEM(roof, 1);
      ADDOBJ(roof);
      UNDOPUSH(kUndoNew, LISPUSH(0, roof), 0);
    }
    InputFaces() = 0;
  }
  faces = InputFaces();
}

void FLAECHEZURUECK(int32_t& faces) { FLLETZTLOES(faces); }
