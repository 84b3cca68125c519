#include "kernel/line_types.h"

#include "app/InstalledService.h"

namespace {

LineTypeServices g_default;
LineTypeServices* g_services = &g_default;

bool InTable(int32_t n) { return n >= 1 && n <= kLineTypeTableSize; }

}  // namespace

LineTypeServices& LineTypes() { return *g_services; }

LineTypeServices* SetLineTypeServices(LineTypeServices* services) {
  return InstallService(g_services, g_default, services);
}

// Until the table is renumbered every entry keeps its number.
LineTypeServices::LineTypeServices() {
  for (int32_t i = 0; i < kLineTypeTableSize; ++i) m_map[i] = i + 1;
}

int32_t LineTypeServices::LTYPMAP(const int32_t& n) {
  if (n <= 32) return n;
  if (n > kLineTypeTableSize) return 1;
  const int32_t mapped = m_map[n - 1];
  return mapped > 0 ? mapped : 1;
}

void LineTypeServices::LTYPUSED(const int32_t& n) {
  if (InTable(n)) m_used[n - 1] = 1;
}

int32_t LineTypeServices::LTypIsUsed(const int32_t& n) { return InTable(n) ? m_used[n - 1] : 0; }

void LineTypeServices::LTypTableReset() {
  for (int32_t i = 0; i < kLineTypeTableSize; ++i) {
    m_used[i] = 0;
    m_map[i] = i < 32 ? i + 1 : 0;
  }
}

void LineTypeServices::LTypTableSetMap(int32_t n, int32_t value) {
  if (InTable(n)) m_map[n - 1] = value;
}

void LineTypeServices::LTYPNUMBER(const int32_t&) {}
void LineTypeServices::MarkForWrite(int32_t, int32_t) {}
void LineTypeServices::LTYPWRITE(CadFile*&, int32_t& error, int32_t&) { error = 0; }
void LineTypeServices::LTypTableRead(CadFile*, int32_t, int32_t& error) { error = 1; }
void LineTypeServices::LTypTableMerge(CadFile*, int32_t, int32_t& error) { error = 1; }
void LineTypeServices::LTYPRELOAD() {}
void LineTypeServices::LTypTableInit() {}
int32_t LineTypeServices::GetLinienMusterCount() { return 0; }
std::u16string LineTypeServices::LTypGetName(int32_t) { return {}; }

int32_t LTYPMAP(const int32_t& number) { return LineTypes().LTYPMAP(number); }
void LTYPUSED(const int32_t& number) { LineTypes().LTYPUSED(number); }
int32_t LTypIsUsed(const int32_t& number) { return LineTypes().LTypIsUsed(number); }
void LTypTableReset() { LineTypes().LTypTableReset(); }
void LTYPNUMBER(const int32_t& mode) { LineTypes().LTYPNUMBER(mode); }
void LTYPWRITE(CadFile*& file, int32_t& error, int32_t& mode) { LineTypes().LTYPWRITE(file, error, mode); }
void LTypTableRead(CadFile* file, int32_t tag, int32_t& error) { LineTypes().LTypTableRead(file, tag, error); }
void LTypTableMerge(CadFile* file, int32_t tag, int32_t& error) { LineTypes().LTypTableMerge(file, tag, error); }
void LTYPRELOAD() { LineTypes().LTYPRELOAD(); }
void LTypTableInit() { LineTypes().LTypTableInit(); }
int32_t GetLinienMusterCount() { return LineTypes().GetLinienMusterCount(); }

int32_t LineTypeServices::TableCheckpoint() { return GetLinienMusterCount(); }
void LineTypeServices::TableRestore(int32_t) {}
