#include "commands/VisFilter.h"

#include "commands/VisitorSnap.h"
#include "graphics/DrawServices.h"
#include "macro/MacroRuntime.h"
#include "model/ALayerTabelle.h"
#include "model/LayerServices.h"
#include "store/MemMem.h"

int32_t WithBlock() { return GetDrawServices().GetParInt(kParWithBlock) == 2 ? 1 : 0; }

void ObjectKind(int32_t obj, int32_t& objClass, int32_t& typeCode) {
  objClass = 0;
  typeCode = 0;
  if (obj <= 0) return;
  const ObjRef r(obj, 0);
  objClass = r.objClass;
  typeCode = r.typeCode;
}

VisFilter::VisFilter(VisitorSnap* o) : owner(o) {
  if (owner) owner->filter = this;
}

void VisFilter::Attach(VisitorSnap* visitor) {
  owner = visitor;
  if (owner) owner->filter = this;
}

void VisFilter::InitLayerRestriction() {
  currentLayerOnly = 0;
  DrawServices& d = GetDrawServices();
  if (d.GetParInt(kParCurrentLayerOnly) == 2) {
    currentLayerOnly = 1;
    currentLayer = d.GetParInt(kParCurrentLayer);
  }
}

int32_t VisFilter::LayerTestSuppressed() const {
  return owner && (owner->layerTestOff != 0 || owner->state1 != 0) ? 1 : 0;
}

int32_t VisFilter::OwnerDepth() const { return owner ? owner->depth : 0; }

int32_t VisFilter::AcceptObject(ObjRef*) { return 1; }

int32_t VisFilter::AcceptLayer(int32_t layer) {
  if (owner && owner->layerTestOff != 0) return 1;
  return Visitor3D::LayerVisible(layer);
}

int32_t VisFilter::AcceptLayerForEdit(int32_t layer) {
  if (LayerTestSuppressed()) return 1;
  if (currentLayerOnly == 1 && layer != currentLayer) return 0;
  if (ignoreLock == 1) return 1;
  // A hidden layer carries its number negated.
  const int32_t n = layer < 0 ? ~layer : layer;
  return LayerTableInUse().IsLocked(n) ? 0 : 1;
}

int32_t VisFilter::AcceptColour(int32_t colour, int32_t) {
  if (windowMode != 0 || colour != 0) return 1;
  return !owner || owner->fillBodyLevel <= 0 ? 1 : 0;
}

void VisFilter::Collect(ObjRef*, int32_t*, int32_t*) {}

int32_t VisFilter::ChooseElement(VSnapInfo* result) { return result ? result->GetPathElem(0) : 0; }

int32_t VisFilter::SnapLines() { return snapLines; }
int32_t VisFilter::SnapTexts() { return snapTexts; }
int32_t VisFilter::AcceptPart(int32_t) { return 1; }

int32_t VisFilter::GetPickedElem() { return owner ? owner->snapInfo.GetPathElem(0) : 0; }

int32_t VisFilter::GetPicked2DFigure() { return owner ? owner->snapInfo.GetLast2DFigure() : 0; }

void VisFilter::CollectByMode(ObjRef* ref, int32_t* listHead, int32_t* insideState) {
  if (!insideState) return;
  const int32_t s = *insideState;
  if (ref && listHead && ((windowMode == 2 && s == 2) || (windowMode == 3 && (s == 1 || s == 2))))
    *listHead = LISPUSH(*listHead, ref->objectNumber);
  *insideState = -1;
}

void VisFilter::CollectTopLevel(ObjRef* ref, int32_t* listHead, int32_t* insideState) {
  if (OwnerDepth() != 0) return;
  CollectByMode(ref, listHead, insideState);
}

CodedFilter::CodedFilter(const FilterRoutines& routines, VisitorSnap* o) : VisFilter(o), m_routines(routines) {
  snapLines = routines.lines;
  snapTexts = routines.texts;
  ignoreLock = routines.lock;
  if (routines.currentLayer) InitLayerRestriction();
}

int32_t CodedFilter::AcceptObject(ObjRef* ref) {
  return m_routines.accept ? m_routines.accept(*this, ref) : VisFilter::AcceptObject(ref);
}

int32_t CodedFilter::AcceptColour(int32_t colour, int32_t lineType) {
  return m_routines.colour ? m_routines.colour(*this, colour, lineType) : VisFilter::AcceptColour(colour, lineType);
}

int32_t CodedFilter::AcceptPart(int32_t partKind) {
  return m_routines.part ? m_routines.part(*this, partKind) : VisFilter::AcceptPart(partKind);
}

void CodedFilter::Collect(ObjRef* ref, int32_t* listHead, int32_t* insideState) {
  if (m_routines.collect)
    m_routines.collect(*this, ref, listHead, insideState);
  else
    VisFilter::Collect(ref, listHead, insideState);
}

int32_t CodedFilter::ChooseElement(VSnapInfo* result) {
  return m_routines.choose ? m_routines.choose(*this, result) : VisFilter::ChooseElement(result);
}

int32_t CodedFilter::GetPickedElem() {
  return m_routines.picked ? m_routines.picked(*this) : VisFilter::GetPickedElem();
}

int32_t CodedFilter::AcceptLayer(int32_t layer) {
  return m_routines.layer ? m_routines.layer(*this, layer) : VisFilter::AcceptLayer(layer);
}

namespace VisFilter1 {

Normal::Normal(VisitorSnap* o) : VisFilter(o) {
  snapLines = 1;
  snapTexts = 1;
  ignoreLock = 1;
}

int32_t Normal::AcceptObject(ObjRef* ref) {
  if (ref && ref->typeCode == 69 && MacroIsRunning()) return 0;
  return 1;
}

}  // namespace VisFilter1
