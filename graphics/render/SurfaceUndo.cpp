#include "graphics/render/SurfaceUndo.h"

#include "graphics/DrawServices.h"
#include "kernel/KernelServices.h"
#include "kernel/material_record.h"
#include "model/AoFlaeche.h"
#include "model/ObjRef.h"
#include "params/ParamIds.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

#include <vector>

namespace {

constexpr int32_t kRenderDisplay = 4;
SurfaceChangeHook g_hook = nullptr;

struct Group {
  int32_t element = 0, area = 0, material = 0, smooth = 0;
};

bool NextGroup(int32_t& cursor, Group& g) {
  return LISNEXT(cursor, g.element) != 0 && LISNEXT(cursor, g.area) != 0 && LISNEXT(cursor, g.material) != 0 &&
         LISNEXT(cursor, g.smooth) != 0;
}

}  // namespace

void SetSurfaceChangeHook(SurfaceChangeHook hook) { g_hook = hook; }

void SurfacesChanged(const int32_t* list) {
  if (g_hook) g_hook(list);
}

void FlMatUndoSwap(int32_t& list) {
  const bool rendered = DrawParInt(kParRenderMode) == kRenderDisplay;
  int32_t swapped = 0, lastDrawn = 0;
  Group g;
  for (int32_t cursor = list; NextGroup(cursor, g);) {
    ObjRef ref(g.area, 0);
    Ao::Flaeche area(&ref);
    const int32_t material = area.iflpm, smooth = area.iflnor;
    area.iflpm = g.material;
    area.iflnor = static_cast<int8_t>(g.smooth);
    area.Update();
    // Pushed last value first, so that the group reads in its order.
    swapped = LISPUSH(swapped, smooth);
    swapped = LISPUSH(swapped, material);
    swapped = LISPUSH(swapped, g.area);
    swapped = LISPUSH(swapped, g.element);
    if (!rendered && g.element != lastDrawn) {
      if (lastDrawn > 0) Services().ZEIGELEM(lastDrawn, 1);
      lastDrawn = g.element;
    }
  }
  if (!rendered && lastDrawn > 0) Services().ZEIGELEM(lastDrawn, 1);
  // The groups were pushed in reverse: their order back as recorded.
  int32_t ordered = 0;
  int32_t cursor = swapped;
  std::vector<Group> groups;
  while (NextGroup(cursor, g)) groups.push_back(g);
  for (const Group& h : groups) {
    ordered = LISPUSH(ordered, h.smooth);
    ordered = LISPUSH(ordered, h.material);
    ordered = LISPUSH(ordered, h.area);
    ordered = LISPUSH(ordered, h.element);
  }
  DELLIS(swapped);
  DELLIS(list);
  list = ordered;
  SurfacesChanged(&list);
}

void FlMatUndoFree(int32_t& list) {
  Group g;
  for (int32_t cursor = list; NextGroup(cursor, g);) {
    if (g.material <= 0) continue;
    int32_t handle = g.material;
    DELFLMAT(handle);
  }
  DELLIS(list);
}
