#include "commands/DeleteCommands.h"

#include <memory>

#include "app/ErrorReport.h"
#include "commands/CommandManager.h"
#include "commands/CursorTrack.h"
#include "commands/GraphikInput.h"
#include "commands/UndoCommands.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "kernel/attributes.h"
#include "kernel/copy_move.h"
#include "kernel/cut_input.h"
#include "kernel/element_list.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "params/ParamIds.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kDeleteElements = 1251;
constexpr int32_t kCutOff = 1252;
constexpr int32_t kHelperLines = 1254;
constexpr int32_t kBetweenIntersections = 1256;
constexpr int32_t kBetweenPoints = 1257;
constexpr int32_t kDeleteFilter = 1;
constexpr int32_t kNothingDefined = 10006;
constexpr int32_t kNothingThere = 10011;
constexpr int32_t kRefused = 10001;

}  // namespace

// ---- whole elements

Cmd_LSCH_ELEM::Cmd_LSCH_ELEM() : Cmd_Select(kDeleteElements, kParDeleteSelectionMode, 1) {
  SetSelectionPrompts(13456, 13457, 13458);
  filterCode = kDeleteFilter;
}

void Cmd_LSCH_ELEM::Finish() {
  if (selection == 0) {
    ShowError(nullptr, kNothingDefined, 0);
    return;
  }
  int32_t list = 0;
  NIMMMARKLIS(list, 4);
  // The slot holds the selection; a slot emptied meanwhile still leaves
  // the command's own list.
  if (list == 0) list = selection;
  LOESLISORDNE(list, 1);
  UndoBeginGroup();
  ELEMLOESLIS(list);
  UndoPushStep(kUndoDeleted, list, 0);
  UndoEndGroup();
  selection = 0;
}

// ---- cutting off and splitting

Cmd_LSCH_SCHN::Cmd_LSCH_SCHN(int32_t id) : Cmd_EinPunkt(id, 2), id(id) {
  const int32_t base = id == kCutOff ? 13459 : 13462;
  for (int i = 0; i < 3; ++i) prompts[i] = tirk::res::Text16(base + i);
  cursorFlag = 1;
}

void Cmd_LSCH_SCHN::GetPrompt(std::u16string& text) {
  markerShown = 0;
  elements = 0;
  text = prompts[0];
}

void Cmd_LSCH_SCHN::ToggleFirstMarker(GraphikInput& view) {
  if (GraphikOutput* out = view.Output()) out->DrawMarkerAt(first[0], first[1], 1);
}

void Cmd_LSCH_SCHN::ShowPrompt(GraphikInput& view) {
  if (markerShown == 1) {
    ToggleFirstMarker(view);
    markerShown = 0;
  }
  const int32_t state = inputActive;
  if (state == 1) {
    ToggleFirstMarker(view);
    markerShown = 1;
  }
  prompt = prompts[state >= 0 && state <= 2 ? state : 0];
  view.SetPrompt(prompt);
  view.SetCursorMode(1, 1);
  if (state == 1) {
    view.SetRubberBand(2, first[0], first[1], DrawParInt(kParCurrentColour), 1, 1);
    CursorTrackMode mode;
    view.Track().GetMode(mode);
    mode.baseX = first[0];
    mode.baseY = first[1];
    view.Track().SetMode(view, mode, 1);
  }
}

int32_t Cmd_LSCH_SCHN::ParameterChanged(GraphikInput& view, int32_t changed, int32_t) {
  // The view has drawn everything anew: the first point's marker is gone.
  if (inputActive == 1 && (changed == -1 || changed == -2)) ToggleFirstMarker(view);
  return 1;
}

void Cmd_LSCH_SCHN::AddPoint(double x, double y) {
  if (inputActive == 0) {
    first[0] = x;
    first[1] = y;
    inputActive = 1;
  } else if (inputActive == 1) {
    int32_t error = 1;
    SCHNLINDEF(first[0], first[1], x, y, error);
    if (error == 0) inputActive = 2;
  } else {
    SCHNWAHL(elements, x, y);
  }
}

void Cmd_LSCH_SCHN::UndoPoint() {
  if (inputActive == 1) {
    inputActive = 0;
  } else if (inputActive == 2) {
    if (elements == 0) {
      SCHNRESET(elements);
      inputActive = 0;
    } else {
      SCHNWAHLZUR(elements);
    }
  }
}

void Cmd_LSCH_SCHN::Finish() {
  if (inputActive != 2) return;
  if (id == kCutOff) ELEMABSCHN(elements);
  else ELEMTEILEN(elements);
  inputActive = 0;
}

void Cmd_LSCH_SCHN::Reset() {
  SCHNRESET(elements);
  Cmd_EinPunkt::Reset();
}

// ---- construction lines

Cmd_LSCH_HLIN::Cmd_LSCH_HLIN() : F1Command(kHelperLines, 13465) {}

int32_t CollectHelperLines() {
  const int32_t colour = DrawParInt(kParHelperLineColour);
  const bool local = DrawParInt(kParCurrentLayerOnly) == 2;
  const int32_t current = DrawParInt(kParCurrentLayer);
  int32_t found = 0;
  int32_t cursor = GETOBJLIS(), obj = 0;
  while (LISNEXT(cursor, obj)) {
    if (obj < 1 || OBJAKTIV(obj) == 0) continue;
    const ObjEntry e = ReadObj(obj);
    const bool polygon = e.cls == 2 && e.type == 5;
    if (!polygon && e.type != 69) continue;
    const int32_t layer = GETATT(obj, 1);
    if (layer < 0 || (local && layer != current)) continue;
    const int32_t view = ANSVERGL(GETATT(obj, 5));
    if (polygon) {
      if (view <= 0) continue;
      bool all = true;
      int32_t figures = GETATT(obj, 11), figure = 0;
      if (figures < 0) figures = 0;
      while (all && LISNEXT(figures, figure)) {
        const ObjEntry f = ReadObj(figure);
        if (f.cls == 1 && f.type == 1 && GETATT(figure, 2) != colour) all = false;
      }
      if (!all) continue;
    } else if (view < 0 || GETATT(obj, 2) != colour) {
      continue;
    }
    found = LISPUSH(found, obj);
  }
  return found;
}

int32_t Cmd_LSCH_HLIN::Execute(GraphikInput&) {
  const int32_t list = CollectHelperLines();
  if (list == 0) {
    ShowError(nullptr, kNothingThere, 0);
    return 1;
  }
  ELEMLOESLIS(list);
  UndoBeginGroup();
  UndoPushStep(kUndoDeleted, list, 0);
  UndoEndGroup();
  return 1;
}

// ---- between intersections and between points

Cmd_LSCH_SS::Cmd_LSCH_SS() : Cmd_EinPunkt(kBetweenIntersections, 2) {
  cursorFlag = 1;
  prompt = tirk::res::Text16(13781);
}

void Cmd_LSCH_SS::AddPoint(double, double) { ShowError(nullptr, kRefused, 0); }

Cmd_LSCH_PP::Cmd_LSCH_PP() : Cmd_EinPunkt(kBetweenPoints, 2) {
  cursorFlag = 1;
  prompt = tirk::res::Text16(13782);
}

void Cmd_LSCH_PP::ShowPrompt(GraphikInput& view) {
  prompt = tirk::res::Text16(inputActive == 1 ? 13783 : 13782);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_LSCH_PP::AddPoint(double, double) { ShowError(nullptr, kRefused, 0); }

void Cmd_LSCH_PP::Reset() {
  marker.Clear();
  values[0] = values[1] = 0;
  inputActive = 0;
  Cmd_EinPunkt::Reset();
}
