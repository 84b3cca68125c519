#include "commands/TerrainInputCommands.h"

#include <memory>
#include <vector>

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "app/SlotPaths.h"
#include "commands/GraphikInput.h"
#include "io/MeshPointFile.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "commands/KernelSnapServices.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_drawing.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/body_input.h"
#include "kernel/mesh_building.h"
#include "kernel/mesh_hole.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/terrain_triangulation.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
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
constexpr int32_t kOutsideLimits = 85;
constexpr int32_t kOutsideWindow = 87;
constexpr int32_t kBadName = 10002;
constexpr int32_t kMeshFileParam = 5550;
constexpr int32_t kMeshFolderSlot = 30;
constexpr int32_t kSelectionSlot = 4;
constexpr int32_t kMeshType = 19;
// The kernel's type filter of meshes.
constexpr int32_t kMeshesOnly = 17;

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

// The triangles of the points with the attributes of the mesh `like` (0:
// those of the parameters); false after the triangulation's message.
bool Triangulate(int32_t like, const int32_t* points, int32_t count, int32_t& triangles, int32_t& outline) {
  NETZATTR(like);
  MeshEdgesReset();
  TRIANGINIT(TerrainScratch(), static_cast<int32_t>(kTerrainScratchBytes));
  int32_t error = 0;
  triangles = 0;
  outline = 0;
  TRIANGNETZ(count, points, triangles, outline, error);
  if (error == 0) return true;
  if (outline > 0) DELLIS(outline);
  Services().MELDUNG(error);
  return false;
}

// A new mesh of the points, drawn, added to the drawing and recorded for undo.
void NewMesh(const int32_t* points, int32_t count) {
  int32_t triangles = 0, outline = 0;
  if (!Triangulate(0, points, count, triangles, outline)) return;
  int32_t obj = 0;
  NETZNEU(triangles, outline, obj);
  if (obj <= 0) return;
  Services().ZEIGELEM(obj, 1);
  ADDOBJ(obj);
  UNDOPUSH(kUndoCreated, LISPUSH(0, obj), 0);
}

// The mesh replaced by one of the points (one undo step); a mesh whose
// points cannot be triangulated stays as it was.
void ReplaceMesh(int32_t mesh, const int32_t* points, int32_t count) {
  KernelServices& k = Services();
  k.ZEIGELEM(mesh, 0);
  int32_t triangles = 0, outline = 0, record = 0;
  if (Triangulate(mesh, points, count, triangles, outline)) NETZNEUFL(triangles, outline, ReadObj(mesh).rec, record);
  if (record <= 0) {
    k.ZEIGELEM(mesh, 1);
    return;
  }
  int32_t fresh = 0;
  NEWOBJ(fresh, 2, kMeshType, 1, record);
  k.ZEIGELEM(fresh, 1);
  ADDOBJ(fresh);
  AUSOBJ(mesh);
  UNDOANF();
  UNDOPUSH(kUndoReplaced, LISPUSH(0, fresh), LISPUSH(0, mesh));
  UNDOENDE();
}

}  // namespace

int32_t MeshInputPoints() { return g_inputPoints; }

void NETZPKTZEIG() {
  for (int32_t cursor = g_inputPoints, p = 0; LISNEXT(cursor, p) != 0;) Mark(p, kMarkShown);
}

void NETZLESEN(double* xyz, const int32_t& capacity, int32_t& count, int32_t& status) {
  status = 1;
  count = 0;
  const Parameter* name = FindParameter(kMeshFileParam);
  const std::string text = name ? name->GetText(0) : std::string();
  const std::string path = MakePfadPathFromParam(kMeshFolderSlot, kMeshFileParam, "");
  if (text.empty() || path.empty()) {
    ShowError(nullptr, kBadName, 0, text);
    return;
  }
  const int32_t result = ReadMeshPointFile(path, xyz, capacity, count);
  if (result > 0) {
    ShowError(nullptr, result < 10000 ? result + 10000 : result, 0, path);
    count = 0;
    return;
  }
  status = 0;
}

// Status texts 11477 "Einlesen der Koordinaten ..." and 11478 "Triangulierung ...".
constexpr int32_t kTextReading = 477;
constexpr int32_t kTextTriangulating = 478;

void NETZDATEI() {
  KernelServices& k = Services();
  std::vector<double> xyz(static_cast<size_t>(3 * kMaxPoints));
  int32_t count = 0, status = 1;
  k.CADMESSAGE(kTextReading);
  NETZLESEN(xyz.data(), kMaxPoints, count, status);
  if (status > 0) {
    k.CADMESSAGE(0);
    return;
  }
  double lo[2] = {0, 0}, hi[2] = {0, 0};
  for (int32_t i = 0; i < count; ++i)
    for (int a = 0; a < 2; ++a) {
      const double v = xyz[static_cast<size_t>(3 * i + a)];
      lo[a] = i == 0 ? v : std::min(lo[a], v);
      hi[a] = i == 0 ? v : std::max(hi[a], v);
    }
  const double limitLo = k.GETPAR(40), limitHi = k.GETPAR(41);
  if (count > 0 && limitHi > limitLo &&
      (lo[0] < limitLo || lo[1] < limitLo || hi[0] > limitHi || hi[1] > limitHi)) {
    k.CADMESSAGE(0);
    k.MELDUNG(kOutsideLimits);
    return;
  }
  std::vector<int32_t> points(static_cast<size_t>(count), 0);
  bool outsideWindow = false;
  for (int32_t i = 0; i < count; ++i) {
    const double* p = &xyz[static_cast<size_t>(3 * i)];
    PKTNEU(p[0], p[1], p[2], points[static_cast<size_t>(i)]);
    double x = 0, y = 0, z = 0;
    GETPKT(points[static_cast<size_t>(i)], x, y, z);
    PROJPKT(x, y, z);
    const double* w = CKONST.window;
    if (w[2] > w[0] && (x < w[0] || x > w[2] || y < w[1] || y > w[3])) outsideWindow = true;
  }
  if (outsideWindow) k.MELDUNG(kOutsideWindow);
  k.CADMESSAGE(kTextTriangulating);
  NewMesh(points.data(), count);
  k.CADMESSAGE(0);
  for (const int32_t p : points)
    if (p > 0) PKTLOES(p);
}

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

namespace {

// The input points, oldest first, taken off the screen and appended to
// points up to kMaxPoints in all; false after message 84 when there were more.
bool TakeInputPoints(std::vector<int32_t>& points) {
  REVLIS(g_inputPoints);
  bool all = true;
  for (int32_t cursor = g_inputPoints, p = 0; LISNEXT(cursor, p) != 0;) {
    Mark(p, kMarkRemoved);
    if (static_cast<int32_t>(points.size()) < kMaxPoints)
      points.push_back(p);
    else
      all = false;
  }
  if (!all) Services().MELDUNG(kTooManyPoints);
  return all;
}

// The input emptied once its points are in a mesh or given up: the list's
// hold on each point let go, the step lists freed.
void FreeInput(int32_t& steps, int32_t& contours) {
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

}  // namespace

void NETZGEN(int32_t& steps, int32_t& contours) {
  std::vector<int32_t> points;
  TakeInputPoints(points);
  NewMesh(points.data(), static_cast<int32_t>(points.size()));
  FreeInput(steps, contours);
}

Cmd_EING_NETZ_EING::Cmd_EING_NETZ_EING() : Cmd_EING_NETZ_EING(1413) { menuLayerParam = 5292; }

Cmd_EING_NETZ_EING::Cmd_EING_NETZ_EING(int32_t paramBarId) : Cmd_EinPunkt(paramBarId, 2) {
  cursorFlag = 1;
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

int32_t Cmd_EING_NETZ_EING::PromptId() const { return Services().IGTPAR(kModePar) == 1 ? 13130 : 13131; }

void Cmd_EING_NETZ_EING::ShowPrompt(GraphikInput& view) {
  prompt = tirk::res::Text16(PromptId());
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_EING_NETZ_EING::AddPoint(double x, double y) {
  // The base counted the step; a refused one is taken back.
  if (TakePoint(x, y) != 0 && pointCount > 0) --pointCount;
  inputActive = pointCount > 0 ? 1 : 0;
}

void Cmd_EING_NETZ_EING::UndoPoint() {
  if (pointCount <= 0) return;
  TakeBack();
  --pointCount;
  inputActive = pointCount > 0 ? 1 : 0;
}

void Cmd_EING_NETZ_EING::Finish() {
  Create();
  pointCount = 0;
  inputActive = 0;
}

void Cmd_EING_NETZ_EING::RedrawKept() { NETZPKTZEIG(); }

void Cmd_EING_NETZ_EING::Reset() {
  GiveUp();
  Cmd_EinPunkt::Reset();
}

int32_t Cmd_EING_NETZ_EING::TakePoint(double x, double y) {
  int32_t error = 0;
  NETZPKT(steps, contours, x, y, error);
  return error;
}

void Cmd_EING_NETZ_EING::TakeBack() { NETZPKTZURUECK(steps, contours); }

void Cmd_EING_NETZ_EING::Create() { NETZGEN(steps, contours); }

void Cmd_EING_NETZ_EING::GiveUp() { NETZPKTRESET(steps, contours); }

void NETZPEINWAHL(const double& x, const double& y, int32_t& meshList, int32_t& error) {
  error = 1;
  if (meshList > 0) DELLIS(meshList);
  meshList = 0;
  const int32_t mesh = SnapElementOfKind(x, y, kMeshesOnly);
  if (mesh < 1) return;
  error = 0;
  meshList = LISPUSH(0, mesh);
  PUTMARKLIS(meshList, kSelectionSlot);
  ZEIGMARKLIS(kSelectionSlot, 1);
}

namespace {

void DropMesh(int32_t& meshList) {
  int32_t held = 0;
  NIMMMARKLIS(held, kSelectionSlot);
  if (held > 0 && held != meshList) DELLIS(held);
  if (meshList > 0) DELLIS(meshList);
  meshList = 0;
}

}  // namespace

void NETZPEINZURUECK(int32_t& steps, int32_t& contours, int32_t& meshList) {
  if (steps > 0)
    NETZPKTZURUECK(steps, contours);
  else
    DropMesh(meshList);
}

void NETZPEINRESET(int32_t& steps, int32_t& contours, int32_t& meshList) {
  NETZPKTRESET(steps, contours);
  DropMesh(meshList);
}

void NETZPEINENDE(int32_t& steps, int32_t& contours, int32_t& meshList) {
  int32_t mesh = 0;
  if (meshList > 0) {
    int32_t cursor = meshList;
    LISNEXT(cursor, mesh);
  }
  if (mesh > 0 && g_inputPoints > 0) {
    std::vector<int32_t> points(kMaxPoints);
    int32_t count = 0;
    NETZPKTE(mesh, points.data(), kMaxPoints, count);
    points.resize(count);
    if (TakeInputPoints(points)) {
      DropMesh(meshList);
      ReplaceMesh(mesh, points.data(), static_cast<int32_t>(points.size()));
    }
  }
  FreeInput(steps, contours);
  DropMesh(meshList);
}

Cmd_EING_NETZ_PEIN::Cmd_EING_NETZ_PEIN() : Cmd_EING_NETZ_EING(1415) {}

void Cmd_EING_NETZ_PEIN::GetPrompt(std::u16string& text) {
  Cmd_EING_NETZ_EING::GetPrompt(text);
  meshList = 0;
}

int32_t Cmd_EING_NETZ_PEIN::PromptId() const {
  return pointCount == 0 ? 13133 : Services().IGTPAR(kModePar) == 1 ? 13134 : 13135;
}

int32_t Cmd_EING_NETZ_PEIN::TakePoint(double x, double y) {
  if (pointCount != 1) return Cmd_EING_NETZ_EING::TakePoint(x, y);
  int32_t error = 0;
  NETZPEINWAHL(x, y, meshList, error);
  return error;
}

void Cmd_EING_NETZ_PEIN::TakeBack() { NETZPEINZURUECK(steps, contours, meshList); }

void Cmd_EING_NETZ_PEIN::Create() { NETZPEINENDE(steps, contours, meshList); }

void Cmd_EING_NETZ_PEIN::GiveUp() { NETZPEINRESET(steps, contours, meshList); }

void NETZWAHL(const double& x, const double& y, int32_t& meshList) {
  int32_t error = 0;
  NETZPEINWAHL(x, y, meshList, error);
}

namespace {

// The points of the mesh whose view positions lie in the box, or the one
// nearest to its centre when the box is a single pick.
std::vector<int32_t> MeshPointsAt(int32_t mesh, double x1, double y1, double x2, double y2, bool nearest) {
  static int32_t points[kMaxPoints];
  int32_t count = 0;
  NETZPKTE(mesh, points, kMaxPoints, count);
  std::vector<int32_t> found;
  const double lx = std::min(x1, x2), hx = std::max(x1, x2), ly = std::min(y1, y2), hy = std::max(y1, y2);
  double best = 0.0;
  for (int32_t i = 0; i < count; ++i) {
    double px = 0, py = 0, pz = 0;
    GETPKT(points[i], px, py, pz);
    PROJPKT(px, py, pz);
    if (nearest) {
      const double d = std::hypot(px - x1, py - y1);
      if (d <= GETFENST10() && (found.empty() || d < best)) {
        found.assign(1, points[i]);
        best = d;
      }
    } else if (px >= lx && px <= hx && py >= ly && py <= hy) {
      found.push_back(points[i]);
    }
  }
  return found;
}

int32_t FirstOf(int32_t list) {
  int32_t cursor = list, value = 0;
  LISNEXT(cursor, value);
  return value;
}

void UnmarkAll(int32_t& points) {
  while (points > 0) {
    int32_t p = 0;
    points = LISPOP(points, p);
    if (p > 0) Mark(p, kMarkRemoved);
  }
}

}  // namespace

void NETZPDELPKT(const int32_t& meshList, int32_t& points, const double& x1, const double& y1, const double& x2,
                 const double& y2) {
  const int32_t mesh = FirstOf(meshList);
  if (mesh <= 0) return;
  const bool single = x1 == x2 && y1 == y2;
  const bool add = Services().IGTPAR(166) != 2;
  for (const int32_t p : MeshPointsAt(mesh, x1, y1, x2, y2, single)) {
    const bool marked = FINDLIS(points, p) != 0;
    if (add && !marked) {
      points = LISPUSH(points, p);
      Mark(p, kMarkShown);
    } else if (!add && marked) {
      REMLIS(points, p);
      Mark(p, kMarkRemoved);
    }
  }
}

void NETZPDELZURUECK(int32_t& meshList, int32_t& points) {
  if (points > 0)
    UnmarkAll(points);
  else
    DropMesh(meshList);
}

void NETZPDELRESET(int32_t& meshList, int32_t& points) {
  UnmarkAll(points);
  DropMesh(meshList);
}

void NETZPDELENDE(int32_t& meshList, int32_t& points) {
  const int32_t mesh = FirstOf(meshList);
  if (mesh > 0 && points > 0) {
    static int32_t all[kMaxPoints];
    int32_t count = 0;
    NETZPKTE(mesh, all, kMaxPoints, count);
    std::vector<int32_t> kept;
    for (int32_t i = 0; i < count; ++i)
      if (FINDLIS(points, all[i]) == 0) kept.push_back(all[i]);
    UnmarkAll(points);
    DropMesh(meshList);
    ReplaceMesh(mesh, kept.data(), static_cast<int32_t>(kept.size()));
  }
  UnmarkAll(points);
  DropMesh(meshList);
}

void NETZPDELZEIG(const int32_t& points) {
  for (int32_t cursor = points, p = 0; LISNEXT(cursor, p) != 0;)
    if (p > 0) Mark(p, kMarkShown);
}

Cmd_EING_NETZ_PDEL::Cmd_EING_NETZ_PDEL() : Cmd_Select(1416, 5554, 1) {
  SetSelectionPrompts(13136, 13137, 13138);
  filterCode = kMeshesOnly;
}

int32_t Cmd_EING_NETZ_PDEL::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  meshList = 0;
  selection = 0;
  return Cmd_Select::Start(view, previous, restart);
}

void Cmd_EING_NETZ_PDEL::End(GraphikInput& view, int32_t by) {
  NETZPDELRESET(meshList, selection);
  Cmd_Select::End(view, by);
}

void Cmd_EING_NETZ_PDEL::GetPrompt(std::u16string& text) {
  if (meshList <= 0 && windowState == 0)
    text = tirk::res::Text16(13139);
  else
    Cmd_Select::GetPrompt(text);
}

void Cmd_EING_NETZ_PDEL::PickAt(GraphikInput&, double x, double y) {
  if (meshList <= 0)
    NETZWAHL(x, y, meshList);
  else
    NETZPDELPKT(meshList, selection, x, y, x, y);
}

void Cmd_EING_NETZ_PDEL::SelectWindow(double x1, double y1, double x2, double y2) {
  if (meshList > 0) NETZPDELPKT(meshList, selection, x1, y1, x2, y2);
}

void Cmd_EING_NETZ_PDEL::ClearSelection() { NETZPDELZURUECK(meshList, selection); }

void Cmd_EING_NETZ_PDEL::Finish() { NETZPDELENDE(meshList, selection); }

void Cmd_EING_NETZ_PDEL::RedrawKept() { NETZPDELZEIG(selection); }

namespace {

// The active meshes of the selection, taken out of its marker slot; the
// selection list is freed.
std::vector<int32_t> TakeMeshes(int32_t& selection) {
  int32_t slotList = 0;
  NIMMMARKLIS(slotList, kSelectionSlot);
  if (slotList > 0 && slotList != selection) DELLIS(slotList);
  std::vector<int32_t> meshes;
  for (int32_t cursor = selection, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj <= 0) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.cls == 2 && e.type == kMeshType && e.act > 0) meshes.push_back(obj);
  }
  if (selection > 0) DELLIS(selection);
  selection = 0;
  return meshes;
}

// The old object out of the drawing and the new ones in, drawn; both noted
// for the undo step.
void Swap(int32_t old, int32_t parts, int32_t& made, int32_t& replaced) {
  KernelServices& k = Services();
  k.ZEIGELEM(old, 0);
  AUSOBJ(old);
  replaced = LISPUSH(replaced, old);
  for (int32_t c = parts, part = 0; LISNEXT(c, part) != 0;) {
    ADDOBJ(part);
    k.ZEIGELEM(part, 1);
    made = LISPUSH(made, part);
  }
}

void RecordReplacement(int32_t made, int32_t replaced) {
  if (replaced <= 0) return;
  REVLIS(made);
  REVLIS(replaced);
  UNDOANF();
  UNDOPUSH(kUndoReplaced, made, replaced);
  UNDOENDE();
}

}  // namespace

void NETZNEUWAHL(int32_t& selection) {
  int32_t made = 0, replaced = 0;
  for (const int32_t obj : TakeMeshes(selection)) {
    int32_t record = 0;
    NETZNEUTRI(obj, record);
    if (record <= 0) continue;
    int32_t fresh = 0;
    NEWOBJ(fresh, 2, kMeshType, 1, record);
    int32_t one = LISPUSH(0, fresh);
    Swap(obj, one, made, replaced);
    DELLIS(one);
  }
  RecordReplacement(made, replaced);
}

void NETZLOESWAHL(int32_t& selection) {
  int32_t made = 0, replaced = 0;
  for (const int32_t obj : TakeMeshes(selection)) {
    int32_t parts = 0;
    NETZZERLEG(ReadObj(obj).rec, parts);
    Swap(obj, parts, made, replaced);
    DELLIS(parts);
  }
  RecordReplacement(made, replaced);
}

Cmd_EING_NETZ_LOES::Cmd_EING_NETZ_LOES()
    : SelectionRoutineCommand({1418, 5555, 13143, 13144, 13145, kMeshesOnly, NETZLOESWAHL}) {}

Cmd_EING_NETZ_NEU::Cmd_EING_NETZ_NEU()
    : SelectionRoutineCommand({1417, 5555, 13140, 13141, 13142, kMeshesOnly, NETZNEUWAHL}) {}

Cmd_EING_NETZ_DATEI::Cmd_EING_NETZ_DATEI() : F1Command(1414, 13132) {}

int32_t Cmd_EING_NETZ_DATEI::Execute(GraphikInput&) {
  NETZDATEI();
  return 1;
}

Cmd_DLG_EING_NETZ_DATEI::Cmd_DLG_EING_NETZ_DATEI() {
  openMode = 1;
  fileParam = kMeshFileParam;
  pathSlot = kMeshFolderSlot;
  title = tirk::res::HasText(13053) ? tirk::res::Text(13053) : std::string();
  filter = GetPfadFilter(kMeshFolderSlot);
  filterIndex = 1;
  keepExtension = 1;
}

Cmd_EING_NETZ::Cmd_EING_NETZ() {
  SetSubs<Cmd_EING_NETZ_EING, Cmd_EING_NETZ_DATEI, Cmd_EING_NETZ_PEIN, Cmd_EING_NETZ_PDEL, Cmd_EING_NETZ_NEU,
          Cmd_EING_NETZ_LOES, Cmd_EING_NETZ_LOCH>(5449);
}

void NETZLOCH(int32_t& meshList, int32_t& outline) {
  KernelServices& k = Services();
  k.ZEIGMARKPKT(999);
  int32_t mesh = 0;
  if (meshList > 0) {
    int32_t cursor = meshList;
    LISNEXT(cursor, mesh);
  }
  if (mesh > 0 && outline > 0) {
    for (int32_t cursor = outline, figure = 0; LISNEXT(cursor, figure) != 0;) k.ZEIGELEM(figure, 0);
    int32_t count = 0, kind = 0;
    FGLISZU(outline, count, kind);
    int32_t held = 0;
    NIMMMARKLIS(held, kSelectionSlot);
    if (held > 0 && held != meshList) DELLIS(held);
    int32_t fresh = 0;
    ::NETZLOCH(mesh, outline, fresh);
    if (fresh > 0) {
      DELLIS(meshList);
      meshList = LISPUSH(0, fresh);
    }
    PUTMARKLIS(meshList, kSelectionSlot);
    ZEIGMARKLIS(kSelectionSlot, 1);
  }
  k.ZEIGMARKPKT(999);
  CALLG.wallInput.WFIGLISSAV = outline;
}

void NETZFREI(int32_t& meshList) { DropMesh(meshList); }

Cmd_EING_NETZ_LOCH::Cmd_EING_NETZ_LOCH() : Cmd_EinPoly(1419, {.promptText = 13146, .heightParam = 5552}) {}

int32_t Cmd_EING_NETZ_LOCH::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  phase = 0;
  meshList = 0;
  return Cmd_EinPoly::Start(view, previous, restart);
}

void Cmd_EING_NETZ_LOCH::End(GraphikInput& view, int32_t by) {
  Cmd_EinPoly::End(view, by);
  NETZFREI(meshList);
}

void Cmd_EING_NETZ_LOCH::BuildPrompt() {
  if (phase != 1) prompt = tirk::res::Text16(13147);
  else Cmd_EinPoly::BuildPrompt();
}

void Cmd_EING_NETZ_LOCH::AddPoint(double x, double y) {
  if (phase == 1) {
    Cmd_EinPoly::AddPoint(x, y);
    return;
  }
  NETZWAHL(x, y, meshList);
  if (meshList > 0) phase = 1;
}

void Cmd_EING_NETZ_LOCH::UndoPoint() {
  if (phase == 1 && lastPoint > 0) {
    Cmd_EinPoly::UndoPoint();
    return;
  }
  NETZFREI(meshList);
  phase = 0;
}

void Cmd_EING_NETZ_LOCH::Finish() {
  if (phase == 1) {
    if (segmentList > 0) {
      NETZLOCH(meshList, segmentList);
    } else {
      NETZFREI(meshList);
      phase = 0;
    }
  }
  Cmd_EinPoly::Finish();
}
