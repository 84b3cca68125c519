#include "commands/library/LibrarySymbols.h"

#include <cwctype>

#include "app/ErrorReport.h"
#include "commands/CommandTable.h"
#include "graphics/VisitorPktMark.h"
#include "graphics/WalkGround.h"
#include "io/library/Bibliothek.h"
#include "kernel/list_walkers.h"
#include "store/MemMem.h"
#include "kernel/marker_lists.h"
#include "kernel/material_search.h"
#include "kernel/undo_journal.h"
#include "model/ALayerTabelle.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "model/library/LibraryBackEnds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "store/KernelText.h"
#include "store/PktMem.h"
#include "styles/LTypChange.h"

namespace {

constexpr int32_t kParLibrary = 5057, kParSymbol = 5058;
constexpr int32_t kParAttrLibrary = 5600, kParAttrSymbol = 5601;
constexpr int32_t kMsgNoLibraryName = 10028, kMsgNoSymbolName = 10029, kMsgNoSymbol = 10033;
constexpr int32_t kMsgBeep = 1;
constexpr int32_t kSlotSelection = 4;

LibraryDialogHost* g_host = nullptr;

std::u16string ParameterText(int32_t id) {
  const Parameter* p = FindParameter(id);
  return p ? tirk::platform::Utf8ToUtf16(p->GetText(0)) : std::u16string();
}

void SetParameterText(int32_t id, const std::u16string& text) {
  if (Parameter* p = FindParameter(id)) p->SetText(tirk::platform::Utf16ToUtf8(text));
}

std::u16string Normalised(std::u16string text) {
  while (!text.empty() && std::iswspace(static_cast<wint_t>(text.back()))) text.pop_back();
  return tirk::platform::Utf16ToUpper(text);
}

}  // namespace

int32_t GetLibrarySymbolNames(std::u16string& library, std::u16string& symbol) {
  library = Normalised(ParameterText(kParLibrary));
  symbol = Normalised(ParameterText(kParSymbol));
  const int32_t message = library.empty() ? kMsgNoLibraryName : symbol.empty() ? kMsgNoSymbolName : 0;
  if (message != 0) SetPendingError(message, 0);
  return message;
}

int32_t RetrieveLibrarySymbol() {
  std::u16string library, symbol;
  if (GetLibrarySymbolNames(library, symbol) != 0) return 0;
  int32_t n = g_Bibliothek->FindSymbol(library, symbol, 1);
  if (n > 0) return n;
  if (n == 0) {
    SetPendingError(kMsgNoSymbol, 0, tirk::platform::Utf16ToUtf8(symbol));
    return 0;
  }
  ALayerTabelle& table = LayerTableInUse();
  const int32_t layersBefore = table.GetLayerCount();
  const int32_t definitionsBefore = GetBiblistHead();
  const int32_t message = g_Bibliothek->LoadSymbol(library, symbol, n);
  // The layers the load added: pairs (index, 0), the layer did not exist.
  int32_t undo = 0;
  for (int32_t i = layersBefore; i < table.GetLayerCount(); ++i) {
    undo = LISPUSH(undo, 0);
    undo = LISPUSH(undo, i);
  }
  if (message != 0) {
    SetPendingError(message, 0, tirk::platform::Utf16ToUtf8(library));
    if (undo > 0) {
      table.SwapUndoList(&undo);
      table.FreeUndoList(&undo);
    }
    return 0;
  }
  // The textures of what joined the drawing.
  std::vector<int32_t> lists;
  for (int32_t cursor = GetBiblistHead(), obj = 0; cursor > 0 && cursor != definitionsBefore && LISNEXT(cursor, obj) != 0;) {
    int32_t name = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0, second = 0;
    GETBIBSYM(obj, name, description, lower, upper, base, members, second);
    lists.push_back(members);
    lists.push_back(second);
  }
  TexturCheck(0, lists);
  RefreshLineTypeParams(0, 0);
  if (undo > 0) {
    UNDOPUSH(kUndoLayerTable, undo, 0);
    table.SortIndex();
  }
  return n;
}

void FilterDependentDimensions(int32_t& list) {
  PktMemNewStamp(0);
  VisitorPktMark mark;
  mark.Run(list, 0);
  int32_t taken = list;
  list = 0;
  VisitorBemaTest test;
  bool refused = false;
  for (int32_t cursor = taken, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj <= 0) continue;
    if (test.Test(obj) != 0) {
      list = LISPUSH(list, obj);
    } else {
      ZEIGMARKELEM(obj, kSlotSelection, 0);
      refused = true;
    }
  }
  DELLIS(taken);
  PktMemNewStamp(0);
  REVLIS(list);
  PUTMARKLIS(list, kSlotSelection);
  if (refused) ShowError(nullptr, kMsgBeep, 0);
}

void BIBSICH(const int32_t& minimum, const int32_t& maximum, const int32_t& reference, const int32_t& elements,
             const int32_t& attributes, int32_t& message) {
  std::u16string library, symbol;
  message = GetLibrarySymbolNames(library, symbol);
  if (message != 0) {
    ClearPendingError();
    return;
  }
  message = g_Bibliothek->StoreSymbol(library, symbol, minimum, maximum, reference, elements, attributes);
}

int32_t BIBATTRDLG() { return g_host ? g_host->DefineAttributes() : 0; }

int32_t BIBATTRNEUDLG(const int32_t& symbol) {
  std::u16string library, name;
  GetBibSymNames(symbol, library, name);
  SetParameterText(kParAttrLibrary, library);
  SetParameterText(kParAttrSymbol, name);
  const int32_t result = g_host ? g_host->AskAttributeValues() : 0;
  SetParameterText(kParAttrLibrary, u"");
  SetParameterText(kParAttrSymbol, u"");
  return result == 1 ? 1 : 0;
}

void SetLibraryDialogHost(LibraryDialogHost* host) { g_host = host; }
LibraryDialogHost* GetLibraryDialogHost() { return g_host; }

void InstallLibraryBackEndHooks() {
  LibraryBackEndHooks hooks;
  hooks.defineAttributes = [] { return BIBATTRDLG(); };
  hooks.askAttributeValues = [](int32_t symbol) { return BIBATTRNEUDLG(symbol); };
  hooks.storeSymbol = [](int32_t minimum, int32_t maximum, int32_t reference, int32_t elements, int32_t attributes) {
    int32_t message = 0;
    BIBSICH(minimum, maximum, reference, elements, attributes, message);
    return message;
  };
  hooks.floorHeight = [](double x, double y, double z, double& floor, int32_t& status) {
    BODENHOEHE(x, y, z, floor, status);
  };
  SetLibraryBackEndHooks(hooks);
}

void RegisterLibraryCommands(CommandManager& manager) {
  RegisterTableCommands(manager, {1605, 1606, 1608, 1607, 1609, 1281, 1282, 1283, 1284, 1285, 1286, 1287, 1288});
}
