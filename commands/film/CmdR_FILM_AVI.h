#pragma once

#include <cstdint>

#include "commands/F1Command.h"
#include "commands/film/FilmHost.h"

// "AVI-Dateien kombinieren" (2265): a point, F1 or the bar's button opens
// the dialog that cuts films of a folder together (commands/film/
// AviCombination.h); the command stays. Available while the program's
// film windows are installed.
class CmdR_FILM_AVI : public F1Command {
 public:
  CmdR_FILM_AVI();
  bool Available() const override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t Execute(GraphikInput& view) override;
};

// The dialog command of the bar's button (1680): the same dialog, ending
// with it.
class Cmd_DLG_FILM_AVI : public FilmDialogCommand {
 private:
  void Run(GraphikInput& view, FilmHost& host) override;
};
