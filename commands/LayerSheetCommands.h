#pragma once

#include <cstdint>

#include "commands/Command.h"
#include "commands/HostDialogCommand.h"
#include "model/ALayerTabelle.h"

class GraphikInput;

// One showing of the layer management sheet: the current table the pages
// change at once, the copy taken before it opened, and what the pages
// committed. The first committed change opens the undo group that the
// command closes after the sheet.
class LayerSheetSession {
 public:
  explicit LayerSheetSession(ALayerTabelle& current);
  ALayerTabelle& Current() { return m_current; }
  const ALayerTabelle& Backup() const { return m_backup; }
  void NoteChange(int flags);
  int Modified() const { return m_modified; }
  int ChangeFlags() const { return m_changeFlags; }

  // The commits of the sheet's OK (and Apply): switch states that differ
  // from the backup switch the drawing's elements; edited layers are taken
  // over as one layer undo step. Both note their change.
  void CommitSwitches();
  void CommitAttributes();

 private:
  ALayerTabelle& m_current;
  ALayerTabelle m_backup;
  int m_modified = 0;
  int m_changeFlags = 0;
};

// What shows the layer sheet and the storey management: the GUI installs
// it at start-up; without one the commands are not available.
class LayerSheetHost {
 public:
  virtual ~LayerSheetHost() = default;
  // Runs the sheet modally; true when it ended with OK.
  virtual bool RunLayerSheet(LayerSheetSession& session) = 0;
  // Runs the storey management on copies of the storey tables; true when
  // they were written back.
  virtual bool RunStoreySheet() = 0;
  // Runs the storey display settings modally; true when they ended with OK.
  virtual bool RunStoreyDisplay() { return false; }
};
LayerSheetHost* SetLayerSheetHost(LayerSheetHost* host);
LayerSheetHost* GetLayerSheetHost();

// The storey sheets' commands.
using LayerSheetCommand = HostDialogCommand<LayerSheetHost, GetLayerSheetHost>;

// "Ebenen ..." (1046): the layer management sheet. Cancel sets the table
// back to the copy taken before.
class LayerCmd0 : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  bool Available() const override;
};

// Ctrl+E (1088): the layer editing of the keyboard, the layer management
// sheet as "Ebenen ..." shows it.
class Cmd_EbenEdit : public LayerCmd0 {};

// "Geschossdarstellung" (1097): the storey display settings (cut lines and
// cut faces).
class Cmd_GeschossDarstellung : public LayerSheetCommand {
 private:
  void Run(GraphikInput& view, LayerSheetHost& host) override;
};

// "Geschosse ..." (1096): the storey management.
class Cmd_GeschossVerwaltung : public LayerSheetCommand {
 private:
  void Run(GraphikInput& view, LayerSheetHost& host) override;
};
