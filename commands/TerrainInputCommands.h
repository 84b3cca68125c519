#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Multi.h"

// The back-ends of the manual terrain input. The entered points wait in the
// input point list (newest first, one reference each, a point marker each)
// until F1 triangulates them. steps: per step, newest first, 0 for a single
// point, or for a contour line the contour element on top of the number of
// points it added; contours: the contour elements used. Every argument by
// reference.
void NETZEINGSTART();
// A picked point (view position): with 553 = 1 a point at the height of 552;
// else the polyline at the position whose vertices (those not in the list
// yet in plan) become points at that height. error 0, or 23 (no polyline).
void NETZPKT(int32_t& steps, int32_t& contours, const double& x, const double& y, int32_t& error);
// The last step taken back.
void NETZPKTZURUECK(int32_t& steps, int32_t& contours);
// Every input point given up; the lists freed.
void NETZPKTRESET(int32_t& steps, int32_t& contours);
// F1: a mesh of the input points (the first 10,000), drawn, added to the
// drawing and recorded for undo; the input emptied.
void NETZGEN(int32_t& steps, int32_t& contours);
// The input point list.
int32_t MeshInputPoints();

// A new terrain mesh from points and contour lines at the height of 5552;
// F1 triangulates them.
class Cmd_EING_NETZ_EING : public Cmd_EinPunkt {
 public:
  Cmd_EING_NETZ_EING();

  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void GetPrompt(std::u16string& text) override;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;
  void Reset() override;

 private:
  int32_t steps = 0;
  int32_t contours = 0;
};

// Command 1208: the terrain mesh, its mode chosen by 5449. Modes whose work
// is not there are not offered.
class Cmd_EING_NETZ : public Cmd_Multi {
 public:
  Cmd_EING_NETZ();
};
