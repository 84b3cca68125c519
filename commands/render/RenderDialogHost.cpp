#include "commands/render/RenderDialogHost.h"

#include <utility>

namespace {
RenderDialogHost* g_host = nullptr;
}

RenderDialogHost* SetRenderDialogHost(RenderDialogHost* host) { return std::exchange(g_host, host); }

RenderDialogHost* GetRenderDialogHost() { return g_host; }

int32_t RenderDialogCommand::Start(GraphikInput& view, int32_t, int32_t) {
  if (g_host) Run(view, *g_host);
  return 0;
}

bool RenderDialogCommand::Available() const { return g_host != nullptr; }
