#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_EinPunkt.h"

// Command 1332: graphic points (a cross or a circle at a stored point). In
// mode 1 ("Setzen", parameter 5947) every pick places one; in mode 2
// ("Konstruieren") two picked reference points and the distances 5948 and
// 5949 give the point, on the side of the line between them that a third
// pick chooses, as on a site survey.
class Cmd_GRAF_PKTE : public Cmd_EinPunkt {
 public:
  Cmd_GRAF_PKTE();

  int32_t Resume(GraphikInput& view) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  int32_t IsIdle() override { return step == 0 ? 1 : 0; }
  void GetPrompt(std::u16string& text) override;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;
  void Reset() override;

  int32_t InputMode() const { return inputMode; }
  int32_t Step() const { return step; }

 private:
  void PlaceGraphicPoint(double x, double y);

  int32_t inputMode = 1;
  // 0 no reference point yet, 1 the first one set, 2 both set.
  int32_t step = 0;
  Marker firstMarker, secondMarker;
  std::u16string prompts[4];
};
