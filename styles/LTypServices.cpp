#include "styles/LTypServices.h"

#include <cstdint>

#include "app/ErrorReport.h"
#include "app/Settings.h"
#include "graphics/LayerKernelServices.h"
#include "graphics/LayerUndoServices.h"
#include "graphics/VisitorLTypMark.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "store/MemMem.h"
#include "params/KernelParamRoutines.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/CadFile.h"
#include "styles/LTypChange.h"
#include "styles/LTypFile.h"
#include "styles/LTypTable.h"

namespace {

constexpr int32_t kBlockTag = 23;
constexpr int32_t kOldBlockTag = 21;
constexpr int32_t kBlockVersion = 3;
// "Fehler beim Laden von %s [%d] !"
constexpr int kMsgLoadFailed = 10227;

LTypTable& Table() { return GetLTypTable(); }

bool IsUsed(const LTypTableEntry& e) { return (e.flags & 1) != 0; }

// The records of a block after its tag: each pattern found (merge) or added
// by name and its file number mapped to its table number.
void ReadBlock(CadFile* file, int32_t tag, bool merge, int32_t& error) {
  error = 0;
  LTypTable& t = Table();
  t.ResetMarks();
  LinienMuster pattern;
  auto enter = [&](int32_t fileNumber, bool mapped) -> bool {
    int32_t index = merge ? t.Find(pattern.Name()) : -1;
    if (index < 0) index = t.Add(pattern);
    if (index < 0) return false;
    if (mapped) t.SetMap(fileNumber, index + 1);
    return true;
  };
  try {
    if (tag == kOldBlockTag) {
      for (int32_t n = file->ReadInt(); n > 0; n = file->ReadInt()) {
        // The record names the line type after its number: the last number
        // has none after it, and is damage.
        if (n == INT32_MAX || pattern.ReadOld(*file, n + 1) != 0 || !enter(n + 1, true)) {
          error = 1;
          return;
        }
      }
      return;
    }
    const int32_t version = file->ReadInt();
    if (version < 1 || version > 3) {
      error = 2;
      return;
    }
    for (int32_t number = file->ReadInt(); number > 0; number = file->ReadInt()) {
      const int flag = file->ReadByte();
      if (pattern.Read(*file, 0, version) != 0) {
        error = 1;
        return;
      }
      // A merge takes over only the line types the file marked as used.
      if (merge && flag == 0) continue;
      if (!enter(number, true)) {
        error = 1;
        return;
      }
    }
  } catch (const BinFile::Error&) {
    error = 1;
  } catch (const GraphikOutput::LMFehler&) {
    error = 1;
  }
}

}  // namespace

int32_t LTypServices::LTYPMAP(const int32_t& n) {
  if (n <= 32) return n;
  if (n > LTypTable::kSize) return 1;
  const int32_t mapped = Table().entries[n - 1].map;
  return mapped > 0 ? mapped : 1;
}

void LTypServices::LTYPUSED(const int32_t& n) {
  LTypTable& t = Table();
  if (n >= 1 && n <= t.count) t.entries[n - 1].flags = static_cast<int16_t>(t.entries[n - 1].flags | 1);
}

int32_t LTypServices::LTypIsUsed(const int32_t& n) {
  return n >= 1 && n <= LTypTable::kSize ? Table().entries[n - 1].flags : 0;
}

void LTypServices::LTypTableReset() { Table().ResetMarks(); }

void LTypServices::LTypTableSetMap(int32_t number, int32_t value) { Table().SetMap(number, value); }

void LTypServices::LTYPNUMBER(const int32_t& mode) {
  LTypTable& t = Table();
  for (int32_t i = 0; i < t.count; ++i)
    if ((mode == 1 || IsUsed(t.entries[i])) && t.entries[i].muster) t.entries[i].muster->PrepareWrite();
  for (int32_t i = 0; i < LTypTable::kFixed; ++i) t.entries[i].map = static_cast<int16_t>(i + 1);
  int32_t next = LTypTable::kFixed + 1;
  for (int32_t i = LTypTable::kFixed; i < t.count; ++i)
    if (mode == 1 || IsUsed(t.entries[i])) t.entries[i].map = static_cast<int16_t>(next++);
}

void LTypServices::LTYPWRITE(CadFile*& file, int32_t& error, int32_t& mode) {
  error = 0;
  const LTypTable& t = Table();
  if (mode == 2) {
    bool any = false;
    for (int32_t i = LTypTable::kFixed; i < t.count && !any; ++i) any = IsUsed(t.entries[i]) && t.entries[i].muster;
    if (!any) return;
  }
  try {
    file->WriteInt(kBlockTag);
    file->WriteInt(kBlockVersion);
    if (mode == 1) {
      for (int32_t i = 1; i < t.count; ++i) {
        const LTypTableEntry& e = t.entries[i];
        if (!e.muster) continue;
        file->WriteInt(i + 1);
        file->WriteByte(IsUsed(e) ? 1 : 0);
        e.muster->Write(*file, 0);
      }
    } else {
      for (int32_t i = LTypTable::kFixed; i < t.count; ++i) {
        const LTypTableEntry& e = t.entries[i];
        if (!IsUsed(e) || !e.muster) continue;
        file->WriteInt(e.map < 1 ? 1 : e.map);
        file->WriteByte(1);
        e.muster->Write(*file, 0);
      }
    }
    file->WriteInt(0);
  } catch (const BinFile::Error&) {
    error = 1;
  }
}

void LTypServices::LTypTableRead(CadFile* file, int32_t tag, int32_t& error) {
  ReadBlock(file, tag, false, error);
  LTypTableRefresh();
}

void LTypServices::LTypTableMerge(CadFile* file, int32_t tag, int32_t& error) { ReadBlock(file, tag, true, error); }

namespace {

// Whether a symbol of the pattern writes a text: its font is looked up by
// name against the fonts the program holds at the time of the read.
bool HasSymbolText(const LinienMuster& p) {
  bool text = false;
  for (int i = 0; i < p.elementCount && i < LinienMuster::kMaxElements && !text; ++i)
    if (p.elements[i].symbol) LMSymbolForEachFont(*p.elements[i].symbol, [&text](int32_t) { text = true; });
  return text;
}

// The table a new drawing starts with, as the last reload made it, and
// what the line-type file was then.
struct ReloadedTable {
  bool kept = false;
  LTypFileState file;
  std::vector<LinienMuster> patterns;
};

}  // namespace

void LTypServices::LTYPRELOAD() {
  // Every new drawing starts from the built-in patterns as the line-type
  // file redefines them. While the file stands as it did at the last reload
  // the patterns that reload made are taken again, without reading it.
  static ReloadedTable last;
  LTypTable& t = Table();
  LTypFileState file = LTypFileLook(IniGetLtpFile(), last.kept ? &last.file : nullptr);
  if (last.kept && file == last.file) {
    t.Restore(last.patterns);
  } else {
    last.kept = false;
    t.InitBuiltins();
    LTypFileRead(t, file.requested, 0);
    // A symbol's text takes its font by name from the fonts held now, so a
    // table with such a text is read again each time.
    bool again = !LTypFileSettled(file);
    last.patterns.clear();
    for (int32_t i = 0; i < t.count && !again; ++i) {
      const LinienMuster* p = t.At(i);
      again = p == nullptr || HasSymbolText(*p);
      if (p) last.patterns.emplace_back().Assign(*p);
    }
    if (!again) {
      last.file = std::move(file);
      last.kept = true;
    }
  }
  LTypTableRefresh();
  InitScreenLineStyles();
}

void LTypServices::LTypTableInit() { LTypTableStart(IniGetLtpFile()); }

void LTypTableStart(const std::string& path) {
  LTypTable& t = GetLTypTable();
  t.InitBuiltins();
  const int32_t result = LTypFileRead(t, path, 0);
  // A damaged file is told once, at start-up; the built-in patterns stay
  // but for those the file redefined before the damage.
  if (result < 0) ShowError(nullptr, kMsgLoadFailed, result, path);
  LTypTableRefresh();
  InitScreenLineStyles();
}

void LTypServices::MarkForWrite(int32_t list, int32_t whole) {
  LTypTableReset();
  MARKLTYPPAR();
  const int32_t markMode = 1;
  MarkLineTypes(list, markMode);
  const int32_t layerMode = whole ? 0 : 1;
  EBENLTYPMARK(layerMode);
  const int32_t numberAll = 1;
  LTYPNUMBER(numberAll);
}

int32_t LTypServices::GetLinienMusterCount() { return Table().count; }

std::u16string LTypServices::LTypGetName(int32_t number) {
  std::u16string name;
  ::LTypGetName(number, name);
  return name;
}

int LTypServices::GetScreenLineStyleMode() { return LTypScreenMode(); }

GraphikOutput::LinienMuster* LTypServices::GetLinienMuster(int n) { return Table().At(n - 1); }

std::unique_ptr<RasterCanvas::Pen> LTypServices::CreateLinePen(int number, int colour, int32_t& cachedNumber,
                                                               int32_t& cachedColour) {
  return LTypCreateLinePen(number, colour, cachedNumber, cachedColour);
}

namespace {

// The undo journal's line-type steps (85000) besides the layer steps.
class LTypUndoServices : public LayerUndoServices {
 public:
  void LTypUndo(int32_t& handle) override { LTypChangeUndo(handle); }
  void LTypRedo(int32_t& handle) override { LTypChangeRedo(handle); }
  void LTypUndoFree(int32_t& handle) override { LTypChangeFreeApplied(handle); }
  void LTypRedoFree(int32_t& handle) override { LTypChangeFreeUndone(handle); }
};

}  // namespace

void InstallLineTypeTable() {
  static LTypServices services;
  static LTypUndoServices undo;
  SetLineTypeServices(&services);
  SetLineTypeScreenServices(&services);
  SetUndoServices(&undo);
}

namespace {

// The element lists that carry line types besides the drawing's: every
// library symbol definition's elements and the running input's helper
// geometry (its lists of lists first, then its element lists).
void WalkOtherLists(int32_t mode) {
  for (int32_t cursor = GetBiblistHead(), symbol = 0; LISNEXT(cursor, symbol) != 0;) {
    int32_t lower = 0, upper = 0, base = 0, members = 0;
    GETBSYMB(symbol, lower, upper, base, members);
    MarkLineTypes(members, mode);
  }
  for (int k : {3, 4})
    for (int32_t cursor = CALLG.auxGeo[k], list = 0; LISNEXT(cursor, list) != 0;) MarkLineTypes(list, mode);
  for (const int32_t list : {CALLG.auxGeo[0], CALLG.auxGeo[1], CBEFEHL.polylineAux[0]}) MarkLineTypes(list, mode);
}

}  // namespace

void LTYPMARKALLE() {
  ::LTypTableReset();
  const int32_t mark = 1;
  MarkLineTypes(GETOBJLIS(), mark);
  const int32_t allLayers = 0;
  EBENLTYPMARK(allLayers);
  WalkOtherLists(mark);
}

void LTYPREMAPALLE() {
  const int32_t remap = 2;
  MarkLineTypes(GETOBJLIS(), remap);
  WalkOtherLists(remap);
  EBENLTYPMAP();
}

void LTypServices::TableRestore(int32_t count) {
  LTypTable& t = GetLTypTable();
  if (count < LTypTable::kFixed || count >= t.count) return;
  for (int32_t i = count; i < t.count; ++i) {
    t.entries[i].muster.reset();
    t.entries[i].flags = 0;
    t.entries[i].map = 0;
  }
  t.count = count;
  LTypTableRefresh();
}
