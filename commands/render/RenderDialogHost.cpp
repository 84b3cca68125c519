#include "commands/render/RenderDialogHost.h"

namespace {
RenderDialogHost* g_host = nullptr;
}

RenderDialogHost* SetRenderDialogHost(RenderDialogHost* host) {
  RenderDialogHost* previous = g_host;
  g_host = host;
  return previous;
}

RenderDialogHost* GetRenderDialogHost() { return g_host; }
