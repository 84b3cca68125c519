#include "model/StoreyUndo.h"

#include "kernel/undo_journal.h"
#include "model/LayerHost.h"
#include "model/StoreyTables.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Saved {
  std::vector<AGeschossTabelle> tables;
  int32_t current = 0;
};

std::map<int32_t, Saved>& SavedStates() {
  static std::map<int32_t, Saved> states;
  return states;
}
int32_t g_nextHandle = 1;

// The scene is built anew, and the rendered view drawn with it.
void RefreshScene() {
  LayerHost& host = GetLayerHost();
  host.ClearScene();
  host.RedrawActiveView();
}

bool SameStorey(const AGeschoss& a, const AGeschoss& b) {
  return a.name == b.name && a.number == b.number && a.flags == b.flags && a.floorLevel == b.floorLevel &&
         a.floorBuildUp == b.floorBuildUp && a.slabThickness == b.slabThickness && a.wallHeight == b.wallHeight &&
         a.sectionHeight == b.sectionHeight && a.from3D == b.from3D && a.to3D == b.to3D && a.from2D == b.from2D &&
         a.to2D == b.to2D;
}

bool SameTable(const AGeschossTabelle& a, const AGeschossTabelle& b) {
  if (a.Name() != b.Name() || a.GetCount() != b.GetCount() || a.GetCurrent() != b.GetCurrent()) return false;
  for (int32_t i = 0; i < a.GetCount(); ++i)
    if (!SameStorey(*a.GetGeschoss(i), *b.GetGeschoss(i))) return false;
  return true;
}

Saved Now() {
  Saved s;
  s.tables.assign(g_StoreyTables, g_StoreyTables + g_StoreyTableCount);
  s.current = g_CurStoreyTableIndex;
  return s;
}

void Restore(const Saved& s) {
  const std::size_t n = std::min<std::size_t>(s.tables.size(), kStoreyTableMax);
  for (std::size_t k = 0; k < n; ++k) g_StoreyTables[k] = s.tables[k];
  g_StoreyTableCount = static_cast<int32_t>(n);
  SelectStoreyTable(s.current < g_StoreyTableCount ? s.current : 0);
  // The real-time scene was built from the storeys undone or redone.
  RefreshScene();
}

}  // namespace

int32_t SaveStoreyTables() {
  const int32_t handle = g_nextHandle++;
  SavedStates()[handle] = Now();
  return handle;
}

void SwapSavedStoreyTables(int32_t handle) {
  const auto found = SavedStates().find(handle);
  if (found == SavedStates().end()) return;
  Saved before = std::move(found->second);
  found->second = Now();
  Restore(before);
}

void FreeSavedStoreyTables(int32_t handle) { SavedStates().erase(handle); }

bool StoreyTablesChangedSince(int32_t handle) {
  const auto found = SavedStates().find(handle);
  if (found == SavedStates().end()) return false;
  const Saved now = Now();
  if (now.current != found->second.current || now.tables.size() != found->second.tables.size()) return true;
  for (std::size_t k = 0; k < now.tables.size(); ++k)
    if (!SameTable(now.tables[k], found->second.tables[k])) return true;
  return false;
}

void RecordStoreyChange(int32_t handle) {
  if (!StoreyTablesChangedSince(handle)) {
    FreeSavedStoreyTables(handle);
    return;
  }
  // The real-time scene was built from the storeys as they were.
  RefreshScene();
  UNDOANF();
  UNDOPUSH(kUndoStoreyTables, handle, 0);
  UNDOENDE();
}

int32_t SavedStoreyTableCount() { return static_cast<int32_t>(SavedStates().size()); }
