#pragma once

#include "params/gui/WxParamShell.h"

// The parameter module's way to the drawing view: the view's command
// manager, its saved windows, its cross-hair and its output.
class ViewParamShell : public WxParamShell {
 public:
  void InputParameter(int32_t id) override;
  void EndBelowKind(int32_t kind, int32_t flag) override;
  int32_t FindActiveOfKind(int32_t kind) override;
  int32_t GetCurrentCommandId() override;
  void SetEscapeAsEnter(int32_t on) override;
  void SelectSavedWindow(int32_t n, int32_t redraw) override;
  void ReapplyCursorTrack() override;
  void SetCursorAxisAngle(double radians) override;
  void SetCursorOrtho(int32_t flag) override;
  void SetViewLineTypeScale(double value) override;
  void RedrawMainFrame() override;
  bool MacroIsRunning() override;
  void SetMessageText(const std::string& text) override;
  bool CommandAvailable(int32_t code) override;
};
