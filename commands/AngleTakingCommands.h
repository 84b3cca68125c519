#pragma once

#include <cstdint>
#include <string>

#include "commands/EinParam.h"

// The angle that a measurement found, reduced (a direction without sense
// to [-pi/2, pi/2] for the coordinate angle 5005 or when `direction`, any
// other angle to [-pi, pi]), remembered among the recent angles and set
// into the parameter. False when the figures were parallel (no angle).
bool SetMeasuredAngle(int32_t paramId, bool direction);

// The angle measurements: the kernel's measurement opened in its mode (0 a
// direction, 1 an angle) with the point cursor when the command starts, and
// closed when it ends.
class AngleMeasurement : public Cmd_EinParam {
 public:
  int32_t Init() override;
  void Finish() override;

 protected:
  explicit AngleMeasurement(int32_t mode) : Cmd_EinParam(4), mode_(mode) {}

 private:
  int32_t mode_;
};

// 1036: the direction of one figure.
class Cmd_WinkelFigur : public AngleMeasurement {
 public:
  Cmd_WinkelFigur() : AngleMeasurement(0) {}
  int32_t Init() override;
  int32_t OnPoint(GraphikInput& view, double x, double y) override;
};

// 1038: the angle between two figures.
class Cmd_Winkel2Figur : public AngleMeasurement {
 public:
  Cmd_Winkel2Figur() : AngleMeasurement(1) {}
  void ShowPrompt(GraphikInput& view) override;
  int32_t OnPoint(GraphikInput& view, double x, double y) override;
  int32_t OnBackspace() override;
};

// 1032: the direction from a first to a second point.
class Cmd_Winkel2Punkte : public AngleMeasurement {
 public:
  Cmd_Winkel2Punkte() : AngleMeasurement(1) {}
  void ShowPrompt(GraphikInput& view) override;
  int32_t Init() override;
  int32_t OnPoint(GraphikInput& view, double x, double y) override;
  int32_t OnBackspace() override;

 protected:
  // The number of points that sets the angle.
  virtual int32_t Points() const { return 2; }
  double firstX = 0, firstY = 0;
};

// 1037: the angle at the second of three points, from the first to the third.
class Cmd_Winkel3Punkte : public Cmd_Winkel2Punkte {
 protected:
  int32_t Points() const override { return 3; }
};

// 1039: turns the coordinate system along the figure under the cross-hair
// and ends at once.
class Cmd_CursorWinkel : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};

// The coordinate-angle dialog (1060) of the program's windows: the
// coordinate angle 5005 with the recently used angles. Run answers -1 for
// "Figur", -2 for "2 Punkte", anything else when the dialog closed.
class CoordinateAngleDialogHost {
 public:
  virtual ~CoordinateAngleDialogHost() = default;
  virtual int32_t Run() = 0;
};
// The host the GUI installs at start-up (null: none, the command is off).
void SetCoordinateAngleDialogHost(CoordinateAngleDialogHost* host);

// 1060: the coordinate-angle dialog; "Figur" and "2 Punkte" go on to take
// the angle with 1036 or 1032 for the coordinate angle. It ends at once.
class Cmd_Cursorwinkel1 : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  bool Available() const override;
};
