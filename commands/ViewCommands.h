#pragma once

#include <cstdint>
#include <string>

#include "commands/Command.h"

struct Box;
class GraphikInput;

// The overview box, the whole drawing as the view shows it: saved window 0
// widened to the window's aspect ratio, keeping its lower-left corner.
// False while window 0 was never set.
bool OverviewBox(GraphikInput& view, Box& e);

// Moves the cross-hair one step in a direction given by the key code of the
// numeric pad (33 Page Up to 40 Down); with the relative prefix typed it pans
// the window instead, within the overview box.
class Cmd_MoveCursor : public Command {
 public:
  explicit Cmd_MoveCursor(uint8_t direction) : direction(direction) {}
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;

  uint8_t direction;
};

// Steps the cross-hair from a held placement point toward the mouse.
class Cmd_CursorToMouse : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};

// Mode 1 halves, mode 2 doubles the cursor step.
class Cmd_CursorStep : public Command {
 public:
  explicit Cmd_CursorStep(int32_t mode) : mode(mode) {}
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;

  int32_t mode;
};

// Puts the cross-hair on a corner of the window: 1 lower left, 2 lower
// right, 3 upper right, 4 upper left.
class Cmd_CursorPos : public Command {
 public:
  explicit Cmd_CursorPos(int32_t corner) : corner(corner) {}
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;

  int32_t corner;
};

// Redraws the view.
class Cmd_BildNeu : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};

// A view command of two points: a rubber band of the given kind follows
// the cursor from the first point while the second is asked, and the second
// does the command's work and ends it.
class TwoPointViewCommand : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t Point(GraphikInput& view, double x, double y) override;

  std::u16string prompt;
  int32_t count = 0;
  double firstX = 0.0, firstY = 0.0;

 protected:
  // track: whether the cursor track keeps its placement while the points are asked.
  TwoPointViewCommand(int32_t firstPrompt, int32_t secondPrompt, int32_t band, int32_t track)
      : firstPrompt_(firstPrompt), secondPrompt_(secondPrompt), band_(band), track_(track) {}
  // The second point.
  virtual void Apply(GraphikInput& view, double x, double y) = 0;
  // The first point asked (again).
  void AskFirst(GraphikInput& view);
  // The second point asked, the band drawn from the first.
  void AskSecond(GraphikInput& view);

 private:
  int32_t firstPrompt_, secondPrompt_, band_, track_;
};

// Zooms to the rectangle of two corners.
class Cmd_Zoom : public TwoPointViewCommand {
 public:
  Cmd_Zoom();
  int32_t Key(GraphikInput& view, int32_t code) override;

 private:
  void Apply(GraphikInput& view, double x, double y) override;
};

// Pans the window so that the drawing under the first point comes under the second.
class Cmd_ZoomVer : public TwoPointViewCommand {
 public:
  Cmd_ZoomVer();
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t Key(GraphikInput& view, int32_t code) override;

 private:
  void Apply(GraphikInput& view, double x, double y) override;
};

// The mouse wheel: scrolls or zooms the window as the wheel handler's input
// says, within the overview box.
class CmdZoomInOut : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};

// What the view's wheel handler sets before it runs 1540: mode 1 scrolls
// vertically, 2 horizontally, 3 zooms; count is the signed number of notches
// (positive turned away from the user); point is the mouse in the view's
// client coordinates.
struct WheelInputData {
  int32_t mode = 0;
  int32_t count = 0;
  int32_t point[2] = {0, 0};
};
WheelInputData& WheelInput();
// Fractions of the window per notch, 0.05 unless the settings change them.
double& WheelZoomStep();
double& WheelScrollStep();

// Enter and Escape deliver the cross-hair point, Backspace and F1, the
// cursor keys and the cursor-step and corner keys.
void RegisterBasicKeys(GraphikInput& view);
