#include "model/StoreyFile.h"

#include <cmath>
#include <vector>

#include "app/ErrorReport.h"
#include "app/TextConv.h"
#include "model/AGeschoss.h"
#include "model/LayerHost.h"
#include "model/LayerText.h"
#include "model/StoreyTables.h"
#include "params/ParamIds.h"
#include "store/CadFile.h"

StoreyViewScratch g_StoreyViewScratch;

namespace {

constexpr int32_t kThreeDLimitsVersion = 1004;
constexpr int32_t kSectionRangeVersion = 1005;
constexpr int32_t kUtf16Version = 2000;
constexpr int32_t kValueBlockVersion = 2203;
constexpr int32_t kValuesWritten = 6;

// A number stored as a double: truncated toward zero; what no int32 can hold is damage.
int32_t WholeNumber(CadFile& file) {
  const double v = file.ReadDouble();
  if (!std::isfinite(v) || v <= -2147483649.0 || v >= 2147483648.0) BinFile::ThrowError(file, BinFile::kDamaged, 0);
  return static_cast<int32_t>(v);
}

bool Named(const std::u16string& tableName) { return !tableName.empty(); }

// Groups the records by table name into tables[0 .. maximum - 1]; count
// grows as each table is complete. lastName: the table name of the last
// record (empty without records).
void ReadTables(CadFile& file, AGeschossTabelle* tables, int32_t maximum, int32_t& count, std::u16string& lastName) {
  // The records of the table being read, in file order. A table is written
  // from its last storey down, so its entries are these records reversed;
  // they are laid out once the table is complete, not shifted up record by
  // record.
  std::vector<AGeschoss> records;
  int32_t read = 0;     // records of the table, kept or not
  int32_t flagged = -1;  // the last of them flagged current
  std::u16string tableName;
  AGeschoss scratch;
  bool named = false;
  lastName.clear();

  auto store = [&] {
    if (count >= maximum) return;  // tables beyond the maximum are read and dropped
    AGeschossTabelle work;
    if (read > 0) work.SetName(tableName.c_str());
    for (auto r = records.rbegin(); r != records.rend(); ++r) work.Add(&*r, true);
    if (flagged >= 0) work.NoteCurrent(static_cast<int32_t>(records.size()) - flagged);
    AGeschossTabelle& d = tables[count];
    if (read == 0 || !named) {
      // Old files carry no table names: rebuild from the section heights.
      d.CopySorted(work);
      d.SetName(u"-");
    } else {
      d.ClearEntries();
      for (int32_t i = 0; i < work.GetCount(); ++i) d.Add(work.GetGeschoss(i), true);
      d.SetName(work.GetName());
      d.SetCurrent(work.GetCurrent());
    }
    ++count;
  };

  std::u16string name;
  bool anyRecord = false, firstNamed = false;
  while (PeekStoreyTableName(file, name)) {
    // Records without a table name come only from old files, whose records
    // all lack it; beside named tables such a table would be rebuilt and
    // saved under a name, and read back otherwise.
    if (!anyRecord) firstNamed = Named(name);
    anyRecord = true;
    if (Named(name) != firstNamed) BinFile::ThrowError(file, BinFile::kDamaged, 0);
    if (read >= 1 && name != tableName) {
      store();
      records.clear();
      read = 0;
      flagged = -1;
    }
    scratch.Read(file);
    tableName = name;
    // A table that will be dropped keeps nothing of its records.
    if (count < maximum) {
      if (scratch.flags & AGeschoss::kCurrent) flagged = static_cast<int32_t>(records.size());
      records.push_back(scratch);
    }
    named = Named(name);
    lastName = name;
    ++read;
  }
  store();
}

// The head of the storey block: the current storey's running number, and
// from kSectionRangeVersion on the section range (0, 0 before).
int32_t ReadHead(CadFile& file, double range[2]) {
  const int32_t current = file.ReadInt();
  range[0] = range[1] = 0.0;
  if (file.Version() >= kSectionRangeVersion) {
    range[0] = file.ReadDouble();
    range[1] = file.ReadDouble();
  }
  return current;
}

}  // namespace

void AGeschoss::Read(CadFile& file) {
  const int32_t version = file.Version();
  file.ReadFixString(name, file.ReadInt());
  tirk::model::TrimTrailingWhite(name);
  g_StoreyViewScratch.kind = file.ReadInt();
  file.ReadDoubles(g_StoreyViewScratch.parameters, 40);
  from2D = file.ReadDouble();
  to2D = file.ReadDouble();
  sectionHeight = file.ReadDouble();
  if (version >= kThreeDLimitsVersion) {
    from3D = file.ReadDouble();
    to3D = file.ReadDouble();
  } else {
    from3D = to3D = sectionHeight;
  }
  if (version < kValueBlockVersion) return;
  const int32_t m = file.ReadInt();
  if (m <= 0) return;
  number = WholeNumber(file);
  flags = WholeNumber(file);
  floorLevel = file.ReadDouble();
  floorBuildUp = file.ReadDouble();
  slabThickness = file.ReadDouble();
  wallHeight = file.ReadDouble();
  if (m > kValuesWritten) {
    file.CheckCount(m - kValuesWritten, 8);
    for (int32_t i = kValuesWritten; i < m; ++i) file.ReadDouble();
  }
}

int PeekStoreyTableName(CadFile& file, std::u16string& tableName) {
  const int64_t position = file.Tell();
  const int32_t n = file.ReadInt();
  if (n == 0) return 0;
  if (n < 0) BinFile::ThrowError(file, BinFile::kDamaged, n);
  tableName.clear();
  // The characters as the record holds them: UTF-16 units from version
  // 2000, bytes of the code page before.
  std::u16string chars;
  if (file.Version() >= kUtf16Version) {
    file.CheckCount(n, 2);
    chars.assign(static_cast<std::size_t>(n), u'\0');
    file.ReadWChars(chars.data(), n);
  } else {
    file.CheckCount(n, 1);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    file.ReadBytes(bytes.data(), n);
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string::npos && nul + 1 < bytes.size()) {
      std::string rest = bytes.substr(nul + 1);
      rest.resize(rest.find('\0') == std::string::npos ? rest.size() : rest.find('\0'));
      std::vector<char16_t> wide(rest.size() + 1, u'\0');
      const int codePage = file.Version() <= file.OemUpTo() ? 1 : 0;
      const int got =
          MbToWide(rest.data(), static_cast<int>(rest.size()), wide.data(), static_cast<int>(wide.size()), codePage);
      tableName.assign(wide.data(), static_cast<std::size_t>(got > 0 ? got : 0));
    }
    file.Seek(position);
    return 1;
  }
  const std::size_t nul = chars.find(u'\0');
  if (nul != std::u16string::npos && static_cast<std::size_t>(n) > nul + 1) {
    std::u16string rest = chars.substr(nul + 1);
    rest.resize(std::min(rest.size(), rest.find(u'\0')));
    tableName = rest;
  }
  file.Seek(position);
  return 1;
}

void ReadStoreyTables(CadFile& file) {
  int32_t n = ReadHead(file, g_StoreySectionRange);
  g_StoreyTableCount = 0;
  std::u16string lastName;
  try {
    ReadTables(file, g_StoreyTables, kStoreyTableMax, g_StoreyTableCount, lastName);
  } catch (const BinFile::Error&) {
    // One table stays in use whatever was read, and the current table is one of them.
    if (g_StoreyTableCount < 1) g_StoreyTableCount = 1;
    if (g_CurStoreyTableIndex >= g_StoreyTableCount) SelectStoreyTable(0);
    throw;
  }

  int32_t k = 0;
  while (k < g_StoreyTableCount - 1 && n >= g_StoreyTables[k].GetCount()) {
    n -= g_StoreyTables[k].GetCount();
    ++k;
  }
  g_CurStoreyTableIndex = k;
  g_CurStoreyTable = &g_StoreyTables[k];

  LayerHost& host = GetLayerHost();
  int32_t c = g_CurStoreyTable->GetCurrent();
  if (lastName.empty() && host.GetParameterInt(kParViewKind) == 9) c = n;
  g_CurStoreyTable->SetCurrent(c);
  if (c > 0 && lastName.empty()) {
    host.SetParameterInt(kParZStoreyRelative, 2);
    host.SetZParamMode(0);
  }
}

void SkipStoreyTables(CadFile& file) {
  double range[2];
  ReadHead(file, range);
  AGeschoss scratch;
  std::u16string name;
  while (PeekStoreyTableName(file, name)) scratch.Read(file);
}

int32_t ImportStoreyTables(CadFile& file, AGeschossTabelle* tables, int32_t maximum) {
  double range[2];
  ReadHead(file, range);
  int32_t count = 0;
  std::u16string lastName;
  ReadTables(file, tables, maximum, count, lastName);
  return count;
}

void WriteStoreyTables(CadFile& file) {
  int32_t current = g_CurStoreyTable->GetCurrent();
  for (int32_t k = 0; k < g_CurStoreyTableIndex; ++k)
    if (g_StoreyTables[k].GetCount() > 1) current += g_StoreyTables[k].GetCount();
  file.WriteInt(current);
  file.WriteDouble(g_StoreySectionRange[0]);
  file.WriteDouble(g_StoreySectionRange[1]);
  GetLayerHost().CurrentViewParameters(g_StoreyViewScratch.kind, g_StoreyViewScratch.parameters);

  const char16_t nul = u'\0';
  for (int32_t k = 0; k < g_StoreyTableCount; ++k) {
    const AGeschossTabelle& t = g_StoreyTables[k];
    const std::u16string& tableName = t.Name();
    for (int32_t i = t.GetCount() - 1; i >= 1; --i) {
      const AGeschoss& s = *t.GetGeschoss(i);
      file.WriteInt(static_cast<int32_t>(s.name.size() + tableName.size() + 1));
      if (!s.name.empty()) file.WriteWChars(s.name.data(), static_cast<int>(s.name.size()));
      file.WriteWChars(&nul, 1);
      if (!tableName.empty()) file.WriteWChars(tableName.data(), static_cast<int>(tableName.size()));
      file.WriteInt(g_StoreyViewScratch.kind);
      file.WriteDoubles(g_StoreyViewScratch.parameters, 40);
      file.WriteDouble(s.from2D);
      file.WriteDouble(s.to2D);
      file.WriteDouble(s.sectionHeight);
      file.WriteDouble(s.from3D);
      file.WriteDouble(s.to3D);
      file.WriteInt(kValuesWritten);
      file.WriteDouble(s.number);
      file.WriteDouble(s.flags);
      file.WriteDouble(s.floorLevel);
      file.WriteDouble(s.floorBuildUp);
      file.WriteDouble(s.slabThickness);
      file.WriteDouble(s.wallHeight);
    }
  }
  file.WriteInt(0);
}

void GESCHSICH(const int32_t& handle, int32_t& error) {
  StepOnCadFile(handle, error, kMsgFileWrite, [](CadFile& file) { WriteStoreyTables(file); });
}

void GESCHLESEN(const int32_t& handle, int32_t& error) {
  StepOnCadFile(handle, error, kMsgFileRead, [](CadFile& file) { ReadStoreyTables(file); });
}

void GESCHUEBERLESEN(const int32_t& handle, int32_t& error) {
  StepOnCadFile(handle, error, kMsgFileRead, [](CadFile& file) { SkipStoreyTables(file); });
}
