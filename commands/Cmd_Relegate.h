#pragma once

#include <cstdint>

#include "commands/Command.h"

// Hands a window message to the application's main window; 1018 closes the
// program through the ordinary close message.
class Cmd_Relegate : public Command {
 public:
  Cmd_Relegate(int32_t message, int32_t wParam, int32_t lParam) : message(message), wParam(wParam), lParam(lParam) {}
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;

  int32_t message;
  int32_t wParam;
  int32_t lParam;
};

inline constexpr int32_t kMessageClose = 16;

// How the shell posts a message to its main window; none while there is no
// main window (the command then does nothing). Returns the previous one.
using PostMainWindowFn = void (*)(int32_t message, int32_t wParam, int32_t lParam);
PostMainWindowFn SetPostMainWindow(PostMainWindowFn fn);
