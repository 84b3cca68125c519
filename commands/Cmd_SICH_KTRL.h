#pragma once

#include <cstdint>

#include "commands/Cmd_SICH_2DZ.h"

// Command 1304, the control plan of the quantities: while it is current
// every element with a material shows its running number at its reference
// point. A pick on an element takes its number (state 2), the next point
// moves the number there (state 1 again); Backspace lets go of the picked
// one. F1 saves the picture as a 2D drawing as command 1302 does, always
// projected "Normal" (parameter 5066 is 3 for the save and the user's
// value afterwards). When the command ends the numbers go again.
class Cmd_SICH_KTRL : public Cmd_SICH_2DZ {
 public:
  Cmd_SICH_KTRL();
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t Key(GraphikInput& view, int32_t code) override;
  int32_t Execute(GraphikInput& view) override;

  int32_t State() const { return state; }

 private:
  void ShowState(GraphikInput& view);
  // Lets go of the picked element (its highlight and list).
  void Release();

  int32_t state = 0;
  // The element whose number is being moved (kept in marker slot 4), 0 none.
  int32_t controlList = 0;
};
