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
OptionsSheetHost* GetOptionsSheetHost() { return g_host; }
ArchiveHost* GetArchiveHost() { return g_archiveHost; }

void OptionsCmd0::Run(GraphikInput& view, OptionsSheetHost& host) { host.RunSheet(view); }

int32_t Cmd_AutoUpdate::Start(GraphikInput&, int32_t, int32_t) {
  if (g_updateHost) g_updateHost->RunDialog();
  return 0;
}

bool Cmd_AutoUpdate::Available() const { return g_updateHost != nullptr && g_updateHost->Available(); }

void Cmd_ArchiveSave::Run(GraphikInput&, ArchiveHost& host) { host.ArchiveCurrentDrawing(); }
