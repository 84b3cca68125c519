#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_EinPunkt.h"

// "Einfügen" (1282): places the symbol named on the bar (library 5057,
// symbol 5058) at every point, turned by 5061, scaled by 5319 and at the
// elevation 5014 (dropped onto the floor below with 5959 in the top view),
// until another command ends it. The symbol's frame follows the cursor;
// a symbol only in the library file is loaded at its first placement.
// Every Start sets the turn and the scale back to 0 and 1.
class Cmd_BIBL_AUSB : public Cmd_EinPunkt {
 public:
  Cmd_BIBL_AUSB();

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void GetPrompt(std::u16string& text) override;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;

 private:
  void ShowDropToFloor();
  GraphikInput* m_view = nullptr;
};
