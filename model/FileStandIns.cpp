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

#include "kernel/dispatch.h"
#include "kernel/object_table.h"
#include "model/AoLine.h"
#include "store/MemMem.h"

namespace Ao::standin {

void ReleaseFigurList(int32_t& list) {
  while (list > 0) {
    int32_t obj = 0;
    list = LISPOP(list, obj);
    ObjRef r(obj, 0);
    if (r.objClass != 1) continue;
    const int32_t type = r.typeCode;
    if (type == Line::kTypeCode) {
      Line line(&r);
      if (line.Release()) {
        MemFreeBytes(r.recordHandle);
        IdxMemFree(obj);
      }
    } else if ((type >= 3 && type <= 5) || type == 10) {
      DELREC(1, type, r.recordHandle);
    }
  }
  list = 0;
}

namespace {
void (*g_dropAreaUse)(int32_t) = nullptr;
}  // namespace

void SetDropAreaUseHook(void (*hook)(int32_t obj)) { g_dropAreaUse = hook; }

void DropAreaUse(int32_t obj) {
  if (obj > 0 && g_dropAreaUse) g_dropAreaUse(obj);
}

}  // namespace Ao::standin
