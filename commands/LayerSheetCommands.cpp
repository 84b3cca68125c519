#include "commands/LayerSheetCommands.h"

#include <utility>

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "commands/Command.h"
#include "kernel/undo_journal.h"
#include "model/LayerHost.h"
#include "store/kernel_lists.h"

namespace {

LayerSheetHost* g_host = nullptr;
// The change flag of a commit that asks the running command to start again.
constexpr int kRestartRunning = 2;

}  // namespace

LayerSheetHost* SetLayerSheetHost(LayerSheetHost* host) { return std::exchange(g_host, host); }

LayerSheetHost* GetLayerSheetHost() { return g_host; }

LayerSheetSession::LayerSheetSession(ALayerTabelle& current) : m_current(current) { m_backup.CopyFrom(current); }

void LayerSheetSession::NoteChange(int flags) {
  if (!m_modified) {
    UNDOANF();
    m_modified = 1;
  }
  m_changeFlags |= flags;
}

void LayerSheetSession::CommitSwitches() {
  bool differ = false;
  for (int32_t i = 0; i < m_current.GetLayerCount() && !differ; ++i)
    differ = m_current.IsOff(i) != m_backup.IsOff(i) ||
             (m_current.IsOff(i) && m_current.HasVisibleMark(i) != m_backup.HasVisibleMark(i));
  if (!differ) return;
  NoteChange(0);
  m_current.ApplyOnOffChanges(m_backup);
  // Applied: the next commit (Apply, then OK) compares with this state.
  m_backup.CopyFrom(m_current);
}

void LayerSheetSession::CommitAttributes() {
  // Layers made and deleted again while the sheet was open leave no trace.
  m_current.RemoveDeleted(m_backup.GetLayerCount());
  m_current.SortIndex();
  ALayerTabelle before;
  before.CopyFrom(m_backup);
  int32_t list = 0;
  const int flags = before.AssignWithUndo(m_current, list);
  if (list <= 0) return;
  NoteChange(flags);
  UNDOPUSH(kUndoLayerTable, list, 0);
  m_backup.CopyFrom(m_current);
}

int32_t LayerCmd0::Start(GraphikInput& view, int32_t, int32_t) {
  ALayerTabelle& current = *g_CurLayerTable;
  current.UpdateUsedFlags();
  LayerSheetSession session(current);
  const bool ok = g_host && g_host->RunLayerSheet(session);
  if (!ok) current.CopyFrom(session.Backup());
  if (session.Modified()) {
    UNDOENDE();
    GetLayerHost().RefreshLayerParameters();
  }
  // A layer was locked: the running input starts again and sees it.
  if (session.ChangeFlags() & kRestartRunning) {
    const int32_t running = view.Manager().FindActiveOfKind(kKindInput);
    if (running != 0) view.Manager().PostRestart(running);
  }
  return 0;
}

bool LayerCmd0::Available() const { return g_host != nullptr; }

void Cmd_GeschossVerwaltung::Run(GraphikInput&, LayerSheetHost& host) { host.RunStoreySheet(); }

void Cmd_GeschossDarstellung::Run(GraphikInput&, LayerSheetHost& host) { host.RunStoreyDisplay(); }
