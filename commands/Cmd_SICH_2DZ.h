#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_SelFile.h"
#include "commands/F1Command.h"

class CadFile;

// What the export commands need of the program around them: the save
// dialog with "Senden" for a parameter's file name (the folder into the
// path slot, the name without its extension into the parameter; 0
// cancelled, 1 OK, 2 "Senden"; with keepExtension the name keeps its
// extension) and the mail of a written file (modes of SendFileByMail). The program installs it; without one the plain save
// dialog asks and nothing is sent.
class ExportFileHost {
 public:
  virtual ~ExportFileHost() = default;
  virtual int32_t ChooseFile(const std::string& title, int32_t param, int32_t slot, const std::string& filter,
                             int32_t& filterIndex, bool keepExtension = false) = 0;
  virtual void SendFile(const std::string& path, int32_t mode) = 0;
};
ExportFileHost* SetExportFileHost(ExportFileHost* host);
ExportFileHost* GetExportFileHost();

// Command 1302: on F1 the current picture (floor plan, view or section as
// the active view shows it) is saved as a 2D drawing under the name chosen
// in the save dialog (parameter 5021, folder slot 20, extension ".2d"). The
// file is written as a new temporary file beside the drawing and renamed
// over it, the previous drawing kept as its backup (extension "S2D"); a
// failed export leaves the previous drawing as it was. "Senden" in the
// dialog saves and then offers the file for mailing.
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

// The "Datei:" button of bar 1302 (command 1600): the save dialog for the
// drawing's name (parameter 5021) and folder (path slot 20).
class Cmd_DLG_SICH_2DZ : public Cmd_SelFile {
 public:
  Cmd_DLG_SICH_2DZ();
};
