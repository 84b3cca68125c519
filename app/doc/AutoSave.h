#pragma once

#include <cstdint>
#include <string>

class OrvFile;

// The document's autosave: while the drawing has unsaved changes it either
// reminds the user to save (mode 1) or writes the drawing into this copy's
// autosave file (mode 2) once the configured minutes have passed. It is
// driven by the command framework after each command and by the command
// 1386, not by a timer. The file outlives the program only when the program
// ended without closing its document; the next start offers it.
class AutoSave {
 public:
  explicit AutoSave(OrvFile& doc);
  // Deletes this copy's autosave file.
  ~AutoSave();
  AutoSave(const AutoSave&) = delete;
  AutoSave& operator=(const AutoSave&) = delete;

  // Deletes this copy's autosave file and starts again as a new object.
  void Reset();
  // The settings again; the minutes counted and the file stay.
  void ReloadSettings();
  // After a command has run: posts command 1386 to the view once the limit
  // is reached while the current drawing has unsaved changes.
  void CheckAfterCommand(int32_t commandId);
  // Command 1386: the reminder or the automatic save.
  void OnTimeUp();
  // Writes this copy's autosave file through a temporary file.
  bool SaveNow();

  int32_t Mode() const { return m_mode; }
  int32_t Limit() const { return m_limit; }
  int32_t Total() const { return m_total; }
  int64_t StartTime() const { return m_start; }

 private:
  void LoadSettings();
  int32_t MinutesSince(int64_t now) const;

  OrvFile& m_doc;
  int32_t m_mode = 0;  // 0 off, 1 remind, 2 save; others only count
  int64_t m_start = 0;
  int32_t m_total = 0;
  int32_t m_limit = 10;
};

inline constexpr int32_t kCmdAutoSave = 1386;
inline constexpr int32_t kCmdFileSave = 57603;

// This copy's autosave file for a negative slot, else that slot's: the
// temporary-files folder when only this user writes to it (else the
// program's private folder), "_ASAVE3D", the slot number and ".___".
std::string AutosaveFileName(int slot);

// The command framework's after-command call on the current document.
void AutoSaveAfterCommand(int32_t commandId);

// At start-up: offers the first autosave file of this copy's slot or a
// higher one that no running copy owns, and loads it on Yes (it then goes
// from the disk and the drawing counts as modified). True when a file was offered.
bool RecoverAutosaves(OrvFile& doc);

// The clock in seconds (tests set their own; null: the system's).
using AutoSaveClock = int64_t (*)();
void SetAutoSaveClock(AutoSaveClock clock);
