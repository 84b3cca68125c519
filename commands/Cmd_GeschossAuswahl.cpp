#include "commands/Cmd_GeschossAuswahl.h"

#include <utility>

#include "app/Settings.h"
#include "commands/GraphikInput.h"
#include "commands/ViewSwitch.h"
#include "graphics/DrawServices.h"
#include "kernel/views.h"
#include "model/LayerHost.h"
#include "model/StoreyServices.h"
#include "model/StoreyTables.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/ZParameter.h"

namespace {

constexpr int32_t kFloorPlanView = 5;  // GETANSKD of the floor plan
constexpr int32_t kFloorPlanCode = 8;  // SwitchView's code for it
constexpr int32_t kRelative = 2;

StoreySelectionHost* g_host = nullptr;

}  // namespace

StoreySelectionHost* SetStoreySelectionHost(StoreySelectionHost* host) { return std::exchange(g_host, host); }

bool MakeStoreyCurrent(int32_t index) {
  AGeschossTabelle* table = g_CurStoreyTable;
  if (!table || index < 0 || index >= table->GetCount()) return false;
  if (index > 0) {
    // Rebased against the storey current so far, so that the values mean
    // the same heights inside the new storey as inside the old one.
    Parameter* relative = FindParameter(kParZStoreyRelative);
    if (relative && relative->GetInt() != kRelative) {
      relative->SetInt(kRelative);
      relative->RefreshInputs();
      SetZParamMode(0);
    }
  }
  const bool inFloorPlan = GETANSKD() == kFloorPlanView;
  const bool changed = index != table->GetCurrent();
  table->SetCurrent(index);
  // The real-time scene holds the storey shown so far: it is built anew for
  // the chosen one.
  if (changed) GetLayerHost().ClearScene();
  if (index > 0 && (inFloorPlan || IniReadEinstellungenInt("GeschossAutoGrundriss", 0) == 1) &&
      SwitchView(kFloorPlanCode, 0) != 0)
    return true;
  if (inFloorPlan) SetSectionRangeFrom(index);
  RefreshHeights();
  GetDrawServices().PostViewCommand(kRedraw);
  return true;
}

int32_t Cmd_GeschossAuswahl::Start(GraphikInput&, int32_t, int32_t) {
  if (!g_host || !g_CurStoreyTable) return 0;
  const int32_t chosen = g_host->ChooseStorey(*g_CurStoreyTable);
  if (chosen >= 0 && MakeStoreyCurrent(chosen)) g_host->StoreyChanged();
  return 0;
}

bool Cmd_GeschossAuswahl::Available() const { return g_host != nullptr; }
