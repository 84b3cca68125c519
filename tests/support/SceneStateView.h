#pragma once

#include <cstdint>

#include "graphics/RealtimeView.h"

// A real-time view without a window whose scene state follows what it is
// told; its scene builds when buildable, and builds and clears are counted.
class SceneStateView : public RealtimeView {
 public:
  int32_t IsActive() const override { return active; }
  int32_t SceneState() const override { return state; }
  void SetSceneState(int32_t s) override { state = s; }
  int32_t BuildScene() override {
    ++builds;
    if (buildable) state = 1;
    return buildable ? 1 : 0;
  }
  void ClearScene() override {
    ++cleared;
    state = 0;
  }
  void DeleteObject(int32_t) override {}
  int32_t active = 1, state = 0, builds = 0, cleared = 0;
  bool buildable = true;
};
