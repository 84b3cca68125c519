#include "model/AoEMau.h"

#include "model/AoFlaeche.h"
#include "model/AoPoly.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"

namespace Ao {

void EMau::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return;
  if (!ops.setLayer || ops.setLayer(visitor, layer) == 0) return;
  if (ops.setJointMode) ops.setJointMode(visitor, 1);
  if (ops.visitList)
    for (int32_t list : lists) ops.visitList(visitor, list, ref);
  if (ops.setJointMode) ops.setJointMode(visitor, 0);
}

void EMau::Dump(VisitorDump& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  DumpLayer(visitor, *this, layer);
  if (ops.dumpList)
    for (int32_t list : lists) ops.dumpList(visitor, list, ref);
}

int32_t EMau::Insert() {
  int32_t obj = 0;
  return PutObject(*this, kObjClass, kTypeCode, obj);
}

}  // namespace Ao

void UPDEMAU(const int32_t& record, const int32_t& layer, const int32_t& material, const int32_t* lists,
             const int32_t& count) {
  Ao::ByHandle<Ao::EMau> h(record);
  h.object.layer = static_cast<int16_t>(layer);
  h.object.material = static_cast<int16_t>(material);
  for (int32_t i = 0; i < Ao::EMau::kLists; ++i) h.object.lists[i] = i < count ? lists[i] : 0;
  h.object.Update();
}

void DELEMAU(int32_t& record) { Ao::DelRecord<Ao::EMau>(record); }

void SETEMAUPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  if (code != 1) return;
  Ao::ByHandle<Ao::EMau> h(record);
  h.object.layer = static_cast<int16_t>(value);
  h.object.Update();
}
