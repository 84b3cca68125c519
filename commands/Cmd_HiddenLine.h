#pragma once

#include <cstdint>

#include "commands/Command.h"
#include "graphics/HiddenLine.h"

// 1066: the hidden-line picture of the visible window drawn into the view.
// The elements write their faces into the hidden-line source file, the
// computation runs step by step under a progress dialog that can cancel it,
// and what is visible stays on the screen until the next redraw. A cancel
// or a window without faces redraws the normal picture.
class Cmd_HiddenLine : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  // Only while the model's faces can be written for the computation.
  bool Available() const override;

 private:
  HiddenLine m_hiddenLine;
};
