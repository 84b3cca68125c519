#include "commands/Cmd_TRAF_ANEU.h"

#include <memory>

#include "app/ErrorReport.h"
#include "commands/KernelSnapServices.h"
#include "commands/UndoCommands.h"
#include "commands/VisFilterAttr.h"
#include "commands/VisitorSnapFenster.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_lists.h"
#include "kernel/undo_journal.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kBar = 1215;
constexpr int32_t kParMode = 5165;
constexpr int32_t kParView2D = 161;  // 5161
constexpr int32_t kModeSameView = 4;
constexpr int32_t kAssignFilter = 7;
constexpr int32_t kNothingDefined = 10006;
constexpr int32_t kSelectionSlot = 4;
constexpr int32_t kView2DAttribute = 5;
constexpr int32_t kWindowInside = 2;

}  // namespace

Cmd_TRAF_ANEU::Cmd_TRAF_ANEU()
    : SelectionRoutineCommand({kBar, kParMode, 13328, 13329, 13330, kAssignFilter, ANS2DZUORD}) {}

int32_t Cmd_TRAF_ANEU::AddToSelection(int32_t found) {
  if (found <= 0 || Services().IGTPAR(kParMode - 5000) != kModeSameView) return Cmd_Select::AddToSelection(found);
  // Every element of the picked one's 2D view inside the visible window.
  VisFilter1::TRAF_ANEU filter(nullptr);
  filter.wantedValue = GETATT(found, kView2DAttribute);
  filter.windowMode = kWindowInside;
  int32_t collected = CollectInVisibleWindow(filter);
  if (collected != 0) WAHLMISCH(selection, collected, kSelectionSlot);
  return 0;
}

void ANS2DZUORD(int32_t& list) {
  if (list == 0) {
    ShowError(nullptr, kNothingDefined, 0);
    return;
  }
  int32_t marked = 0;
  NIMMMARKLIS(marked, kSelectionSlot);
  if (marked != 0) list = marked;
  const int32_t view = Services().IGTPAR(kParView2D);
  int32_t journal = 0;
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    Services().ZEIGELEM(obj, 0);
    const int32_t previous = GETATT(obj, kView2DAttribute);
    PUTATT(obj, kView2DAttribute, view);
    Services().ZEIGELEM(obj, 1);
    journal = LISPUSH(LISPUSH(journal, previous), obj);
  }
  UndoBeginGroup();
  UndoPushStep(kUndoViewAttr, journal, 0);
  UndoEndGroup();
  list = 0;
}
