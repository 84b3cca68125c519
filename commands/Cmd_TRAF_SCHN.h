#pragma once

#include <cstdint>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Multi.h"
#include "commands/Cmd_TRAF_ANSI.h"

// Command 1213: a named section of the model. The mode parameter 5320
// chooses the input: "Linie" (a line of two points, then any number of rear
// boundary points with ESC, F1 generates) or "3 Punkte" (three point
// elements of the model: the plane through them). F1 makes the section the current view and stores it
// under the name of parameter 5163 ("SCHNITT" when empty) as one undo step.
class Cmd_TRAF_SCHN : public Cmd_Multi {
 public:
  Cmd_TRAF_SCHN();
};

// The section by a line, taken as the view by a line (a vertical plane),
// then any number of rear boundary points in state 2.
class Cmd_TRAF_SCHN_Line : public Cmd_TRAF_ANSI_Line {
 public:
  Cmd_TRAF_SCHN_Line();
  ~Cmd_TRAF_SCHN_Line() override;

  void Reset() override;

 protected:
  void Pick(double x, double y) override;
  void Back() override;
  int32_t DefineLine(double x1, double y1, double x2, double y2) override;
  int32_t Generate(GraphikInput& view) override;

 private:
  void FreeRearMark();

  int32_t m_rearMark = 0;  // kernel point of the rear boundary, 0 none
};

// The section through three picked point elements, input as the view by
// three points.
class Cmd_TRAF_SCHN_3P : public Cmd_TRAF_ANSI_3P {
 public:
  Cmd_TRAF_SCHN_3P();

 protected:
  int32_t Generate(GraphikInput& view) override;
};

// The section of the pending definition made current and stored: 0 done,
// 1 when the user declined to replace an existing section of that name.
int32_t DefineSection(GraphikInput& view);
