#include "app/InstanceSlot.h"

#include "app/ErrorReport.h"
#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "platform/folders.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
int g_limit = 1;
InstanceSlot g_slot;

std::string LockPath(const std::string& folder, int slot) {
  if (folder.empty()) return {};
  return folder + "/Tirk3DMutex" + std::to_string(slot);
}

// The slot's lock file in the folder, never through a link; -1 with errno
// set when it cannot be had. One that exists serves also where the folder
// may not be written to: a lock needs no write access.
int OpenLockIn(const std::string& folder, int slot) {
  const std::string path = LockPath(folder, slot);
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    const int error = errno;
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) errno = error;
  }
  return fd;
}

int OpenLock(int slot) { return OpenLockIn(InstanceLockFolder(), slot); }

// Where a copy takes its lock when the lock folder gives none (a settings
// folder that cannot be made or written, with no runtime folder): the
// program's private folder, which the copies of this user share as they
// share the autosave files there. Empty when it is the lock folder itself.
std::string SpareLockFolder() {
  const std::string spare = tirk::platform::PrivateTempFolder();
  return spare == InstanceLockFolder() ? std::string() : spare;
}

bool IsOccupiedIn(const std::string& folder, int slot) {
  const int fd = OpenLockIn(folder, slot);
  if (fd < 0) return false;
  const bool taken = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);  // also drops the probe's own lock
  return taken;
}
}  // namespace

int ClampInstanceLimit(int value) {
  if (value >= kMaxInstanceSlots) return kMaxInstanceSlots;
  return value <= 0 ? 1 : value;
}

int ReadInstanceLimit() { return ClampInstanceLimit(IniReadAllgemeinInt("MaxInstance3D", 1)); }

std::string InstanceLockFolder() {
  // The runtime folder is the user's own; anything else of that name is not used.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/' && tirk::platform::IsPrivateFolder(runtime)) return runtime;
  std::string settings = SettingsFolder();
  if (!settings.empty() && tirk::platform::CreateFolder(settings)) return settings;
  return {};
}

InstanceSlot::~InstanceSlot() {
  if (m_fd >= 0) ::close(m_fd);
}

bool InstanceSlot::Claim(int limit) {
  if (m_fd >= 0) return true;
  m_lockError = 0;
  m_lockFolder.clear();
  for (int slot = 0; slot < limit; ++slot) {
    if (IsInstanceSlotOccupied(slot)) continue;
    int fd = OpenLock(slot);
    if (fd < 0) {
      const int error = errno ? errno : EIO;
      // A folder that takes no file sends the lock to the spare folder; a
      // link in the lock file's place is told, as anything else.
      const bool noFile = error == EACCES || error == EPERM || error == EROFS || error == ENOENT ||
                          error == ENOTDIR || error == ENOSPC || error == EDQUOT;
      const std::string spare = noFile ? SpareLockFolder() : std::string();
      if (!spare.empty()) fd = OpenLockIn(spare, slot);
      if (fd < 0) {
        m_lockError = error;
        m_lockFolder = InstanceLockFolder();
        if (m_lockFolder.empty()) m_lockFolder = SettingsFolder();
        return false;
      }
    }
    // Another copy took it between the probe and now: this one gives up.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return false;
    }
    m_fd = fd;
    m_slot = slot;
    return true;
  }
  return false;
}

bool IsInstanceSlotOccupied(int slot) {
  if (IsOccupiedIn(InstanceLockFolder(), slot)) return true;
  const std::string spare = SpareLockFolder();
  return !spare.empty() && IsOccupiedIn(spare, slot);
}

bool ClaimInstanceSlot() {
  g_limit = ReadInstanceLimit();
  if (g_slot.Claim(g_limit)) return true;
  if (g_slot.LockError() == 0) return false;
  ShowSysErrorId(kMsgNoInstanceLock, g_slot.LockFolder(), g_slot.LockError());
  return true;
}

int GetInstanceSlot() { return g_slot.Number(); }
int GetInstanceLimit() { return g_limit; }

int CountRunningInstances() {
  const int limit = ReadInstanceLimit();
  int count = 0;
  for (int slot = 0; slot < limit; ++slot) {
    if (IsInstanceSlotOccupied(slot)) ++count;
  }
  return count == 0 ? 1 : count;
}
