#pragma once

#include <cstdint>

#include "commands/Command.h"

class AGeschossTabelle;
class GraphikInput;

// What shows the storey selection: the GUI installs it at start-up; without
// one the command is not available.
class StoreySelectionHost {
 public:
  virtual ~StoreySelectionHost() = default;
  // Lets the user choose a storey of the table (0 is "Alles"); the chosen
  // index, or -1 when the dialog was cancelled.
  virtual int32_t ChooseStorey(const AGeschossTabelle& table) = 0;
  // After a choice took effect (the menu shows the current storey's name).
  virtual void StoreyChanged() {}
};
StoreySelectionHost* SetStoreySelectionHost(StoreySelectionHost* host);

// Makes storey index (0 .. count - 1) of the current storey table current.
// A real storey switches the heights to storey-relative values first, so
// the heights typed so far keep their numbers on the new storey; with the
// setting GeschossAutoGrundriss the floor plan of the storey is shown, else
// the view is drawn anew. False for an index outside the table.
bool MakeStoreyCurrent(int32_t index);

// "Geschoss wählen ..." (1095): the storey selection.
class Cmd_GeschossAuswahl : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  bool Available() const override;
};
