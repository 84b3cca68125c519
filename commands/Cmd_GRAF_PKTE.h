#pragma once

#include <cstdint>
#include <string>

#include "commands/StepPointCommand.h"

// Command 1332: graphic points (a cross or a circle at a stored point). In
// mode 1 ("Setzen", parameter 5947) every pick places one; in mode 2
// ("Konstruieren") two picked reference points and the distances 5948 and
// 5949 give the point, on the side of the line between them that a third
// pick chooses, as on a site survey.
class Cmd_GRAF_PKTE : public StepPointCommand {
 public:
  Cmd_GRAF_PKTE();

  int32_t Resume(GraphikInput& view) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;

  int32_t InputMode() const { return inputMode; }
  // 0 no reference point yet, 1 the first one set, 2 both set.
  int32_t Step() const { return state; }

 private:
  void Begin() override;
  int32_t PromptId() const override;
  void Pick(double x, double y) override;
  void Back() override;
  // F1 and the end: the reference points given up.
  void Create() override;
  void PlaceGraphicPoint(double x, double y);

  int32_t inputMode = 1;
  Marker firstMarker, secondMarker;
};
