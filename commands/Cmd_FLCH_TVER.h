#pragma once

#include <cstdint>
#include <string>

#include "commands/StepPointCommand.h"
#include "geom/Punkt3D.h"

// Command 1236 "Flächentext verschieben": the first click picks a room's
// label, the second places it there; parameter 5486 moves the picked label
// alone (1) or the room's whole label block (2). F1 keeps the label where
// it is and asks for the next one. The picked label's box follows the
// cross-hair until it is placed.
class Cmd_FLCH_TVER : public StepPointCommand {
 public:
  Cmd_FLCH_TVER();

  void ShowPrompt(GraphikInput& view) override;

  int32_t Area() const { return area; }
  int32_t Label() const { return label; }

 private:
  void Begin() override;
  void Pick(double x, double y) override;
  // Backspace keeps the label picked.
  void Back() override {}

  int32_t area = 0;
  int32_t label = 0;
  double pick[3] = {0, 0, 0};
  Punkt3D pickInView;  // the pick where the view shows it: the drag image's reference
};
