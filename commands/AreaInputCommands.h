#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_EinPoly.h"
#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Multi.h"
#include "commands/StepPointCommand.h"

// The area input of the menu "Flächenberechnung": a room area from an outline
// drawn by hand or traced around a clicked point, its label block placed by
// one more click (F1 keeps it where it was made); deduction areas added to a
// picked room the same two ways. The kernel back-ends build, draw and record
// the undo steps; the commands keep the input states.

// The label reference point of the newest area and the room chosen for
// deductions, shared by both modes of each command.
struct AreaCommandState {
  double labelRef[3] = {0.0, 0.0, 0.0};
  double savedAreaZ = 0.0;
  int32_t deductionArea = 0;
};
AreaCommandState& AreaCommands();
// The drawing's contents go: the room chosen for deductions and the label
// point belong to it and are forgotten (no mark is left on the next one).
void ForgetAreaCommandState();

// Marks one element in the highlight slot, or takes the mark away.
void HighlightArea(int32_t obj);
void ClearAreaHighlight();

// Manual outline (parameter bar 1420), then the label placement.
class Cmd_FLCH_EING_1 : public Cmd_EinPoly {
 public:
  Cmd_FLCH_EING_1();

  int32_t IsIdle() override;
  void BuildPrompt() override;
  void ShowCursor(GraphikInput& view) override;
  void ClearPolygon() override;
  void AddPoint(double x, double y) override;
  void OnBackspace(GraphikInput& view) override;
  void Finish() override;

  int32_t LabelArea() const { return labelArea; }

 private:
  // The area just made whose labels are being placed; 0 while entering.
  int32_t labelArea = 0;
};

// Outline traced around a clicked point (parameter bar 1421), then the label
// placement: state 0 waits for the start point, 1 places the labels.
class Cmd_FLCH_EING_2 : public StepPointCommand {
 public:
  Cmd_FLCH_EING_2();

  void ShowPrompt(GraphikInput& view) override;
  void OnBackspace(GraphikInput& view) override;

  int32_t LabelArea() const { return labelArea; }

 private:
  void Begin() override;
  void Pick(double x, double y) override;
  // The labels kept where they are.
  void Create() override;

  int32_t contour = 0;
  int32_t labelArea = 0;
};

// Command 1231: parameter 5508 chooses manual (1) or traced (2 to 7) outlines.
class Cmd_FLCH_EING : public Cmd_Multi {
 public:
  Cmd_FLCH_EING();
};

// Deduction by a drawn outline (parameter bar 1422): the first click picks the
// room, then each outline finished with F1 becomes a deduction of it.
class Cmd_FLCH_ABZG_1 : public Cmd_EinPoly {
 public:
  Cmd_FLCH_ABZG_1();

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t IsIdle() override;
  void BuildPrompt() override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;
  int32_t CanFinish() override { return 1; }

 private:
  int32_t areaChosen = 0;
};

// Deduction by contour (parameter bar 1423): state 0 picks the room, every
// click in state 1 adds the deduction traced around it.
class Cmd_FLCH_ABZG_2 : public Cmd_EinPunkt {
 public:
  Cmd_FLCH_ABZG_2();

  void End(GraphikInput& view, int32_t by) override;
  void UpdateState(GraphikInput& view) override;
  void GetPrompt(std::u16string& text) override;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;

  int32_t State() const { return state; }

 private:
  int32_t state = 0;
};

// Command 1232: deductions, the modes as for 1231.
class Cmd_FLCH_ABZG : public Cmd_Multi {
 public:
  Cmd_FLCH_ABZG();
};

// Picks the room area at (x, y) for deductions and takes over its height
// into parameter 5484; 1 when one is chosen. The messages are the user's.
int32_t PickDeductionArea(double x, double y);
