#pragma once

#include <cstdint>
#include <vector>

#include "commands/Cmd_Select.h"

// Command 1267: existing elements get a new bottom and top height. Only
// elements whose points all lie on one of two heights can be defined; the
// bar shows their common bottom (6031) and top (6032). F1 moves every point
// at an element's old bottom to the new bottom (6027), every point at its
// old top to the new top (6028) and every other point, and the elements
// attached to it, by the change of the bottom; every element that uses a
// moved point follows. One undo step.
class Cmd_HOEHE_NEU : public Cmd_Select {
 public:
  Cmd_HOEHE_NEU();
  void SelectWindow(double x1, double y1, double x2, double y2) override;
  int32_t AddToSelection(int32_t found) override;
  void Finish() override;

 private:
  // The elements of the list that may be defined (the others are reported),
  // and the bar's fields from them; the accepted list, in the given order.
  int32_t Accept(int32_t& found);
};

// The point numbers an element uses, each once.
std::vector<int32_t> ElementPoints(int32_t obj);
// The lowest and highest z of the points; false for none.
bool HeightRange(const std::vector<int32_t>& points, double& bottom, double& top);
