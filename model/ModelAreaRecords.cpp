#include "model/ModelAreaRecords.h"

#include "kernel/element_records.h"
#include "model/AoFlaeche.h"

namespace {

int32_t PutArea(const AreaFields& f) {
  int32_t obj = 0;
  return PUTFLCH2(f.type, f.normalFlag, f.outline, f.material, f.number, obj);
}

void GetArea(int32_t obj, AreaFields& f) { GETFLCH2(f.type, f.normalFlag, f.outline, f.material, f.number, obj); }

void UpdArea(int32_t obj, int32_t type, int32_t outline, int32_t material) { UPDFLCH(obj, type, outline, material); }

void EinAusArea(int32_t obj, int32_t change) { EINAUSFLCH(obj, change); }

}  // namespace

void InstallModelAreaRecords() {
  static ElementRecords table;
  table = Records();
  table.putArea = PutArea;
  table.getArea = GetArea;
  table.updArea = UpdArea;
  table.einAusArea = EinAusArea;
  SetElementRecords(&table);
}
