#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The drawing view's key table: for each virtual key (0 to 255) and modifier
// state (0 none, 1 Shift, 2 Ctrl, 3 both) a list of input codes and command
// ids for the command manager, or none. Keys of 256 or more and states above
// 3 have no entry.
class KeyTable {
 public:
  using Codes = std::vector<int32_t>;

  void SetCode(int32_t key, int32_t state, int32_t code);
  void SetCodes(int32_t key, int32_t state, std::span<const int32_t> codes);
  // The list, or null for a key without an entry.
  const Codes* GetCodes(int32_t key, int32_t state) const;
  // Puts a list in place (null clears the entry) and hands back the previous one.
  std::unique_ptr<Codes> ExchangeCodes(int32_t key, int32_t state, std::unique_ptr<Codes> codes);
  // Swaps one entry with the other table's: a second call swaps it back.
  void Exchange(KeyTable& other, int32_t key, int32_t state);

 private:
  static bool InRange(int32_t key, int32_t state) { return key >= 0 && key < 256 && state >= 0 && state <= 3; }
  std::array<std::unique_ptr<Codes>, 256 * 4> entries_;
};

// Relative-coordinate prefix letters of the coordinate entry ("V" and "v"
// until the key table is built).
char16_t RelativePrefixUpper();
char16_t RelativePrefixLower();

// Fills the key table from the program's accelerator table (or the built-in
// list when that is unusable) and applies the Escape setting.
void BuildKeyTable(KeyTable& table);
// The same from a given accelerator table; an empty span takes the built-in list.
struct AcceleratorEntry;
void BuildKeyTableFrom(KeyTable& table, std::span<const AcceleratorEntry> accelerators, int32_t escapeMode);
