#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The 2D product's material table, the file VOVU2D.MTS (settings key
// "Vovu2d.MTS"): for each material its name and how the 2D product draws it
// in a plan. A wall written into a 2D floor plan carries its material's
// record, so the 2D product needs no lookup of its own. The records are
// copied, never interpreted: version-1 records are turned into the
// version-2 layout (name as 12 UTF-16 units, then tokens ended by code 0).
//
// One program-wide table, loaded for a floor-plan export and freed after it.
class MtsTable {
 public:
  static constexpr int32_t kMaxRecords = 512;
  static constexpr int32_t kMaxWords = 256;

  // Reads the file once: 1 when loaded now or before (also after a failed
  // load), 0 after an error, which is left as the pending message with the
  // path (10095 missing, 10091 not opened, 10229 wrong tag or version, 10324
  // more than 512 records, of which the first 512 are loaded, 10092 a read
  // error).
  static int Load();
  // Drops every record; the next Load reads the file again.
  static void Free();
  static int32_t Count();
  // Record k in load order (sorted by name); empty outside the table.
  static const std::vector<int32_t>& Record(int32_t k);
  // The record's key: its first 12 units without trailing blanks.
  static std::u16string Key(const std::vector<int32_t>& record);
};

// Kernel-callable, every argument by reference; error 0, or 1 after a file
// error. MTSWRITE writes the record of a material of the material name table
// (int32 length, then its words; the int32 0 for no material or one the
// table lacks). MTSREAD reads such a record and answers the material number
// of its name, added to the name table when new (0 for an empty record).
void MTSWRITE(const int32_t& file, const int32_t& material, int32_t& error);
void MTSREAD(const int32_t& file, int32_t& material, int32_t& error);
