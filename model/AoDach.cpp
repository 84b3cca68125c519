#include "model/AoDach.h"

#include <cstring>

#include "kernel/dispatch.h"
#include "model/AoLeer.h"
#include "model/BodyShared.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "model/SolidBodyAccess.h"
#include "store/MemMem.h"

namespace Ao {

void Dach::Draw(VisitorGraf& visitor) {
  body::Draw(
      *this, visitor, layer, material, &faceList, &edgeList, 1, labelPoint, number,
      [](OTyp& object, VisitorGraf& visitor, int32_t mode) {
        const auto& d = static_cast<Dach&>(object);
        if (const auto section = GetModelVisitorOps().roofSection)
          section(visitor, d.layer, d.material, d.edgeList, d.faceList, d.attachedList, 0, mode);
      },
      true);
}

}  // namespace Ao

int32_t PUTDACH(int32_t& record, const int32_t& layer, const int32_t& material, const int32_t& figures,
                const int32_t& faces, const int32_t& dependents, const int32_t& number) {
  return Ao::solid::Put<Ao::Dach>(record, layer, material, figures, faces, dependents, number);
}

void GETDACH(const int32_t& record, int32_t& layer, int32_t& material, int32_t& figures, int32_t& faces,
             int32_t& dependents, int32_t& number, int32_t& refPoint) {
  Ao::solid::Get<Ao::Dach>(record, layer, material, figures, faces, dependents, number, refPoint);
}

void DELDACH(int32_t& record) { Ao::DelRecord<Ao::Dach>(record); }
int32_t GETDACHPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::Dach>(record, code); }
void SETDACHPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::Dach>(record, code, value);
}

int32_t PUTEFL(int32_t& record, const int32_t& layer, const int32_t& material, const int32_t& figures,
               const int32_t& faces, const int32_t& dependents, const int32_t& number) {
  return Ao::solid::Put<Ao::EFl>(record, layer, material, figures, faces, dependents, number);
}

void GETEFL(const int32_t& record, int32_t& layer, int32_t& material, int32_t& figures, int32_t& faces,
            int32_t& dependents, int32_t& number) {
  int32_t none = 0;
  Ao::solid::Get<Ao::EFl>(record, layer, material, figures, faces, dependents, number, none);
}

void DELEFL(int32_t& record) { Ao::DelRecord<Ao::EFl>(record); }
int32_t GETEFLPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::EFl>(record, code); }
void SETEFLPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::EFl>(record, code, value);
}

int32_t PUTBK(int32_t& record, const int16_t& a, const int16_t& b, const int32_t* values) {
  uint8_t bytes[40] = {};
  const int32_t header[2] = {0, 0};
  std::memcpy(bytes, header, sizeof header);
  std::memcpy(bytes + 8, &a, 2);
  std::memcpy(bytes + 10, &b, 2);
  std::memcpy(bytes + 12, values, 6 * sizeof(int32_t));
  record = MemPutBytes(bytes, static_cast<int32_t>(sizeof bytes));
  return record;
}

namespace {

template <class Kind>
void RegisterBody(ElementKind kind) {
  KindRoutines r = RegisteredKindRoutines(kind);
  Ao::AddRecordRoutines<Kind>(r);
  RegisterKindRoutines(kind, r);
}

}  // namespace

void RegisterRoofFamilyKinds() {
  RegisterBody<Ao::Dach>(ElementKind::Dach);
  RegisterBody<Ao::EFl>(ElementKind::EFl);
  RegisterBody<Ao::Leer>(ElementKind::Leer);
  RegisterBody<Ao::Netz>(ElementKind::Netz);
}
