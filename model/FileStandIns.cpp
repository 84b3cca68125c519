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

#include "model/AoFlaeche.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace Ao::standin {

int32_t AreaFromFigures(int32_t subtype, const int32_t* figures, int32_t count) {
  constexpr int32_t kMaxFigures = 400;
  if (count <= 0 || count > kMaxFigures) return 0;
  int32_t list = 0;
  for (int32_t i = 0; i < count; ++i) LISAPPEND(list, figures[i]);
  int32_t area = 0;
  PUTFLCH(subtype, list, 0, area);
  return area;
}

void ReverseAreaOutline(int32_t area) {
  if (area <= 0) return;
  int32_t type = 0, figures = 0, material = 0;
  GETFLCH(type, figures, material, area);
  REVLIS(figures);
  UPDFLCH(area, type, figures, material);
}

void SubdivideArcs(int32_t&) {}
void ApplyCurrentMaterial(int32_t) {}

}  // namespace Ao::standin
