#include "model/KernelCallWrappers.h"

#include "kernel/element_file.h"
#include "kernel/kernel_state.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"

void CadWriteElementNumber(CadFile& file, int32_t obj) {
  ++CELEM.recordCounter;
  file.WriteInt(CELEM.recordCounter);
  if (obj > 0) IdxMemSetTag(obj, CELEM.recordCounter);
}

int32_t CadReadElementNumber(CadFile& file, int32_t& isNew) {
  const int32_t n = file.ReadInt();
  isNew = n > CELEM.recordCounter ? 1 : 0;
  if (isNew) CELEM.recordCounter = n;
  return n;
}

void CadSkipPunkt3D(CadFile& file) {
  const int32_t n = file.ReadInt();
  if (n <= CDATEI.pointCounter) return;
  CDATEI.pointCounter = n;
  double xyz[3];
  file.ReadDoubles(xyz, 3);
}
