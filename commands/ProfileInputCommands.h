#pragma once

#include <cstdint>

#include "commands/Cmd_EinPoly.h"
#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Multi.h"
#include "commands/Cmd_Select.h"

// Four temporary lines around the marked polygons' extent in view
// coordinates; its centre. Removed by PROFRAHMLOES.
void PROFRAHMEN(const int32_t& list, double& x, double& y);
void PROFRAHMLOES();

// A profile file of the current type and name made from marked 2D polygons:
// F1 frames them and proposes the frame's centre as reference point, points
// move it, F1 again writes the file (asking before an existing one is
// overwritten); Backspace goes back to the marking.
class Cmd_EING_PROF_1 : public Cmd_Select {
 public:
  Cmd_EING_PROF_1();
  void GetPrompt(std::u16string& text) override;
  void AfterPoint(GraphikInput& view, double x, double y) override;
  void OnBackspaceState() override;
  void ClearSelection() override;
  void Finish() override;

 private:
  Marker marker;
};

// Entering a profile's path: lines, arcs, rectangles and circles in the
// plane at the height of 5556; each step becomes lines of the path (arcs
// split into chords), Backspace takes a whole step back, and F1 sweeps the
// current profile type's section along the path.
class Cmd_EING_PROF_2 : public Cmd_EinPoly {
 public:
  Cmd_EING_PROF_2();

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void ClearPolygon() override;
  void Finish() override;
  int32_t SegmentsAdded(int32_t count) override;
  void RemoveLastSegment(int32_t& last) override;

  int32_t Steps() const { return steps; }

 private:
  // The number of path lines each step made, newest first.
  int32_t steps = 0;
};

// A point added to a profile's path: the first pick chooses the profile;
// every pick puts a new point at the foot of the pick on the nearest path
// segment (within the pick distance), unless it lies on a path vertex or an
// earlier new point, or path and new points reach 400 together.
void PROFPEINPKT(const double& x, const double& y, int32_t& profile, int32_t& points, int32_t& count);

// The base of the commands that collect points of one profile's path and
// hand them to their back-ends: a pick, taking the last point back, F1 and
// giving all up. profileStep: whether choosing the profile counts as a step
// of its own.
class Cmd_PROF_PUNKTE : public Cmd_EinPunkt {
 public:
  using Pick = void (*)(const double&, const double&, int32_t&, int32_t&, int32_t&);
  using Step = void (*)(int32_t&, int32_t&, int32_t&);
  using Drop = void (*)(int32_t&);
  Cmd_PROF_PUNKTE(int32_t paramBar, int32_t promptId, Pick pick, Step back, Step finish, Drop drop,
                  int32_t profileStep);
  void GetPrompt(std::u16string& text) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;
  void Reset() override;
  // The markers of the points picked so far.
  void RedrawKept() override;

 private:
  void Count();
  int32_t promptId = 0;
  Pick pick = nullptr;
  Step back = nullptr;
  Step finish = nullptr;
  Drop drop = nullptr;
  int32_t profileStep = 0;
  int32_t profile = 0;
  int32_t points = 0;
  int32_t count = 0;
};

// Points inserted into a profile's path (F1); Backspace takes the last one back.
class Cmd_EING_PROF_3 : public Cmd_PROF_PUNKTE {
 public:
  Cmd_EING_PROF_3();
};

// A path point of a profile chosen for deletion: the first pick chooses the
// profile and the vertex of its path nearest to the pick (within the pick
// distance), later picks further vertices of that path; one already chosen
// is not taken twice.
void PROFPDELPKT(const double& x, const double& y, int32_t& profile, int32_t& points, int32_t& count);

// Path points deleted from a profile (F1); Backspace takes the last one back.
class Cmd_EING_PROF_4 : public Cmd_PROF_PUNKTE {
 public:
  Cmd_EING_PROF_4();
};

// Chooses the profile at (x, y) for a new end closure (marked, pushed onto
// list) and of its path the end nearer to the pick: side 1 and the first
// figure for the start, side 2 and the last figure for the end, shown by a
// marker point (its slot in endMarker). A closed path has no end: nothing
// is chosen then, nor when no profile is there.
void PROFABSCHLWAHL(const double& x, const double& y, int32_t& list, int32_t& endMarker, int32_t& endFigure,
                    int32_t& endSide);

// A new end closure of a profile: pick the profile near the end to close;
// with 5575 "Normal" F1 closes it square, with "Schnittlinie" two points give
// the cut line first. States: 0 no profile, 1 ready (square), 2 first line
// point, 3 second line point, 4 ready (cut line).
class Cmd_EING_PROF_5 : public Cmd_EinPunkt {
 public:
  Cmd_EING_PROF_5();
  void GetPrompt(std::u16string& text) override;
  void ShowPrompt(GraphikInput& view) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;
  void Reset() override;

  int32_t State() const { return state; }

 private:
  void Clear();
  Marker marker;
  int32_t state = 0;
  int32_t closingForm = 1;
  int32_t profiles = 0;
  int32_t endMarker = 0;
  int32_t endFigure = 0;
  int32_t endSide = 0;
  int32_t cutLine = 0;
};

// Selected profiles rebuilt with the current profile type's section (F1).
class Cmd_EING_PROF_6 : public SelectionRoutineCommand {
 public:
  Cmd_EING_PROF_6();
};

// Selected profiles dissolved into their bodies (F1).
class Cmd_EING_PROF_7 : public SelectionRoutineCommand {
 public:
  Cmd_EING_PROF_7();
};

// Command 1206: the profile input, its mode chosen by 5568 ("Erstellen",
// "Eingabe", "P Ein", "P löschen", "Abschluß", "Neu", "Lösen").
class Cmd_EING_PROF : public Cmd_Multi {
 public:
  Cmd_EING_PROF();
};
