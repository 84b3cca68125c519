#pragma once

#include <cstdint>

#include "commands/Cmd_EinPoly.h"
#include "commands/Cmd_FLCH_UMED.h"
#include "commands/Cmd_Multi.h"
#include "commands/Cmd_Select.h"
#include "commands/PointMove.h"

// The foreground command (2215): outlines of the current view inside which
// the background picture is painted over the model. While it runs the
// outlines of the current view are shown; each change redraws the render
// display. Its sub-commands (chosen by 5706) put an outline in, edit one,
// move its points or delete outlines.

// Sub-command 1 (bar 2312): an outline drawn as a polygon becomes a
// foreground object of the current view when it is finished or abandoned.
class CmdR_VGRD_EING : public Cmd_EinPoly {
 public:
  CmdR_VGRD_EING();
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void BuildPrompt() override;
  void ClearPolygon() override;
  void Finish() override;
};

// Sub-command 2 (bar 2313): an outline's piece replaced.
class CmdR_VGRD_UMED : public Cmd_UMED {
 public:
  CmdR_VGRD_UMED();
  void BuildPrompt() override;
  void Finish() override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t PickOutline(double x, double y, double point[2]) override;
};

// Sub-command 3 (bar 2314): points of foreground objects moved.
class CmdR_VGRD_PVER : public Cmd_MANP_PVER {
 public:
  CmdR_VGRD_PVER();
  void GetPrompt(std::u16string& text) override;
  void ClearSelection() override;

 protected:
  VisFilter* CreateFilter(VisitorSnap& visitor) override;
};

// Sub-command 4 (bar 2315): marked foreground objects deleted on F1.
class CmdR_VGRD_LSCH : public Cmd_Select {
 public:
  CmdR_VGRD_LSCH();
  void GetPrompt(std::u16string& text) override;
  void Finish() override;
};

class CmdR_VGRD : public Cmd_Multi {
 public:
  CmdR_VGRD();
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
};
