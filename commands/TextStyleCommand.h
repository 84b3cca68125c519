#pragma once

#include <cstdint>

#include "commands/Cmd_DLG_UEBERNAHME.h"

// The text style dialog ("Textparameter", 1621) as the style commands see
// it: the GUI runs it with the selection check boxes of the change command
// or without; the result is the closing button's id (1 OK, 2 Abbrechen,
// 4033 Übernahme).
class TextStyleDialogHost {
 public:
  virtual ~TextStyleDialogHost() = default;
  virtual int32_t Run(int32_t withChecks) = 0;
};
TextStyleDialogHost* SetTextStyleDialogHost(TextStyleDialogHost* host);

// The "Stil ..." buttons of the text bars (1621) and of the new text
// parameters' bar (1629, with the selection check boxes). "Übernahme" asks
// for a 3D text or a text block and takes its first line's settings over.
class Cmd_DLG_TEXT_STIL : public Cmd_DLG_UEBERNAHME {
 public:
  explicit Cmd_DLG_TEXT_STIL(int32_t id);
  int32_t RunDialog() override;
  int32_t TakeOver(int32_t element) override;
  bool Available() const override;
  int32_t WithChecks() const { return m_withChecks; }

 private:
  int32_t m_withChecks;
};

// The text settings of the first active line of a 3D text or text block
// into the current text parameters (alignment, colour, font, flags, scale,
// height, slant, spacing, expansion; the style name "-"). 0 for any other
// object (formatted texts have no settings to take yet).
int32_t TakeOverTextSettings(int32_t group);
