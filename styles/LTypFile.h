#pragma once

#include "styles/LTypTable.h"

#include <cstdint>
#include <string>
#include <sys/types.h>

// The line-type file (VOVU2D.LTP): the magic "TirkLTP ", an int32 version
// 1 to 3 (written 3), then pattern records each behind a marker byte 1,
// ended by a byte 0. A file without the magic is read in its old text form:
// one line per fixed slot from 2 on, columns 1-3 the element count and five
// columns per element, dash and gap in turn.

// Result codes of the reader: 0 (also for a missing file), -2 a read error
// or early end, -5 an unknown version, -6 a full table, and the pattern and
// symbol codes of LinienMuster::Read. Patterns added before an error stay.
inline constexpr int32_t kLTypReadError = -2;
inline constexpr int32_t kLTypBadVersion = -5;
inline constexpr int32_t kLTypTableFull = -6;
inline constexpr int32_t kLTypWriteError = -3;

// Reads the file into the table: with addAll every pattern, else only those
// named with a fixed slot's number (they replace the built-in ones).
int32_t LTypFileRead(LTypTable& table, const std::string& path, int addAll);
// Writes the table's patterns but the solid "1" into a new file: 0, or -3
// when it could not be written (the file the path held before stays).
int32_t LTypFileWrite(const LTypTable& table, const std::string& path);

// Where a file stands on the disk: equal stamps, the same file unchanged
// (a file written anew or replaced gets a new time or inode).
struct LTypFileStamp {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  mode_t mode = 0;
  off_t size = 0;
  long long mtimeNs = 0;
  long long ctimeNs = 0;
  bool operator==(const LTypFileStamp&) const = default;
};

// What LTypFileRead of a path reads from: the file of that name, or, when
// there is none, its folder and the file of the name in another letter
// case found there. Equal states: the read reads the same bytes.
struct LTypFileState {
  std::string requested;
  LTypFileStamp file;
  LTypFileStamp folder;
  std::string found;
  LTypFileStamp foundFile;
  bool operator==(const LTypFileState&) const = default;
};

// The state of the path now. A folder as it stood in the last state (same
// name, same stamp) is not listed again: its names are those it held then.
LTypFileState LTypFileLook(const std::string& requested, const LTypFileState* last);
// Whether the state's files and folder were last written two seconds or
// more ago: one written again within the same step of the file system's
// clock may keep its time, so only a settled state stands for its bytes.
bool LTypFileSettled(const LTypFileState& state);
