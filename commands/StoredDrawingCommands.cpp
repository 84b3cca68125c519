#include "commands/StoredDrawingCommands.h"

#include <utility>

#include "app/StoredDrawings.h"

namespace {

StoredDrawingDialogHost* g_host = nullptr;

}  // namespace

StoredDrawingDialogHost* SetStoredDrawingDialogHost(StoredDrawingDialogHost* host) {
  return std::exchange(g_host, host);
}

int32_t Cmd_DLG_SICH_ZNEU::Start(GraphikInput&, int32_t, int32_t) {
  if (Available()) g_host->RunStoredDrawingDialog(m_template);
  return 0;
}

bool Cmd_DLG_SICH_ZNEU::Available() const { return g_host != nullptr && GetStoredDrawingList() != nullptr; }
