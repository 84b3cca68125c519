#include "graphics/VisitorDump.h"

#include "model/AObj.h"
#include "model/ModelVisitors.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kSymbolClass = 4;
constexpr int32_t kSymbolDefinition = 1;

}  // namespace

int32_t VisitorDump::Run(int32_t list, int32_t extra) {
  ++m_runDepth;
  Visitor3D::VisitList(list, extra);
  --m_runDepth;
  if (m_runDepth == 0) {
    for (int32_t definition : m_markedDefinitions) IdxMemSetMark(definition, 0);
    m_markedDefinitions.clear();
  }
  return 0;
}

int32_t VisitorDump::Accept(ObjRef& reference) {
  if (Visitor3D::Accept(reference) == 0) return 0;
  if (reference.objClass != kSymbolClass || reference.typeCode != kSymbolDefinition) return 1;
  if (m_symbolOnce != 1) return 1;
  if (IdxMemIsMarked(reference.objectNumber)) return 0;
  MarkDefinition(reference.objectNumber);
  return 1;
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
    OwnerRefScope owner(parent);
    v.Run(list, owner.Extra());
  };
  ops.dumpObject = [](VisitorDump& v, int32_t obj, ObjRef* parent) {
    // A placed symbol's definition: its members count as used through it.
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
