#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_SelFile.h"
#include "commands/F1Command.h"

// Command 1307 "DXF-Ausgabe": on F1, from the top view only, the whole model
// is written as a DXF file under the name chosen in the save dialog
// (parameter 5621, folder slot 37), or through a temporary DXF file as a
// DWG file by the converter component, by the file type chosen (1 and 2
// DXF, 3 and 4 DWG of the older and newer version). The DXF file is written
// as a new file beside the target and renamed over it, so a failed export
// leaves the previous file as it was. The button "Senden" of the save
// dialog offers the written file for mailing after a successful export.
class Cmd_SICH_DXF : public F1Command {
 public:
  explicit Cmd_SICH_DXF(int32_t id = 1307);
  int32_t Execute(GraphikInput& view) override;

  // The export to the file type (1 to 4) at the path without extension;
  // 0 when it was written. Every failure is shown.
  int32_t Export(GraphikInput* view, const std::string& pathWithoutExtension);

  int32_t fileType = 1;
};

// The "Datei:" button for the export's file (command 1603): the save dialog
// for the name (parameter 5621) and folder (path slot 37) of the DXF file.
class Cmd_DLG_SICH_DXF : public Cmd_SelFile {
 public:
  Cmd_DLG_SICH_DXF();
};

// The drawing's element list as a DXF file at path, written beside it and
// renamed over it; 0, or the failure's message id (90, 91 or 10091), which
// is pending.
int32_t WriteDxfFile(const std::string& path, int32_t scope, int32_t option = 1);
