#include "commands/StoredDrawingCommands.h"

#include "app/StoredDrawings.h"

namespace {

StoredDrawingDialogHost* g_host = nullptr;

}  // namespace

StoredDrawingDialogHost* SetStoredDrawingDialogHost(StoredDrawingDialogHost* host) {
  StoredDrawingDialogHost* previous = g_host;
  g_host = host;
  return previous;
}

int32_t Cmd_DLG_SICH_ZNEU::Start(GraphikInput&, int32_t, int32_t) {
  if (Available()) g_host->RunStoredDrawingDialog(m_template);
  return 0;
}

bool Cmd_DLG_SICH_ZNEU::Available() const { return g_host != nullptr && GetStoredDrawingList() != nullptr; }
