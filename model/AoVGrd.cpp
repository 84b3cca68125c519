#include "model/AoVGrd.h"

#include "kernel/dispatch.h"
#include "kernel/object_table.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "model/ElementSkip.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

namespace {
constexpr int32_t kCodeFigures = 11;
// The draw-kind mask's bit of bodies.
constexpr int32_t kDrawsBodies = 2;
}  // namespace

namespace Ao {

void VGrd::Fields(RecordIO& io) {
  io.Field<8>(set);
  io.Field<12>(figures, Att{kCodeFigures});
}

void VGrd::Dump(VisitorDump& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (ops.dumpList) ops.dumpList(visitor, figures, ref);
}

void VGrd::Draw(VisitorGraf& visitor) {
  // No layer test of its own: the figures make theirs.
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || !ops.visitList) return;
  if ((ops.drawKindMask(visitor) & kDrawsBodies) != 0) ops.visitList(visitor, figures, ref);
}

int32_t VGrd::Delete() {
  DELOBJLIS(figures);
  figures = 0;
  return OTyp::Delete();
}

void SkipForeground(CadFile& file) {
  file.ReadInt();
  file.ReadInt();
  SkipObjectList(file);
}

}  // namespace Ao

int32_t PUTVGRD(int32_t& obj, const int32_t& figures, const int32_t& set) {
  Ao::VGrd g;
  g.figures = figures;
  g.set = set;
  return Ao::PutObject(g, Ao::VGrd::kObjClass, Ao::VGrd::kTypeCode, obj);
}

void GETVGRD(const int32_t& record, int32_t& figures, int32_t& set) {
  Ao::ByHandle<Ao::VGrd> g(record);
  figures = g.object.figures;
  set = g.object.set;
}

int32_t GETVGRDATT(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::VGrd>(record, code); }
void PUTVGRDATT(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::VGrd>(record, code, value);
}
void DELVGRD(int32_t& record) { Ao::DelRecord<Ao::VGrd>(record); }

void RegisterVGrdKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::VGrd);
  Ao::AddRecordRoutines<Ao::VGrd>(r);
  RegisterKindRoutines(ElementKind::VGrd, r);
}
