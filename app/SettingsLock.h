#pragma once

#include <string>
#include <string_view>

// The settings lock. The shared settings file keeps a salted hash of the
// password under [Allgemein] LockIniFiles, never the password itself:
// "pbkdf2-sha256$<rounds>$<salt, hex>$<hash, hex>". "0" or nothing means
// unlocked (IniIsSettingsLocked).

// Passwords are compared in upper case: what the user types is upper-cased
// before it is kept or compared.
std::u16string SettingsLockUpper(std::u16string_view text);

// Locks with the password (kept as its salted hash), or unlocks with an
// empty one. False when no random salt could be had or the file could not be
// written; the lock is then as it was.
bool SettingsLockStore(std::u16string_view password);

// Whether the entry is the password of the current lock. A lock not written
// in the hashed form (or damaged) matches nothing.
bool SettingsLockMatches(std::u16string_view entry);
