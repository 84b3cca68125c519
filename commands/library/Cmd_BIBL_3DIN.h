#pragma once

#include <cstdint>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_SelFile.h"
#include "commands/HostDialogCommand.h"
#include "commands/library/LibrarySymbols.h"

// "3D-Zeichnung einlesen" (1287): every point reads the 3D drawing named on
// the bar (parameter 5194, folder of path slot 17, extension ".3D") into
// the drawing: by 5196 the minimum corner of its limits (1) or of its
// extent (2) at the point (raised by 5193), or (3) its origin on the
// document's. A rectangle of the drawing's size follows the cursor.
class Cmd_BIBL_3DIN : public Cmd_EinPunkt {
 public:
  Cmd_BIBL_3DIN();

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;

 private:
  GraphikInput* m_view = nullptr;
};

// The choice of the 3D drawing (1607, the button "Datei:" of bar 1287): the
// file dialog sets parameter 5194 and the folder of path slot 17.
class Cmd_DLG_BIBL_3DIN : public Cmd_SelFile {
 public:
  Cmd_DLG_BIBL_3DIN();
};

// The library browser behind the buttons "Bib:" (1605, open mode 1) and
// "Sym:" (1606, open mode 2) of the library bars: it runs modally over the
// running command and ends at once.
class Cmd_DLG_BIBL_BIB : public HostDialogCommand<LibraryDialogHost, GetLibraryDialogHost> {
 public:
  explicit Cmd_DLG_BIBL_BIB(int32_t openMode = 1) : m_openMode(openMode) {}

 private:
  void Run(GraphikInput& view, LibraryDialogHost& host) override;

  int32_t m_openMode;
};

class Cmd_DLG_BIBL_SYM : public Cmd_DLG_BIBL_BIB {
 public:
  Cmd_DLG_BIBL_SYM() : Cmd_DLG_BIBL_BIB(2) {}
};
