#include "commands/Cmd_PKons.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/Settings.h"
#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "commands/UndoCommands.h"
#include "commands/point_construction.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kPromptCircle = 13491;
constexpr int32_t kPromptFirstFigure = 13493;
constexpr int32_t kPromptSecondFigure = 13494;
constexpr int32_t kPromptFigure = 13496;
constexpr int32_t kPromptExtendFigure = 13498;
constexpr int32_t kPromptWhich = 13815;

// The module state the menu leaves for the constructions.
struct MenuState {
  int32_t lineInput = 0;
  double rawX = 0.0, rawY = 0.0;
  double effectiveX = 0.0, effectiveY = 0.0;
} g_menu;

CursorTrackMode ModeOf(GraphikInput& view) {
  CursorTrackMode mode;
  view.Track().GetMode(mode);
  return mode;
}

bool PlacementPoint(const CursorTrackMode& mode) { return mode.placementMode == 2 || mode.placementMode == 3; }

}  // namespace

int32_t PointConstructionLineInput() { return g_menu.lineInput; }

int32_t Cmd_PKons::Start(GraphikInput& view, int32_t, int32_t) {
  const CursorTrackMode mode = ModeOf(view);
  const std::vector<std::pair<int32_t, std::u16string>> entries = {{1800, tirk::res::Text16(13490)},
                                                                   {1801, tirk::res::Text16(13492)},
                                                                   {1802, tirk::res::Text16(13495)},
                                                                   {1803, tirk::res::Text16(13497)}};
  g_menu.lineInput = mode.kind == 1 || mode.kind == 2 || mode.kind == 6 ? 1 : 0;
  view.GetRawPoint(g_menu.rawX, g_menu.rawY);
  view.GetCursorPoint(g_menu.effectiveX, g_menu.effectiveY);
  view.LeaveIfTracking();
  view.TrackPopupMenu(entries, g_menu.rawX, g_menu.rawY);
  view.CheckMouseInside();
  return 0;
}

void Cmd_PKons0::SetPromptId(int32_t id) { prompt = tirk::res::Text16(id); }

int32_t Cmd_PKons0::Start(GraphikInput& view, int32_t, int32_t) {
  const CursorTrackMode mode = ModeOf(view);
  const bool atPlacement = IniReadAllgemeinInt("PKonsPosition", 1) != 0;
  if (atPlacement && PlacementPoint(mode)) {
    view.GetPlacementOrRawPoint(referenceX, referenceY);
  } else if (mode.HasBasePoint()) {
    referenceX = mode.baseX;
    referenceY = mode.baseY;
  } else if (!atPlacement && PlacementPoint(mode)) {
    view.GetPlacementOrRawPoint(referenceX, referenceY);
  } else {
    referenceX = g_menu.rawX;
    referenceY = g_menu.rawY;
  }
  state = 0;
  PKONSRESET();
  SetUndoInputState(undoKind);
  const int32_t r = Begin(view);
  if (r != 0)
    ShowPrompt(view);
  else
    Finish();
  return r;
}

void Cmd_PKons0::End(GraphikInput&, int32_t) { Finish(); }

int32_t Cmd_PKons0::ParameterChanged(GraphikInput&, int32_t id, int32_t) {
  if (id == -1 || id == -2) return 1;
  Finish();
  return 0;
}

int32_t Cmd_PKons0::Point(GraphikInput& view, double x, double y) {
  const int32_t r = Construct(view, x, y);
  if (r != 0)
    ShowPrompt(view);
  else
    Finish();
  return r;
}

int32_t Cmd_PKons0::Key(GraphikInput& view, int32_t code) {
  if (code != kCodeBackspace) return 1;
  const int32_t r = StepBack();
  if (r != 0)
    ShowPrompt(view);
  else
    Finish();
  return r;
}

void Cmd_PKons0::ShowPrompt(GraphikInput& view) {
  view.SetPrompt(prompt);
  view.SetCursorMode(cursorFlag, 1);
}

int32_t Cmd_PKons0::Begin(GraphikInput&) { return 1; }
int32_t Cmd_PKons0::Construct(GraphikInput&, double, double) { return 1; }

int32_t Cmd_PKons0::Results(GraphikInput& view, double x, double y, int32_t count) {
  if (count == 1) view.PostCursorMove(x, y, 1);
  if (count != 2) return 0;
  state = 1;
  return 1;
}

int32_t Cmd_PKons0::Choose(GraphikInput& view, double x, double y) {
  PKONSWAHL(x, y);
  view.PostCursorMove(x, y, 1);
  return 0;
}
int32_t Cmd_PKons0::StepBack() { return 0; }

void Cmd_PKons0::Finish() {
  SetUndoInputState(-undoKind);
  PKONSLOES();
}

// ---- centre

int32_t Cmd_PKons_Mittelpunkt::Begin(GraphikInput&) {
  SetPromptId(kPromptCircle);
  return 1;
}

int32_t Cmd_PKons_Mittelpunkt::Construct(GraphikInput& view, double x, double y) {
  int32_t ok = 0;
  PKONSMITTE(x, y, ok);
  if (ok) view.PostCursorMove(x, y, 1);
  return 0;
}

// ---- intersection

void Cmd_PKons_Schnittpunkt::ShowPrompt(GraphikInput& view) {
  SetPromptId(state == 0 ? kPromptFirstFigure : state == 1 ? kPromptSecondFigure : kPromptWhich);
  Cmd_PKons0::ShowPrompt(view);
}

int32_t Cmd_PKons_Schnittpunkt::Construct(GraphikInput& view, double x, double y) {
  int32_t count = 0;
  switch (state) {
    case 0:
      PKONSSCHNITT(x, y, count);
      if (count > 0) state = 1;
      return 1;
    case 1:
      PKONSSCHNITT(x, y, count);
      if (count == 1) {
        view.PostCursorMove(x, y, 1);
        return 0;
      }
      if (count == 2) state = 2;
      return 1;
    default:
      return Choose(view, x, y);
  }
}

int32_t Cmd_PKons_Schnittpunkt::StepBack() {
  if (state == 0) return 0;
  PKONSLOES();
  if (state == 1) {
    state = 0;
    return 1;
  }
  return 0;
}

// ---- perpendicular

void Cmd_PKons_Normale::ShowPrompt(GraphikInput& view) {
  SetPromptId(state == 0 ? kPromptFigure : kPromptWhich);
  Cmd_PKons0::ShowPrompt(view);
}

int32_t Cmd_PKons_Normale::Begin(GraphikInput&) {
  state = 0;
  SetPromptId(kPromptFigure);
  PKONSMARKE(referenceX, referenceY);
  return 1;
}

int32_t Cmd_PKons_Normale::Construct(GraphikInput& view, double x, double y) {
  if (state == 1) return Choose(view, x, y);
  int32_t count = 0;
  PKONSNORMALE(referenceX, referenceY, x, y, count);
  return Results(view, x, y, count);
}

// ---- extension

void Cmd_PKons_Verlaengern::ShowPrompt(GraphikInput& view) {
  SetPromptId(state == 0 ? kPromptExtendFigure : kPromptWhich);
  Cmd_PKons0::ShowPrompt(view);
}

int32_t Cmd_PKons_Verlaengern::Begin(GraphikInput& view) {
  state = 0;
  SetPromptId(kPromptExtendFigure);
  const CursorTrackMode mode = ModeOf(view);
  if (mode.HasBasePoint()) {
    referenceX = mode.baseX;
    referenceY = mode.baseY;
  }
  secondX = g_menu.effectiveX;
  secondY = g_menu.effectiveY;
  PKONSLINIE(referenceX, referenceY, secondX, secondY);
  return 1;
}

int32_t Cmd_PKons_Verlaengern::Construct(GraphikInput& view, double x, double y) {
  if (state == 1) return Choose(view, x, y);
  int32_t count = 0;
  PKONSVERL(referenceX, referenceY, secondX, secondY, x, y, count);
  return Results(view, x, y, count);
}
