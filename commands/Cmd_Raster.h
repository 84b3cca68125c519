#pragma once

#include <cstdint>
#include <memory>

#include "commands/Command.h"

class GraphikInput;
class Cmd_Raster;

// The modeless dialog "Raster festlegen" of the grid command, as the command
// sees it: the edits work on copies of the grid's parameters (5044 to 5049,
// 6005) until a point is picked or "Ändern" is pressed.
class GridDialog {
 public:
  virtual ~GridDialog() = default;
  // The working copies go to the parameters.
  virtual void ApplyCopies() = 0;
  // Checks "Raster EIN" (on) or "Raster aus".
  virtual void ShowSwitch(bool on) = 0;
};

// The GUI's side: makes the dialog for the view and the command.
class GridDialogHost {
 public:
  virtual ~GridDialogHost() = default;
  virtual std::unique_ptr<GridDialog> Open(GraphikInput& view, Cmd_Raster& command) = 0;
};
GridDialogHost* SetGridDialogHost(GridDialogHost* host);

// The grid definition (1045): stays current with its dialog; each picked
// point (or the cross-hair on Escape) becomes the grid's origin.
class Cmd_Raster : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  bool Available() const override;

  // The dialog's buttons: "Ändern" defines the grid anew at its origin with
  // the typed values; "Raster aus" and "Raster EIN" remove and draw it.
  void Change(GraphikInput& view);
  void Switch(GraphikInput& view, bool on);

 private:
  void Define(GraphikInput& view, double x, double y);
  std::unique_ptr<GridDialog> m_dialog;
};
