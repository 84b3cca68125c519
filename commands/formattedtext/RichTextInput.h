#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Multi.h"
#include "commands/StepPointCommand.h"

// Formatted text input (parameter bar 1226): the user picks a start point
// and writes the text in the rich-text editor; the new text stands at the
// start point and follows the cursor until its final position is picked.
// While it follows the cursor, a change of its scale, angle or alignment
// on the bar re-places it at once. F1 leaves it where it is.
class Cmd_TIRKEDIT_EING : public StepPointCommand {
 public:
  Cmd_TIRKEDIT_EING();

  int32_t Resume(GraphikInput& view) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void ShowPrompt(GraphikInput& view) override;
  // There while the program has the editor.
  bool Available() const override;

  int32_t NewObject() const { return newObject; }

 private:
  void Begin() override;
  void Pick(double x, double y) override;
  void Create() override { newObject = 0; }

  int32_t newObject = 0;
  // The text was re-placed while another command stood over this one.
  int32_t refresh = 0;
};

// Text input (1221): parameter 5784 chooses plain text (1) or a formatted
// text (2).
class Cmd_TIRKEDIT : public Cmd_Multi {
 public:
  Cmd_TIRKEDIT();
};

// The text box of a formatted text (its frame when it is aligned to the
// frame) follows the cursor from now on, relative to the text's insertion
// point.
void ShowFormTextDragOutline(GraphikInput& view, int32_t obj);
