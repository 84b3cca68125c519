#pragma once

#include <cstdint>

#include "commands/Cmd_EinPunkt.h"

// Input of one definition line by two points: a marker at the first point and
// a line rubber band to the cursor. States (inputActive): 0 no point, 1 first
// point given, 2 line defined (set by the derived command).
class Cmd_EinLine : public Cmd_EinPunkt {
 public:
  explicit Cmd_EinLine(int32_t paramBarId);
  ~Cmd_EinLine() override;

  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;
  void Reset() override;
  virtual void LoadPrompt();
  // The line from firstPoint to (x, y) was given: nonzero when the derived
  // command used it; the base refuses it.
  virtual int32_t LineDefined(double x, double y);
  virtual void ClearMarker();

 protected:
  Marker marker;
  double firstPoint[2] = {0.0, 0.0};
};
