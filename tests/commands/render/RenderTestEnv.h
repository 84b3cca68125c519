#pragma once

// What the render commands' tests share: a dialog host that plays the
// user's part, a real-time view that counts what it is told, and a view
// that keeps the commands posted to it.
#include <deque>
#include <functional>
#include <vector>

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/render/RenderCommands.h"
#include "commands/render/RenderDialogHost.h"
#include "graphics/BG.h"
#include "graphics/RealtimeView.h"

// The dialogs change the parameters as a user would before OK.
class ScriptedHost : public RenderDialogHost {
 public:
  int32_t RunLightParameters(int32_t, int32_t) override { return 1; }
  int32_t RunSunPosition() override { return 1; }
  int32_t RunBackground(int32_t) override { return Run(); }
  int32_t RunRenderParameters(int32_t) override { return Run(); }
  int32_t RunLightMapParameters() override { return Run(); }
  int32_t RunSurfaceColour() override { return Run(); }
  int32_t RunTexture() override { return Run(); }
  int32_t RunMaterial(int32_t) override { return Run(); }
  int32_t Run() {
    ++runs;
    if (edit) edit();
    if (answers.empty()) return answer;
    const int32_t next = answers.front();
    answers.pop_front();
    return next;
  }
  std::function<void()> edit;
  // The buttons that close the next dialogs, then always answer.
  std::deque<int32_t> answers;
  int32_t answer = 1;
  int32_t runs = 0;
};

class SceneView : public RealtimeView {
 public:
  int32_t IsActive() const override { return 1; }
  int32_t SceneState() const override { return 1; }
  void SetSceneState(int32_t) override {}
  int32_t BuildScene() override { return 0; }
  void ClearScene() override { ++cleared; }
  void DeleteObject(int32_t) override {}
  void SetSkyBackground(int32_t kind) override { skies.push_back(kind); }
  int32_t cleared = 0;
  std::vector<int32_t> skies;
};

// The view keeps the commands posted to it.
class PostingView : public TestInputView {
 public:
  void PostCommand(int32_t id) override { posted.push_back(id); }
  void SetPrompt(std::u16string_view text) override {
    GraphikInput::SetPrompt(text);
    prompt = text;
  }
  std::vector<int32_t> posted;
  std::u16string prompt;
};

class RenderCommands : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    input = &v;
    previousHost_ = SetRenderDialogHost(&host);
    previousView_ = SetCurrentRealtimeView(&realtime);
    RegisterRenderCommands(v.Manager());
    RegisterTableCommands(v.Manager(), {1660, 1661});
    CurrentBackground().Reset();
  }
  void TearDown() override {
    SetCurrentRealtimeView(previousView_);
    SetRenderDialogHost(previousHost_);
    CurrentBackground().Reset();
    InputTest::TearDown();
  }
  // Whether the view's redraw was posted since the last call.
  bool Redrawn() {
    bool found = false;
    for (int32_t id : v.posted) found = found || id == 1017;
    v.posted.clear();
    return found;
  }
  void Changed(int32_t id) { v.Manager().InputParameter(v, id); }
  PostingView v;
  ScriptedHost host;
  SceneView realtime;

 private:
  RenderDialogHost* previousHost_ = nullptr;
  RealtimeView* previousView_ = nullptr;
};
