#pragma once

#include <cstdint>
#include <memory>

#include "commands/Command.h"
#include "commands/info/Dlg_Info.h"

class GraphikInput;

// The modeless information dialog as the command sees it: it shows the
// lines of a build and the pick point, and closing it ends the command.
class InfoDialog {
 public:
  virtual ~InfoDialog() = default;
  virtual void Show(const Dlg_Info& lines) = 0;
};

// The GUI's side: makes the dialog for the view.
class InfoDialogHost {
 public:
  virtual ~InfoDialogHost() = default;
  virtual std::unique_ptr<InfoDialog> Open(GraphikInput& view) = 0;
};
InfoDialogHost* SetInfoDialogHost(InfoDialogHost* host);

// "Info" (1043, key I): each pick describes the element under the cross-hair
// in the dialog until the next pick; a pick on nothing empties it. In the
// top view and the floor plan the snap walk finds the element by its
// edges; in every other view the body with the front-most face comes first.
// It nests on top of a running input.
class Cmd_Info : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t Resume(GraphikInput& view) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  bool Available() const override;

  const Dlg_Info& Lines() const { return m_lines; }

 private:
  void Prompt(GraphikInput& view);

  std::unique_ptr<InfoDialog> m_dialog;
  Dlg_Info m_lines;
};
