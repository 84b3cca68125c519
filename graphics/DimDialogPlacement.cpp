#include "graphics/DimDialogPlacement.h"

#include <map>

namespace {

struct Entry {
  int32_t unchanged = 1;
  DialogPlacement placement;
};

std::map<uint16_t, Entry>& Placements() {
  static std::map<uint16_t, Entry> map;
  return map;
}

int32_t Width(const DialogRect& r) { return r.right - r.left; }
int32_t Height(const DialogRect& r) { return r.bottom - r.top; }

// The entry of a known key, or a new one holding the window's placement (null then).
Entry* Known(uint16_t key, PlacementWindow& window) {
  auto& map = Placements();
  const auto it = map.find(key);
  if (it != map.end()) return &it->second;
  Entry e;
  e.placement = window.GetPlacement();
  map.emplace(key, e);
  return nullptr;
}

}  // namespace

int32_t RestoreDialogPlacement(uint16_t key, bool sizeFlag, PlacementWindow& window) {
  if (key == 0) return 0;
  Entry* e = Known(key, window);
  if (!e) return 0;
  if (e->unchanged == 0) {
    DialogPlacement p = e->placement;
    if (!sizeFlag) {
      const DialogRect current = window.WindowRect();
      p.normal.right = p.normal.left + Width(current);
      p.normal.bottom = p.normal.top + Height(current);
    }
    window.SetPlacement(p);
  } else {
    const int32_t w = Width(e->placement.normal), h = Height(e->placement.normal);
    e->placement = window.GetPlacement();
    if (sizeFlag) {
      e->placement.normal.right = e->placement.normal.left + w;
      e->placement.normal.bottom = e->placement.normal.top + h;
    }
    window.SetPlacement(e->placement);
  }
  return 1;
}

int32_t RestoreDialogSize(uint16_t key, PlacementWindow& window) {
  if (key == 0) return 0;
  Entry* e = Known(key, window);
  if (!e) return 0;
  const int32_t w = Width(e->placement.normal), h = Height(e->placement.normal);
  e->placement = window.GetPlacement();
  e->placement.showCmd = 0;
  e->placement.normal.right = e->placement.normal.left + w;
  e->placement.normal.bottom = e->placement.normal.top + h;
  window.SetPlacement(e->placement);
  return 1;
}

void SaveDialogPlacement(uint16_t key, bool, PlacementWindow& window) {
  if (key == 0) return;
  const auto it = Placements().find(key);
  if (it == Placements().end()) return;
  Entry& e = it->second;
  const int32_t left = e.placement.normal.left, top = e.placement.normal.top;
  e.placement = window.GetPlacement();
  if (e.unchanged == 1) e.unchanged = e.placement.normal.left == left && e.placement.normal.top == top ? 1 : 0;
}

void ClearDialogPlacements() { Placements().clear(); }
