#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The update check's settings, schedule and the runs of the maker's updater
// program "Aktualo", which is not part of this installation: a check finds no
// updater and says so when the user asked for it; the check at start-up
// stays silent. The program itself never reaches the network: the updater
// downloads a setup program to the download file, and a start that finds a
// newer one there hands it to the updater for installation and ends.

// "AutoUpdateFlag" of the section "Tirk3d32_24" of the shared settings: -1
// at every start, 0 never, 1 daily, n > 1 every n days; 1 when missing.
int32_t ReadUpdateInterval();
void WriteUpdateInterval(int32_t value);

// Whether a check is due at the start: "AutoUpdateTime" (eight fields
// "y.m.dow.d.h.min.s.ms" in universal time) against now, both taken as
// dates; a missing or unreadable time makes it due.
bool IsUpdateCheckDue(int32_t interval, const std::string& lastCheck, std::time_t now);

// Whether this program takes part (its file is named tirk3d, without case).
bool IsAutoUpdateAvailable();

// The updater's name as messages show it.
std::string UpdaterName();
// Where the maker's updater lies: "Tirk-Software/Aktualo" in the folder of
// the maker's shared programs (beside the program's data folder).
std::string UpdaterPath();

// A program file's version (major, minor, build, revision), each -1 when
// not read.
struct UpdateVersion {
  int32_t part[4] = {-1, -1, -1, -1};
  // The file's version resource (the fixed file information of a Windows
  // program, found by its signature); false, all -1, when it has none.
  bool ReadFromFile(const std::string& path);
  // The running program's own version.
  void ReadOwn();
  std::string Format() const;
  bool IsOlderThan(const UpdateVersion& other) const;
};

// Where the updater leaves a downloaded setup program: the documents folder,
// "Tirk-Software", "Upd" major_minor of the own version, "Tirk3d32.exe"; its
// version text beside it with the extension "txt".
std::string UpdateDownloadPath(const UpdateVersion& own);

// The start-up check: a waiting download newer than this program is
// offered for installation (question 13877; not while another copy runs)
// and, when the updater could be started for it, true is returned: the
// program ends. An older or equal one is deleted. Otherwise, when a check is
// due, the updater's automatic check is started (nothing is told); false.
bool CheckUpdatesAtStart();
// The check on request: the updater's check run and waited for, its result
// told; without an updater message 10456 with its path.
void CheckUpdatesNow();

// The interval of the dialog's choice: radio 0 "Nie", 1 "bei jedem
// Programmaufruf", 2 "täglich", 3 "Jeden" with the field's text (7 unless it
// holds a number above 0); none checked (-1) gives 1.
int32_t UpdateIntervalOfChoice(int radio, const std::string& days);
// The dialog's radio for a stored interval (0 to 3) and the field's text.
int UpdateChoiceOfInterval(int32_t interval, std::string* days);
