#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_Select.h"

// Move (1261), copy (1262), mirror-move (1263) and mirror-copy (1264) of a
// marked selection. Move and copy take a start point and any number of end
// points; the mirror commands take the two points of an axis and a
// confirming point. The four hand their selection and input state to each
// other when the user switches between them.

// What the four share: the command's selection prompts, the prompts of its
// own states (2 to lastState), which follow them in the string table, and the
// selection and state taken over from the command of the family before.
class ManipulationCommand : public Cmd_Select {
 public:
  ManipulationCommand(int32_t id, int32_t pickId, int32_t windowId, int32_t cornerId, int32_t lastState);
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void GetPrompt(std::u16string& text) override;
  void ShowCursor(GraphikInput& view) override;

 protected:
  // A state taken over from the command before goes on here.
  virtual void ContinueHandOver() {}

  int32_t id = 0;

 private:
  int32_t pickId_ = 0;
  int32_t lastState_ = 0;
};

class Cmd_MANP_VER : public ManipulationCommand {
 public:
  Cmd_MANP_VER(int32_t id, int32_t pickId, int32_t windowId, int32_t cornerId);
  void End(GraphikInput& view, int32_t by) override;
  int32_t Key(GraphikInput& view, int32_t code) override;
  void AfterPoint(GraphikInput& view, double x, double y) override;
  void OnBackspaceState() override;
  void Finish() override;

 protected:
  // The start point taken from its marker again.
  void ContinueHandOver() override;
  // The point of state 3: the move (the copy overrides it).
  virtual void EndPoint(GraphikInput& view, double x, double y);
};

class Cmd_MANP_KOP : public Cmd_MANP_VER {
 public:
  using Cmd_MANP_VER::Cmd_MANP_VER;

 protected:
  void EndPoint(GraphikInput& view, double x, double y) override;
};

class Cmd_MANP_SVER : public ManipulationCommand {
 public:
  Cmd_MANP_SVER(int32_t id, int32_t pickId, int32_t windowId, int32_t cornerId);
  void End(GraphikInput& view, int32_t by) override;
  void AfterPoint(GraphikInput& view, double x, double y) override;
  void OnBackspaceState() override;
  void Finish() override;

 protected:
  // The confirming point of state 4: the mirror move (the copy overrides it).
  virtual void Confirm(GraphikInput& view);
};

class Cmd_MANP_SKOP : public Cmd_MANP_SVER {
 public:
  using Cmd_MANP_SVER::Cmd_MANP_SVER;

 protected:
  void Confirm(GraphikInput& view) override;
};

// The one record the commands 1261 to 1265 share: the start point, the
// state and selection handed from one command to the next, and whether the
// start point is set as a kernel marker.
struct ManipulationState {
  double startX = 0.0;
  double startY = 0.0;
  int32_t savedState = 0;
  int32_t savedSelection = 0;
  int32_t markerFlag = 0;
};
ManipulationState& GetManipulationState();
