#pragma once

// The program's control, menu and command ids become wx ids through one
// mapping: wxWidgets keeps 4999..5999 for its stock ids, which lie inside
// the parameter range, and takes menu ids only below 0x8000. So the ids up
// to 12767 are moved up by 20000, and the class library's own commands
// (0xE000 to 0xE8FF: file, help, status bar) down to 1..2304.
inline constexpr int kWxIdOffset = 20000;
inline constexpr int kLibraryIdFirst = 0xE000;
inline constexpr int kLibraryIdLast = 0xE8FF;
inline constexpr int kWxLibraryIdFirst = 1;

inline int ToWxId(int id) {
  if (id >= kLibraryIdFirst && id <= kLibraryIdLast) return id - kLibraryIdFirst + kWxLibraryIdFirst;
  return id + kWxIdOffset;
}
// The program's id of a wx id; 0 for a wx id outside the mapped ranges
// (wxID_ANY, stock and generated ids).
inline int FromWxId(int wxId) {
  if (wxId > kWxIdOffset) return wxId - kWxIdOffset;
  if (wxId >= kWxLibraryIdFirst && wxId <= kWxLibraryIdFirst + (kLibraryIdLast - kLibraryIdFirst))
    return wxId - kWxLibraryIdFirst + kLibraryIdFirst;
  return 0;
}
