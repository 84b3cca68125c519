#pragma once

#include <cstdint>

#include "commands/StepPointCommand.h"
#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Multi.h"
#include "commands/Cmd_Select.h"

class CursorTrack;
class GraphikOutput;

// The dimension editing commands of the "Bemaßung" menu.

// Command 1242 "Punkt einfügen": the first pick chooses a dimension (state
// 1), every further pick inserts an element point (a height mark takes the
// point, state 2, then the place of its label); backspace takes back the
// last point (with none, lets the dimension go), F1 and ending the command
// keep the inserted points as one undo step.
class Cmd_BEMA_PEIN : public StepPointCommand {
 public:
  Cmd_BEMA_PEIN();

 private:
  void Begin() override;
  int32_t PromptId() const override;
  void Pick(double x, double y) override;
  void Back() override;
  void Create() override;

  int32_t dimensionList = 0;
  int32_t insertedPoints = 0;
  int32_t savedRecord = 0;
  int32_t dimensionType = 0;
};

// An edit that hands every pick to its kernel routine, with one prompt.
class BemaPickCommand : public StepPointCommand {
 public:
  BemaPickCommand(int32_t paramBarId, int32_t promptId, void (*pick)(const double& x, const double& y));

 private:
  void Pick(double x, double y) override { pick_(x, y); }

  void (*pick_)(const double& x, const double& y);
};

// Command 1243 "Punkt löschen": each pick deletes the nearest point of the
// dimension under it.
class Cmd_BEMA_PLSC : public BemaPickCommand {
 public:
  Cmd_BEMA_PLSC();
};

// Command 1247 "Teilen": each pick divides the dimension under it at the
// picked segment.
class Cmd_BEMA_TEIL : public BemaPickCommand {
 public:
  Cmd_BEMA_TEIL();
};

// Command 1246 "Vereinen": picks toggle chains in the selection (state 1
// while it holds one), backspace takes the last one out, F1 joins them into
// the first one picked; ending the command joins nothing.
class Cmd_BEMA_VEIN : public StepPointCommand {
 public:
  Cmd_BEMA_VEIN();

  void Reset() override;

 private:
  void Pick(double x, double y) override;
  void Back() override;
  void Create() override;

  int32_t selection = 0;
};

// Command 1244 "Text verschieben": a pick takes a dimension text; its frame
// follows the cursor and the next pick moves it there (state 1). With a
// step (Delta-X 5979, Delta-Y 5980 not 0) a text with a text record moves
// by whole steps instead (state 2): a click beyond an edge of its box moves
// it one step across that edge.
class Cmd_BEMA_TVER : public StepPointCommand {
 public:
  Cmd_BEMA_TVER();

  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void ShowPrompt(GraphikInput& view) override;
  void Finish() override { Reset(); }
  void Reset() override;

  // The target of a stepwise move for a click at (x, y).
  void SteppedTarget(double x, double y, double& tx, double& ty) const;

 private:
  void Begin() override { textList = 0; }
  void Pick(double x, double y) override;
  void Back() override;
  int32_t MoveMode() const;
  void PrepareOutline(GraphikInput& view);

  int32_t textList = 0;
  double pickX = 0, pickY = 0;
  GraphikInput* view_ = nullptr;
};

// The target of a stepwise move of a dimension text picked at (pickX,
// pickY) for a click at (x, y): one step (5979 along, 5980 across the text)
// beyond each edge of the dragged frame the click lies outside of.
void SteppedDimensionTarget(double x, double y, double pickX, double pickY, double& tx, double& ty);
// The cursor feedback of dimension drag images: kind 1 as the plain image,
// kind 2 placed at the stepped target about the image's reference point.
void DimensionDragCallback(GraphikOutput& output, CursorTrack& track, int32_t draw);

// What an edit of one dimension part chose: the kernel lists and numbers
// its routines hand on.
struct BemaChoice {
  int32_t list = 0;
  int32_t object = 0;
  int32_t index = 0;
};

// The kernel routines of a BemaChoiceCommand.
struct BemaChoiceRoutines {
  // The part at a pick; a list or an object chosen.
  void (*choose)(const double& x, const double& y, BemaChoice& choice);
  void (*change)(BemaChoice& choice);
  // Lets the choice go unchanged.
  void (*release)(BemaChoice& choice);
  // Empties the bar's fields the choice shows (none without).
  void (*clearBar)();
};

// An edit whose pick chooses a dimension part (state 1) that F1 changes;
// backspace and ending the command let it go. Its prompts are those of
// the choice and of the change.
class BemaChoiceCommand : public StepPointCommand {
 public:
  BemaChoiceCommand(int32_t paramBarId, int32_t choosePrompt, int32_t changePrompt, const BemaChoiceRoutines& routines);

  void Reset() override;

 private:
  void Begin() override;
  void Pick(double x, double y) override;
  void Create() override;
  void ClearBar() const;

  const BemaChoiceRoutines& routines_;
  BemaChoice choice_;
};

// Command 1248 "Zusatztext editieren": a pick chooses a dimension value and
// shows its four additional texts in the parameter bar (state 1); F1 stores
// what the user typed there. Backspace and ending the command drop the edit.
class Cmd_BEMA_ZTXT : public BemaChoiceCommand {
 public:
  Cmd_BEMA_ZTXT();
};

// Command 1245 "Parameter neu": marked dimensions take new parameters, by
// the change kind of parameter 5418 ("MK-Neu", "HK-Neu", "Proj.Winkel",
// "MK-Typ", "Höhe", "WK-Neu"). Entries whose work is not built are not offered.
class Cmd_BEMA_NEUP : public Cmd_Multi {
 public:
  Cmd_BEMA_NEUP();
};

// Entry 5 of 1245 (bar 1535): a pick chooses a height mark and its nearest
// label (state 1); F1 makes that label show the height of parameter 5422.
class Cmd_BEMA_NEUP_HOEHE : public BemaChoiceCommand {
 public:
  Cmd_BEMA_NEUP_HOEHE();
};
