#pragma once

#include <cstdint>
#include <string>

#include "commands/F1Command.h"

class CadFile;

// Command 1302: on F1 the current picture (floor plan, view or section as
// the active view shows it) is saved as a 2D drawing under the name chosen
// in the save dialog (parameter 5021, folder slot 20, extension ".2d"). The
// file is written as a new temporary file beside the drawing and renamed
// over it, the previous drawing kept as its backup (extension "S2D"); a
// failed export leaves the previous drawing as it was.
class Cmd_SICH_2DZ : public F1Command {
 public:
  explicit Cmd_SICH_2DZ(int32_t id = 1302);
  int32_t Execute(GraphikInput& view) override;

  // Writes the drawing to path; 1 when it was saved, 0 otherwise (every
  // failure reported to the user).
  int32_t SaveDrawing(GraphikInput* view, const std::string& path);
  // The export into the open file; the kernel's status (0, 6 or 90).
  virtual int32_t WriteDrawing(CadFile& file);

  int32_t fileParam = 5021;
  int32_t pathSlot = 20;
  std::string backupExt = "S2D";
  std::string filePath;

 protected:
  // The quiet flag of the kernel export: 0 here, 1 when stored drawings are
  // regenerated.
  int32_t quiet = 0;
  // The view whose status bar shows the export's texts while SaveDrawing runs.
  GraphikInput* statusView = nullptr;
};
