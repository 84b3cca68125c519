#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/Cmd_EinLine.h"
#include "commands/Cmd_EinPoly.h"
#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Multi.h"
#include "commands/StepPointCommand.h"
#include "kernel/trim.h"

// The trim commands of the editing menu: 1361 "Verschneiden" (a straight
// edge of a polygon or wall, then the figure it is to end at), 1362 "Zu
// Ecke verbinden" (two straight edges that are to end where they meet) and
// 1365 "Wandenden bearbeiten" (a wall end made right-angled). The kernel
// does the work; each trim is one undo step.

// What a trim pick found: the point on the figure, the figure, the element
// that owns it and the group above (-1 where none).
struct TrimPick {
  double point[3] = {0.0, 0.0, 0.0};
  int32_t figure = -1, element = -1, group = -1;
};
// The picks: kind 1 the figure to trim, 2 the boundary, 3 a wall end. The
// default runs the snap visitor with the trim filters; tests install their own.
using TrimPickFn = void (*)(int32_t kind, double x, double y, TrimPick& found);
TrimPickFn SetTrimPicker(TrimPickFn picker);

// Parameter 6009 chooses the input: single picks, or a cutting line drawn
// across the edges to trim, then the boundary they are all trimmed at.
class Cmd_TRIM_VERS : public Cmd_Multi {
 public:
  Cmd_TRIM_VERS();
};

// The two picks of a trim or corner: state 0 waits for the first figure,
// state 1 (the first highlighted) for the second; F1 gives the first up.
class Cmd_TRIM_Picks : public StepPointCommand {
 public:
  // firstPrompt: the prompt of state 0, that of state 1 follows it.
  Cmd_TRIM_Picks(int32_t bar, int32_t firstPrompt, bool corner);
  ~Cmd_TRIM_Picks() override;

 private:
  void Pick(double x, double y) override;
  void Create() override;
  void Unmark();

  bool corner = false;
  TrimPick first;
};

class Cmd_TRIM_VERS_Pkt : public Cmd_TRIM_Picks {
 public:
  Cmd_TRIM_VERS_Pkt();
};

// The cutting-line mode: states 0 and 1 the line's points, 2 (the crossed
// edges highlighted) the boundary; all trims of one line are one undo step.
class Cmd_TRIM_VERS_Line : public Cmd_EinLine {
 public:
  Cmd_TRIM_VERS_Line();
  ~Cmd_TRIM_VERS_Line() override;

  void LoadPrompt() override;
  void AddPoint(double x, double y) override;
  int32_t LineDefined(double x, double y) override;
  void ClearMarker() override;

  size_t Crossings() const { return crossings.size(); }

 private:
  void Unmark();

  std::vector<TrimCrossing> crossings;
};

class Cmd_TRIM_ECKE : public Cmd_TRIM_Picks {
 public:
  Cmd_TRIM_ECKE();
};

// Parameter 5739 chooses the wall end's form: a drawn polygon or right-angled.
class Cmd_TRIM_WEND : public Cmd_Multi {
 public:
  Cmd_TRIM_WEND();
};

// The polygon wall end: the first point picks the wall corner the polygon
// starts at (state 1, the wall highlighted); the polygon then grows in the
// chosen figure form, and F1 gives the wall end its outline. Parameter
// 5739 is disabled until a corner is picked.
class Cmd_TRIM_WEND_Poly : public Cmd_EinPoly {
 public:
  Cmd_TRIM_WEND_Poly();
  ~Cmd_TRIM_WEND_Poly() override;

  void BuildPrompt() override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void ClearPolygon() override;
  void Finish() override;

  int32_t WallEndState() const { return wallEndState; }

 private:
  int32_t wallEndState = 0;
  int32_t wallList = 0;
};

// Each pick on a wall's edge squares the wall end nearest to it.
class Cmd_TRIM_WEND_RW : public Cmd_EinPunkt {
 public:
  Cmd_TRIM_WEND_RW();
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
};
