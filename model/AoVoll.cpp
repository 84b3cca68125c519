#include "kernel/dispatch.h"
#include "model/AoVoll.h"

#include <cstdio>

#include "model/BodyShared.h"
#include "model/ModelVisitors.h"
#include "model/SolidBodyAccess.h"
#include "store/CadFile.h"

namespace Ao {

void Voll::Draw(VisitorGraf& visitor) {
  body::Draw(
      *this, visitor, layer, material, &faceList, &edgeList, 1, labelPoint, number,
      [](OTyp& object, VisitorGraf& visitor, int32_t mode) {
        const auto& v = static_cast<Voll&>(object);
        if (const auto section = GetModelVisitorOps().solidSection)
          section(visitor, v.layer, v.material, v.edgeList, v.faceList, v.attachedList, 0, mode);
      },
      false);
}

}  // namespace Ao

int32_t PUTVOLL(int32_t& record, const int32_t& layer, const int32_t& material, const int32_t& edgeList,
                const int32_t& faceList, const int32_t& attachedList, const int32_t& number) {
  return Ao::solid::Put<Ao::Voll>(record, layer, material, edgeList, faceList, attachedList, number);
}

void GETVOLL(const int32_t& record, int32_t& layer, int32_t& material, int32_t& edgeList, int32_t& faceList,
             int32_t& attachedList, int32_t& number, int32_t& labelPoint) {
  Ao::solid::Get<Ao::Voll>(record, layer, material, edgeList, faceList, attachedList, number, labelPoint);
}

void DELVOLL(int32_t& record) { Ao::DelRecord<Ao::Voll>(record); }
int32_t GETVOLLATT(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::Voll>(record, code); }
void PUTVOLLATT(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::Voll>(record, code, value);
}

void SCHREIBNR(const int32_t& file, const int32_t& number, int32_t& error) {
  error = 0;
  CadFile* stream = CadFileFromHandle(file);
  if (!stream) {
    error = 10090;
    return;
  }
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%d", number);
  char16_t text[16];
  for (int i = 0; i < n; ++i) text[i] = static_cast<char16_t>(digits[i]);
  try {
    stream->WriteInt(n);
    stream->WriteWChars(text, n);
  } catch (const BinFile::Error&) {
    error = 10090;
  }
}

void RegisterVollKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::Voll);
  Ao::AddRecordRoutines<Ao::Voll>(r);
  RegisterKindRoutines(ElementKind::Voll, r);
}
