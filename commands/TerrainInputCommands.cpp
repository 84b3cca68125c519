#include "commands/TerrainInputCommands.h"

#include <memory>
#include <vector>

#include "commands/GraphikInput.h"
#include "commands/KernelSnapServices.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_drawing.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/mesh_building.h"
#include "kernel/points.h"
#include "kernel/terrain_triangulation.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <cmath>

namespace {

constexpr int32_t kHeightPar = 552;
constexpr int32_t kModePar = 553;
constexpr int32_t kMarkShown = 2;
constexpr int32_t kMarkRemoved = 3;
constexpr int32_t kPolylinesOnly = 25;
constexpr int32_t kMaxPoints = 10000;
constexpr int32_t kNoElement = 23;
constexpr int32_t kTooManyPoints = 84;

int32_t g_inputPoints = 0;

void Mark(int32_t point, int32_t kind) {
  double x = 0, y = 0, z = 0;
  PKTGET(point, x, y, z);
  MARKPKT(x, y, z, kind);
}

// A new input point at the view position and height.
void Take(double x, double y, double z) {
  int32_t n = 0;
  NEWPKT(x, y, z, n);
  Mark(n, kMarkShown);
  g_inputPoints = LISPUSH(g_inputPoints, n);
}

bool InListInPlan(double x, double y) {
  for (int32_t cursor = g_inputPoints, p = 0; LISNEXT(cursor, p) != 0;) {
    double px = 0, py = 0, pz = 0;
    GETPKT(p, px, py, pz);
    if (std::fabs(px - x) < 1e-6 && std::fabs(py - y) < 1e-6) return true;
  }
  return false;
}

void DropPoint() {
  int32_t p = 0;
  g_inputPoints = LISPOP(g_inputPoints, p);
  if (p <= 0) return;
  Mark(p, kMarkRemoved);
  PKTLOES(p);
}

std::u16string Text(int32_t id) { return tirk::platform::Utf8ToUtf16(tirk::res::Text(id)); }

}  // namespace

int32_t MeshInputPoints() { return g_inputPoints; }

void NETZEINGSTART() { CBEFEHL.EINGZPAR = kHeightPar; }

void NETZPKT(int32_t& steps, int32_t& contours, const double& x, const double& y, int32_t& error) {
  KernelServices& k = Services();
  double z = k.GETPAR(kHeightPar);
  error = 0;
  if (k.IGTPAR(kModePar) == 1) {
    double px = x, py = y;
    RPROJPKT(px, py, z);
    Take(px, py, z);
    steps = LISPUSH(steps, 0);
    return;
  }
  const int32_t element = SnapElementOfKind(x, y, kPolylinesOnly);
  if (element < 1) {
    error = kNoElement;
    k.MELDUNG(kNoElement);
    return;
  }
  int32_t added = 0;
  for (int32_t cursor = GETATT(element, 11), figure = 0; LISNEXT(cursor, figure) != 0;) {
    int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
    const int32_t n = Records().getFig(figure, sub, pen, lineType, pts, 5);
    if (n < 1) continue;
    for (const int32_t p : {pts[0], pts[n - 1]}) {
      double px = 0, py = 0, pz = 0;
      GETPKT(p, px, py, pz);
      if (InListInPlan(px, py)) continue;
      Take(px, py, z);
      ++added;
    }
  }
  steps = LISPUSH(steps, added);
  steps = LISPUSH(steps, element);
  contours = LISPUSH(contours, element);
}

void NETZPKTZURUECK(int32_t& steps, int32_t& contours) {
  if (steps <= 0) return;
  int32_t v = 0, count = 1;
  steps = LISPOP(steps, v);
  if (v > 0) {
    int32_t contour = 0;
    if (contours > 0) contours = LISPOP(contours, contour);
    count = 0;
    if (steps > 0) steps = LISPOP(steps, count);
  }
  for (int32_t i = 0; i < count; ++i) DropPoint();
}

void NETZPKTRESET(int32_t& steps, int32_t& contours) {
  while (g_inputPoints > 0) DropPoint();
  if (steps > 0) DELLIS(steps);
  if (contours > 0) DELLIS(contours);
  steps = 0;
  contours = 0;
  CBEFEHL.EINGZPAR = 0;
}

void NETZGEN(int32_t& steps, int32_t& contours) {
  KernelServices& k = Services();
  REVLIS(g_inputPoints);
  std::vector<int32_t> points;
  bool tooMany = false;
  for (int32_t cursor = g_inputPoints, p = 0; LISNEXT(cursor, p) != 0;) {
    Mark(p, kMarkRemoved);
    if (static_cast<int32_t>(points.size()) < kMaxPoints)
      points.push_back(p);
    else
      tooMany = true;
  }
  if (tooMany) k.MELDUNG(kTooManyPoints);
  const int32_t zero = 0;
  NETZATTR(zero);
  MeshEdgesReset();
  TRIANGINIT(TerrainScratch(), static_cast<int32_t>(kTerrainScratchBytes));
  int32_t triangles = 0, outline = 0, error = 0;
  TRIANGNETZ(static_cast<int32_t>(points.size()), points.data(), triangles, outline, error);
  if (error == 0) {
    int32_t obj = 0;
    NETZNEU(triangles, outline, obj);
    if (obj > 0) {
      k.ZEIGELEM(obj, 1);
      ADDOBJ(obj);
      UNDOPUSH(kUndoCreated, LISPUSH(0, obj), 0);
    }
  } else {
    if (outline > 0) DELLIS(outline);
    k.MELDUNG(error);
  }
  while (g_inputPoints > 0) {
    int32_t p = 0;
    g_inputPoints = LISPOP(g_inputPoints, p);
    if (p > 0) PKTLOES(p);
  }
  if (steps > 0) DELLIS(steps);
  if (contours > 0) DELLIS(contours);
  steps = 0;
  contours = 0;
}

Cmd_EING_NETZ_EING::Cmd_EING_NETZ_EING() : Cmd_EinPunkt(1413, 2) {
  cursorFlag = 1;
  menuLayerParam = 5292;
  heightParam1 = 5552;
}

int32_t Cmd_EING_NETZ_EING::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  Cmd_EinPunkt::ParameterChanged(view, id, current);
  if (current != 0 && id == 5553) ShowPrompt(view);
  return 1;
}

void Cmd_EING_NETZ_EING::GetPrompt(std::u16string&) {
  NETZEINGSTART();
  steps = 0;
  contours = 0;
}

void Cmd_EING_NETZ_EING::ShowPrompt(GraphikInput& view) {
  prompt = Text(Services().IGTPAR(kModePar) == 1 ? 13130 : 13131);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_EING_NETZ_EING::AddPoint(double x, double y) {
  // The base counted the step; a refused one is taken back.
  int32_t error = 0;
  NETZPKT(steps, contours, x, y, error);
  if (error != 0 && pointCount > 0) --pointCount;
  inputActive = pointCount > 0 ? 1 : 0;
}

void Cmd_EING_NETZ_EING::UndoPoint() {
  if (pointCount <= 0) return;
  NETZPKTZURUECK(steps, contours);
  --pointCount;
  inputActive = pointCount > 0 ? 1 : 0;
}

void Cmd_EING_NETZ_EING::Finish() {
  NETZGEN(steps, contours);
  pointCount = 0;
  inputActive = 0;
}

void Cmd_EING_NETZ_EING::Reset() {
  NETZPKTRESET(steps, contours);
  Cmd_EinPunkt::Reset();
}

Cmd_EING_NETZ::Cmd_EING_NETZ() {
  choiceParam = 5449;
  subCount = 7;
  SetSub(1, std::make_unique<Cmd_EING_NETZ_EING>());
}
