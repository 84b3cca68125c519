#include "commands/SceneCommands.h"

#include "app/ErrorReport.h"
#include "commands/GraphikInput.h"
#include "graphics/DrawServices.h"
#include "graphics/RealtimeView.h"
#include "graphics/VisitorPktMark.h"
#include "kernel/dispatch.h"
#include "kernel/element_list.h"
#include "kernel/engine_objects.h"
#include "kernel/object_table.h"
#include "params/ParamIds.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kUpdateScene = 1074;
constexpr int32_t kRendered = 4;
constexpr int32_t kWireFrame = 1;
constexpr int32_t kLightMaps = 2;
constexpr int32_t kDrawsDirectly = 2;
constexpr int32_t kUpdateMessage = 13541;  // "Szene ändern ..."
constexpr int32_t kElements = 2;
constexpr int32_t kGroups = 3;
constexpr int32_t kBlocks = 6;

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
  if (mode != kRendered) view->ClearScene();
  if (view->SceneState() == kLightMaps) {
    view->ClearScene();
    if (mode == kRendered) d.PostViewCommand(kRedraw);
  }
  if (mode == kRendered && d.GetParInt(kParRealTimeTakesWindow) == kDrawsDirectly) d.PostViewCommand(kRedraw);
  if (view->SceneState() == 0) {
    g_pendingChanges = 0;
    return 0;
  }
  const std::vector<int32_t> objects = BuildUpdateList(g_pendingChanges);
  if (mode == kRendered) d.SetRenderModeParams(kWireFrame);

  RealtimeProgress& progress = GetRealtimeProgress();
  progress.Open(kUpdateMessage);
  progress.Show(0);
  bool keepGoing = progress.KeepGoing();
  bool complete = objects.empty();
  view->BeginUpdate();
  const int32_t count = static_cast<int32_t>(objects.size());
  int32_t sum = 0, shown = 0;
  for (size_t i = 0; keepGoing && !complete; ++i) {
    const int32_t error = view->UpdateObject(objects[i]);
    sum += 100;
    const int32_t percent = sum / count;
    complete = percent >= 100 || i + 1 == objects.size();
    if (!complete && percent != shown) {
      progress.Show(percent);
      shown = percent;
    }
    if (error != 0) {
      complete = true;
      break;
    }
    if (!complete) keepGoing = progress.KeepGoing();
  }
  view->EndUpdate();
  progress.Close();
  if (GetPendingErrorId() != 0) ShowPendingError();

  int32_t restore = mode;
  if (complete) {
    view->SetSceneState(1);
  } else {
    view->ClearScene();
    if (mode == kRendered) restore = kWireFrame;
  }
  d.SetRenderModeParams(restore);
  if (mode == kRendered) d.PostViewCommand(kRedraw);
  g_pendingChanges = 0;
  return 0;
}

void Cmd_OglUpdateScene::End(GraphikInput&, int32_t) {}

std::vector<int32_t> BuildUpdateList(int32_t changes) {
  std::vector<int32_t> objects;
  PktMemNewStamp(0);
  {
    VisitorPktMark mark;
    int32_t previous = 0;
    for (int32_t cursor = changes, record[4] = {0, 0, 0, 0}; LISNEXT(cursor, record[0]) != 0;) {
      for (int k = 1; k < 4; ++k) LISNEXT(cursor, record[k]);
      if (record[0] == previous) continue;
      previous = record[0];
      if (record[0] > 0) mark.VisitObject(record[0], 0);
    }
  }
  std::vector<int32_t> touched;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.act >= 0 && TESTERSELE(e.cls, e.type, e.rec) == 1) touched.push_back(obj);
  }
  PktMemNewStamp(0);
  objects.reserve(touched.size());
  for (int32_t obj : touched) {
    const int32_t cls = ReadObj(obj).cls;
    if (cls != kElements && cls != kGroups && cls != kBlocks) continue;
    DeleteEngineObjects(obj);
    objects.push_back(obj);
  }
  return objects;
}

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
