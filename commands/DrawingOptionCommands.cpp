#include "commands/DrawingOptionCommands.h"

#include <utility>

#include "app/ErrorReport.h"
#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "kernel/view_switches.h"
#include "kernel/views.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "params/DrawingParameters.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kParLimitMin = 5040;
constexpr int32_t kParLimitMax = 5041;
constexpr int32_t kParRelative[3] = {5074, 5075, 5076};
constexpr int32_t kParAbsolute[3] = {5660, 5661, 5662};
constexpr int32_t kPromptOrigin = 13284;  // "Nullpunkt = <ESC>"
constexpr int32_t kKeyF1 = 504;
constexpr int32_t kMaxListed = 99;
constexpr int32_t kMsgLimitsTooNarrow = 10280;

OptionDialogHost* g_host = nullptr;
bool g_originDefined = false;

double Par(int32_t id) {
  const Parameter* p = FindParameter(id);
  return p ? p->GetDouble() : 0.0;
}

// The absolute origin from the relative one, through the current view.
void AbsoluteFromRelative() {
  double w[3] = {};
  ANSWELT(Par(kParRelative[0]), Par(kParRelative[1]), Par(kParRelative[2]), w[0], w[1], w[2]);
  for (int i = 0; i < 3; ++i) SetParDouble(kParAbsolute[i], w[i]);
}

// An exact comparison: a value that does not compare (not a number) counts
// as changed.
bool Same(double a, double b) { return a == b; }

}  // namespace

OptionDialogHost* SetOptionDialogHost(OptionDialogHost* host) { return std::exchange(g_host, host); }

OptionDialogHost* GetOptionDialogHost() { return g_host; }

bool OriginDefined() { return g_originDefined; }
void ResetOriginDefinedForTest() { g_originDefined = false; }

void SyncOriginToView() {
  if (!g_originDefined) return;
  double v[3] = {};
  WELTANS(Par(kParAbsolute[0]), Par(kParAbsolute[1]), Par(kParAbsolute[2]), v[0], v[1], v[2]);
  for (int i = 0; i < 3; ++i) SetParDouble(kParRelative[i], v[i]);
}

// ---- drawing limits

void Cmd_OPT_GREN::Run(GraphikInput& view, OptionDialogHost& host) {
  const double oldMin = Par(kParLimitMin);
  const double oldMax = Par(kParLimitMax);
  if (!host.RunLimits()) return;
  if (Same(oldMin, Par(kParLimitMin)) && Same(oldMax, Par(kParLimitMax))) return;
  // Limits not wider than 1.0 are put back by the kernel; the user is told
  // why the typed limits did not take.
  int32_t error = 0;
  SETZNGGRENZ(error);
  if (error == 0)
    view.Redraw();
  else
    ShowWarning(view.BoxOwner(), tirk::res::Text(kMsgLimitsTooNarrow));
}

// ---- screen display

void Cmd_OPT_ANZEIGE::Run(GraphikInput& view, OptionDialogHost& host) {
  if (host.RunDisplay()) view.Redraw();
}

// ---- floor-plan display

void Cmd_Grunddarstellung::Run(GraphikInput& view, OptionDialogHost& host) {
  constexpr int32_t kParViewKindPlusOne = 5031;
  constexpr int32_t kFloorPlan = 9;
  if (host.RunFloorPlanDisplay() && Par(kParViewKindPlusOne) == kFloorPlan) view.PostCommand(kRedraw);
}

bool GetView2DName(int32_t type, View2DEntry& entry) {
  ViewEntry view;
  if (type < 1 || !GetViewEntry(type, view)) return false;
  entry.name = view.name;
  entry.number = view.number;
  entry.on = view.marked;
  return true;
}

std::vector<View2DEntry> ListedViews2D() {
  std::vector<View2DEntry> views;
  View2DEntry entry;
  for (int32_t type = 1; type <= kMaxListed && GetView2DName(type, entry); ++type) views.push_back(entry);
  return views;
}

void SetViews2DShown(const std::vector<View2DEntry>& views, const std::vector<bool>& shown) {
  for (std::size_t i = 0; i < views.size() && i < shown.size(); ++i) {
    const int32_t flag = shown[i] ? 1 : 0;
    SETANSICHTEIN(views[i].number, flag);
  }
}

// ---- origin

bool Cmd_OPT_NULLPUNKT::Available() const { return g_host != nullptr; }

int32_t Cmd_OPT_NULLPUNKT::Start(GraphikInput& view, int32_t, int32_t) {
  SyncOriginToView();
  m_dialog.reset();
  if (g_host) m_dialog = g_host->OpenOrigin(view, *this);
  view.SetPrompt(tirk::res::Text16(kPromptOrigin));
  view.SetCursorMode(0, 1);
  return 1;
}

void Cmd_OPT_NULLPUNKT::End(GraphikInput&, int32_t) { m_dialog.reset(); }

int32_t Cmd_OPT_NULLPUNKT::Point(GraphikInput&, double x, double y) {
  if (m_dialog) m_dialog->ApplyCopies();
  SetParDouble(kParRelative[0], x);
  SetParDouble(kParRelative[1], y);
  g_originDefined = true;
  AbsoluteFromRelative();
  if (m_dialog) m_dialog->RefreshCopies();
  return 1;
}

int32_t Cmd_OPT_NULLPUNKT::Key(GraphikInput&, int32_t code) {
  if (code != kKeyF1) return 1;
  if (m_dialog) {
    m_dialog->ApplyCopies();
    g_originDefined = true;
    AbsoluteFromRelative();
    m_dialog->RefreshCopies();
  }
  if (g_host) g_host->FocusMainWindow();
  return 1;
}

std::vector<std::string> LoadedLibrarySymbolNames() {
  std::vector<std::string> names;
  for (int32_t cursor = GetBiblistHead(), obj = 0; cursor > 0 && LISNEXT(cursor, obj) != 0;) {
    std::u16string library, symbol;
    GetBibSymNames(obj, library, symbol);
    names.push_back(tirk::platform::Utf16ToUtf8(library) + "/" + tirk::platform::Utf16ToUtf8(symbol));
  }
  return names;
}
