#include "commands/WandFiguren.h"

#include <algorithm>

#include "graphics/Visitor3D.h"
#include "model/AoFlaeche.h"
#include "store/MemMem.h"

void WandFiguren::Load(int32_t h) {
  handle = h;
  count = 0;
  std::fill(lists, lists + kMaxLists, 0);
  if (handle <= 0) return;
  MEMGETI(handle, lists, kMaxLists, count);
  count = std::clamp(count, 0, kMaxLists);
}

int32_t WandFiguren::Store() {
  handle = 0;
  if (count > 0) MEMPUTI(handle, lists, count);
  return handle;
}

void WandFiguren::Update() {
  if (handle > 0 && count > 0) MEMSETI(handle, lists, count);
}

int32_t WandFiguren::Delete() {
  for (int32_t i = 0; i < count; ++i) ReleaseFigurList(lists[i]);
  if (handle > 0) MEMLOESI(handle);
  handle = 0;
  count = 0;
  return 0;
}

void WandFiguren::Visit(Visitor3D& visitor) {
  for (int32_t i = 0; i < count; ++i) visitor.VisitList(lists[i], 0);
}
