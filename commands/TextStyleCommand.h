#pragma once

#include <cstdint>

#include "commands/Cmd_DLG_UEBERNAHME.h"

// The text style dialog ("Textparameter", 1621) as the style commands see
// it: the GUI runs it with the selection check boxes of the change command
// or without; the result is the closing button's id (1 OK, 2 Abbrechen).
class TextStyleDialogHost {
 public:
  virtual ~TextStyleDialogHost() = default;
  virtual int32_t Run(int32_t withChecks) = 0;
};
TextStyleDialogHost* SetTextStyleDialogHost(TextStyleDialogHost* host);

// The "Stil ..." buttons of the text bars (1621) and of the new text
// parameters' bar (1629, with the selection check boxes). Taking the values
// over from a picked text needs the attribute-setting visitor, which the
// program does not have yet: the dialog offers no "Übernahme" button, and
// TakeOver takes nothing.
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
