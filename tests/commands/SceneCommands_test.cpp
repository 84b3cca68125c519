#include "commands/SceneCommands.h"

#include "commands/GraphikInput.h"
#include "graphics/DrawServices.h"
#include "graphics/RealtimeView.h"
#include "model/LayerHost.h"
#include "model/LayerUndo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The display mode and what is posted to the view.
class SceneServices : public DrawServices {
 public:
  SceneServices() { previous = SetDrawServices(this); }
  ~SceneServices() override { SetDrawServices(previous); }
  int32_t GetParInt(int32_t id) override { return id == 5157 ? mode : 0; }
  void SetRenderModeParams(int32_t value) override {
    mode = value;
    log.push_back("mode " + std::to_string(value));
  }
  void PostViewCommand(int32_t id) override { log.push_back("post " + std::to_string(id)); }
  int32_t mode = 1;
  std::vector<std::string> log;
  DrawServices* previous = nullptr;
};

class FakeView : public RealtimeView {
 public:
  FakeView() { SetCurrentRealtimeView(this); }
  ~FakeView() override { SetCurrentRealtimeView(nullptr); }
  int32_t IsActive() const override { return active; }
  int32_t SceneState() const override { return state; }
  void SetSceneState(int32_t s) override { state = s; }
  int32_t BuildScene() override {
    ++builds;
    if (buildSucceeds) state = 1;
    return buildSucceeds ? 1 : 0;
  }
  void ClearScene() override {
    ++clears;
    state = 0;
  }
  void DeleteObject(int32_t) override {}
  int32_t active = 1, state = 0, builds = 0, clears = 0;
  bool buildSucceeds = true;
};

// Building the scene switches to the render display; a build that does
// not finish leaves the wire frame; both redraw.
TEST(SceneCommands, InitSceneBuildsAndShowsTheRenderDisplay) {
  struct Case {
    int32_t active, state;
    bool succeeds;
    int32_t builds;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {1, 0, true, 1, {"mode 1", "mode 4", "post 1017"}},
      {1, 0, false, 1, {"mode 1", "post 1017"}},
      {1, 1, true, 0, {"mode 4", "post 1017"}},
      {0, 0, true, 0, {"post 1017"}},
  };
  for (const Case& c : cases) {
    SceneServices services;
    FakeView view;
    view.active = c.active;
    view.state = c.state;
    view.buildSucceeds = c.succeeds;
    GraphikInput input;
    Cmd_OglInitScene command;
    EXPECT_EQ(command.Start(input, 0, 0), 0);
    EXPECT_EQ(view.builds, c.builds);
    EXPECT_EQ(services.log, c.log) << c.active << " " << c.state << " " << c.succeeds;
  }
}

// An update empties a built scene (the next frame builds it anew) and
// takes the change list; an inactive view leaves the list waiting.
TEST(SceneCommands, UpdateEmptiesTheSceneOfAnActiveView) {
  SceneServices services;
  FakeView view;
  GraphikInput input;
  Cmd_OglUpdateScene command;
  const int32_t changes = 42;
  view.active = 0;
  PostUpdateScene(&changes);
  EXPECT_EQ(command.Start(input, 0, 0), 0);
  EXPECT_EQ(PendingChangeList(), 42);
  view.active = 1;
  view.state = 1;
  services.mode = 4;
  services.log.clear();
  EXPECT_EQ(command.Start(input, 0, 0), 0);
  EXPECT_EQ(view.clears, 1);
  EXPECT_EQ(PendingChangeList(), 0);
  EXPECT_EQ(services.log, std::vector<std::string>{"post 1017"});
  services.mode = 1;
  services.log.clear();
  PostRedrawIfRendering();
  EXPECT_TRUE(services.log.empty());
}

// Layers switched or a layer step undone: the scene is emptied, and the
// render display (only) is redrawn.
TEST(SceneCommands, LayerChangesEmptyTheScene) {
  SceneLayerHost host;
  LayerHost* previous = SetLayerHost(&host);
  for (int32_t mode : {4, 1}) {
    SceneServices services;
    services.mode = mode;
    FakeView view;
    view.state = 1;
    EBENREFRESH();
    EXPECT_EQ(view.clears, 1);
    EXPECT_EQ(view.state, 0);
    EXPECT_EQ(services.log, mode == 4 ? std::vector<std::string>{"post 1017"} : std::vector<std::string>{});
  }
  SetLayerHost(previous);
}

}  // namespace
