#include "commands/ViewSwitch.h"

#include <utility>

#include "commands/GraphikInput.h"
#include "graphics/DrawServices.h"
#include "io/NamedViews.h"
#include "kernel/view_store.h"
#include "model/SectionView.h"
#include "model/StoreyServices.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"

namespace {

constexpr int32_t kParViewKind = 5031;
constexpr int32_t kHeightKind = 15;
constexpr int32_t kSectionsDialog = 1116;
constexpr int32_t kNamedViewsDialog = 1119;

ViewNameDialogs* g_dialogs = nullptr;

}  // namespace

void RefreshHeights() {
  ParamTable* table = GetCurrentParamTable();
  if (!table) return;
  for (int32_t i = 0; i < kParamCount; ++i)
    if (Parameter* p = table->At(i); p && p->GetKind() == kHeightKind) p->RefreshInputs();
}

int32_t SwitchView(int32_t code, int32_t argument) {
  if (code < 0 || code > 9) return 0;
  switch (code) {
    case 6:
      ActivateSection(argument);
      break;
    case 8:
      if (ApplyCurrentStorey() == 0) return 0;
      break;
    case 9:
      ActivateNamedView(argument);
      break;
    default: {
      int32_t error = 0;
      ANSWECHSEL(code, error);
      if (error != 0) return 0;
    }
  }
  RefreshHeights();
  GetDrawServices().PostViewCommand(kRedraw);
  if (Parameter* p = FindParameter(kParViewKind)) p->NotifyChanged(nullptr);
  return 1;
}

int32_t TrafoCommand::Start(GraphikInput&, int32_t, int32_t) {
  Apply();
  return 0;
}

void TrafoCommand::Apply() { SwitchView(code, 0); }

ViewNameDialogs* SetViewNameDialogs(ViewNameDialogs* dialogs) { return std::exchange(g_dialogs, dialogs); }

void CmdSchnittNamen::Apply() {
  int32_t n = id >= 1121 && id <= 1155 ? id - 1120 : 0;
  if (id == kSectionsDialog) n = g_dialogs ? g_dialogs->ChooseSection() + 1 : 0;
  if (n >= 1) SwitchView(6, n);
}

bool CmdSchnittNamen::Available() const { return id != kSectionsDialog || g_dialogs != nullptr; }

bool CmdEmNamen::Available() const { return id != kNamedViewsDialog || g_dialogs != nullptr; }

void CmdGrundrissNamen::Apply() { SwitchView(8, 0); }

void CmdEmNamen::Apply() {
  int32_t n = id >= 1161 && id <= 1195 ? id - 1160 : 0;
  if (id == kNamedViewsDialog) {
    if (!g_dialogs) return;
    n = g_dialogs->ChooseNamedView() + 1;
    if (n < 1) return;
  }
  // Even without a named view there the current view is stored.
  SwitchView(9, n);
}
