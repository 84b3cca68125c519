#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Select.h"
#include "commands/F1Command.h"

// Deleting whole elements (1251): the marked elements, completed with what
// depends on them, are hidden in one undo step.
class Cmd_LSCH_ELEM : public Cmd_Select {
 public:
  Cmd_LSCH_ELEM();
  void Finish() override;
};

// Cutting off (1252) and splitting (1253) along a line of two points: the
// input state 0 waits for the first point, 1 for the second, 2 for picks of
// the elements to treat; F1 treats them.
class Cmd_LSCH_SCHN : public Cmd_EinPunkt {
 public:
  explicit Cmd_LSCH_SCHN(int32_t id);
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void GetPrompt(std::u16string& text) override;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;
  void Reset() override;

  int32_t State() const { return inputActive; }
  int32_t Elements() const { return elements; }

 private:
  void ToggleFirstMarker(GraphikInput& view);

  int32_t id = 0;
  std::u16string prompts[3];
  double first[2] = {0.0, 0.0};
  int32_t markerShown = 0;
  int32_t elements = 0;
};

// Deleting the construction lines of a colour (1254).
class Cmd_LSCH_HLIN : public F1Command {
 public:
  Cmd_LSCH_HLIN();
  int32_t Execute(GraphikInput& view) override;
};
// The polygons and markers of the construction-line colour in the current
// view (and on the current layer with scope "Lok"), last found first.
int32_t CollectHelperLines();

// Deleting between intersection points (1256) and between two points
// (1257): they take points but refuse each one.
class Cmd_LSCH_SS : public Cmd_EinPunkt {
 public:
  Cmd_LSCH_SS();
  void AddPoint(double x, double y) override;
};

class Cmd_LSCH_PP : public Cmd_EinPunkt {
 public:
  Cmd_LSCH_PP();
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void Finish() override {}
  void Reset() override;

 private:
  Marker marker;
  int32_t values[2] = {0, 0};
};
