#include "kernel/style_tables.h"

#include "app/InstalledService.h"
#include "store/CadFile.h"

namespace {

StyleTableServices g_default;
StyleTableServices* g_services = &g_default;

}  // namespace

void StyleTableServices::ReadStyleTable(CadFile&, int32_t, int32_t, int32_t& error) { error = 1; }
void StyleTableServices::WriteStyleTable(CadFile&, int32_t) {}
void StyleTableServices::MarkStyleFonts() {}
void StyleTableServices::ResetStyleList(int32_t) {}

StyleTableServices& StyleTables() { return *g_services; }

StyleTableServices* SetStyleTableServices(StyleTableServices* services) {
  return InstallService(g_services, g_default, services);
}

void SICHSTILTEXT(const int32_t& file, int32_t& error) {
  CadFile* f = CadFileFromHandle(file);
  if (f) StyleTables().WriteStyleTable(*f, 2);
  error = 0;
}

void MARKSTILFONTS() { StyleTables().MarkStyleFonts(); }
