#pragma once

#include <cstdint>

#include "commands/Cmd_EinPoly.h"

// A body between two outlines, the input the roof by eaves and ridge and the
// solid share: the lower outline at one height, then the upper one at
// another; F1 closes each, and Backspace with nothing of the upper outline
// entered takes the lower one back.
class TwoOutlineInput : public Cmd_EinPoly {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  // Shows the step's prompt and height; the upper height stays editable.
  void Reset(int32_t showBar) override;
  int32_t IsIdle() override;
  void ClearPolygon() override;
  void UndoPoint() override;
  void Finish() override;
  // F1 on a lower outline that spans no area is refused, the step kept.
  int32_t CanFinish() override;
  // The lower outline's area, shown while the upper one is entered.
  void RedrawKept() override;

  int32_t AreaList() const { return areaList; }

 protected:
  // A step's prompt text and its height parameter.
  struct Step {
    int32_t text;
    int32_t heightParam;
  };
  TwoOutlineInput(int32_t paramBarId, int32_t layerParam, Step lower, Step upper);

  // Closes the entered figures into an area in front of areaList (the
  // kernel's routine of the kind; nothing is added for too few figures).
  virtual void CloseOutline() = 0;
  // Makes the element of the two areas.
  virtual void CreateElement() = 0;
  // After the lower outline was closed; nothing by default.
  virtual void LowerOutlineClosed() {}
  // After the upper outline's step, whether an element was made or not;
  // nothing by default.
  virtual void UpperOutlineDone() {}

  // The areas entered so far, newest first: empty in the lower step.
  int32_t areaList = 0;

 private:
  Step lower_, upper_;
};
