#include "commands/SceneCommands.h"

#include "commands/GraphikInput.h"
#include "graphics/DrawServices.h"
#include "graphics/RealtimeView.h"
#include "model/LayerHost.h"
#include "model/LayerUndo.h"
#include "support/SceneStateView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The display mode and what is posted to the view.
class SceneServices : public DrawServices {
 public:
  SceneServices() { previous = SetDrawServices(this); }
  ~SceneServices() override { SetDrawServices(previous); }
  int32_t GetParInt(int32_t id) override { return id == 5157 ? mode : id == 5779 ? drawMode : 0; }
  void SetRenderModeParams(int32_t value) override {
    mode = value;
    log.push_back("mode " + std::to_string(value));
  }
  void PostViewCommand(int32_t id) override { log.push_back("post " + std::to_string(id)); }
  int32_t mode = 1, drawMode = 1;
  std::vector<std::string> log;
  DrawServices* previous = nullptr;
};

// The current real-time view while it lives.
class FakeView : public SceneStateView {
 public:
  FakeView() { SetCurrentRealtimeView(this); }
  ~FakeView() override { SetCurrentRealtimeView(nullptr); }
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
    view.buildable = c.succeeds;
    GraphikInput input;
    Cmd_OglInitScene command;
    EXPECT_EQ(command.Start(input, 0, 0), 0);
    EXPECT_EQ(view.builds, c.builds);
    EXPECT_EQ(services.log, c.log) << c.active << " " << c.state << " " << c.succeeds;
  }
}

// An update of a built scene in the render display keeps the scene and
// shows the wire frame while it runs; outside the render display, or with
// light maps computed, the scene is emptied for the next frame to build.
// An inactive view leaves the change list waiting.
// The model's side of the update is checked with the engine.
TEST(SceneCommands, UpdateKeepsOrEmptiesTheScene) {
  struct Case {
    int32_t active, state, mode, drawMode;
    int32_t clears, stateAfter, pending;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {0, 1, 4, 1, 0, 1, 42, {}},
      {1, 1, 1, 1, 1, 0, 0, {}},
      {1, 2, 4, 1, 1, 0, 0, {"post 1017"}},
      {1, 1, 4, 1, 0, 1, 0, {"mode 1", "mode 4", "post 1017"}},
      {1, 1, 4, 2, 0, 1, 0, {"post 1017", "mode 1", "mode 4", "post 1017"}},
  };
  for (const Case& c : cases) {
    SceneServices services;
    services.mode = c.mode;
    services.drawMode = c.drawMode;
    FakeView view;
    view.active = c.active;
    view.state = c.state;
    GraphikInput input;
    Cmd_OglUpdateScene command;
    // (no model here: a list to walk only where the update stops early)
    const int32_t changes = c.pending;
    PostUpdateScene(&changes);
    services.log.clear();
    EXPECT_EQ(command.Start(input, 0, 0), 0);
    const std::string what = std::to_string(c.active) + " " + std::to_string(c.state) + " " +
                             std::to_string(c.mode) + " " + std::to_string(c.drawMode);
    EXPECT_EQ(view.cleared, c.clears) << what;
    EXPECT_EQ(view.state, c.stateAfter) << what;
    EXPECT_EQ(PendingChangeList(), c.pending) << what;
    EXPECT_EQ(services.log, c.log) << what;
  }
  SceneServices services;
  services.mode = 1;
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
    EXPECT_EQ(view.cleared, 1);
    EXPECT_EQ(view.state, 0);
    EXPECT_EQ(services.log, mode == 4 ? std::vector<std::string>{"post 1017"} : std::vector<std::string>{});
  }
  SetLayerHost(previous);
}

}  // namespace
