#include "model/attributes/BlockAttrTable.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/ErrorReport.h"
#include "app/NumberFormat.h"
#include "kernel/KernelServices.h"
#include "platform/codepage.h"

namespace {

constexpr int32_t kSlots = 3;
constexpr int32_t kMsgSameNames = 10060;

struct Records {
  std::array<BlockAttrDef, kBlockAttrMax> records{};
  int32_t count = 0;
};

Records g_table;
std::array<Records, kSlots> g_slots;
std::u16string g_savedTypeName;
BlockAttrDialog g_dialog = nullptr;

int32_t Used(int32_t count) { return std::clamp(count, 0, kBlockAttrMax); }

char16_t* Copy(char16_t* field, std::u16string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), BlockAttrDef::kTextUnits - 1);
  std::copy_n(text.data(), n, field);
  std::fill(field + n, field + BlockAttrDef::kTextUnits, u'\0');
  return field;
}

}  // namespace

char16_t* BlockAttrDef::SetName(std::u16string_view text) { return Copy(name, text); }
char16_t* BlockAttrDef::SetPrompt(std::u16string_view text) { return Copy(prompt, text); }
char16_t* BlockAttrDef::SetValue(std::u16string_view text) { return Copy(value, text); }

void BlockAttrDef::Clear() {
  name[0] = prompt[0] = value[0] = u'\0';
  flags = 0;
  textObject = 0;
}

int32_t BlockAttrCount() { return g_table.count; }
void BlockAttrSetCount(int32_t count) { g_table.count = std::clamp(count, -1, kBlockAttrMax); }

BlockAttrDef& BlockAttrRecord(int32_t index) {
  return g_table.records[static_cast<std::size_t>(std::clamp(index, 0, kBlockAttrMax - 1))];
}

int32_t BlockAttrGet(int32_t index, BlockAttrDef& def) {
  def.Clear();
  if (index < 0 || index >= Used(g_table.count)) return 0;
  def = g_table.records[static_cast<std::size_t>(index)];
  return 1;
}

int32_t BlockAttrSet(int32_t index, const BlockAttrDef& def) {
  if (index < 0 || index >= kBlockAttrMax) return index + 1;
  for (int32_t i = Used(g_table.count); i < index; ++i) g_table.records[static_cast<std::size_t>(i)].Clear();
  g_table.records[static_cast<std::size_t>(index)] = def;
  // A record made elsewhere ends its texts within the field.
  BlockAttrDef& stored = g_table.records[static_cast<std::size_t>(index)];
  stored.name[BlockAttrDef::kTextUnits - 1] = stored.prompt[BlockAttrDef::kTextUnits - 1] =
      stored.value[BlockAttrDef::kTextUnits - 1] = u'\0';
  g_table.count = std::max(Used(g_table.count), index + 1);
  return index + 1;
}

void BlockAttrSetValue(int32_t index, std::u16string_view text) {
  if (index < 0 || index >= Used(g_table.count)) return;
  g_table.records[static_cast<std::size_t>(index)].SetValue(text);
}

int32_t BlockAttrCheckNames() {
  const int32_t count = Used(g_table.count);
  if (count <= 1) return 1;
  using tirk::platform::Utf16ToUpper;
  for (int32_t i = 0; i + 1 < count; ++i) {
    const std::u16string_view a(g_table.records[static_cast<std::size_t>(i)].name);
    if (a.empty()) continue;
    const std::u16string upper = Utf16ToUpper(a);
    for (int32_t j = i + 1; j < count; ++j) {
      const std::u16string_view b(g_table.records[static_cast<std::size_t>(j)].name);
      if (!b.empty() && Utf16ToUpper(b) == upper) {
        SetPendingError(kMsgSameNames, 0, tirk::platform::Utf16ToUtf8(a));
        return 0;
      }
    }
  }
  return 1;
}

int32_t BlockAttrSaveSlot(int32_t slot) {
  if (slot < 0 || slot >= kSlots) return slot;
  Records& s = g_slots[static_cast<std::size_t>(slot)];
  s.count = Used(g_table.count);
  std::copy_n(g_table.records.begin(), s.count, s.records.begin());
  return slot;
}

void BlockAttrRestoreSlot(int32_t slot) {
  if (slot < 0 || slot >= kSlots) return;
  const Records& s = g_slots[static_cast<std::size_t>(slot)];
  std::copy_n(s.records.begin(), s.count, g_table.records.begin());
  g_table.count = s.count;
}

std::u16string BlockAttrTypeName() { return Services().GETPARTXT(kBlockAttrTypeParam - 5000); }
void BlockAttrSetTypeName(std::u16string_view name) { Services().PUTPARTXT(kBlockAttrTypeParam - 5000, name); }

void BATSAVE() {
  BlockAttrSaveSlot(0);
  g_savedTypeName = BlockAttrTypeName();
}

void BATRESTORE() {
  BlockAttrRestoreSlot(0);
  BlockAttrSetTypeName(g_savedTypeName);
}

void BATCLEAR() {
  BlockAttrSetTypeName(u"");
  g_table.count = 0;
}

BlockAttrDialog SetBlockAttrDialog(BlockAttrDialog dialog) {
  const BlockAttrDialog previous = g_dialog;
  g_dialog = dialog;
  return previous;
}

bool BlockAttrDialogInstalled() { return g_dialog != nullptr; }

int32_t BATDIALOG() { return g_dialog ? g_dialog() : 0; }
