#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The update check's settings and schedule. The maker's updater program is
// not part of this installation and there is no update server to reach: a
// check finds no updater and says so when the user asked for it; the check
// at start-up stays silent. Nothing is ever downloaded or run.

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

// The start-up check: false (the start goes on); with a check due it would
// run the updater, which is not installed, and stays silent.
bool CheckUpdatesAtStart();
// The check on request: tells that the updater is not installed (message
// 10456).
void CheckUpdatesNow();

// The interval of the dialog's choice: radio 0 "Nie", 1 "bei jedem
// Programmaufruf", 2 "täglich", 3 "Jeden" with the field's text (7 unless it
// holds a number above 0); none checked (-1) gives 1.
int32_t UpdateIntervalOfChoice(int radio, const std::string& days);
// The dialog's radio for a stored interval (0 to 3) and the field's text.
int UpdateChoiceOfInterval(int32_t interval, std::string* days);
