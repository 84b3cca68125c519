#pragma once

// The program's control, menu and command ids become wx ids through one
// mapping: wxWidgets keeps 4999..5999 for its stock ids, which lie inside
// the parameter range.
inline constexpr int kWxIdOffset = 20000;

inline int ToWxId(int id) { return id + kWxIdOffset; }
// The program's id of a wx id; 0 for a wx id outside the mapped range
// (wxID_ANY, stock and generated ids).
inline int FromWxId(int wxId) { return wxId > kWxIdOffset ? wxId - kWxIdOffset : 0; }
