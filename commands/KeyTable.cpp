#include "commands/KeyTable.h"

#include "app/Settings.h"
#include "commands/VirtualKeys.h"
#include "resources/Accelerators.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kPrefixLettersText = 13567;  // "EeAaVvSs"

char16_t g_prefixUpper = u'V';
char16_t g_prefixLower = u'v';

struct Binding {
  int32_t key;
  int32_t state;
  int32_t id;
};

// Taken when the accelerator table cannot be used. A fixed list of its own,
// not a copy of the accelerator table: it keeps the old bindings (Ctrl+F3 to
// Ctrl+F5 give 1070 to 1072, which no command answers) and gains no new ones.
// A new command's key goes into the accelerator table only.
constexpr Binding kFallbackBindings[] = {
    {vk::kTab, 0, 1015},
    {vk::F(3), 0, 1013},
    {vk::F(3), kKeyCtrl, 1070},
    {vk::F(4), 0, 1034},
    {vk::F(4), kKeyCtrl, 1071},
    {vk::F(5), 0, 1033},
    {vk::F(5), kKeyCtrl, 1072},
    {vk::F(6), 0, 1035},
    {vk::F(7), 0, 1030},
    {vk::F(9), 0, 1031},
    {vk::F(7), kKeyShift, 1039},
    {vk::F(2), 0, 1310},
    {vk::F(2), kKeyShift, 1311},
    {vk::F(3), kKeyShift, 1994},
    {vk::F(4), kKeyShift, 1993},
    {vk::F(5), kKeyShift, 1992},
    {vk::F(6), kKeyShift, 1991},
    {vk::Letter('Z'), kKeyCtrl, 1020},
    {vk::Letter('Y'), kKeyCtrl, 1021},
    {vk::Letter('M'), kKeyCtrl, 1040},
    {vk::Letter('E'), 0, 1067},
    {vk::Letter('E'), kKeyCtrl, 1088},
    {vk::Letter('F'), 0, 1068},
    {vk::Letter('L'), 0, 1069},
    {vk::kMultiply, 0, 1080},
    {vk::kSpace, 0, 1081},
    {vk::Letter('Y'), 0, 1082},
    {vk::Letter('X'), 0, 1083},
    {vk::Letter('P'), 0, 1084},
    {vk::Letter('P'), kKeyShift, 1085},
    {vk::Letter('I'), 0, 1043},
    {vk::Letter('O'), 0, 1086},
    {vk::Letter('C'), 0, 1087},
    {vk::Letter('G'), 0, 1090},
    {vk::Letter('K'), 0, 1060},
};

}  // namespace

void KeyTable::SetCode(int32_t key, int32_t state, int32_t code) {
  const int32_t codes[] = {code};
  SetCodes(key, state, codes);
}

void KeyTable::SetCodes(int32_t key, int32_t state, std::span<const int32_t> codes) {
  if (!InRange(key, state)) return;
  entries_[static_cast<size_t>(key * 4 + state)] = std::make_unique<Codes>(codes.begin(), codes.end());
}

const KeyTable::Codes* KeyTable::GetCodes(int32_t key, int32_t state) const {
  if (!InRange(key, state)) return nullptr;
  return entries_[static_cast<size_t>(key * 4 + state)].get();
}

std::unique_ptr<KeyTable::Codes> KeyTable::ExchangeCodes(int32_t key, int32_t state, std::unique_ptr<Codes> codes) {
  if (!InRange(key, state)) return codes;
  std::swap(entries_[static_cast<size_t>(key * 4 + state)], codes);
  return codes;
}

void KeyTable::Exchange(KeyTable& other, int32_t key, int32_t state) {
  if (!InRange(key, state)) return;
  std::swap(entries_[static_cast<size_t>(key * 4 + state)], other.entries_[static_cast<size_t>(key * 4 + state)]);
}

char16_t RelativePrefixUpper() { return g_prefixUpper; }
char16_t RelativePrefixLower() { return g_prefixLower; }

void BuildKeyTableFrom(KeyTable& table, std::span<const AcceleratorEntry> accelerators, int32_t escapeMode) {
  const std::u16string letters = tirk::res::Text16(kPrefixLettersText);
  if (letters.size() >= 6) {
    g_prefixUpper = letters[4];
    g_prefixLower = letters[5];
  }
  if (!accelerators.empty()) {
    for (const AcceleratorEntry& entry : accelerators) {
      if (entry.flags & kAccelAlt) continue;
      const int32_t state =
          ((entry.flags & kAccelControl) ? kKeyCtrl : 0) | ((entry.flags & kAccelShift) ? kKeyShift : 0);
      table.SetCode(entry.key, state, entry.id);
    }
  } else {
    for (const Binding& b : kFallbackBindings) table.SetCode(b.key, b.state, b.id);
  }
  if (escapeMode == 1) table.SetCodes(vk::kEscape, 0, {});
}

void BuildKeyTable(KeyTable& table) { BuildKeyTableFrom(table, ViewAccelerators(), GetEscapeMode()); }
