#include "styles/LTypChange.h"

#include "graphics/DrawServices.h"
#include "kernel/undo_journal.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"
#include "styles/LTypServices.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kItemBytes = 8;
constexpr int32_t kRecordBytes = 12;
constexpr int32_t kLineTypeKind = 7;

// The patterns that change records hold, by handle (a 32-bit handle in place of
// the pattern pointer of the record's items). Handles start at 1.
std::vector<std::unique_ptr<LinienMuster>>& Slots() {
  static std::vector<std::unique_ptr<LinienMuster>> slots;
  return slots;
}

int32_t NewSlot(std::unique_ptr<LinienMuster> pattern) {
  auto& slots = Slots();
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (!slots[i]) {
      slots[i] = std::move(pattern);
      return static_cast<int32_t>(i + 1);
    }
  slots.push_back(std::move(pattern));
  return static_cast<int32_t>(slots.size());
}

std::unique_ptr<LinienMuster>& Slot(int32_t handle) { return Slots()[static_cast<std::size_t>(handle - 1)]; }

struct Item {
  int32_t index = 0;
  int32_t pattern = 0;
};

int32_t PushItem(int32_t list, int32_t index, std::unique_ptr<LinienMuster> pattern) {
  const Item item{index, NewSlot(std::move(pattern))};
  return MemListPush(list, MemPutRawBytes(&item, kItemBytes));
}

// The items of a list in list order (the last pushed first).
std::vector<Item> Items(int32_t list) {
  std::vector<Item> items;
  for (int32_t cursor = list, h = 0; LISNEXT(cursor, h) != 0;) {
    Item item;
    MemGetRawBytes(h, &item, kItemBytes);
    items.push_back(item);
  }
  return items;
}

// In ascending order of their indexes (the lists hold them descending).
std::vector<Item> Ascending(int32_t list) {
  std::vector<Item> items = Items(list);
  std::reverse(items.begin(), items.end());
  return items;
}

void NumberByIndex(LTypTable& t) {
  for (int32_t i = 0; i < LTypTable::kSize; ++i) t.entries[i].map = static_cast<int16_t>(i < t.count ? i : -1);
}

// The entries with a pattern move down in order (with their flags and map);
// the freed ones keep no pattern and no number.
void Compact(LTypTable& t) {
  int32_t to = 0;
  for (int32_t from = 0; from < t.count; ++from) {
    if (!t.entries[from].muster) continue;
    if (to != from) t.entries[to] = std::move(t.entries[from]);
    ++to;
  }
  for (int32_t i = to; i < LTypTable::kSize; ++i) {
    t.entries[i].muster.reset();
    t.entries[i].flags = 0;
    t.entries[i].map = -1;
  }
  t.count = to;
}

void InsertAt(LTypTable& t, int32_t index, std::unique_ptr<LinienMuster> pattern) {
  if (t.count >= LTypTable::kSize || index < 0 || index > t.count) return;
  for (int32_t i = t.count; i > index; --i) std::swap(t.entries[i], t.entries[i - 1]);
  LTypTableEntry& e = t.entries[index];
  e.muster = std::move(pattern);
  e.flags = 0;
  e.map = -1;
  ++t.count;
}

// Entry k now holding the line type whose old index its map keeps: the new
// numbers by old number.
void Renumber(LTypTable& t, int32_t oldCount) {
  int16_t renumber[LTypTable::kSize];
  std::fill(std::begin(renumber), std::end(renumber), int16_t{-1});
  for (int32_t k = 0; k < std::max(oldCount, t.count); ++k) {
    const int32_t old = t.entries[k].map;
    if (old >= 0 && old < LTypTable::kSize) renumber[old] = static_cast<int16_t>(k + 1);
  }
  for (int32_t l = 0; l < LTypTable::kSize; ++l) t.entries[l].map = renumber[l];
}

LTypChange LoadRecord(int32_t handle) {
  LTypChange c;
  if (handle > 0) MemGetRawBytes(handle, &c, kRecordBytes);
  return c;
}

// The record deletes the patterns it owns in its state: those of changed,
// and of deleted (applied) or inserted (undone); the slots of the patterns
// the table holds are empty already.
void FreeRecord(int32_t& handle) {
  if (handle <= 0) return;
  const LTypChange c = LoadRecord(handle);
  for (int32_t list : {c.changed, c.deleted, c.inserted}) {
    for (int32_t cursor = list, h = 0; LISNEXT(cursor, h) != 0;) {
      Item item;
      MemGetRawBytes(h, &item, kItemBytes);
      Slot(item.pattern).reset();
      MemFreeRawBytes(h, kItemBytes);
    }
    DELLIS(list);
  }
  MemFreeRawBytes(handle, kRecordBytes);
  handle = 0;
}

bool DocumentOpen() { return FindParameter(5009) != nullptr; }

// The choices and the line-type parameters of the document follow the table.
void RefreshDocument() {
  LTypTableRefresh();
  for (int32_t id = 5001; id <= 7000; ++id) {
    Parameter* p = FindParameter(id);
    if (!p || p->GetKind() != kLineTypeKind) continue;
    const int32_t value = p->GetInt();
    p->SetInt(LTYPMAP(value));
    p->NotifyChanged(nullptr);
  }
}

}  // namespace

int32_t LTypChangeApply(const LTypChange& change) {
  LTypTable& t = GetLTypTable();
  const int32_t oldCount = t.count;
  NumberByIndex(t);
  for (const Item& item : Items(change.changed)) std::swap(t.entries[item.index].muster, Slot(item.pattern));
  for (const Item& item : Items(change.deleted))
    if (t.entries[item.index].muster) Slot(item.pattern) = std::move(t.entries[item.index].muster);
  Compact(t);
  for (const Item& item : Ascending(change.inserted)) InsertAt(t, item.index, std::move(Slot(item.pattern)));
  Renumber(t, oldCount);
  return change.inserted != 0 || change.deleted != 0 ? 1 : 0;
}

int32_t LTypChangeRevert(const LTypChange& change) {
  LTypTable& t = GetLTypTable();
  const int32_t oldCount = t.count;
  NumberByIndex(t);
  for (const Item& item : Items(change.inserted))
    if (t.entries[item.index].muster) Slot(item.pattern) = std::move(t.entries[item.index].muster);
  Compact(t);
  for (const Item& item : Ascending(change.deleted)) InsertAt(t, item.index, std::move(Slot(item.pattern)));
  for (const Item& item : Items(change.changed)) std::swap(t.entries[item.index].muster, Slot(item.pattern));
  Renumber(t, oldCount);
  return change.inserted != 0 || change.deleted != 0 ? 1 : 0;
}

void LTypChangeBuild(LTypTable& work) {
  LTypTable& t = GetLTypTable();
  LTypChange c;
  int32_t j = 0;
  for (int32_t k = 0; k < t.count; ++k) {
    LTypTableEntry& entry = t.entries[k];
    if (!entry.muster) continue;
    const int32_t w = work.Find(entry.muster->Name());
    if (w < 0) {
      c.deleted = PushItem(c.deleted, k, std::move(entry.muster));
      continue;
    }
    if (!PatternsEqual(entry.muster.get(), work.entries[w].muster.get()))
      c.changed = PushItem(c.changed, k, std::move(work.entries[w].muster));
    work.entries[w].muster.reset();
    ++j;
  }
  for (int32_t w = 0; w < work.count; ++w) {
    if (!work.entries[w].muster) continue;
    c.inserted = PushItem(c.inserted, j++, std::move(work.entries[w].muster));
  }
  work.Clear();
  if (c.changed == 0 && c.deleted == 0 && c.inserted == 0) return;
  const int32_t renumber = LTypChangeApply(c);
  const int32_t redraw = 1;
  LTypTableChanged(renumber, redraw);
  const int32_t handle = MemPutRawBytes(&c, kRecordBytes);
  UNDOPUSH(kUndoLineTypes, handle, 0);
}

void LTypTableChanged(const int32_t& renumber, const int32_t& redraw) {
  if (renumber >= 1) LTYPREMAPALLE();
  if (DocumentOpen()) RefreshDocument();
  if (redraw >= 1) GetDrawServices().RedrawActiveView();
}

void RefreshLineTypeParams(const int32_t& kernel, const int32_t& redraw) {
  if (kernel >= 1) LTYPREMAPALLE();
  if (DocumentOpen()) {
    LTypTableRefresh();
    for (int32_t id = 5001; id <= 7000; ++id)
      if (Parameter* p = FindParameter(id); p && p->GetKind() == kLineTypeKind) p->NotifyChanged(nullptr);
  }
  if (redraw >= 1) GetDrawServices().RedrawActiveView();
}

void LTypChangeUndo(int32_t& handle) {
  const int32_t renumber = LTypChangeRevert(LoadRecord(handle));
  LTypTableChanged(renumber, 1);
}

void LTypChangeRedo(int32_t& handle) {
  const int32_t renumber = LTypChangeApply(LoadRecord(handle));
  LTypTableChanged(renumber, 1);
}

void LTypChangeFreeUndone(int32_t& handle) { FreeRecord(handle); }

void LTypChangeFreeApplied(int32_t& handle) { FreeRecord(handle); }
