#include "commands/attributes/AttributeCommands.h"

#include "app/ErrorReport.h"
#include "commands/UndoCommands.h"
#include "commands/VisFilterAttr.h"
#include "commands/VisitorSnapFenster.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/MatTable.h"
#include "model/ObjRef.h"
#include "model/attributes/BlockAttrTable.h"
#include "model/formattedtext/FormText3D.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kSelectionSlot = 4;
constexpr int32_t kAttLayer = 1, kAttColour = 2, kAttLineType = 3, kAttMaterial = 4, kAttParts = 6,
                  kAttMembers = 17, kAttPartRef = 18;
constexpr int32_t kMsgNothing = 10006;
constexpr int32_t kWindowInside = 2;
constexpr int32_t kCheckOn = 2;
// Parameter 5052: 1 single figures, 2 whole elements.
constexpr int32_t kWholeElements = 2;
constexpr double kEverywhere = 1e30;
constexpr int32_t kPromptBetweenIntersections = 13799;

int32_t Par(int32_t id) { return Services().IGTPAR(id - 5000); }
void Draw(int32_t obj, int32_t mode) { Services().ZEIGELEM(obj, mode); }

bool IsGroup(int32_t obj) {
  const ObjEntry e = ReadObj(obj);
  return e.cls == 3 && e.type == 3;
}

// Every element in the visible window that the filter passes.
int32_t ScanWindow(VisFilter& filter) {
  filter.windowMode = kWindowInside;
  return CollectInVisibleWindow(filter);
}

// The found elements joined to the selection and highlighted.
void Join(int32_t& selection, int32_t collected) {
  if (collected != 0) WAHLMISCH(selection, collected, kSelectionSlot);
}

// The selection's list, the highlight taken away.
int32_t TakeSelection(int32_t& selection) {
  int32_t marked = 0;
  NIMMMARKLIS(marked, kSelectionSlot);
  if (marked != 0) selection = marked;
  const int32_t list = selection;
  selection = 0;
  return list;
}

void Record(int32_t code, int32_t list) {
  UndoBeginGroup();
  UndoPushStep(code, list, 0);
  UndoEndGroup();
}

}  // namespace

Cmd_ATTR_MATR::Cmd_ATTR_MATR() : Cmd_Select(1271, 5067, 1) {
  SetSelectionPrompts(13086, 13087, 13088);
  filterCode = 4;
}

int32_t Cmd_ATTR_MATR::AddToSelection(int32_t found) {
  if (found <= 0) return 0;
  if (Par(5067) != 4) return Cmd_Select::AddToSelection(found);
  VisFilter1::ATTR_MATR filter(nullptr);
  filter.wantedMaterial = GETATT(found, kAttMaterial);
  Join(selection, ScanWindow(filter));
  return 0;
}

void Cmd_ATTR_MATR::Finish() {
  int32_t list = TakeSelection(selection);
  if (list == 0) return;
  const int32_t material = MatTable::FindOrAdd(Services().GETPARTXT(50));
  int32_t undo = 0;
  while (list != 0) {
    int32_t obj = 0;
    list = LISPOP(list, obj);
    const int32_t previous = GETATT(obj, kAttMaterial);
    if (previous == material) continue;
    Draw(obj, 0);
    PUTATT(obj, kAttMaterial, material);
    Draw(obj, 1);
    undo = LISPUSH(LISPUSH(undo, previous), obj);
  }
  if (undo != 0) Record(kUndoMaterialAttr, undo);
}

Cmd_ATTR_FLT::Cmd_ATTR_FLT() : Cmd_Select(1272, 5151, 1) {
  SetSelectionPrompts(13089, 13090, 13091);
  filterCode = 5;
}

int32_t Cmd_ATTR_FLT::AddToSelection(int32_t found) {
  if (found <= 0) return 0;
  const int32_t how = Par(5151);
  if (how <= 3 && Par(5052) != kWholeElements) return Cmd_Select::AddToSelection(found);
  if (how <= 3) {
    // Whole elements: the figures of the picked one.
    VisFilter1::ATTR_FLT filter(0, nullptr);
    filter.wholeElements = 0;
    filter.windowMode = kWindowInside;
    VisitorSnapFenster visitor;
    filter.Attach(&visitor);
    visitor.SetWindow(-kEverywhere, -kEverywhere, kEverywhere, kEverywhere, 0.0,
                      Box(-kEverywhere, -kEverywhere, kEverywhere, kEverywhere));
    visitor.VisitObject(found, 0);
    Join(selection, visitor.collected);
    return 0;
  }
  VisFilter1::ATTR_FLT filter(0, nullptr);
  filter.wholeElements = 0;
  filter.colourFilter = how == 4 || how == 6 ? 1 : 0;
  filter.lineTypeFilter = how == 5 || how == 6 ? 1 : 0;
  filter.wantedColour = GETATT(found, kAttColour);
  filter.wantedLineType = GETATT(found, kAttLineType);
  if (filter.lineTypeFilter != 0 && filter.wantedLineType < 1) return 0;
  Join(selection, ScanWindow(filter));
  return 0;
}

void Cmd_ATTR_FLT::Finish() {
  int32_t list = TakeSelection(selection);
  if (list == 0) return;
  const int32_t colour = Par(5053), lineType = Par(5054);
  const bool setColour = Par(5152) == kCheckOn, setLineType = Par(5153) == kCheckOn;
  int32_t undo = 0;
  while (list != 0) {
    int32_t obj = 0;
    list = LISPOP(list, obj);
    const ObjEntry e = ReadObj(obj);
    Draw(obj, 0);
    if (e.cls == FormText3D::kObjClass && e.type == FormText3D::kTypeCode) {
      // A formatted text takes the colour in every character (its own blob
      // of colours, the previous one kept for undo); it has no line type.
      if (setColour) {
        ObjRef r(obj, 0);
        FormText3D text(&r);
        const int32_t recoloured = text.StoreRecoloured(colour);
        if (recoloured > 0) {
          const int32_t previous = text.text.hColours;
          text.text.hColours = recoloured;
          text.Update();
          undo = LISPUSH(LISPUSH(LISPUSH(undo, obj), 0), previous);
        }
      }
      Draw(obj, 1);
      continue;
    }
    const int32_t previousColour = GETATT(obj, kAttColour);
    const int32_t previousLineType = GETATT(obj, kAttLineType);
    if (setColour) PUTATT(obj, kAttColour, colour);
    if (setLineType) PUTATT(obj, kAttLineType, lineType);
    undo = LISPUSH(LISPUSH(LISPUSH(undo, obj), previousLineType), previousColour);
    Draw(obj, 1);
  }
  if (undo != 0) Record(kUndoColourLineType, undo);
}

Cmd_ATTR_EBNR::Cmd_ATTR_EBNR() : Cmd_Select(1273, 5150, 1) {
  SetSelectionPrompts(13092, 13093, 13094);
  filterCode = 3;
}

int32_t Cmd_ATTR_EBNR::AddToSelection(int32_t found) {
  if (found <= 0) return 0;
  if (Par(5150) != 4) return Cmd_Select::AddToSelection(found);
  int32_t typed = found;
  if (IsGroup(found)) {
    int32_t cursor = GETATT(found, kAttMembers), first = 0;
    if (cursor > 0 && LISNEXT(cursor, first) != 0) typed = first;
  }
  VisFilter1::GleicherTyp filter(nullptr);
  filter.wantedType = ReadObj(typed).type;
  Join(selection, ScanWindow(filter));
  return 0;
}

void Cmd_ATTR_EBNR::Finish() {
  int32_t list = TakeSelection(selection);
  if (list == 0) {
    ShowError(nullptr, kMsgNothing, 0);
    return;
  }
  const int32_t layer = Par(5078);
  int32_t undo = 0;
  while (list != 0) {
    int32_t obj = 0;
    list = LISPOP(list, obj);
    const ObjEntry e = ReadObj(obj);
    if (IsGroup(obj)) {
      // A group's members move, not the group.
      for (int32_t cursor = GETATT(obj, kAttMembers), member = 0; cursor > 0 && LISNEXT(cursor, member) != 0;)
        list = LISPUSH(list, member);
      continue;
    }
    if (e.type == 24) {
      for (int32_t cursor = GETATT(obj, kAttParts), part = 0; cursor > 0 && LISNEXT(cursor, part) != 0;)
        list = LISPUSH(list, GETATT(part, kAttPartRef));
    }
    Draw(obj, 0);
    const int32_t previous = GETATT(obj, kAttLayer);
    PUTATT(obj, kAttLayer, layer);
    Draw(obj, 1);
    undo = LISPUSH(LISPUSH(undo, previous), obj);
  }
  Record(kUndoLayerAttr, undo);
}

Cmd_ATTR_FSS::Cmd_ATTR_FSS() : Cmd_EinPunkt(1278, 2) { cursorFlag = 1; }

void Cmd_ATTR_FSS::GetPrompt(std::u16string&) {
  prompt = tirk::res::Text16(kPromptBetweenIntersections);
}

void Cmd_ATTR_FSS::AddPoint(double, double) {}

int32_t Cmd_DLG_ATTR_VDEF::Start(GraphikInput&, int32_t, int32_t) {
  BATDIALOG();
  return 0;
}

bool Cmd_DLG_ATTR_VDEF::Available() const { return BlockAttrDialogInstalled(); }
