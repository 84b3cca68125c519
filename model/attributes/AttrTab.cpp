#include "model/attributes/AttrTab.h"

#include <array>

#include "app/ErrorReport.h"
#include "platform/codepage.h"

namespace {

constexpr int32_t kSlots = 4;
constexpr int32_t kMsgSameNames = 10060;

struct Table {
  std::array<AttrRecord, kAttrTabSize> records;
  int32_t count = 0;
};

Table& Current() {
  static Table t;
  return t;
}

std::array<Table, kSlots>& Slots() {
  static std::array<Table, kSlots> slots;
  return slots;
}

std::u16string Cut(const std::u16string& text) {
  return text.size() > static_cast<std::size_t>(kAttrTextMax) ? text.substr(0, kAttrTextMax) : text;
}

}  // namespace

int32_t AttrTabCount() { return Current().count; }

void AttrTabClear() {
  Current().records.fill(AttrRecord{});
  Current().count = 0;
}

void AttrTabSnapshot(int32_t slot) {
  if (slot < 0 || slot >= kSlots) return;
  Slots()[static_cast<std::size_t>(slot)] = Current();
}

void AttrTabRestore(int32_t slot) {
  if (slot < 0 || slot >= kSlots) return;
  const Table& saved = Slots()[static_cast<std::size_t>(slot)];
  for (int32_t i = 0; i < saved.count; ++i) Current().records[static_cast<std::size_t>(i)] = saved.records[static_cast<std::size_t>(i)];
  Current().count = saved.count;
}

int32_t AttrTabGet(int32_t index, AttrRecord& record) {
  record = AttrRecord{};
  if (index < 0 || index >= Current().count) return 0;
  record = Current().records[static_cast<std::size_t>(index)];
  return 1;
}

int32_t AttrTabSet(int32_t index, const AttrRecord& record) {
  if (index < 0 || index >= kAttrTabSize) return 0;
  Table& t = Current();
  for (int32_t i = t.count; i < index; ++i) t.records[static_cast<std::size_t>(i)] = AttrRecord{};
  AttrRecord& r = t.records[static_cast<std::size_t>(index)];
  r = record;
  r.name = Cut(r.name);
  r.prompt = Cut(r.prompt);
  r.value = Cut(r.value);
  if (t.count < index + 1) t.count = index + 1;
  return index + 1;
}

void AttrTabSetValue(int32_t index, const std::u16string& text) {
  if (index < 0 || index >= Current().count) return;
  Current().records[static_cast<std::size_t>(index)].value = Cut(text);
}

int32_t AttrTabNamesUnique() {
  const Table& t = Current();
  using tirk::platform::Utf16ToUpper;
  for (int32_t i = 0; i < t.count; ++i) {
    const std::u16string& a = t.records[static_cast<std::size_t>(i)].name;
    if (a.empty()) continue;
    const std::u16string upper = Utf16ToUpper(a);
    for (int32_t j = i + 1; j < t.count; ++j) {
      const std::u16string& b = t.records[static_cast<std::size_t>(j)].name;
      if (!b.empty() && Utf16ToUpper(b) == upper) {
        SetPendingError(kMsgSameNames, 0, tirk::platform::Utf16ToUtf8(a));
        return 0;
      }
    }
  }
  return 1;
}

void AttrTabSetName(AttrRecord& record, const std::u16string& text) { record.name = Cut(text); }
void AttrTabSetPrompt(AttrRecord& record, const std::u16string& text) { record.prompt = Cut(text); }
void AttrRecordSetValue(AttrRecord& record, const std::u16string& text) { record.value = Cut(text); }
