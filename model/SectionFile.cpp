#include "model/SectionFile.h"

#include <string>
#include <vector>

#include "app/ErrorReport.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/section_list.h"
#include "kernel/views.h"
#include "model/AnsiPar.h"
#include "model/SectionStore.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/BinFile.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kExtraValuesFrom = 2203;
constexpr int32_t kOldTrailerBelow = 2000;
constexpr int32_t kDefaultSectionName = 13080;

// A name length of 0 ends the list of sections: an empty name is written as
// one blank, which the read cuts off again.
void WriteOne(CadFile& file, const ASchnitt& s) {
  const std::u16string name = s.name.empty() ? std::u16string(u" ") : s.name;
  file.WriteInt(static_cast<int32_t>(name.size()));
  file.WriteWChars(name.data(), static_cast<int>(name.size()));
  file.WriteInt(s.slot);
  file.WriteInt(s.projection);
  file.WriteInt(s.window);
  file.WriteDoubles(&s.windows[0][0], 40);
  file.WriteDoubles(s.worldToView, 16);
  file.WriteDoubles(s.viewToWorld, 16);
  file.WriteDouble(s.depthMin);
  file.WriteDouble(s.depthMax);
  file.WriteInt(s.number);
  file.WriteInt(0);
  AnsiPar::Write(file, s.viewParams);
}

// One section after its name length; keep false drops what was read. A
// number outside 0 and 6..100 would overwrite the slot of a standard view
// or of another table entry: the record is damaged.
void ReadOne(CadFile& file, int32_t length, ASchnitt& s, bool keep) {
  file.CheckCount(length, 1);
  file.ReadFixString(s.name, length);
  while (!s.name.empty() && (s.name.back() == u' ' || s.name.back() == u'\t')) s.name.pop_back();
  s.slot = file.ReadInt();
  s.projection = file.ReadInt();
  s.window = file.ReadInt();
  file.ReadDoubles(&s.windows[0][0], 40);
  file.ReadDoubles(s.worldToView, 16);
  file.ReadDoubles(s.viewToWorld, 16);
  s.depthMin = file.ReadDouble();
  s.depthMax = file.ReadDouble();
  s.number = file.ReadInt();
  if (s.number != 0 && (s.number < 6 || s.number > kViewCodes))
    BinFile::ThrowError(file, BinFile::kDamaged, s.number);
  if (file.Version() >= kExtraValuesFrom) {
    const int32_t n = file.ReadInt();
    file.CheckCount(n, 8);
    for (int32_t i = 0; i < n; ++i) file.ReadDouble();
  }
  if (keep)
    s.viewParams = AnsiPar::Read(file);
  else
    AnsiPar::Skip(file);
}

// The current number and the old trailer.
int32_t ReadTail(CadFile& file) {
  const int32_t current = file.ReadInt();
  if (file.Version() < kOldTrailerBelow) {
    const int32_t m = file.ReadInt();
    file.CheckCount(m, 1);
    file.SkipFixString(m);
    file.ReadInt();
  }
  return current;
}

}  // namespace

void WriteSections(CadFile& file) {
  REVLIS(g_SectionList);
  try {
    int32_t cursor = g_SectionList;
    for (int32_t h = 0; LISNEXT(cursor, h) != 0;) {
      ASchnitt s;
      s.Load(h);
      WriteOne(file, s);
    }
    file.WriteInt(0);
    file.WriteInt(g_CurSectionNo);
  } catch (...) {
    REVLIS(g_SectionList);
    throw;
  }
  REVLIS(g_SectionList);
}

void ReadSections(CadFile& file) {
  // Read whole first: a damaged block adds nothing to the list.
  std::vector<ASchnitt> sections;
  try {
    for (int32_t length = file.ReadInt(); length >= 1; length = file.ReadInt()) {
      sections.emplace_back();
      ReadOne(file, length, sections.back(), true);
    }
    const int32_t current = ReadTail(file);
    int32_t list = g_SectionList;
    for (ASchnitt& s : sections) {
      SETANSFLAG(s.number, 0);
      const int32_t h = s.StoreNew();
      if (h >= 1) list = LISPUSH(list, h);
    }
    g_SectionList = list;
    g_CurSectionNo = current;
  } catch (...) {
    for (ASchnitt& s : sections) AnsiPar::Free(s.viewParams);
    throw;
  }
  // Sections of old files get their numbers now.
  int32_t cursor = g_SectionList;
  for (int32_t h = 0; LISNEXT(cursor, h) != 0;) {
    ASchnitt s;
    s.Load(h);
    if (s.number != 0) continue;
    s.number = NEUANSCODE();
    s.Rewrite();
  }
}

void SkipSections(CadFile& file) {
  for (int32_t length = file.ReadInt(); length >= 1; length = file.ReadInt()) {
    ASchnitt s;
    ReadOne(file, length, s, false);
  }
  ReadTail(file);
}

void SCHNITTSICH(const int32_t& file, int32_t& error) {
  StepOnCadFile(file, error, kMsgFileRead, [](CadFile& f) { WriteSections(f); });
}

void SCHNITTLESE(const int32_t& file, int32_t& error) {
  StepOnCadFile(file, error, kMsgFileRead, [](CadFile& f) { ReadSections(f); });
}

void SCHNITTUEBERG(const int32_t& file, int32_t& error) {
  StepOnCadFile(file, error, kMsgFileRead, [](CadFile& f) { SkipSections(f); });
}

void SCHNITTSTD() {
  const std::u16string name = tirk::platform::Utf8ToUtf16(tirk::res::Text(kDefaultSectionName));
  InsertSection(CreateSectionFromView(name.c_str()));
}
