#include "commands/Cmd_TRAF_AXORENDER.h"

#include <cmath>

#include "commands/GraphikInput.h"
#include "commands/ViewSwitch.h"
#include "graphics/RealtimeView.h"
#include "graphics/VisitorExtent.h"
#include "kernel/element_list.h"
#include "kernel/views.h"
#include "model/SectionDefinition.h"
#include "model/SectionView.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"

namespace {

constexpr int32_t kEmptyBar = 101;
constexpr int32_t kLineView = 7;
constexpr int32_t kRenderView = 4;
constexpr int32_t kWireFrame = 1;
constexpr int32_t kSwitchOff = 1;

void ClearScene() {
  if (RealtimeView* realtime = CurrentRealtimeView()) realtime->ClearScene();
}

}  // namespace

int32_t Cmd_TRAF_AXORENDER::Start(GraphikInput& view, int32_t previous, int32_t) {
  if (ParInt(kParAxoView.id) == kSwitchOff) return 0;
  m_previous = previous;
  view.ShowParamBar(kEmptyBar);
  view.SetPrompt(u"");
  GetViewCode(m_viewCode, m_section);
  double xmin = 0, ymin = 0, zmin = 0, xmax = 0, ymax = 0, zmax = 0;
  ObjListExtent(GETOBJLIS(), xmin, ymin, zmin, xmax, ymax, zmax);
  // Along the plan's diagonal from the left back corner, looking down at 45 degrees.
  int32_t flag = 0;
  ANSLINIE(xmin, ymax, zmin, xmax, ymin, std::atan(1.0), kLineView, flag);
  SETANSSCHALTER();
  ClearScene();
  SetRenderModeParams(kRenderView);
  view.PostCommand(kRedraw);
  return 1;
}

void Cmd_TRAF_AXORENDER::End(GraphikInput& view, int32_t by) {
  ClearScene();
  if (ParInt(kParRenderMode.id) == kRenderView) {
    SetRenderModeParams(kWireFrame);
    int32_t code = 0, section = 0;
    GetViewCode(code, section);
    // A view the user chose meanwhile stays.
    if (code == kLineView && m_viewCode != kLineView)
      SwitchView(m_viewCode, m_section);
    else
      view.PostCommand(kRedraw);
  }
  if (by == 0 && m_previous != 0) view.PostCommand(m_previous);
  SetParInt(kParAxoView.id, kSwitchOff);
}
