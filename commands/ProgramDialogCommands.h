#pragma once

#include <cstdint>

#include "commands/Command.h"
#include "commands/HostDialogCommand.h"

class GraphikInput;

// The GUI's side of the options sheet: runs it modally for the view that
// started the command; afterwards (OK or not) the mouse-button lists go to
// the view and to the program's settings.
class OptionsSheetHost {
 public:
  virtual ~OptionsSheetHost() = default;
  virtual void RunSheet(GraphikInput& view) = 0;
};
OptionsSheetHost* SetOptionsSheetHost(OptionsSheetHost* host);
OptionsSheetHost* GetOptionsSheetHost();

// "Optionen" (1054): shows the sheet and ends. It is there once the
// program's windows can show the sheet.
class OptionsCmd0 : public HostDialogCommand<OptionsSheetHost, GetOptionsSheetHost> {
 private:
  void Run(GraphikInput& view, OptionsSheetHost& host) override;
};

// The GUI's side of the update settings: runs the dialog "Nach Updates
// suchen"; Available tells whether this program takes part in the check.
class UpdateDialogHost {
 public:
  virtual ~UpdateDialogHost() = default;
  virtual bool Available() const = 0;
  virtual void RunDialog() = 0;
};
UpdateDialogHost* SetUpdateDialogHost(UpdateDialogHost* host);

// "Im Internet nach Updates suchen" (1075): shows the dialog and ends.
class Cmd_AutoUpdate : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  bool Available() const override;
};

// The GUI's side of the project archive: archives the current drawing.
class ArchiveHost {
 public:
  virtual ~ArchiveHost() = default;
  virtual void ArchiveCurrentDrawing() = 0;
};
ArchiveHost* SetArchiveHost(ArchiveHost* host);
ArchiveHost* GetArchiveHost();

// "&Archivieren" (1385): archives the current drawing and ends.
class Cmd_ArchiveSave : public HostDialogCommand<ArchiveHost, GetArchiveHost> {
 private:
  void Run(GraphikInput& view, ArchiveHost& host) override;
};
