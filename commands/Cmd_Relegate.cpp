#include "commands/Cmd_Relegate.h"

#include <utility>

namespace {

PostMainWindowFn g_postMainWindow = nullptr;

}  // namespace

PostMainWindowFn SetPostMainWindow(PostMainWindowFn fn) { return std::exchange(g_postMainWindow, fn); }

int32_t Cmd_Relegate::Start(GraphikInput&, int32_t, int32_t) {
  if (g_postMainWindow) g_postMainWindow(message, wParam, lParam);
  return 0;
}
