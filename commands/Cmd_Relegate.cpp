#include "commands/Cmd_Relegate.h"

namespace {

PostMainWindowFn g_postMainWindow = nullptr;

}  // namespace

PostMainWindowFn SetPostMainWindow(PostMainWindowFn fn) {
  const PostMainWindowFn previous = g_postMainWindow;
  g_postMainWindow = fn;
  return previous;
}

int32_t Cmd_Relegate::Start(GraphikInput&, int32_t, int32_t) {
  if (g_postMainWindow) g_postMainWindow(message, wParam, lParam);
  return 0;
}
