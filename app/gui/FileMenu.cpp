#include "app/gui/FileMenu.h"

#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "resources/StringTable.h"

#include <wx/menu.h>

namespace {
wxMenu* g_recentMenu = nullptr;

// The entry's text with its accelerator; the status text is the first line
// of the command's prompt.
void Add(wxMenu* menu, int id, int textId, const char* accelerator) {
  wxString text = FromUtf8(tirk::res::Text(textId));
  if (*accelerator) text << '\t' << accelerator;
  menu->Append(ToWxId(id), text, FromUtf8(tirk::res::Text(id)).BeforeFirst('\n'));
}
}  // namespace

void AppendFileCommands(wxMenu* menu) {
  Add(menu, kIdFileNew, 103, "Ctrl+N");
  Add(menu, kIdFileOpen, 104, "Ctrl+O");
  Add(menu, kIdFileSave, 105, "Ctrl+S");
  Add(menu, kIdFileSaveAs, 106, "");
  Add(menu, kIdFileClose, 107, "");
  menu->AppendSeparator();
  Add(menu, kIdFilePrint, 108, "Ctrl+P");
  Add(menu, kIdFilePrintPreview, 109, "");
  menu->AppendSeparator();
  g_recentMenu = new wxMenu;
  menu->AppendSubMenu(g_recentMenu, FromUtf8(tirk::res::Text(110)));
  menu->AppendSeparator();
}

wxMenu* RecentFileMenu() { return g_recentMenu; }
