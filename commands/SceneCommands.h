#pragma once

#include <cstdint>

#include "commands/Command.h"
#include "params/ParamLayerHost.h"

// 1073: builds the real-time scene of the whole model and shows the render
// display; a view that cannot build shows the wire frame.
class Cmd_OglInitScene : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
};

// 1074: brings the real-time scene in step with changed surfaces. The
// scene is emptied, so that the next frame of the render display builds it
// anew.
class Cmd_OglUpdateScene : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
};

// Hands a change list to the real-time view and posts 1074 to the view.
void PostUpdateScene(const int32_t* changeList);
// The change list waiting for the next 1074 (0 none).
int32_t PendingChangeList();
// Posts the redraw 1017 when the view shows the render display.
void PostRedrawIfRendering();

// The layer tables' host in the program: a layer switched on or off, or a
// layer step undone, empties the real-time scene and redraws the render
// display.
class SceneLayerHost : public ParamLayerHost {
 public:
  void ClearScene() override;
  void RedrawActiveView() override;
};
