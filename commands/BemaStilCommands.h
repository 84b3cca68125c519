#pragma once

#include <cstdint>

#include "commands/Cmd_DLG_UEBERNAHME.h"

// The modal style dialogs of the dimension kinds, as the style commands see
// them: the GUI runs the dialog of a template (1623 chains, 1624 height
// marks, 1625 angle dimensions), with the per-field check boxes of the change
// commands or without; the result is the closing button's id (1 OK, 2
// Abbrechen, 4033 Übernehmen).
class BemaStyleDialogHost {
 public:
  virtual ~BemaStyleDialogHost() = default;
  virtual int32_t Run(int32_t templateId, int32_t withChecks) = 0;
};
BemaStyleDialogHost* SetBemaStyleDialogHost(BemaStyleDialogHost* host);

// The "Stil ..." buttons of the dimension bars: the input bars' commands
// (1623 to 1625) and the change bars' (1626 to 1628, with the check boxes).
// TakeOver copies the style record of a picked dimension of the command's
// kind into the dialog's parameters.
class BemaStyleCommand : public Cmd_DLG_UEBERNAHME {
 public:
  BemaStyleCommand(int32_t templateId, int32_t changeFlag, int32_t pickFilter, int32_t promptId);
  int32_t RunDialog() override;
  int32_t TakeOver(int32_t element) override;
  bool Available() const override;
  int32_t ChangeFlag() const { return m_changeFlag; }

 protected:
  // The element's type code is one the command takes over from.
  virtual bool Accepts(int32_t typeCode) const = 0;

 private:
  int32_t m_template;
  int32_t m_changeFlag;
};

class Cmd_DLG_MK_STIL : public BemaStyleCommand {
 public:
  explicit Cmd_DLG_MK_STIL(int32_t id);
  void Prepare() override;
  int32_t DimensionKind() const { return m_dimensionKind; }
  int32_t PickFilter() const { return pickFilter; }

 protected:
  bool Accepts(int32_t typeCode) const override;

 private:
  int32_t m_dimensionKind = 0;
};

class Cmd_DLG_HK_STIL : public BemaStyleCommand {
 public:
  explicit Cmd_DLG_HK_STIL(int32_t id);

 protected:
  bool Accepts(int32_t typeCode) const override { return typeCode == 12; }
};

class Cmd_DLG_WK_STIL : public BemaStyleCommand {
 public:
  explicit Cmd_DLG_WK_STIL(int32_t id);

 protected:
  bool Accepts(int32_t typeCode) const override { return typeCode == 13; }
};
