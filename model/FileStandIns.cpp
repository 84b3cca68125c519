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
