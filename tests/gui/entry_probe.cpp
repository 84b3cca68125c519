// The real program with a probe inside: once it has started, the probe walks
// both main menus (their menu bars, left and bottom tool-bar groups and top
// tool bars), the other top-bar variant, the angle bar and the parameter bars
// of the commands, lets the program's own update pass decide each entry, and
// writes one line per entry to the file named by TIRK_ENTRY_LIST:
//   ENTRY <place> <group> <index> <id> enabled|disabled
//   FAULT <place> <group> <index> <id>   an enabled entry with nothing behind it,
//                                        or an entry without its command row
//   RECT left|bottom|top <index> <x> <y> <w> <h>   items in screen coordinates
//   READY                                   the program is back in its start state
//   STARTED <id>                            later: an input command started
// The program then goes on as usual, for the real clicks of the test script.
#include "app/gui/COrvApp.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/CTirkToolBar.h"
#include "app/gui/MenuMode.h"
#include "app/gui/TopToolBar.h"
#include "app/gui/WxIds.h"
#include "graphics/realtime/EngineBridge.h"
#include "app/shell/OrvEingabe.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "params/ParamRegistry.h"
#include "params/gui/ParamDialogBar.h"

#include <wx/menu.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

std::FILE* g_list = nullptr;
AutoSaveCommandFn g_programHook = nullptr;

void Line(const std::string& text) {
  if (!g_list) return;
  std::fprintf(g_list, "%s\n", text.c_str());
  std::fflush(g_list);
}

// Every input command that starts, before the program's own hook hears of it.
void StartedHook(int32_t id) {
  Line("STARTED " + std::to_string(id));
  if (g_programHook) g_programHook(id);
}

// Whether a menu event of the class library's range reaches a handler bound
// to the frame (the application's file, print and about commands); the
// status bar the frame toggles itself.
bool LibraryHandled(wxEvtHandler& frame, int id) {
  if (id == 0xE801) return true;
  const int wxId = ToWxId(id);
  size_t cookie = 0;
  for (wxDynamicEventTableEntry* e = frame.GetFirstDynamicEntry(cookie); e; e = frame.GetNextDynamicEntry(cookie)) {
    if (e->m_eventType != wxEVT_MENU) continue;
    const int last = e->m_lastId == wxID_ANY ? e->m_id : e->m_lastId;
    if (wxId >= e->m_id && wxId <= last) return true;
  }
  return false;
}

// Whether choosing the id does something in the program.
bool HasWork(wxEvtHandler& frame, OrvEingabe& view, int id) {
  if (id >= 500 && id <= 599) return true;    // a control code for the running command
  if (id >= 1100 && id <= 1109) return true;  // a zoom level
  if (id >= 5000 && id <= 9000) {
    const int32_t owner = GetParOwnerId(id);
    return FindParameter(owner != 0 ? owner : id) != nullptr && !WorkMissing(id);
  }
  if (id >= 0xE000 && id <= 0xE8FF) return LibraryHandled(frame, id);
  // An entry the application handles itself (help): its handler on the frame.
  if (const CommandRow* row = FindCommandRow(id); row && row->kind == kKindNone && !WorkMissing(id))
    return LibraryHandled(frame, id);
  return view.Manager().IsAvailable(id);
}

class Probe {
 public:
  Probe(CMainFrame& frame, OrvEingabe& view) : frame_(frame), view_(view) {}

  void Entry(const std::string& place, int group, int index, int id, bool enabled) {
    const std::string where = place + " " + std::to_string(group) + " " + std::to_string(index) + " " + std::to_string(id);
    Line("ENTRY " + where + (enabled ? " enabled" : " disabled"));
    if (enabled && !HasWork(frame_, view_, id)) Line("FAULT " + where);
    // Every entry is a row of the command table, but the class library's
    // and the parameter fields of a parameter bar.
    const bool field = place == "bar" && id >= 5000;
    if (!field && !(id >= 0xE000 && id <= 0xE8FF) && !FindCommandRow(id)) Line("FAULT " + where + " has no row");
  }

  void Bar(const std::string& place, int group, CTirkToolBar* bar) {
    if (!bar) return;
    bar->UpdateButtons();
    for (int i = 0; i < bar->ItemCount(); ++i) {
      const TBItem& item = bar->Item(i);
      if (item.style & TBBS_SEPARATOR) continue;
      Entry(place, group, i, static_cast<int>(item.id), !(item.style & TBBS_DISABLED));
    }
  }

  void Rects(const std::string& place, CTirkToolBar& bar) {
    for (int i = 0; i < bar.ItemCount(); ++i) {
      wxRect r;
      bar.GetItemRect(i, &r);
      const wxPoint p = bar.ClientToScreen(r.GetPosition());
      Line("RECT " + place + " " + std::to_string(i) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
           std::to_string(r.GetWidth()) + " " + std::to_string(r.GetHeight()));
    }
  }

  void Menu(int menuId, wxMenu& menu) {
    menu.UpdateUI(&frame_);
    for (wxMenuItem* item : menu.GetMenuItems()) {
      if (item->IsSeparator()) continue;
      if (wxMenu* sub = item->GetSubMenu()) {
        Menu(menuId, *sub);
        continue;
      }
      const int id = FromWxId(item->GetId());
      if (id != 0) Entry("menu", menuId, 0, id, item->IsEnabled());
    }
  }

  // A main menu as the menu switch shows it: its menu bar, its groups on
  // the left, each group at the bottom, its top tool bar.
  void MainMenu(int mainMenu, int menuResource) {
    SetMenuMode(frame_, mainMenu, menuResource);
    if (wxMenuBar* bar = frame_.GetMenuBar())
      for (size_t i = 0; i < bar->GetMenuCount(); ++i) Menu(menuResource, *bar->GetMenu(i));
    CTirkToolBar& left = *frame_.GetLeftToolBar();
    Bar("left", mainMenu, &left);
    if (mainMenu == 3) Rects("left", left);
    for (int i = 0; i < left.ItemCount(); ++i) {
      const int group = static_cast<int>(left.Item(i).id);
      frame_.SetBottomToolBarGroup(group);
      if (frame_.GetBottomToolBar()->ItemCount() <= 1) continue;  // a menu switch, no group
      Bar("bottom", group, frame_.GetBottomToolBar());
      if (group == 1200) Rects("bottom", *frame_.GetBottomToolBar());
    }
    Top(menuResource);
  }

  void Top(int variant) { Bar("top", variant, TopToolBarStrip(frame_.GetTopToolBar())); }

  // The parameter bar of each command: its buttons and fields.
  void ParamBars() {
    std::set<int> bars;
    for (const CommandRow& row : CommandTable())
      if (row.paramBar != 0) bars.insert(row.paramBar);
    for (const int id : bars) {
      frame_.ShowParamBar(id, true);
      ParamDialogBar* bar = frame_.GetParamBar();
      if (!bar) continue;
      bar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
      int index = 0;
      for (wxWindow* child : bar->GetChildren()) {
        const int childId = FromWxId(child->GetId());
        if (childId >= 500 && childId <= 9000) Entry("bar", id, index, childId, child->IsThisEnabled());
        ++index;
      }
    }
  }

  void Walk() {
    int top = 0, left = 0, bottom = 0, param = 0;
    frame_.GetBarState(&top, &left, &bottom, &param);
    MainMenu(4, 5);
    MainMenu(3, 128);
    frame_.SetTopToolBar(142, true);
    Top(142);
    frame_.SetTopToolBar(128, true);
    Bar("angle", 106, frame_.GetAngleBar());
    ParamBars();
    // Back to the state the program started in.
    SetMenuMode(frame_, 0, 0);
    frame_.ShowParamBar(param != 0 ? param : 101, true);
    if (CTirkToolBar* strip = TopToolBarStrip(frame_.GetTopToolBar())) Rects("top", *strip);
    Line("READY");
  }

 private:
  CMainFrame& frame_;
  OrvEingabe& view_;
};

class ProbeApp : public COrvApp {
 public:
  bool OnInit() override {
    if (const char* path = std::getenv("TIRK_ENTRY_LIST")) g_list = std::fopen(path, "w");
    if (!COrvApp::OnInit()) return false;
    CallAfter([] {
      auto* frame = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
      OrvEingabe* view = GetActiveView();
      if (!frame || !view) {
        Line("FAULT no frame or view");
        Line("READY");
        return;
      }
      Probe(*frame, *view).Walk();
      g_programHook = SetAutoSaveCommandHook(StartedHook);
    });
    return true;
  }
  int OnExit() override {
    if (g_list) std::fclose(g_list);
    g_list = nullptr;
    return COrvApp::OnExit();
  }
};

wxAppConsole* CreateProbeApp() { return new ProbeApp; }

}  // namespace

// The program's application object is the probe's.
COrvApp& wxGetApp() { return *static_cast<COrvApp*>(wxApp::GetInstance()); }

int main(int argc, char** argv) {
  // As the program's own start: before any other thread.
  EngineBridge::PrepareOpenGl();
  wxApp::SetInitializerFunction(CreateProbeApp);
  return wxEntry(argc, argv);
}
