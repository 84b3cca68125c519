#include "commands/library/Cmd_BIBL_AUSB.h"

#include "app/ErrorReport.h"
#include "commands/GraphikInput.h"
#include "commands/ParamBarControls.h"
#include "commands/PlacementRubberBand.h"
#include "commands/UndoCommands.h"
#include "commands/library/LibrarySymbols.h"
#include "io/library/Bibliothek.h"
#include "kernel/list_walkers.h"
#include "store/MemMem.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/library/LibraryBackEnds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kParamBar = 1282;
constexpr int32_t kUndoKind = 2;
constexpr int32_t kPrompt = 13363;
constexpr int32_t kParMenuLayer = 5297, kParElevation = 5014;
constexpr int32_t kParLibrary = 5057, kParSymbol = 5058, kParAngle = 5061, kParScale = 5319;
constexpr int32_t kParDropToFloor = 5959, kParViewSelection = 5031;
constexpr int32_t kPreviewParams[] = {kParLibrary, kParSymbol, kParElevation, kParAngle, kParScale, 5835, 5836, 5837};

std::u16string ParameterText(int32_t id) {
  const Parameter* p = FindParameter(id);
  return p ? tirk::platform::Utf8ToUtf16(p->GetText(0)) : std::u16string();
}

}  // namespace

Cmd_BIBL_AUSB::Cmd_BIBL_AUSB() : Cmd_EinPunkt(kParamBar, kUndoKind) {
  cursorFlag = 1;
  menuLayerParam = kParMenuLayer;
  heightParam1 = kParElevation;
  prompt = tirk::res::Text16(kPrompt);
}

void Cmd_BIBL_AUSB::ShowDropToFloor() { GetParamBarControls().ShowControl(kParDropToFloor, GETANSKD() == 0 ? 1 : 0); }

int32_t Cmd_BIBL_AUSB::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  m_view = &view;
  const int32_t result = Cmd_EinPunkt::Start(view, previous, restart);
  ShowDropToFloor();
  return result;
}

int32_t Cmd_BIBL_AUSB::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  m_view = &view;
  for (const int32_t p : kPreviewParams)
    if (p == id) ShowPrompt(view);
  if (id == kParViewSelection) ShowDropToFloor();
  return Cmd_EinPunkt::ParameterChanged(view, id, current);
}

void Cmd_BIBL_AUSB::GetPrompt(std::u16string& text) {
  for (const int32_t id : {kParAngle, kParScale})
    if (Parameter* p = FindParameter(id)) p->ResetToDefault();
  text = prompt;
}

void Cmd_BIBL_AUSB::ShowPrompt(GraphikInput& view) {
  m_view = &view;
  view.SetPrompt(prompt);
  // The library text as typed, the symbol upper-cased.
  const std::u16string library = ParameterText(kParLibrary);
  const std::u16string symbol = tirk::platform::Utf16ToUpper(ParameterText(kParSymbol));
  Punkt3D reference, minimum, maximum;
  if (!library.empty() && !symbol.empty() &&
      g_Bibliothek->GetSymbolFrame(library, symbol, reference, minimum, maximum, 1) == 0) {
    const double scale = ParDouble(kParScale, 1.0);
    SetPlacementRubberBand(view, reference, minimum, maximum, scale, scale, ParDouble(kParAngle, 0.0));
  } else {
    view.SetCursorMode(1, 1);
  }
}

void Cmd_BIBL_AUSB::AddPoint(double x, double y) {
  UndoBeginGroup();
  const int32_t symbol = RetrieveLibrarySymbol();
  if (symbol <= 0) {
    ShowPendingError(m_view ? m_view->BoxOwner() : nullptr);
  } else {
    const double scale = ParDouble(kParScale, 1.0);
    int32_t placed = 0;
    BIBLEINF(x, y, symbol, scale, scale, ParDouble(kParAngle, 0.0), 0, placed);
    if (placed > 0) UNDOPUSH(kUndoCreated, LISPUSH(0, placed), 0);
  }
  UndoEndGroup();
  if (m_view) m_view->SetCursorMode(1, 1);
}
