#include "commands/Cmd_SICH_MASS.h"

#include <memory>
#include <string>

#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/SlotPaths.h"
#include "commands/Cmd_SICH_2DZ.h"
#include "model/attributes/BillOfQuantities.h"
#include "platform/codepage.h"
#include "commands/GraphikInput.h"
#include "commands/KernelSnapServices.h"
#include "commands/VisFilterAttr.h"
#include "commands/VisitorSnapFenster.h"
#include "geom/Box.h"
#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_lists.h"
#include "resources/StringTable.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kBar = 1537;
constexpr int32_t kParMode = 5628;
constexpr int32_t kParChoice = 5154;
constexpr int32_t kParFile = 5221;
constexpr int32_t kPathSlot = 12;
constexpr int32_t kModeAll = 4;
constexpr int32_t kPointFileFilter = 45;
constexpr int32_t kSelectionSlot = 4;
constexpr int32_t kMsgBadName = 10002;
constexpr int32_t kMsgSaved = 13293;
constexpr int32_t kDialogTitle = 13061;
constexpr int32_t kFileTypes = 13023;
constexpr int32_t kListBar = 1538;
constexpr int32_t kParListFile = 5632;
constexpr int32_t kListSlot = 10;
constexpr int32_t kListFilter = 44;
constexpr int32_t kListTitle = 13062;
constexpr int32_t kListTypes = 13022;
constexpr int32_t kMsgListSaved = 13297;
constexpr int32_t kMsgNothing = 10006;

}  // namespace

Cmd_SICH_MASS::Cmd_SICH_MASS() { SetSubs<Cmd_SICH_PKT, Cmd_SICH_STK>(kParChoice); }

Cmd_SICH_PKT::Cmd_SICH_PKT() : Cmd_Select(kBar, kParMode, 1) {
  SetSelectionPrompts(13290, 13291, 13292);
  filterCode = kPointFileFilter;
}

namespace {

// The elements marked on the screen replace the selection when there are any.
void TakeMarked(int32_t& selection) {
  int32_t marked = 0;
  NIMMMARKLIS(marked, kSelectionSlot);
  if (marked != 0) selection = marked;
}

}  // namespace

void Cmd_SICH_PKT::Finish() {
  const std::string path = ParamText(kParFile).empty() ? std::string()
                                                       : MakePfadNameFromParam(kPathSlot, kParFile, ".PKT");
  if (path.empty()) {
    SetPendingError(kMsgBadName, 0);
  } else if (ConfirmOverwrite(nullptr, path)) {
    TakeMarked(selection);
    int32_t bodies = selection;
    if (ModeValue() == kModeAll) {
      DELLIS(selection);
      VisFilter1::SICH_PKT filter(nullptr);
      selection = CollectInVisibleWindow(filter);
      bodies = GETOBJLIS();
    }
    const int32_t result = WritePointFile(path, bodies, selection);
    DELLIS(selection);
    selection = 0;
    // The program's boxes have no information kind: the confirmation comes
    // in the plain box with OK.
    if (result == 0)
      ShowWarning(nullptr, tirk::res::Text(kMsgSaved));
    else
      SetPendingError(result, 0, path);
  }
  ShowPendingError();
  if (currentView) currentView->ShowStatus(u"");
}

Cmd_DLG_SICH_PKT::Cmd_DLG_SICH_PKT() { SetChoice(0, kParFile, kPathSlot, kDialogTitle, "pkt", kFileTypes); }

Cmd_SICH_STK::Cmd_SICH_STK() : Cmd_Select(kListBar, kParMode, 1) {
  SetSelectionPrompts(13294, 13295, 13296);
  filterCode = kListFilter;
}

bool Cmd_SICH_STK::Available() const { return GetStkColumnChooser() != nullptr; }

void Cmd_SICH_STK::Finish() {
  const std::string title(tirk::res::Text(kListTitle));
  const std::string types(tirk::res::Text(kListTypes));
  int32_t index = 1;
  int32_t choice = 0;
  if (ExportFileHost* host = GetExportFileHost()) {
    choice = host->ChooseFile(title, kParListFile, kListSlot, types, index, true);
  } else {
    Cmd_DLG_SICH_STK chooser;
    choice = chooser.ChooseFile(0, kParListFile, kListSlot, title, "txt", types, index, nullptr);
  }
  if (choice < 1) return;
  const std::string path = MakePfadNameFromParam(kListSlot, kParListFile, "");
  TakeMarked(selection);
  if (ModeValue() == kModeAll) {
    DELLIS(selection);
    VisFilter1::SICH_STK filter(nullptr);
    selection = CollectInVisibleWindow(filter);
  }
  if (selection == 0 || path.empty()) {
    ShowError(nullptr, kMsgNothing, 0);
  } else {
    int32_t groups = 0;
    StkBuildGroups(selection, groups);
    int32_t result = 1;
    StkWriteList(tirk::platform::Utf8ToUtf16(path), groups, result);
    StkFreeGroups(groups);
    DELLIS(selection);
    if (result == 0) {
      ShowWarning(nullptr, tirk::res::Text(kMsgListSaved));
      if (choice == 2)
        if (ExportFileHost* host = GetExportFileHost()) host->SendFile(path, 1);
    }
  }
  selection = 0;
  if (currentView) currentView->ShowStatus(u"");
}

Cmd_DLG_SICH_STK::Cmd_DLG_SICH_STK() {
  SetChoice(0, kParListFile, kListSlot, kListTitle, "txt", kListTypes);
  keepExtension = 1;
}
