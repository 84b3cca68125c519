#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Settings files of sections and "key=value" lines, read and written with the
// rules the settings code relies on:
// - section and key names match without regard to case; the first of
//   duplicate sections or keys counts;
// - a missing file, section or key gives the caller's default;
// - an integer is the decimal number (with an optional sign) at the start of
//   the value, 0 when the value does not begin with one;
// - a file keeps the encoding it was found in (UTF-16 with byte-order mark,
//   UTF-8, or a single-byte Windows text); new files are UTF-8;
// - every write reaches the disk before the call returns, unless a batch
//   (ProfileBatch) holds it back until the batch ends: the file is written
//   whole to a temporary file beside it and renamed over it, under a lock
//   shared by every process that writes it, and the changes are made again
//   on the file as it then is, so two running instances never lose each
//   other's changes and a failed write leaves the old file intact;
// - a change that cannot be written stays in effect in memory for the run
//   and is written with the next change that can be;
// - parsed files are kept in memory and parsed again only when the file on
//   disk has changed; lookups take time independent of the file's length;
// - of a file larger than kProfileMaxBytes the whole lines within that many
//   bytes are read, and the file is never rewritten; a file that cannot be
//   read gives the defaults and is never rewritten either;
// - a file cut short (a copy broken off, a disk that filled up) is taken as
//   it stands, silently: every whole line in it is valid, the sections and
//   keys it lost give the caller's defaults, and a last line cut in its
//   middle is taken as far as it goes. Only damage within the lines is
//   noted (ProfileMendDamage).
// All texts are UTF-8.
namespace tirk::platform {

inline constexpr long kProfileMaxBytes = 8L * 1024 * 1024;

// Trouble with a settings file that its user should hear of: each kind is
// noted once per file (until ProfileDropCache).
struct ProfileIssue {
  enum class Kind {
    TooLarge,    // detail: the file's size in bytes; only its start was read
    Unreadable,  // detail: the errno; the defaults hold
    NotSaved,    // detail: the errno of the failed write
    Damaged,     // detail: the damaged lines dropped; kept: where the damaged file stays
  };
  std::string file;
  Kind kind = Kind::Unreadable;
  int64_t detail = 0;
  std::string kept;
};

// The longest line a settings file may hold, in characters.
inline constexpr std::size_t kProfileMaxLineChars = 64 * 1024;

// Makes the file one of the user's own settings files, which the program
// mends: a line with control characters or longer than kProfileMaxLineChars,
// and a key read as an integer whose number does not fit 32 bits, are
// damage. The first damage found in a file is noted (Damaged, once), the
// file as it was is kept beside it as "<name>.defekt" (replacing an older
// one) and the file is written again without the damaged lines. Other files
// are read as they are and never mended.
void ProfileMendDamage(const std::string& file);

// The issues noted since the last call.
std::vector<ProfileIssue> ProfileTakeIssues();

// Whether a text fits in one line of a settings file: no line break and no
// other control character but the tab.
bool ProfileTextFitsALine(std::string_view text);

// The errno of the file's last write when it failed (0 when it reached the
// disk or none was tried), for a caller that tells its user itself: the
// failure's issue goes with it, and a later failure is noted again.
int ProfileTakeWriteError(const std::string& file);

// While one exists (they nest), writes change the files in memory only; the
// outermost one writes each changed file once when it ends.
class ProfileBatch {
 public:
  ProfileBatch();
  ~ProfileBatch();
  ProfileBatch(const ProfileBatch&) = delete;
  ProfileBatch& operator=(const ProfileBatch&) = delete;
};

// Writes what open batches hold back so far; false when a file could not be
// written.
bool ProfileFlush();

// The value of the key, or the default. One pair of matching quotes around a
// value is removed.
std::string ProfileGetString(const std::string& file, std::string_view section, std::string_view key,
                             std::string_view def);

// The integer at the start of the value; the default when the file, section or
// key is missing or the number does not fit 32 bits.
int32_t ProfileGetInt(const std::string& file, std::string_view section, std::string_view key, int32_t def);

// Whether the section holds the key.
bool ProfileHasKey(const std::string& file, std::string_view section, std::string_view key);

// The key names of a section, in file order.
std::vector<std::string> ProfileGetKeys(const std::string& file, std::string_view section);

// Writes key=value into the section, adding the key, the section and the file
// when missing. With no value the key is removed; with no key the whole
// section is removed; with nothing at all the call only makes sure the file is
// up to date on disk (also inside a batch). False when the file could not be
// written (it is then unchanged on disk), and, with nothing changed, when a
// text holds a line break or another control character but the tab: a line
// cannot hold it.
bool ProfileWriteString(const std::string& file, std::optional<std::string_view> section,
                        std::optional<std::string_view> key, std::optional<std::string_view> value);

// The lines of a text file, decoded as the settings files are; each line cut
// to at most maxChars characters. No value when the file cannot be read.
std::optional<std::vector<std::string>> ProfileReadLines(const std::string& file, std::size_t maxChars);

// Forgets every parsed file (the next read parses again), the changes not
// yet written and the issues noted.
void ProfileDropCache();

}  // namespace tirk::platform
