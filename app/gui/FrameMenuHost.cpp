#include "app/gui/FrameMenuHost.h"
#include "graphics/RealtimeView.h"

#include "app/doc/AutoSave.h"
#include "app/doc/OrvFile.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/MenuMode.h"
#include "app/gui/RuntimeMenus.h"
#include "app/gui/WxIds.h"
#include "params/gui/ParamDialogBar.h"

#include <wx/radiobut.h>

#include <algorithm>
#include <vector>

void FrameMenuHost::SwitchMenu(GraphikInput&, int32_t menuSet, int32_t menu) { SetMenuMode(frame_, menuSet, menu); }

void FrameMenuHost::ShowParamBar(int32_t id, int32_t relayout) { frame_.ShowParamBar(id, relayout != 0); }

void FrameMenuHost::SetSubmenu(int32_t id) { frame_.SetSubmenu(id); }

void FrameMenuHost::GetMenuState(int32_t* mainMenu, int32_t* submenu) {
  int m = 0, s = 0;
  frame_.GetMenuState(&m, &s);
  if (mainMenu) *mainMenu = m;
  if (submenu) *submenu = s;
}

void FrameMenuHost::FocusParamField(bool last) {
  ParamDialogBar* bar = frame_.GetParamBar();
  if (!bar) return;
  std::vector<wxWindow*> stops;
  for (wxWindow* child : bar->GetChildren())
    if (child->IsShown() && child->IsEnabled() && child->AcceptsFocus()) stops.push_back(child);
  if (stops.empty()) return;
  if (last) std::reverse(stops.begin(), stops.end());
  auto isOption = [](const wxWindow* w) {
    const int id = FromWxId(w->GetId());
    return id >= 8000 && id <= 8999;
  };
  // An option button hands the focus to the checked one of its group.
  wxWindow* target = stops.front();
  if (isOption(target)) {
    for (wxWindow* w : stops) {
      if (!isOption(w)) break;
      if (auto* radio = dynamic_cast<wxRadioButton*>(w); radio && radio->GetValue()) {
        target = w;
        break;
      }
    }
  }
  target->SetFocus();
}

void FrameMenuHost::UpdateCommandUI() { UpdateAllCommandUI(&frame_); }

void FrameMenuHost::AutoSaveNow() {
  if (g_curDoc) g_curDoc->GetAutoSave().OnTimeUp();
}

void FrameMenuHost::ClearScene() {
  if (RealtimeView* view = CurrentRealtimeView()) view->ClearScene();
}
