#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "InputTestEnv.h"
#include "app/MessageRecorder.h"
#include "commands/PickMarks.h"
#include "kernel/body_input.h"
#include "kernel/KernelTestEnv.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/wall_input.h"
#include "model/AFigur.h"
#include "model/AoFlaeche.h"
#include "model/AoMZug.h"
#include "model/AoWand.h"
#include "model/FigureKernel.h"
#include "model/ModelStartup.h"
#include "model/ObjRef.h"
#include "model/WallChecks.h"
#include "model/WallKindsEnv.h"
#include "params/ParamFakes.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "tests/support/UndoJournalSteps.h"

// Walls edited through the commands in the input view: the pick window,
// the wall kinds, an empty undo journal and the wall bar.
class WallEditingTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    PickWindow();
    RegisterWallKindsWithPlainLineTurn();
    UNDOINIT();
    WallBar();
  }
};

// The wall parameters of the kernel's wall input by kernel number; the
// others are the current document's (5000 + n).
class WallInputParameters : public RecordingServices {
 public:
  double GETPAR(int32_t n) override {
    const auto it = real.find(n);
    if (it != real.end()) return it->second;
    const Parameter* p = FindParameter(5000 + n);
    return p ? p->GetDouble() : 0.0;
  }
  int32_t IGTPAR(int32_t n) override {
    const auto it = integer.find(n);
    if (it != integer.end()) return it->second;
    const Parameter* p = FindParameter(5000 + n);
    return p ? p->GetInt() : 0;
  }
  std::map<int32_t, double> real{{62, 0.3}};
  std::map<int32_t, int32_t> integer{{63, 1}, {857, 1}, {7, 4}, {16, 2}};
};

namespace wallopen {

// A chain of walls through the points (guide left: the thickness lies to
// the right of the direction); the finished element's walls.
inline std::vector<int32_t> FinishWalls() {
  WANDENDE();
  const std::vector<int32_t> list = ListValues(GETOBJLIS());
  if (list.empty()) return {};
  const ObjEntry e = ReadObj(list.back());
  if (e.cls == 3 && e.type == 3) {
    int32_t walls = 0;
    GETMZUG(e.rec, walls);
    return ListValues(walls);
  }
  return {list.back()};
}
// The guide points lie at height z.
inline std::vector<int32_t> Walls(std::initializer_list<XY> points, double z = 0.0) {
  WANDINIT();
  WANDPARAM();
  int32_t figures = 0, current = 0;
  bool first = true;
  for (const XY& p : points) {
    int32_t n = 0;
    NEWPKT(p.x, p.y, z, n);
    if (!first) {
      PKTREF(current);
      const int32_t pts[2] = {current, n};
      int32_t obj = 0;
      PUTFIG(1, 5, 1, pts, 0, obj);
      figures = LISPUSH(figures, obj);
      int32_t error = 0;
      WANDSEGNEU(figures, current, 1, error);
    }
    current = n;
    first = false;
  }
  return FinishWalls();
}
// A wall along an arc from the start about the centre (kind 3 counter-clockwise).
inline std::vector<int32_t> ArcWall(XY start, XY centre, XY end, int32_t kind = 3) {
  WANDINIT();
  WANDPARAM();
  int32_t s = 0, m = 0, e = 0, figures = 0, obj = 0, error = 0;
  NEWPKT(start.x, start.y, 0.0, s);
  NEWPKT(centre.x, centre.y, 0.0, m);
  NEWPKT(end.x, end.y, 0.0, e);
  const int32_t pts[3] = {s, m, e};
  PUTFIG(kind, 5, 1, pts, 0, obj);
  figures = LISPUSH(figures, obj);
  int32_t current = e;
  WANDSEGNEU(figures, current, 1, error);
  return FinishWalls();
}
inline Ao::Wand Wall(int32_t obj) {
  ObjRef r(obj, 0);
  return Ao::Wand(&r);
}
// A line between two new world points at height z.
inline int32_t Line(XY a, XY b, double z = 0.0) {
  AFigur f;
  f.subtype = AFigur::kLine;
  f.pt[0] = Punkt3D(a.x, a.y, z);
  f.pt[1] = Punkt3D(b.x, b.y, z);
  return f.PutFObjekt(1);
}
inline Punkt3D P(XY p, double z = 0.0) { return Punkt3D(p.x, p.y, z); }
// The voids attached to the wall.
inline std::vector<int32_t> Voids(int32_t wall) {
  std::vector<int32_t> voids;
  for (int32_t v : ListValues(GETATT(wall, 6))) {
    const ObjEntry e = ReadObj(v);
    if (e.cls == 2 && e.type == 4) voids.push_back(v);
  }
  return voids;
}
// The faces of a void (attribute 12 of its representative).
inline std::vector<int32_t> Faces(int32_t body) { return ListValues(GETATT(body, 12)); }
inline std::vector<int32_t> Outline(int32_t area) {
  int32_t type, figs, material;
  GETFLCH(type, figs, material, area);
  return ListValues(figs);
}
// The plan points of the face's figures.
inline std::set<XY> Corners(int32_t area) {
  std::set<XY> corners;
  for (int32_t f : Outline(area)) {
    const AFigur c(f, 1);
    corners.insert({c.pt[0].x, c.pt[0].y});
    corners.insert({c.pt[1].x, c.pt[1].y});
  }
  return corners;
}
// The void's face lying at height z (its figures' points all there).
inline int32_t FaceAt(int32_t body, double z) {
  for (int32_t face : Faces(body)) {
    bool all = true;
    for (int32_t f : Outline(face)) {
      const AFigur c(f, 1);
      all = all && std::fabs(c.pt[0].z - z) < 1e-9 && std::fabs(c.pt[1].z - z) < 1e-9;
    }
    if (all) return face;
  }
  return 0;
}
// Every corner of the outline joins exactly two of its figures.
inline bool ClosedLoop(int32_t area) {
  const std::vector<int32_t> figs = Outline(area);
  if (figs.size() < 2) return false;
  std::map<XY, int> degree;
  for (int32_t f : figs) {
    const AFigur c(f, 1);
    ++degree[{c.pt[0].x, c.pt[0].y}];
    ++degree[{c.pt[1].x, c.pt[1].y}];
  }
  return std::all_of(degree.begin(), degree.end(), [](const auto& d) { return d.second == 2; });
}

// Every edge of the body's faces belongs to exactly two of them.
inline bool ClosedBody(int32_t body) {
  std::map<int32_t, int> uses;
  for (int32_t face : Faces(body))
    for (int32_t f : Outline(face)) ++uses[f];
  return !uses.empty() &&
         std::all_of(uses.begin(), uses.end(), [](const auto& u) { return u.second == 2; });
}

}  // namespace wallopen

// Fresh stores and kernel, the model's kinds, the parameters of one
// document; walls are entered through the kernel's wall input.
class WallOpeningTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    SetKernelServices(&params);
    previousRecords_ = SetElementRecords(nullptr);
    InitModelKinds();
    RegisterWallKindsWithPlainLineTurn();
    UNDOINIT();
    RegisterParameters();
    CreateDocParameters(table);
    previousTable_ = SetCurrentParamTable(&table);
    ResetPickMarks();
    SetDouble(5012, 0.0);
    SetDouble(5013, 2.0);
  }
  void TearDown() override {
    SetCurrentParamTable(previousTable_);
    FreeParamDescs();
    SetElementRecords(previousRecords_);
    KernelTest::TearDown();
  }

  static void SetDouble(int32_t id, double v) { FindParameter(id)->SetDouble(v); }

  WallInputParameters params;
  ParamTable table;
  ParamTable* previousTable_ = nullptr;
  const ElementRecords* previousRecords_ = nullptr;
  MessageRecorder messages;
};
