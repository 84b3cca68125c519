#include "commands/OptionsCommands.h"

namespace {
OptionsSheetHost* g_host = nullptr;
}

OptionsSheetHost* SetOptionsSheetHost(OptionsSheetHost* host) {
  OptionsSheetHost* previous = g_host;
  g_host = host;
  return previous;
}

int32_t OptionsCmd0::Start(GraphikInput& view, int32_t, int32_t) {
  if (g_host) g_host->RunSheet(view);
  return 0;
}

bool OptionsCmd0::Available() const { return g_host != nullptr; }

namespace {
UpdateDialogHost* g_updateHost = nullptr;
}

UpdateDialogHost* SetUpdateDialogHost(UpdateDialogHost* host) {
  UpdateDialogHost* previous = g_updateHost;
  g_updateHost = host;
  return previous;
}

int32_t Cmd_AutoUpdate::Start(GraphikInput&, int32_t, int32_t) {
  if (g_updateHost) g_updateHost->RunDialog();
  return 0;
}

bool Cmd_AutoUpdate::Available() const { return g_updateHost != nullptr && g_updateHost->Available(); }
