#pragma once

#include <cstdint>
#include <string>

#include "commands/Command.h"
#include "params/ParamIds.h"

class CursorTrack;
class GraphikOutput;

// The first-point layer check of the input bases: a warning when the current
// layer is frozen or locked, shown once per point sequence.
struct LayerCheck {
  int32_t flag = 1;
  int32_t count = 0;

  void Reset() { count = 0; }
  // 1 when the point may be taken without warning, 0 when the current layer
  // is frozen or locked (the warning was shown). Counts every point.
  int32_t CheckPoint(GraphikInput& view);
};

// The warning for a frozen or locked current layer, empty when neither; the
// locked text replaces the frozen one.
std::string LayerWarningText();

// A menu-layer parameter holds the command's own layer, or ~n while the
// command follows the current layer n. The command's menu layer follows the
// current layer:
void SyncCommandLayer(int32_t menuLayerParam, int32_t currentLayerParam);
// The current layer follows the command's menu layer:
void ApplyCommandLayer(int32_t menuLayerParam, int32_t currentLayerParam);

// A temporary marker point on the screen, held in a kernel marker slot.
class Marker {
 public:
  Marker() = default;
  virtual ~Marker();
  Marker(const Marker&) = delete;
  Marker& operator=(const Marker&) = delete;

  void SetZParam(int32_t id) { zParam = id; }
  // A fresh slot at the point, at the height of the z parameter (0 without
  // one); callers clear a marker before they set it again.
  void Set(const double point[2]);
  void SetXY(double x, double y);
  void Set3D(double x, double y, double z);
  void Clear();
  // The marker's point in the current view; unchanged without a marker.
  void GetPoint(double& x, double& y) const;
  int32_t GetPointNumber() const;
  int32_t Slot() const { return slot; }

 private:
  int32_t slot = 0;
  int32_t zParam = 0;
};

// The base of the commands that take a sequence of picked or typed points:
// it shows the prompt and the parameter bar, keeps the command's menu layer
// and the current layer in step, warns once per sequence on a frozen or
// locked layer, mirrors the open sequence to the undo journal and announces
// the command's height parameters to the height pick.
class Cmd_EinPunkt : public Command {
 public:
  Cmd_EinPunkt(int32_t paramBarId, int32_t undoKind);
  ~Cmd_EinPunkt() override = default;

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t Key(GraphikInput& view, int32_t code) override;

  // After Start, every point and every Backspace or F1: tells the undo
  // journal whether a sequence is open (inputActive), then ShowPrompt.
  virtual void UpdateState(GraphikInput& view);
  // 1 while no sequence is open.
  virtual int32_t IsIdle();
  // Once in Start, before the parameter bar and the first UpdateState: fills
  // the prompt and prepares the input of this start.
  virtual void GetPrompt(std::u16string& text);
  // From UpdateState: the prompt and the cursor mode, and what the command
  // draws for its state (a rubber band, a dragged outline).
  virtual void ShowPrompt(GraphikInput& view);
  // Every accepted point (pointCount counts it already); sets inputActive
  // while the sequence waits for more points.
  virtual void AddPoint(double x, double y) = 0;
  // Backspace: a placement tied to a base point is released first, otherwise
  // UndoPoint.
  virtual void OnBackspace(GraphikInput& view);
  // From OnBackspace: the last point of the open sequence taken back.
  virtual void UndoPoint();
  // F1: Finish.
  virtual void OnF1(GraphikInput& view);
  // From OnF1: the open sequence completed or dropped; the input closed.
  virtual void Finish();
  // From End and the base's UndoPoint: every intermediate state (markers,
  // rubber band) dropped; a derived Reset ends with the base's.
  virtual void Reset();
  // After the view painted itself anew from the drawing: what the input
  // shows for the points taken so far (their markers) drawn again; nothing
  // by default.
  virtual void RedrawKept() {}

  int32_t PointCount() const { return pointCount; }
  int32_t InputActive() const { return inputActive; }
  const std::u16string& Prompt() const { return prompt; }

 protected:
  // A figure the callback draws from the base point while the cursor moves
  // (cursor-track kind 5), placed at the base point.
  static void ShowFigureFeedback(GraphikInput& view, const double base[2], int32_t colour,
                                 void (*callback)(GraphikOutput&, CursorTrack&, int32_t));

  int32_t undoKind = 0;
  int32_t cursorFlag = 0;
  int32_t menuLayerParam = 0;
  int32_t heightParam1 = 0;
  int32_t heightParam2 = 0;
  int32_t layerCheck = 1;
  int32_t pointCount = 0;
  int32_t paramBarId = 0;
  int32_t inputActive = 0;
  std::u16string prompt;
};
