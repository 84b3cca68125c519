#include "commands/ProgramDialogCommands.h"

#include <utility>

namespace {

OptionsSheetHost* g_host = nullptr;
UpdateDialogHost* g_updateHost = nullptr;
ArchiveHost* g_archiveHost = nullptr;

}  // namespace

OptionsSheetHost* SetOptionsSheetHost(OptionsSheetHost* host) { return std::exchange(g_host, host); }
UpdateDialogHost* SetUpdateDialogHost(UpdateDialogHost* host) { return std::exchange(g_updateHost, host); }
ArchiveHost* SetArchiveHost(ArchiveHost* host) { return std::exchange(g_archiveHost, host); }

int32_t OptionsCmd0::Start(GraphikInput& view, int32_t, int32_t) {
  if (g_host) g_host->RunSheet(view);
  return 0;
}

bool OptionsCmd0::Available() const { return g_host != nullptr; }

int32_t Cmd_AutoUpdate::Start(GraphikInput&, int32_t, int32_t) {
  if (g_updateHost) g_updateHost->RunDialog();
  return 0;
}

bool Cmd_AutoUpdate::Available() const { return g_updateHost != nullptr && g_updateHost->Available(); }

int32_t Cmd_ArchiveSave::Start(GraphikInput&, int32_t, int32_t) {
  if (g_archiveHost) g_archiveHost->ArchiveCurrentDrawing();
  return 0;
}

bool Cmd_ArchiveSave::Available() const { return g_archiveHost != nullptr; }
