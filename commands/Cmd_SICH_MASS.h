#pragma once

#include <cstdint>

#include "commands/Cmd_Multi.h"
#include "commands/Cmd_Select.h"
#include "commands/Cmd_SelFile.h"

// Command 1303: the export for an outside quantity calculation. The user
// marks elements (single, window, crossing window, or "A" for everything)
// and F1 writes them; the combo of parameter 5154 chooses between the
// point file and the bill of quantities.
class Cmd_SICH_MASS : public Cmd_Multi {
 public:
  Cmd_SICH_MASS();
};

// The point file: on F1 the marked elements are written to the file named
// by parameter 5221 (folder slot 12, extension ".PKT"), their bodies and
// then the texts of their attributes; with mode "A" the bodies of the whole
// model and the texts of what the visible window shows. The file takes its
// name's place only once it is complete. The command stays current.
class Cmd_SICH_PKT : public Cmd_Select {
 public:
  Cmd_SICH_PKT();
  void Finish() override;
};

// The bill of quantities: on F1 the save dialog names the list file
// (parameter 5632 with its extension, folder slot 10), the marked placed
// library symbols and blocks are grouped, the user chooses the columns per
// group and the list is written; "Senden" mails it afterwards. Offered while
// the program has its column chooser.
class Cmd_SICH_STK : public Cmd_Select {
 public:
  Cmd_SICH_STK();
  void Finish() override;
  bool Available() const override;
};

// The "Datei:" button of bar 1538 (command 1602): the save dialog for the
// list file's name (parameter 5632, with its extension) and folder (slot 10).
class Cmd_DLG_SICH_STK : public Cmd_SelFile {
 public:
  Cmd_DLG_SICH_STK();
};

// The "Datei:" button of bar 1537 (command 1601): the save dialog for the
// point file's name (parameter 5221) and folder (path slot 12).
class Cmd_DLG_SICH_PKT : public Cmd_SelFile {
 public:
  Cmd_DLG_SICH_PKT();
};
