#pragma once

#include <string>

// Instance slots: every running copy of the program holds one numbered slot,
// so that the files concurrent copies must not share (autosave, debug and
// temporary names) carry different numbers. A slot is a lock file
// "Tirk3DMutex<n>" in the user's runtime folder (or the settings folder;
// where neither takes one, the program's private temporary folder), held
// with an flock until the process ends; nothing else is shared between the
// copies.

inline constexpr int kMaxInstanceSlots = 10;
inline constexpr int kMsgInstanceLimit = 10225;  // "Tirk3d kann nur %d mal aufgerufen werden !"
// "Kann Sperrdatei im Verzeichnis %s nicht anlegen [%d]!\n%s\n..."
inline constexpr int kMsgNoInstanceLock = 10230;

// MaxInstance3D of [Allgemein] clamped to 1..10.
int ClampInstanceLimit(int value);
int ReadInstanceLimit();

// The folder of the slots' lock files; empty when none can be used.
std::string InstanceLockFolder();

// One claimed slot; releases it when it goes (in the program: with the process).
class InstanceSlot {
 public:
  InstanceSlot() = default;
  ~InstanceSlot();
  InstanceSlot(const InstanceSlot&) = delete;
  InstanceSlot& operator=(const InstanceSlot&) = delete;

  // Claims the first free slot below the limit. False when every slot is
  // occupied, or the free one's lock cannot be made or is taken by another
  // copy at the same moment (no further slot is tried then).
  bool Claim(int limit);
  int Number() const { return m_slot; }
  bool IsHeld() const { return m_fd >= 0; }
  // After a failed Claim: 0 when the slots were taken, else the errno of
  // the lock file that could not be made in LockFolder().
  int LockError() const { return m_lockError; }
  const std::string& LockFolder() const { return m_lockFolder; }

 private:
  int m_slot = -1;
  int m_fd = -1;
  int m_lockError = 0;
  std::string m_lockFolder;
};

// True while some process holds slot n (probed without taking it).
bool IsInstanceSlotOccupied(int slot);

// The program's own slot: COrvApp::ClaimInstanceSlot reads and stores the
// limit and claims the first free slot. False ends the start-up: every slot
// is occupied. Where no lock file can be made (a settings folder the user
// may not write to, and no private temporary folder), the copy runs
// without a slot, so the limit cannot be
// kept; the user is told so, with the folder and the reason, and true is
// returned.
bool ClaimInstanceSlot();
// This copy's slot (-1 before one is claimed) and the stored limit.
int GetInstanceSlot();
int GetInstanceLimit();
// Occupied slots among the configured ones, at least 1.
int CountRunningInstances();
