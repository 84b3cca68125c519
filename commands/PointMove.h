#pragma once

#include <cstdint>
#include <string>

#include "commands/ManipulationCommands.h"

class VisFilter;
class VisitorSnap;

// Command 1265 "Punktverschieben": stored points are marked singly or by
// window (kept as point markers in marker-list slot 1), then a start and an
// end point are given and every marked point moves by the vector between
// them, so that the elements using them are deformed; one undo step.
class Cmd_MANP_PVER : public Cmd_MANP_VER {
 public:
  Cmd_MANP_PVER(int32_t id, int32_t modeParam);
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  void GetPrompt(std::u16string& text) override;
  void AfterPoint(GraphikInput& view, double x, double y) override;
  void Finish() override;
  void PickAt(GraphikInput& view, double x, double y) override;
  void SelectWindow(double x1, double y1, double x2, double y2) override;
  void ClearSelection() override;

  int32_t State() const { return windowState; }
  int32_t Selection() const { return selection; }

 protected:
  void EndPoint(GraphikInput& view, double x, double y) override;
  // The filter of the picks, bound to the visitor; null when nothing can be picked.
  virtual VisFilter* CreateFilter(VisitorSnap& visitor);

 private:
  // Adds the points to the marked ones (5166 = 1) or takes them away.
  void Mark(int32_t& points);

  bool snapped = false;  // the last pick found a stored point
};

// Moves every point of the list by the vector from the manipulation's start
// marker to (x, y): each is replaced by a new point there in every element
// using it. Result 0 when moved; 1 when nothing moved (empty list or a zero
// vector), the start marker then stays.
void MANPPVER(const int32_t& list, const double& x, const double& y, int32_t& result);
