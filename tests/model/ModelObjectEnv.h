#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "kernel/KernelTestEnv.h"
#include "model/AObj.h"
#include "model/AoLine.h"
#include "model/AoPoint.h"
#include "model/AoPoly.h"
#include "model/AoVoll.h"
#include "model/AoWand3.h"
#include "model/KernelAccess.h"
#include "kernel/object_table.h"
#include "kernel/attributes.h"
#include "model/ModelVisitors.h"
#include "model/ModelElementRecords.h"
#include "model/ModelStartup.h"
#include "kernel/element_records.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "model/MatTable.h"
#include "model/ModelState.h"

// Stand-in visitors of the model tests: a plain tag type that the recording
// operations below take for a drawing, snapping, reference or writing visitor.
class VisitorGraf {};
class VisitorSnap {};
class VisitorDump {};
class VisitorWrite {};

// What the model objects asked of the visitors.
struct VisitorLog {
  int32_t mask = 2;
  int32_t layersDrawn = 1;
  int32_t viewId = 0;
  int32_t drawingKind = 0;
  int32_t inView = 1;
  std::vector<int32_t> layersAsked;
  std::vector<std::pair<int32_t, int32_t>> lines;
  std::vector<int32_t> visitedLists;
  std::vector<int32_t> blockTests;
  std::vector<int32_t> bodyFaceCounts;
  std::vector<int32_t> materialNames;
  std::vector<std::pair<int32_t, int32_t>> labels;
  std::vector<int32_t> sections;
  std::vector<int32_t> dumpedLayers;
  std::vector<int32_t> dumpedPoints;
  std::vector<int32_t> dumpedLists;
  std::vector<int32_t> areaSnaps;
};

inline VisitorLog& Log() {
  static VisitorLog log;
  return log;
}

inline Ao::ModelVisitorOps RecordingOps() {
  Ao::ModelVisitorOps ops;
  ops.drawKindMask = [](VisitorGraf&) { return Log().mask; };
  ops.setLayer = [](VisitorGraf&, int32_t layer) {
    Log().layersAsked.push_back(layer);
    return Log().layersDrawn;
  };
  ops.setColourLineType = [](VisitorGraf&, int32_t, int32_t) { return 1; };
  ops.line3D = [](VisitorGraf&, int32_t a, int32_t b) { Log().lines.emplace_back(a, b); };
  ops.visitList = [](VisitorGraf&, int32_t list, ObjRef*) { Log().visitedLists.push_back(list); };
  ops.blockInView = [](VisitorGraf&, int32_t& list, int32_t) {
    Log().blockTests.push_back(list);
    return Log().inView;
  };
  ops.viewId = [](VisitorGraf&) { return Log().viewId; };
  ops.drawingKind = [](VisitorGraf&) { return Log().drawingKind; };
  ops.drawMode = [](VisitorGraf&) { return 7; };
  ops.drawBodyFaces = [](VisitorGraf&, Ao::OTyp&, const int32_t*, const int32_t*, int32_t count, int32_t) {
    Log().bodyFaceCounts.push_back(count);
    return 1;
  };
  ops.drawMaterialName = [](VisitorGraf&, int32_t material, const int32_t*, int32_t) {
    Log().materialNames.push_back(material);
  };
  ops.drawElementLabel = [](VisitorGraf&, int32_t point, int32_t number) { Log().labels.emplace_back(point, number); };
  ops.wallSection = [](VisitorGraf&, int32_t, int32_t mode) { Log().sections.push_back(mode); };
  ops.oldWallSection = [](VisitorGraf&, int32_t, int32_t, int32_t mode) { Log().sections.push_back(mode); };
  ops.solidSection = [](VisitorGraf&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t mode) {
    Log().sections.push_back(mode);
  };
  ops.snapSetLayer = [](VisitorSnap&, int32_t) { return Log().layersDrawn; };
  ops.drawBodyAreas = [](Ao::OTyp&, VisitorSnap&, const int32_t*, int32_t count, const int32_t*, int32_t) {
    Log().areaSnaps.push_back(count);
  };
  ops.dumpLayer = [](VisitorDump&, Ao::OTyp&, int16_t& layer) { Log().dumpedLayers.push_back(layer); };
  ops.dumpPoint = [](VisitorDump&, int32_t& point) { Log().dumpedPoints.push_back(point); };
  ops.dumpList = [](VisitorDump&, int32_t list, ObjRef*) { Log().dumpedLists.push_back(list); };
  return ops;
}

// Kernel and stores fresh, the kinds of the model registered, the visitors
// recorded.
class ModelObjectTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    ResetModelState();
    Log() = VisitorLog{};
    Ao::SetModelVisitorOps(RecordingOps());
    DropDumpBridge();
    previousRecords_ = SetElementRecords(nullptr);
    InitModelKinds();
    MATINIT();
  }
  void TearDown() override {
    SetElementRecords(previousRecords_);
    Ao::SetModelVisitorOps({});
    DropDumpBridge();
    ResetModelState();
    KernelTest::TearDown();
  }

  // The dump visitors' line type, pen and font reports go with the dump
  // operations replaced above: a test's InitScreenKinds() left them, and a
  // save would mark line types and fonts through them by halves.
  static void DropDumpBridge() {
    Ao::VisitorBridge bridge = Ao::GetVisitorBridge();
    bridge.dumpLineType = nullptr;
    bridge.dumpPen = nullptr;
    bridge.dumpFont = nullptr;
    Ao::SetVisitorBridge(bridge);
  }

  const ElementRecords* previousRecords_ = nullptr;

  static int32_t NewPoint(double x, double y, double z) { return PktMemNew(x, y, z); }
  static void Counts(int32_t point, int32_t& refs, int32_t& uses) {
    double x, y, z;
    int32_t link = 0, stamp = 0, tag = 0;
    PKTGETALL(point, x, y, z, link, refs, uses, stamp, tag);
  }
  // A line with its points referenced as a holder would take them.
  static int32_t NewLine(int32_t a, int32_t b) {
    Ao::Line line;
    line.points[0] = a;
    line.points[1] = b;
    return line.Insert();
  }
  static int32_t Record(int32_t obj) {
    int32_t c, t, a, record = 0;
    GETOBJ(obj, c, t, a, record);
    return record;
  }
  static int32_t List(std::initializer_list<int32_t> values) {
    int32_t list = 0;
    for (int32_t v : values) LISAPPEND(list, v);
    return list;
  }
};
