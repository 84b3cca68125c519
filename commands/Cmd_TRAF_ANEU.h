#pragma once

#include <cstdint>

#include "commands/Cmd_Select.h"

// Command 1215: the marked elements (two-dimensional figures, polygons,
// element texts, text blocks, dimension chains, foreground objects and,
// with "mit Block", blocks) are shown from F1 on in the 2D view chosen in
// parameter 5161. Mode "A" (parameter 5165 value 4) widens a pick to every
// such element inside the visible window that shows the picked element's
// 2D view.
class Cmd_TRAF_ANEU : public SelectionRoutineCommand {
 public:
  Cmd_TRAF_ANEU();
  // The picked element; in mode "A" every element of its 2D view.
  int32_t AddToSelection(int32_t found) override;
};

// The kernel side of F1: the selection's marks go, each element gets the 2D
// view of parameter 5161 and is drawn again; the previous views are one
// undo step. An empty selection shows message 6 and changes nothing. The
// list is taken (0 afterwards).
void ANS2DZUORD(int32_t& list);
