#include "kernel/dispatch.h"
#include "model/AoPoly.h"

#include "kernel/object_table.h"
#include "model/AoFlaeche.h"
#include "model/ElementSkip.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "model/PolyModule.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

namespace Ao {

namespace {
constexpr int32_t kExtraOffset = 16;
static_assert(kExtraOffset + 4 == Poly::kRecordSize);
}  // namespace

void DumpLayerAndList(OTyp& object, VisitorDump& visitor, int16_t& layer, int32_t list) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  DumpLayer(visitor, object, layer);
  if (ops.dumpList) ops.dumpList(visitor, list, object.ref);
}

template <ElementKind K>
int32_t LayerAndList<K>::Insert() {
  int32_t obj = 0;
  return PutObject(*this, this->kObjClass, this->kTypeCode, obj);
}

template <ElementKind K>
void LayerAndList<K>::HeadFields(RecordIO& io, bool listReadOnly) {
  io.Field<8>(layer, Att{1});
  io.Field<12>(figureList, Att{11, listReadOnly});
}

template class LayerAndList<ElementKind::Poly>;
template class LayerAndList<ElementKind::TxtB>;
template class LayerAndList<ElementKind::ETxt>;

void Poly::Fields(RecordIO& io) {
  // The figures are the polyline's own.
  HeadFields(io, true);
  io.Field<10>(viewCode, Att{5});
  io.Field<kExtraOffset>(extra);
}

void Poly::Dump(VisitorDump& visitor) { DumpLayerAndList(*this, visitor, layer, figureList); }

void Poly::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return;
  if (!ops.setLayer || ops.setLayer(visitor, layer) == 0) return;
  if (!ops.blockInView || ops.blockInView(visitor, figureList, 1) == 0) return;
  if (ops.visitList) ops.visitList(visitor, figureList, ref);
}

int32_t Poly::Delete() {
  ReleaseFigurList(figureList);
  return OTyp::Delete();
}

void Poly::Skip(CadFile& file) {
  file.ReadInt();  // element number
  file.ReadInt();  // layer
  file.ReadInt();  // view code
  if (file.Version() > 1400) file.ReadInt();
  SkipObjectList(file);
}

}  // namespace Ao

void PUTPOLY(int32_t& obj, const int32_t& layer, const int32_t& figureList, const int32_t& viewCode,
             const int32_t& extra) {
  Ao::Poly poly;
  poly.layer = static_cast<int16_t>(layer);
  poly.figureList = figureList;
  poly.viewCode = static_cast<int16_t>(viewCode);
  poly.extra = extra;
  Ao::PutObject(poly, Ao::Poly::kObjClass, Ao::Poly::kTypeCode, obj);
}

int32_t GETPOLY(const int32_t& record, int32_t& layer, int32_t& figureList, int32_t& viewCode, int32_t& extra) {
  Ao::ByHandle<Ao::Poly> k(record);
  layer = k.object.layer;
  figureList = k.object.figureList;
  viewCode = k.object.viewCode;
  extra = k.object.extra;
  return extra;
}

int32_t GETPOLYPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::Poly>(record, code); }

void SETPOLYPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::Poly>(record, code, value);
}

void DELPOLY(int32_t& record) { Ao::DelRecord<Ao::Poly>(record); }

void RegisterPolyKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::Poly);
  Ao::AddRecordRoutines<Ao::Poly>(r);
  // The element module's record and list operations.
  AddPolyModuleRoutines(r);
  RegisterKindRoutines(ElementKind::Poly, r);
}
