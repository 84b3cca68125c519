#include "graphics/VisitorDump.h"

#include "kernel/element_kinds.h"
#include "model/AObj.h"
#include "model/AoLine.h"
#include "model/ModelVisitors.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/StoreChanges.h"

namespace {

constexpr int32_t kSymbolClass = 4;
constexpr int32_t kSymbolDefinition = 1;

}  // namespace

int32_t VisitorDump::Run(int32_t list, int32_t extra) {
  ++m_runDepth;
  // Member walks that need no line objects; a traced walk reads every
  // record as the live walk does.
  const MemberLines lines = MemberLineVisits();
  if (depth != 0 && list > 0 && lines != MemberLines::Visited && tirk::store::g_readTrace == nullptr)
    RunMembers(list, extra, lines);
  else
    Visitor3D::VisitList(list, extra);
  if (m_runDepth == 1) VisitWaiting();
  --m_runDepth;
  if (m_runDepth == 0) {
    for (int32_t definition : m_markedDefinitions) IdxMemSetMark(definition, 0);
    m_markedDefinitions.clear();
    m_enteredDefinitions.clear();
  }
  return 0;
}

void VisitorDump::RunMembers(int32_t cursor, int32_t extra, MemberLines lines) {
  int32_t obj = 0;
  while (MemListNext(cursor, obj)) {
    const ObjRef reference(obj, extra);
    if (reference.activity <= 0 || KindOf(reference.objClass, reference.typeCode) != ElementKind::Line) {
      VisitObject(obj, extra);
      continue;
    }
    if (lines == MemberLines::PassedOver) continue;
    int16_t pen = 0, lineType = 0;
    int32_t points[2] = {0, 0};
    if (!Ao::Line::ReadInPlace(reference.recordHandle, pen, lineType, points)) {
      ObjRef loaded = reference;
      lineType = Ao::Line(&loaded).lineType;
    }
    // Within the line's visit, as its report would come.
    ++depth;
    VisitLTypRef(nullptr, lineType);
    --depth;
  }
}

int32_t VisitorDump::Accept(ObjRef& reference) {
  if (Visitor3D::Accept(reference) == 0) return 0;
  if (reference.objClass != kSymbolClass || reference.typeCode != kSymbolDefinition) return 1;
  if (m_symbolOnce != 1) {
    if (!RepeatsMarkNothingNew()) return 1;
    const int64_t key = int64_t{reference.objectNumber} * 2 + (layerTestOff > 0 ? 1 : 0);
    return m_enteredDefinitions.insert(key).second ? 1 : 0;
  }
  if (IdxMemIsMarked(reference.objectNumber)) return 0;
  MarkDefinition(reference.objectNumber);
  return 1;
}

bool VisitorDump::DefersDefinitions() const {
  // A traced walk reads every record in the live walk's order.
  return m_runDepth > 0 && RepeatsMarkNothingNew() && (m_symbolOnce == 0 || MarksAlikeOnBothSides()) &&
         tirk::store::g_readTrace == nullptr;
}

void VisitorDump::DeferDefinition(int32_t definition) {
  m_waiting.push_back({definition, depth + 1, layerTestOff + 1});
}

void VisitorDump::VisitWaiting() {
  while (!m_waiting.empty()) {
    const WaitingDefinition next = m_waiting.back();
    m_waiting.pop_back();
    VisitAt(next.definition, next.depth, next.layerTestOff);
  }
}

void VisitorDump::VisitAt(int32_t definition, int32_t atDepth, int32_t atLayerTestOff) {
  const int32_t depthBefore = depth, layerTestOffBefore = layerTestOff;
  depth = atDepth;
  layerTestOff = atLayerTestOff;
  VisitObject(definition, 0);
  depth = depthBefore;
  layerTestOff = layerTestOffBefore;
}

void VisitorDump::MarkDefinition(int32_t definition) {
  IdxMemSetMark(definition, 1);
  m_markedDefinitions.push_back(definition);
}

void VisitorDump::VisitOther(Ao::OTyp& object) {
  Ao::OTyp* const outer = m_reporting;
  m_reporting = &object;
  object.Dump(*this);
  m_reporting = outer;
}

void VisitorDump::VisitLayerRef(Ao::OTyp*, int16_t&) {}

void VisitorDump::VisitLayerListRef(int32_t holder) { VisitLayerList(holder, *this); }

void VisitLayerList(int32_t holder, VisitorDump& visitor) {
  if (holder < 1) return;
  int32_t words[3] = {};
  MEMGETW(holder, words, 3);
  for (int32_t cursor = words[2], n = 0; MemListNext(cursor, n) != 0;) {
    int16_t copy = static_cast<int16_t>(n);
    visitor.VisitLayerRef(nullptr, copy);
  }
}
void VisitorDump::VisitFontRef(int32_t) {}
void VisitorDump::VisitLTypRef(Ao::OTyp*, int16_t&) {}
void VisitorDump::VisitPointRef(int32_t) {}
// No reference walk collects or maps pens: the report changes nothing (0).
int32_t VisitorDump::VisitPenRef(Ao::OTyp*, int16_t&) { return 0; }

void InstallModelDumpOps() {
  Ao::ModelVisitorOps ops = Ao::GetModelVisitorOps();
  ops.dumpLayer = [](VisitorDump& v, Ao::OTyp& object, int16_t& layer) { v.VisitLayerRef(&object, layer); };
  ops.dumpPoint = [](VisitorDump& v, int32_t& point) { v.VisitPointRef(point); };
  ops.dumpList = [](VisitorDump& v, int32_t list, ObjRef* parent) {
    // An empty list (most of a wall's nine): nothing to walk.
    if (list <= 0) return;
    OwnerRefScope owner(parent);
    v.Run(list, owner.Extra());
  };
  ops.dumpObject = [](VisitorDump& v, int32_t obj, ObjRef* parent) {
    // A placed symbol's definition: its members count as used through it.
    if (v.DefersDefinitions()) {
      v.DeferDefinition(obj);
      return;
    }
    OwnerRefScope owner(parent);
    ++v.depth;
    ++v.layerTestOff;
    v.VisitObject(obj, owner.Extra());
    --v.layerTestOff;
    --v.depth;
  };
  Ao::SetModelVisitorOps(ops);

  Ao::VisitorBridge bridge = Ao::GetVisitorBridge();
  bridge.dumpLineType = [](VisitorDump& v, int16_t& lineType) { v.VisitLTypRef(v.ReportingObject(), lineType); };
  bridge.dumpPen = [](VisitorDump& v, int16_t& pen) { v.VisitPenRef(v.ReportingObject(), pen); };
  bridge.dumpFont = [](VisitorDump& v, int16_t& font) { v.VisitFontRef(font); };
  Ao::SetVisitorBridge(bridge);
}
