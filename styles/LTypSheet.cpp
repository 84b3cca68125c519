#include "styles/LTypSheet.h"

#include "app/Settings.h"
#include "styles/LTypChange.h"
#include "styles/LTypFile.h"
#include "styles/LTypServices.h"

namespace {

LTypSheetHost* g_host = nullptr;

}  // namespace

int32_t& LTypRememberedPage() {
  static int32_t page = 0;
  return page;
}

LTypSheetHost* SetLTypSheetHost(LTypSheetHost* host) {
  LTypSheetHost* previous = g_host;
  g_host = host;
  return previous;
}

bool LTypSheetAvailable() { return g_host != nullptr; }

void RunLTypSheet() {
  if (!g_host) return;
  LTypSheet sheet;
  sheet.Open();
  g_host->RunSheet(sheet);
  sheet.Close();
}

void LTypSheet::BuildWork() {
  const LTypTable& t = GetLTypTable();
  work.Clear();
  for (int32_t i = 0; i < t.count; ++i) {
    LTypTableEntry& e = work.entries[i];
    if (t.entries[i].muster) {
      e.muster = std::make_unique<LinienMuster>();
      e.muster->Assign(*t.entries[i].muster);
    }
    e.map = static_cast<int16_t>(i);
    e.flags = static_cast<int16_t>(i < LTypTable::kFixed ? kLTypUsed : t.entries[i].flags & kLTypUsed);
  }
  work.count = t.count;
}

void LTypSheet::BuildDeletable() {
  deletable.clear();
  for (int32_t i = 0; i < work.count; ++i)
    if (!(work.entries[i].flags & kLTypUsed)) deletable.push_back(static_cast<int16_t>(i));
}

void LTypSheet::Open() {
  changed = false;
  LTYPMARKALLE();
  BuildWork();
  BuildDeletable();
  load.Clear();
  LTypFileRead(load, IniGetLtpFile(), 1);
  previewLength = GetLTypTable().PreviewLength();
}

void LTypSheet::Close() {
  work.Clear();
  load.Clear();
  deletable.clear();
}

int32_t LTypSheet::Initialise() {
  int32_t reset = 0;
  for (int32_t i = 0; i < LTypTable::kFixed && i < work.count; ++i) {
    if (!work.entries[i].muster) continue;
    MakeBuiltinPattern(i + 1, *work.entries[i].muster);
    ++reset;
  }
  if (reset > 0) changed = true;
  return reset;
}

int32_t LTypSheet::Load() {
  const int32_t before = work.count;
  int32_t loaded = 0;
  for (int32_t i = 0; i < load.count; ++i) {
    LTypTableEntry& e = load.entries[i];
    if (!(e.flags & kLTypLoadMark) || !e.muster) continue;
    e.flags = static_cast<int16_t>(e.flags & ~kLTypLoadMark);
    // A full working copy takes nothing more.
    const int32_t index = work.Add(*e.muster);
    if (index < 0) continue;
    if (index >= before) {
      work.entries[index].flags = 0;
      deletable.push_back(static_cast<int16_t>(index));
    }
    ++loaded;
  }
  if (loaded > 0) changed = true;
  return loaded;
}

int32_t LTypSheet::Save() {
  int32_t saved = 0;
  for (int32_t i = 0; i < work.count; ++i) {
    LTypTableEntry& e = work.entries[i];
    if (!(e.flags & kLTypSaveMark) || !e.muster || e.muster->BuiltinNumber() == 1) continue;
    if (load.Add(*e.muster) >= 0) ++saved;
    e.flags = static_cast<int16_t>(e.flags & ~kLTypSaveMark);
  }
  // A file that could not be written stays as it was; nothing is told.
  if (saved > 0) LTypFileWrite(load, IniGetLtpFile());
  return saved;
}

int32_t LTypSheet::Delete() {
  int32_t removed = 0, to = 0;
  for (int32_t from = 0; from < work.count; ++from) {
    LTypTableEntry& e = work.entries[from];
    if (e.flags & kLTypDeleteMark) {
      e.muster.reset();
      e.flags = 0;
      ++removed;
      continue;
    }
    if (to != from) work.entries[to] = std::move(e);
    ++to;
  }
  for (int32_t i = to; i < work.count; ++i) {
    work.entries[i].muster.reset();
    work.entries[i].flags = 0;
  }
  work.count = to;
  BuildDeletable();
  if (removed > 0) changed = true;
  return removed;
}

void LTypSheet::Apply() {
  if (!changed) return;
  changed = false;
  LTypChangeBuild(work);
  BuildWork();
  BuildDeletable();
}

bool LTypSheet::SaveAllowed() const { return IniIsSettingsLocked() == 0; }

int32_t LTypSheet::RowCount(LTypPage page) const {
  switch (page) {
    case LTypPage::Load: return load.count;
    case LTypPage::Save: return work.count;
    case LTypPage::Delete: return static_cast<int32_t>(deletable.size());
    default: return 0;
  }
}

const LTypTableEntry* LTypSheet::Row(LTypPage page, int32_t row) const {
  if (row < 0 || row >= RowCount(page)) return nullptr;
  switch (page) {
    case LTypPage::Load: return &load.entries[row];
    case LTypPage::Save: return &work.entries[row];
    case LTypPage::Delete: return &work.entries[deletable[static_cast<std::size_t>(row)]];
    default: return nullptr;
  }
}

LTypTableEntry* LTypSheet::MutableRow(LTypPage page, int32_t row) { return const_cast<LTypTableEntry*>(Row(page, row)); }

std::u16string LTypSheet::RowName(LTypPage page, int32_t row) const {
  const LTypTableEntry* e = Row(page, row);
  if (!e || !e->muster) return u"???";
  LTypTable& t = page == LTypPage::Load ? const_cast<LTypTable&>(load) : const_cast<LTypTable&>(work);
  const int32_t index = static_cast<int32_t>(e - t.entries);
  return t.GetDisplayName(index);
}

namespace {

int16_t FlagOf(LTypPage page) {
  switch (page) {
    case LTypPage::Load: return kLTypLoadMark;
    case LTypPage::Save: return kLTypSaveMark;
    case LTypPage::Delete: return kLTypDeleteMark;
    default: return 0;
  }
}

}  // namespace

bool LTypSheet::IsSelected(LTypPage page, int32_t row) const {
  const LTypTableEntry* e = Row(page, row);
  return e && (e->flags & FlagOf(page)) != 0;
}

void LTypSheet::Select(LTypPage page, int32_t row, bool on) {
  if (LTypTableEntry* e = MutableRow(page, row))
    e->flags = static_cast<int16_t>(on ? e->flags | FlagOf(page) : e->flags & ~FlagOf(page));
}
