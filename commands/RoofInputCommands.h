#pragma once

#include <cstdint>

#include "commands/Cmd_EinPoly.h"
#include "commands/Cmd_Multi.h"
#include "commands/TwoOutlineInput.h"

// Roof by eaves and ridge: the eaves outline at the eaves height, then the
// ridge (figures, a single point or nothing) at the ridge height; the roof
// body is made between the two.
class Cmd_EING_DACH_1 : public TwoOutlineInput {
 public:
  Cmd_EING_DACH_1();

 protected:
  void CloseOutline() override;
  void CreateElement() override;
};

// Roof by its outline and slopes: the outline's faces are computed at once
// with the slope of parameter 5444 on every edge; picked edges get the
// slope the parameter has when F1 is pressed, until F1 with no edge picked
// makes the roof.
class Cmd_EING_DACH_2 : public Cmd_EinPoly {
 public:
  Cmd_EING_DACH_2();

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t IsIdle() override;
  void BuildPrompt() override;
  void ClearPolygon() override;
  void AddPoint(double x, double y) override;
  void Finish() override;
  // F1 on an outline that spans no area is refused, the step kept.
  int32_t CanFinish() override;
  // The outline and its computed faces, shown while the slopes are set.
  void RedrawKept() override;

  int32_t AreaList() const { return areaList; }
  int32_t EdgeList() const { return edgeList; }

 private:
  // The outline area followed by the computed faces (the slope step), or empty.
  int32_t areaList = 0;
  // The outline edges picked for a new slope (marker list of slot 4).
  int32_t edgeList = 0;
};

// Command 1204: parameter 5443 chooses eaves and ridge (1) or slopes (2).
class Cmd_EING_DACH : public Cmd_Multi {
 public:
  Cmd_EING_DACH();
};
