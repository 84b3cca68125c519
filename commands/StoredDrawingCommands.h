#pragma once

#include "commands/Command.h"

// The dialogs over the model's stored 2D drawings: "2D-Zeichnungen Neu"
// (1633) and "Gespeicherte 2D-Zeichnungen" (1634). The GUI installs the
// host that shows them; they are offered while the model keeps such a list
// (SetStoredDrawingList, app/StoredDrawings.h).
class StoredDrawingDialogHost {
 public:
  virtual ~StoredDrawingDialogHost() = default;
  // Runs the dialog of the template (1633 or 1634) modally.
  virtual void RunStoredDrawingDialog(int32_t templateId) = 0;
};
StoredDrawingDialogHost* SetStoredDrawingDialogHost(StoredDrawingDialogHost* host);

// Shows its dialog and ends at once; the current command goes on.
class Cmd_DLG_SICH_ZNEU : public Command {
 public:
  explicit Cmd_DLG_SICH_ZNEU(int32_t templateId) : m_template(templateId) {}
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  bool Available() const override;

 private:
  int32_t m_template;
};

class Cmd_DLG_SICH_ZNEU_Auswahl : public Cmd_DLG_SICH_ZNEU {
 public:
  Cmd_DLG_SICH_ZNEU_Auswahl() : Cmd_DLG_SICH_ZNEU(1633) {}
};

class Cmd_DLG_SICH_ZNEU_Verwaltung : public Cmd_DLG_SICH_ZNEU {
 public:
  Cmd_DLG_SICH_ZNEU_Verwaltung() : Cmd_DLG_SICH_ZNEU(1634) {}
};
