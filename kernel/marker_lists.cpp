#include "kernel/marker_lists.h"

#include "kernel/KernelServices.h"
#include "kernel/arc_drawing.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_points.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/type_filter.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

SelectionRuns g_runs;

constexpr int32_t kHighestSlotWord = kMarkerListSlots + 1;

bool ListSlot(int32_t slot) { return slot >= 1 && slot <= kMarkerListSlots; }

void DrawPointMarker(int32_t point, int32_t kind) {
  double x = 0, y = 0, z = 0;
  GETPKT(point, x, y, z);
  MARKPKT(x, y, z, kind);
}

// One entry in the style of its slot (mode 2 highlighted, 3 normal).
void DrawEntry(int32_t entry, int32_t slot, int32_t mode) {
  if (entry < 1) return;
  if (slot == 1) {
    DrawPointMarker(entry, mode == 2 ? 2 : 3);
  } else if (slot >= 2 && slot <= 6) {
    Services().ZEIGELEM(entry, mode);
  } else if (slot == 9 || slot == 10) {
    Services().ZEIGELEMFL(entry, mode);
  }
}

bool IsRoomArea(int32_t obj) {
  const ObjEntry e = ReadObj(obj);
  return e.cls == 2 && e.type == 16;
}

void DrawSlot(int32_t slot, int32_t flag) {
  if (!ListSlot(slot) || slot == 7 || slot == 8) return;
  const int32_t mode = flag != 0 ? 2 : 3;
  const int32_t list = CALLG.markerLists[slot];
  int32_t cursor = list, value = 0;
  if (slot == 1) {
    while (LISNEXT(cursor, value)) DrawEntry(value, 1, mode);
    return;
  }
  if (slot == 3) {
    int32_t object = 0;
    while (LISNEXT(cursor, value) && LISNEXT(cursor, object)) Services().ZEIGELEM(object, mode);
    return;
  }
  // Room areas first, so that the elements on top of them stay visible.
  while (LISNEXT(cursor, value))
    if (value > 0 && IsRoomArea(value)) DrawEntry(value, slot, mode);
  cursor = list;
  while (LISNEXT(cursor, value))
    if (value > 0 && !IsRoomArea(value)) DrawEntry(value, slot, mode);
}

}  // namespace

void PUTMARKLIS(const int32_t& list, const int32_t& slot) {
  if (slot == kHighestSlotWord) {
    CALLG.markerListTop = list;
  } else if (ListSlot(slot)) {
    CALLG.markerLists[slot] = list;
    if (slot > CALLG.markerListTop) CALLG.markerListTop = slot;
  }
}

void GETMARKLIS(const int32_t& slot, int32_t& list) { list = ListSlot(slot) ? CALLG.markerLists[slot] : 0; }

void NIMMMARKLIS(int32_t& list, const int32_t& slot) {
  list = 0;
  if (!ListSlot(slot)) return;
  DrawSlot(slot, 0);
  list = CALLG.markerLists[slot];
  CALLG.markerLists[slot] = 0;
}

void ReleaseMarkedList(int32_t slot, int32_t kept) {
  int32_t marked = 0;
  NIMMMARKLIS(marked, slot);
  if (marked > 0 && marked != kept) DELLIS(marked);
}

void ZEIGMARKLIS(const int32_t& slot, const int32_t& flag) {
  if (slot == kEveryMarkerSlot) {
    for (int32_t s = 1; s <= CALLG.markerListTop && s <= kMarkerListSlots; ++s) DrawSlot(s, flag);
    return;
  }
  DrawSlot(slot, flag);
}

void RESWAHL(int32_t& list) {
  SETTYPMOD(0);
  int32_t slotList = 0;
  NIMMMARKLIS(slotList, 4);
  // The slot normally holds this very list; a different one goes too.
  if (slotList > 0 && slotList != list) DELLIS(slotList);
  if (list > 0) DELLIS(list);
  list = 0;
}

void MARKWAHLADD(int32_t& list, const int32_t& obj) {
  list = LISPUSH(list, obj);
  PUTMARKLIS(list, 4);
  ZEIGMARKELEM(obj, 4, 1);
}

void WAHLMISCH(int32_t& list, int32_t& found, const int32_t& slot) {
  if (Services().IGTPAR(166) == 1) {
    if (list < 1) {
      REVLIS(found);
      list = found;
      found = 0;
      PUTMARKLIS(list, slot);
      ZEIGMARKLIS(slot, 1);
      return;
    }
    int32_t value = 0;
    while (found > 0) {
      found = LISPOP(found, value);
      if (value > 0 && FINDLIS(list, value) == 0) {
        list = LISPUSH(list, value);
        ZEIGMARKELEM(value, slot, 1);
      }
    }
  } else {
    int32_t value = 0;
    while (found > 0) {
      found = LISPOP(found, value);
      if (value > 0 && FINDLIS(list, value) != 0) {
        REMLIS(list, value);
        ZEIGMARKELEM(value, slot, 0);
      }
    }
  }
  found = 0;
  PUTMARKLIS(list, slot);
}

void WAHLFENSTER(const int32_t& kind, const int32_t& mode, const int32_t&, const double& x1, const double& y1,
                 const double& x2, const double& y2, int32_t& found) {
  found = 0;
  if ((kind >= 22 && kind <= 40) || (kind >= 46 && kind <= 49) || (kind >= 53 && kind <= 56)) return;
  if (g_runs.window == nullptr) return;
  found = g_runs.window(kind, mode, x1, y1, x2, y2);
}

void WAHLFENSTERMARK(const int32_t& kind, const int32_t& mode, int32_t& list, const double& x1, const double& y1,
                     const double& x2, const double& y2) {
  int32_t found = 0;
  WAHLFENSTER(kind, mode, list, x1, y1, x2, y2, found);
  WAHLMISCH(list, found, 4);
}

void KernelSelectPick(const int32_t& kind, const int32_t&, const int32_t&, const double& x, const double& y,
                      int32_t& found) {
  found = 0;
  if (g_runs.pick == nullptr) return;
  const int32_t element = g_runs.pick(kind, x, y);
  if (element > 0) found = element;
}

void KernelSelectAdd(int32_t& list, const int32_t& found, const int32_t& slot) {
  if (found < 1) return;
  int32_t one = LISPUSH(0, found);
  WAHLMISCH(list, one, slot);
}

void FLKANTEPICK(const int32_t& element, const double& x, const double& y, double& ox, double& oy, double& oz,
                 int32_t& figure) {
  figure = -1;
  ox = x;
  oy = y;
  oz = 0.0;
  if (g_runs.edge != nullptr && element > 0) figure = g_runs.edge(element, x, y, ox, oy, oz);
}

SelectionRuns SetSelectionRuns(const SelectionRuns& runs) {
  const SelectionRuns previous = g_runs;
  g_runs = runs;
  return previous;
}
