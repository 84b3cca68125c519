#pragma once

#include <cstdint>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Multi.h"
#include "commands/Cmd_Select.h"
#include "commands/render/RenderDialogHost.h"

// The commands of the menu "Lichtquellen": spot, point and area lights put
// in by two points (2252) and given new parameters (2253), the sun set by
// two points (2251) or in its dialog (1679), lights switched on and off
// (2254), and the three light-parameter dialogs. The kernel's light
// routines (model/light/LightInput.h, kernel/light/sun.h) make the lights.

// The input shared by the light and the sun commands: a first point held
// by a marker (step 1) and a line from it to the cursor while the second
// point is awaited. inputActive follows the step.
class LightTwoPointInput : public Cmd_EinPunkt {
 public:
  LightTwoPointInput(int32_t paramBarId, int32_t firstPrompt, int32_t secondPrompt);
  ~LightTwoPointInput() override = default;

  void ShowPrompt(GraphikInput& view) override;
  // Step 1 back to 0, the marker removed.
  void UndoPoint() override;
  void Reset() override;
  int32_t Step() const { return step; }

 protected:
  void SetStep(int32_t s);
  // The marker set at the point, step 1.
  void TakeFirst(double x, double y);
  // The first point (from the marker), which is removed.
  void ReleaseFirst(double& x, double& y);
  // Feedback from the first point in step 1: a rubber line by default.
  virtual void ShowSecondFeedback(GraphikInput& view, const double first[2]);

  Marker marker;
  int32_t step = 0;
  int32_t prompts[2];
};

// Spot (kind 1, bar 2303) and point light (kind 2, bar 2304): the position,
// then a point in the light's direction. With an upright axis (inclination
// +-90 degrees) one point makes the light.
class Cmd_EING_LQU_Punkt : public LightTwoPointInput {
 public:
  explicit Cmd_EING_LQU_Punkt(int32_t paramBarId);
  void AddPoint(double x, double y) override;
};
class Cmd_EING_LQU_SPOT : public Cmd_EING_LQU_Punkt {
 public:
  Cmd_EING_LQU_SPOT();
};
class Cmd_EING_LQU_PUNKT : public Cmd_EING_LQU_Punkt {
 public:
  Cmd_EING_LQU_PUNKT();
};

// Area light (bar 2305): its centre, then the direction of its length; the
// feedback is the light's outline.
class Cmd_EING_LQU_FLACH : public LightTwoPointInput {
 public:
  Cmd_EING_LQU_FLACH();
  void AddPoint(double x, double y) override;

 protected:
  void ShowSecondFeedback(GraphikInput& view, const double first[2]) override;
};

// 2252: the light input, its kind chosen by 5494. While it runs the kernel
// knows a light-source input is running.
class Cmd_EING_LQU : public Cmd_Multi {
 public:
  Cmd_EING_LQU();
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
};

// Marking lights of one kind (filter 50 spot, 51 point, 52 area) and giving
// them the current parameters on F1 (bars 2316 to 2318).
class CmdR_LQU_NEU : public SelectionRoutineCommand {
 public:
  CmdR_LQU_NEU(int32_t paramBarId, int32_t filter);
};
class CmdR_LQU_NEU_SPOT : public CmdR_LQU_NEU {
 public:
  CmdR_LQU_NEU_SPOT();
};
class CmdR_LQU_NEU_PUNKT : public CmdR_LQU_NEU {
 public:
  CmdR_LQU_NEU_PUNKT();
};
class CmdR_LQU_NEU_FLACH : public CmdR_LQU_NEU {
 public:
  CmdR_LQU_NEU_FLACH();
};

// 2253: new parameters for lights, their kind chosen by 5737.
class Cmd_EING_LQU_NEU : public Cmd_Multi {
 public:
  Cmd_EING_LQU_NEU();
};

// The light-parameter dialogs: spot 1622 and 1695, point 1694 and 1696,
// area 1693 and 1697 (the second of each for the changing bars). They open
// the dialog and end at once.
class Cmd_DLG_LQU : public RenderDialogCommand {
 public:
  Cmd_DLG_LQU(int32_t kind, int32_t mode) : m_kind(kind), m_mode(mode) {}
  int32_t Mode() const { return m_mode; }

 private:
  void Run(GraphikInput& view, RenderDialogHost& host) override;

  int32_t m_kind, m_mode;
};
class Cmd_DLG_LQU_SPOT : public Cmd_DLG_LQU {
 public:
  explicit Cmd_DLG_LQU_SPOT(int32_t mode) : Cmd_DLG_LQU(1, mode) {}
};
class Cmd_DLG_LQU_PUNKT : public Cmd_DLG_LQU {
 public:
  explicit Cmd_DLG_LQU_PUNKT(int32_t mode) : Cmd_DLG_LQU(2, mode) {}
};
class Cmd_DLG_LQU_FLACH : public Cmd_DLG_LQU {
 public:
  explicit Cmd_DLG_LQU_FLACH(int32_t mode) : Cmd_DLG_LQU(3, mode) {}
};

// 2251: the sun by two points, the one it shines towards ("Nach Punkt")
// and the one it comes from ("Von Punkt"); F1 takes the line over as the
// sun's azimuth. Step 2 holds the line.
class CmdR_LQU_SONN : public LightTwoPointInput {
 public:
  CmdR_LQU_SONN();
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;
  void Reset() override;
};

// 1679: the sun by place and time in its dialog.
class Cmd_DLG_LQU_SONN : public RenderDialogCommand {
 private:
  void Run(GraphikInput& view, RenderDialogHost& host) override;
};

// 2254: marked lights switched on or off by 5128 on F1.
class CmdR_LQU_LEIN : public SelectionRoutineCommand {
 public:
  CmdR_LQU_LEIN();
};
