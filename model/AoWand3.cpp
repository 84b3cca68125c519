#include "kernel/dispatch.h"
#include "model/AoWand3.h"

#include "model/BodyShared.h"
#include "model/ModelVisitors.h"
#include "model/SolidBodyAccess.h"

namespace Ao {

void Wand3::Draw(VisitorGraf& visitor) {
  body::Draw(
      *this, visitor, layer, material, &faceList, &edgeList, 1, labelPoint, number,
      [](OTyp& object, VisitorGraf& visitor, int32_t mode) {
        if (const auto section = GetModelVisitorOps().oldWallSection)
          section(visitor, object.ref ? object.ref->recordHandle : 0, 0, mode);
      },
      true);
}

}  // namespace Ao

int32_t PUTWAND3(int32_t& record, const int32_t& layer, const int32_t& material, const int32_t& edgeList,
                 const int32_t& faceList, const int32_t& attachedList, const int32_t& number) {
  return Ao::solid::Put<Ao::Wand3>(record, layer, material, edgeList, faceList, attachedList, number);
}

void GETWAND3(const int32_t& record, int32_t& layer, int32_t& material, int32_t& edgeList, int32_t& faceList,
              int32_t& attachedList, int32_t& number, int32_t& labelPoint) {
  Ao::solid::Get<Ao::Wand3>(record, layer, material, edgeList, faceList, attachedList, number, labelPoint);
}

void DELWAND3(int32_t& record) { Ao::DelRecord<Ao::Wand3>(record); }
int32_t GETWAND3ATT(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::Wand3>(record, code); }
void PUTWAND3ATT(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::Wand3>(record, code, value);
}

void DUPWAND3(int32_t& record) {
  Ao::ByHandle<Ao::Wand3> k(record);
  Ao::Wand3& copy = k.object;
  copy.edgeList = 0;
  copy.faceList = 0;
  copy.attachedList = 0;
  copy.number = NEUELEMNR(0);
  copy.labelPoint = 0;
  record = copy.Store();
}

void RegisterWand3KindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::Wand3);
  Ao::AddRecordRoutines<Ao::Wand3>(r);
  r.dupRec = [](int32_t& record) { DUPWAND3(record); };
  RegisterKindRoutines(ElementKind::Wand3, r);
}
