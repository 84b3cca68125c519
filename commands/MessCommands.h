#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "commands/Command.h"

class GraphikInput;

// The modeless result dialog of a measuring command ("Distanz messen",
// template 1031; "Winkel messen", template 1044), as the command sees it:
// labels addressed by their control ids. Its radio buttons, the count edit
// and the division fields work on the parameters directly; its "Teilen"
// button reaches the command as the F1 code, and "Schließen" ends it.
class MeasureDialog {
 public:
  virtual ~MeasureDialog() = default;
  virtual void SetText(int32_t control, const std::u16string& text) = 0;
  virtual void ShowControl(int32_t control, bool shown) = 0;
  // The count edit (5649 or 5651) gets the focus.
  virtual void FocusCount() = 0;
};

// The GUI's side: makes the dialog of a template for the view.
class MeasureDialogHost {
 public:
  virtual ~MeasureDialogHost() = default;
  virtual std::unique_ptr<MeasureDialog> Open(GraphikInput& view, int32_t templateId) = 0;
};
MeasureDialogHost* SetMeasureDialogHost(MeasureDialogHost* host);

// Control ids of the two dialogs.
namespace measure_ids {
inline constexpr int32_t kLength = 4416;  // values of rows 1 to 4: 4416 .. 4419
inline constexpr int32_t kLabelDx = 4436;
inline constexpr int32_t kLabelDy = 4437;
inline constexpr int32_t kLabelDz = 4438;
inline constexpr int32_t kParallel = 4421;
inline constexpr int32_t kAngleLabel = 4422;
inline constexpr int32_t kAngleValue = 4420;
}  // namespace measure_ids

// What the measuring commands share: their result dialog, opened when the
// command starts and closed when it ends; offered while the dialog's host is
// installed. They nest on top of a running input. Each point, key and
// change of the command's mode parameter is followed by the state's prompt.
class MeasureCommand : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) final;
  void End(GraphikInput& view, int32_t by) final;
  int32_t Resume(GraphikInput& view) final;
  bool Available() const final;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) final;
  int32_t Point(GraphikInput& view, double x, double y) final;
  int32_t Key(GraphikInput& view, int32_t code) final;

 protected:
  MeasureCommand(int32_t dialogTemplate, int32_t modeParam) : dialogTemplate_(dialogTemplate), modeParam_(modeParam) {}
  // The measuring set up afresh, once the dialog is open.
  virtual void Begin() = 0;
  // The prompt and cursor of the current state.
  virtual void ShowState(GraphikInput& view) = 0;
  // The result taken from the dialog (while it is open) and the kernel's
  // measuring ended: the next point starts a new measuring. Also when the
  // command ends, after the dialog closed.
  virtual void Restart() = 0;
  // A point picked; a key (Backspace, F1) pressed.
  virtual void Pick(double x, double y) = 0;
  virtual void Press(GraphikInput& view, int32_t code) = 0;
  // The mode parameter changed; whether the state's prompt is to be shown again.
  virtual bool ModeChanged() = 0;

  // The prompt of a step, with the rubber band from the first point or with
  // the plain cursor.
  void ShowStep(GraphikInput& view, int32_t prompt, bool band);

  std::unique_ptr<MeasureDialog> m_dialog;
  // The first point of a measuring by points: where the rubber band starts.
  double m_firstX = 0.0, m_firstY = 0.0;

 private:
  int32_t dialogTemplate_;
  int32_t modeParam_;
};

// Distance measuring (1031, F9): two points, or one figure, measured; the
// result stays in the dialog until the next pick; F1 divides the measured
// line by division markers.
class Cmd_Distanz : public MeasureCommand {
 public:
  Cmd_Distanz();
  int32_t State() const { return m_state; }

 private:
  void Begin() override;
  void ShowState(GraphikInput& view) override;
  void Restart() override;
  void Pick(double x, double y) override;
  void Press(GraphikInput& view, int32_t code) override;
  bool ModeChanged() override;
  void Evaluate(bool figureMode);

  int32_t m_state = 0;  // 0 first point, 1 second point, 2 result shown
};

// Angle measuring (1044): one figure against the x axis, two figures (or
// their distance when parallel), a direction of two points or the angle at a
// vertex of three points, by parameter 5650; F1 divides the result.
class Cmd_WinkelMessen : public MeasureCommand {
 public:
  Cmd_WinkelMessen();
  int32_t Count() const { return m_count; }

 private:
  void Begin() override;
  void ShowState(GraphikInput& view) override;
  void Restart() override;
  void Pick(double x, double y) override;
  void Press(GraphikInput& view, int32_t code) override;
  bool ModeChanged() override;
  // The dialog's result lines emptied.
  void Clear();
  void Evaluate();

  int32_t m_mode = 2;
  int32_t m_count = 0;
};

// The result texts: "%6lf"; a parallel distance in exponent form below 1e-6
// and "0.00" below 1e-10.
std::string MeasureValueText(double value);
std::string ParallelDistanceText(double value);
