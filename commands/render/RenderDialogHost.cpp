#include "commands/render/RenderDialogHost.h"

#include <utility>

namespace {
RenderDialogHost* g_host = nullptr;
}

RenderDialogHost* SetRenderDialogHost(RenderDialogHost* host) { return std::exchange(g_host, host); }

RenderDialogHost* GetRenderDialogHost() { return g_host; }
