#pragma once

#include <cstdint>
#include <string>

#include "commands/EinParam.h"
#include "geom/Punkt3D.h"

class VSnapInfo;

// The commands that fill a parameter from the drawing: started by F7 in a
// layer, line-type or colour control of the parameter bar (the control's
// parameter id as the start argument) or by F8 and Ctrl+F8, they wait for
// one pick (Escape picks at the cross-hair), copy the picked object's
// attribute into the parameter and end; the interrupted input command then
// resumes with the new value.

// What can be taken over from a picked object: flags 1 layer, 2 colour,
// 4 line type, with their values.
struct AttributeTakeOver {
  int32_t flags = 0;
  int32_t layer = 0, colour = 0, lineType = 0;

  void Clear() { *this = AttributeTakeOver{}; }
  // From the picked path: the layer of the 3D object, colour and line type
  // of the last 2D figure where the object's kind has them.
  void Compute(const VSnapInfo& picked);
  // Sets the current layer, colour and line type (5007 to 5009) for the
  // parts both in the mask and in the flags.
  void Apply(int32_t mask) const;
  // 1 and the layer when it was taken over, else 0.
  int32_t GetLayer(int32_t& out) const;
};

// F7 in a layer control (1998): the picked object's layer.
class Cmd_PG_LAYER : public Cmd_EinParam {
 public:
  Cmd_PG_LAYER() : Cmd_EinParam(4, 13500) {}
  int32_t OnPoint(GraphikInput& view, double x, double y) override;
};

// F7 in a line-type control (1996): the picked figure's line type.
class Cmd_PG_LTYP : public Cmd_EinParam {
 public:
  Cmd_PG_LTYP() : Cmd_EinParam(4, 13501) {}
  int32_t OnPoint(GraphikInput& view, double x, double y) override;
};

// F7 in a colour control (1997): the picked figure's colour, else the object's.
class Cmd_PG_FARBE : public Cmd_EinParam {
 public:
  Cmd_PG_FARBE() : Cmd_EinParam(4, 13502) {}
  int32_t OnPoint(GraphikInput& view, double x, double y) override;
};

// F7 in a material control (1995): the picked object's material; choosing
// another material in the control while it waits ends it too.
class Cmd_PG_MATERIAL : public Cmd_EinParam {
 public:
  Cmd_PG_MATERIAL() : Cmd_EinParam(4, 13503) {}
  int32_t Begin(GraphikInput& view) override;
  int32_t OnPoint(GraphikInput& view, double x, double y) override;
  int32_t IsUnchanged() override;

 private:
  std::string startName;
};

// F7 in a height control (1999): the height keeps its value and is bound to
// a new point at the pick.
class Cmd_PG_ZU : public Cmd_EinParam {
 public:
  Cmd_PG_ZU() : Cmd_EinParam(4, 13499) {}
  int32_t OnPoint(GraphikInput& view, double x, double y) override;
};

// The height snaps: F3 to F6 in a height control wait for a point and take
// the z of what they snap there; Shift+F3 to Shift+F6 in the drawing snap at
// the cross-hair at once into the running input's height parameters, the
// first and the second in turn.
class Cmd_PGZ_ : public Cmd_EinParam {
 public:
  // snap: the point snapped near (x, y), false for none.
  using SnapFn = bool (*)(double x, double y, Punkt3D& point);
  Cmd_PGZ_(int32_t promptId, SnapFn snap) : Cmd_EinParam(4, promptId), snap_(snap) {}
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t OnPoint(GraphikInput& view, double x, double y) override;
  // 1 when a point was found near (x, y) and its height taken.
  int32_t SnapZ(GraphikInput& view, double x, double y);

 private:
  SnapFn snap_;
};

// Shift+F3 (1994): the nearest stored point.
class Cmd_PGZ_SNAPPKT : public Cmd_PGZ_ {
 public:
  Cmd_PGZ_SNAPPKT();
};

// Shift+F4 (1993): the nearest intersection.
class Cmd_PGZ_SNAPSP : public Cmd_PGZ_ {
 public:
  Cmd_PGZ_SNAPSP();
};

// Shift+F5 (1992): the nearest point on a figure.
class Cmd_PGZ_SNAP : public Cmd_PGZ_ {
 public:
  Cmd_PGZ_SNAP();
};

// Shift+F6 (1991): the midpoint of the nearest figure.
class Cmd_PGZ_SNAPH : public Cmd_PGZ_ {
 public:
  Cmd_PGZ_SNAPH();
};

// Ctrl+F8 (1092): layer, colour and line type of the picked object; F8
// (1093): colour and line type.
class Cmd_PG_EFL : public Cmd_EinParam {
 public:
  explicit Cmd_PG_EFL(int32_t id) : Cmd_EinParam(4, id == 1092 ? 13605 : 13604), takeOverMask(id == 1092 ? 7 : 6) {}
  int32_t OnPoint(GraphikInput& view, double x, double y) override;

 private:
  int32_t takeOverMask = 6;
};

// F12 (1990): the user picks an element; the command switches to the input
// command that makes elements of its kind, and that command, when it starts
// with the parameter bar left pending here, takes the element's attributes
// over as its current parameters (ApplyTakeOver). A miss, or a pick while
// the render menu is shown, ends it and restarts the interrupted command.
class Cmd_PG_Menu : public Command {
 public:
  Cmd_PG_Menu();
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t Key(GraphikInput& view, int32_t code) override;
  void ShowPrompt(GraphikInput& view);
  // Leaves the bar pending, sets the parameters and posts the input
  // command for the element's kind; nothing for a kind without one.
  void SwitchToInputCommand(GraphikInput& view, int32_t element);

 private:
  int32_t previousId = 0;
};

// Called by the point and polygon inputs when they start, with their
// parameter bar: when that bar is pending, the last take-over pick's element
// is visited and its attributes become the current parameters (1); else 0.
int32_t ApplyTakeOver(int32_t barId);
// No bar pending (a drawing made new or opened).
void ResetTakeOver();
// The bar left pending by the last take-over; -1 when none.
int32_t PendingTakeOverBar();
