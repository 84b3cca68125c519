#include "model/FileStandIns.h"

#include "kernel/kernel_state.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"

namespace Ao::standin {

namespace {
int32_t g_written = 0;
int32_t g_highestRead = 0;
}  // namespace

void ResetElementNumbers() {
  g_written = 0;
  g_highestRead = 0;
}

int32_t CadWriteElementNumber(CadFile& file, int32_t obj) {
  ++g_written;
  file.WriteInt(g_written);
  if (obj > 0) IdxMemSetTag(obj, g_written);
  return 0;
}

int32_t CadReadElementNumber(CadFile& file, int32_t& isNew) {
  const int32_t n = file.ReadInt();
  isNew = n > g_highestRead ? 1 : 0;
  if (isNew) g_highestRead = n;
  return n;
}

void SkipPunkt3D(CadFile& file) {
  const int32_t n = file.ReadInt();
  if (n <= CDATEI.pointCounter) return;
  CDATEI.pointCounter = n;
  double xyz[3];
  file.ReadDoubles(xyz, 3);
}

}  // namespace Ao::standin

