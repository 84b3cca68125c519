#pragma once

#include <cstdint>
#include <string>

// The attribute table: the working list of up to 100 attribute records of
// the symbol or block at hand, which the attribute dialogs edit and their
// callers fill before and take the result from afterwards. A record has a
// name, a prompt and a value (at most 255 UTF-16 units each), flags (bit 0
// constant, bit 1 not visible) and its text element (above 0 when the
// attribute has a text of its own). Snapshot slots keep copies of the whole
// table with their counts.
//
// This is the part of the attributes that the symbol library needs; the
// definition, assignment and listing of attributes come with their own
// commands.
struct AttrRecord {
  std::u16string name;
  std::u16string prompt;
  std::u16string value;
  int32_t flags = 0;
  int32_t textElement = 0;
};

inline constexpr int32_t kAttrTabSize = 100;
inline constexpr int32_t kAttrTextMax = 255;
inline constexpr int32_t kAttrConstant = 1;
inline constexpr int32_t kAttrInvisible = 2;

int32_t AttrTabCount();
void AttrTabClear();
// Copies the table into the slot (0 to 3), and back with its count.
void AttrTabSnapshot(int32_t slot);
void AttrTabRestore(int32_t slot);
// An empty record first; record index when 0 <= index < count: 1, else 0.
int32_t AttrTabGet(int32_t index, AttrRecord& record);
// For 0 <= index < 100: the records between the count and the index become
// empty ones, the record goes to the index (texts cut to 255 units), the
// count becomes at least index + 1; returns index + 1. Otherwise 0.
int32_t AttrTabSet(int32_t index, const AttrRecord& record);
void AttrTabSetValue(int32_t index, const std::u16string& text);
// 0 with the pending message 10060 and the name at the first pair of equal
// non-empty names (without regard to case); else 1.
int32_t AttrTabNamesUnique();
// Texts set in a record held outside the table, cut to 255 units.
void AttrTabSetName(AttrRecord& record, const std::u16string& text);
void AttrTabSetPrompt(AttrRecord& record, const std::u16string& text);
void AttrRecordSetValue(AttrRecord& record, const std::u16string& text);
