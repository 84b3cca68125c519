#pragma once

#include <cstdint>
#include <vector>

#include "commands/Command.h"
#include "params/ParamLayerHost.h"

// 1073: builds the real-time scene of the whole model and shows the render
// display; a view that cannot build shows the wire frame.
class Cmd_OglInitScene : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
};

// 1074: brings the real-time scene in step with the objects of the pending
// change list: every element that uses a point of a changed object has its
// geometry taken out of the engine and added again; the rest of the scene
// stays. Cancelled, the scene is emptied and built anew by the next frame
// of the render display.
class Cmd_OglUpdateScene : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
};

// The elements, object groups and blocks that use a point of an object of
// the change list (records of four values, the first an object number), in
// the model's order, their engine geometry deleted.
std::vector<int32_t> BuildUpdateList(int32_t changes);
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
