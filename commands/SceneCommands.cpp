#include "commands/SceneCommands.h"

#include "graphics/DrawServices.h"
#include "graphics/RealtimeView.h"
#include "params/ParamIds.h"

namespace {

constexpr int32_t kRedraw = 1017;
constexpr int32_t kUpdateScene = 1074;
constexpr int32_t kRendered = 4;

int32_t g_pendingChanges = 0;

}  // namespace

int32_t Cmd_OglInitScene::Start(GraphikInput&, int32_t, int32_t) {
  DrawServices& d = GetDrawServices();
  RealtimeView* view = CurrentRealtimeView();
  int32_t state = view ? view->SceneState() : 0;
  if (view && view->IsActive() != 0 && state == 0) {
    d.SetRenderModeParams(1);
    view->BuildScene();
    state = view->SceneState();
  }
  if (state != 0) d.SetRenderModeParams(kRendered);
  d.PostViewCommand(kRedraw);
  return 0;
}

void Cmd_OglInitScene::End(GraphikInput&, int32_t) {}

int32_t Cmd_OglUpdateScene::Start(GraphikInput&, int32_t, int32_t) {
  RealtimeView* view = CurrentRealtimeView();
  if (!view || view->IsActive() == 0) return 0;
  DrawServices& d = GetDrawServices();
  const int32_t mode = d.GetParInt(kParRenderMode);
  if (view->SceneState() != 0) view->ClearScene();
  if (mode == kRendered) d.PostViewCommand(kRedraw);
  g_pendingChanges = 0;
  return 0;
}

void Cmd_OglUpdateScene::End(GraphikInput&, int32_t) {}

void PostUpdateScene(const int32_t* changeList) {
  g_pendingChanges = changeList ? *changeList : 0;
  GetDrawServices().PostViewCommand(kUpdateScene);
}

int32_t PendingChangeList() { return g_pendingChanges; }

void PostRedrawIfRendering() {
  DrawServices& d = GetDrawServices();
  if (d.GetParInt(kParRenderMode) == kRendered) d.PostViewCommand(kRedraw);
}

void SceneLayerHost::ClearScene() {
  if (RealtimeView* view = CurrentRealtimeView()) view->ClearScene();
}

void SceneLayerHost::RedrawActiveView() { PostRedrawIfRendering(); }
