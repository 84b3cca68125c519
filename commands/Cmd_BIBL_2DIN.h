#pragma once

#include <cstdint>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_SelFile.h"

// "2D-Zeichnung einlesen" (1286): every point reads the 2D drawing named on
// the bar (parameter 5190, folder of path slot 16, extension ".2D") into the
// drawing, placed by parameter 5191: 1 the full limits, 2 the extent with
// its lower left corner at the point, 3 the drawing's origin on the
// document's (after a question). A drawing that would stick out of the
// saved window 0 first asks to widen the drawing limits.
class Cmd_BIBL_2DIN : public Cmd_EinPunkt {
 public:
  Cmd_BIBL_2DIN();

  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void AddPoint(double x, double y) override;
};

// The choice of the 2D drawing (1608, the button "Datei:" of bar 1286): the
// file dialog sets parameter 5190 and the folder of path slot 16.
class Cmd_DLG_BIBL_2DIN : public Cmd_SelFile {
 public:
  Cmd_DLG_BIBL_2DIN();
};
