#include "model/FileStandIns.h"

#include "kernel/element_file.h"
#include "kernel/kernel_state.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"

namespace Ao::standin {

// The numbers run on the kernel's record counter, which the kernel's own
// element writers and readers use in the same file.
void ResetElementNumbers() { CELEM.recordCounter = 0; }

int32_t CadWriteElementNumber(CadFile& file, int32_t obj) {
  ++CELEM.recordCounter;
  file.WriteInt(CELEM.recordCounter);
  if (obj > 0) IdxMemSetTag(obj, CELEM.recordCounter);
  return 0;
}

int32_t CadReadElementNumber(CadFile& file, int32_t& isNew) {
  const int32_t n = file.ReadInt();
  isNew = n > CELEM.recordCounter ? 1 : 0;
  if (isNew) CELEM.recordCounter = n;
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

#include "kernel/area_outline.h"
#include "kernel/face_lists.h"
#include "model/AoFlaeche.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace Ao::standin {

int32_t AreaFromFigures(int32_t subtype, const int32_t* figures, int32_t count) {
  // The kernel's routine gives the figures of a too long outline up; a
  // wall's edge lists still hold them, so such an outline is refused here.
  if (count <= 0 || count > kMaxOutline) return 0;
  int32_t made = 0, area = 0, error = 0;
  FLFGLIS(subtype, figures, count, made, area, error);
  return error == 0 ? area : 0;
}

void ReverseAreaOutline(int32_t area) {
  if (area > 0) REVFLA(area, 0);
}

void SubdivideArcs(int32_t&) {}
void ApplyCurrentMaterial(int32_t) {}

}  // namespace Ao::standin
