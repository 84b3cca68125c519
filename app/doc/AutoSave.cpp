#include "app/doc/AutoSave.h"

#include "app/ErrorReport.h"
#include "app/InstanceSlot.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/Settings.h"
#include "app/doc/OrvFile.h"
#include "platform/folders.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kMsgRemind = 13008;
constexpr int kMsgRecover = 13009;
constexpr int kMsgRenameFailed = 10302;

AutoSaveClock g_clock = nullptr;

int64_t Now() { return g_clock ? g_clock() : static_cast<int64_t>(std::time(nullptr)); }

// Commands after which the check stays quiet: the autosave's own and the
// file and view commands that run around it.
bool IsIgnoredCommand(int32_t id) {
  switch (id) {
    case 1276:
    case 1388:
    case 1569:
    case 1570:
    case 1571:
    case 1572:
      return true;
    default:
      return false;
  }
}

}  // namespace

void SetAutoSaveClock(AutoSaveClock clock) { g_clock = clock; }

std::string AutosaveFileName(int slot) {
  if (slot < 0) slot = GetInstanceSlot() < 0 ? 0 : GetInstanceSlot();
  // The name is fixed, so the file goes only into a folder only this user
  // writes to: the paths file may point the temporary-files folder at a shared
  // one, where another user could have put a link under the name.
  const std::string folder = tirk::platform::OwnFolderFor(GetPfad(kPfadTemp));
  return folder + "/_ASAVE3D" + std::to_string(slot) + ".___";
}

AutoSave::AutoSave(OrvFile& doc) : m_doc(doc) { LoadSettings(); }

AutoSave::~AutoSave() { std::remove(AutosaveFileName(-1).c_str()); }

void AutoSave::LoadSettings() {
  m_total = 0;
  m_start = 0;
  m_limit = 10;
  int32_t mode = 0;
  IniReadAutosave(&mode, &m_limit);
  m_mode = mode - 1;
  if (m_mode > 0) m_start = Now();
}

void AutoSave::Reset() {
  std::remove(AutosaveFileName(-1).c_str());
  LoadSettings();
}

void AutoSave::ReloadSettings() {
  m_limit = 10;
  int32_t mode = 0;
  IniReadAutosave(&mode, &m_limit);
  m_mode = mode - 1;
  if (m_mode > 0 && m_start == 0) m_start = Now();
}

int32_t AutoSave::MinutesSince(int64_t now) const { return static_cast<int32_t>((now - m_start) / 60); }

void AutoSave::CheckAfterCommand(int32_t commandId) {
  if (m_mode == 0) return;
  if (m_start == 0) m_start = Now();
  if (!g_curDoc || !g_curDoc->IsModified()) return;
  if (IsIgnoredCommand(commandId)) return;
  if (MinutesSince(Now()) >= m_limit && m_doc.Host().HasActiveView()) m_doc.Host().PostCommandToView(kCmdAutoSave);
}

void AutoSave::OnTimeUp() {
  const int64_t now = Now();
  m_total += MinutesSince(now);
  if (m_mode == 1) {
    if (AskYesNoId(nullptr, true, kMsgRemind, m_total) && m_doc.Host().HasActiveView()) {
      m_doc.Host().PostCommandToView(kCmdFileSave);
      m_total = 0;
      m_start = Now();
    } else {
      // The next reminder shows the whole time since the last save.
      m_start = now;
    }
  } else if (m_mode == 2) {
    if (SaveNow()) {
      m_start = Now();
      m_total = 0;
    }
  }
}

bool AutoSave::SaveNow() {
  const std::string target = AutosaveFileName(-1);
  const std::string temp = ChangeExt(target, "$$$");
  ClearPendingError();
  bool saved = false;
  if (m_doc.SaveCopyTo(temp)) {
    // The rename replaces the previous autosave file in one step.
    if (std::rename(temp.c_str(), target.c_str()) == 0) {
      saved = true;
    } else {
      SetPendingError(kMsgRenameFailed, errno, target);
      std::remove(temp.c_str());
    }
  } else {
    std::remove(temp.c_str());
  }
  if (GetPendingErrorId() != 0) ShowPendingError(nullptr);
  return saved;
}

void AutoSaveAfterCommand(int32_t commandId) {
  if (g_curDoc) g_curDoc->GetAutoSave().CheckAfterCommand(commandId);
}

bool RecoverAutosaves(OrvFile& doc) {
  const int own = GetInstanceSlot() < 0 ? 0 : GetInstanceSlot();
  for (int slot = own; slot < GetInstanceLimit(); ++slot) {
    const std::string name = AutosaveFileName(slot);
    if (!FileExists(name)) continue;
    // The file of a copy that still runs is that copy's.
    if (slot != own && IsInstanceSlotOccupied(slot)) continue;
    if (AskYesNoId(nullptr, true, kMsgRecover)) {
      const std::string before = doc.PathName();
      doc.FileOpen(name);
      std::remove(name.c_str());
      if (doc.PathName() != before) {
        // The autosave name does not stay in the recent-file list.
        doc.Host().AddRecentFile(doc.PathName());
        doc.Host().RemoveFirstRecentFile();
        doc.SetModifiedFlag(1);
      }
    }
    return true;
  }
  return false;
}
