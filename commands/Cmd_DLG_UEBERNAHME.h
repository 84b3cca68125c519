#pragma once

#include <cstdint>
#include <string>

#include "commands/Command.h"

// A dialog command whose dialog has a take-over button (4033): while the
// dialog is left with it, the command asks for an element of the drawing,
// copies that element's values into the dialog and shows the dialog again.
// The undo journal holds input state 3 while the command waits for a pick,
// so that Undo reaches it as Backspace.
class Cmd_DLG_UEBERNAHME : public Command {
 public:
  static constexpr int32_t kTakeOverButton = 4033;

  // The pick goes through the filter of the kernel filter kind.
  explicit Cmd_DLG_UEBERNAHME(int32_t pickFilter = 1, int32_t promptId = 13507);

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t Key(GraphikInput& view, int32_t code) override;

  // Called before the dialog runs at Start.
  virtual void Prepare();
  // Shows the command's dialog; the id of the button that closed it.
  virtual int32_t RunDialog() = 0;
  // Copies the element's values into the dialog's values; nonzero when taken.
  virtual int32_t TakeOver(int32_t element) = 0;
  // Backspace ends the pick and the command.
  virtual int32_t OnBackspace(GraphikInput& view);
  virtual void EndPick(GraphikInput& view);

 protected:
  std::u16string prompt;
  int32_t pickFilter = 1;
};
