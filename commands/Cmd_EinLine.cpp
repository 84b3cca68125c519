#include "commands/Cmd_EinLine.h"

#include "commands/GraphikInput.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kPromptLineStart = 13854;
constexpr int32_t kPromptLineEnd = 13855;

}  // namespace

Cmd_EinLine::Cmd_EinLine(int32_t paramBarId) : Cmd_EinPunkt(paramBarId, 2) { cursorFlag = 1; }

Cmd_EinLine::~Cmd_EinLine() = default;

void Cmd_EinLine::LoadPrompt() {
  const int32_t id = inputActive == 0 ? kPromptLineStart : inputActive == 1 ? kPromptLineEnd : 0;
  prompt = id ? tirk::res::Text16(id) : std::u16string();
}

void Cmd_EinLine::ShowPrompt(GraphikInput& view) {
  LoadPrompt();
  view.SetPrompt(prompt);
  if (inputActive == 0) {
    view.SetCursorMode(1, 1);
  } else if (inputActive == 1) {
    view.SetCursorMode(1, 1);
    marker.GetPoint(firstPoint[0], firstPoint[1]);
    view.SetRubberBand(2, firstPoint[0], firstPoint[1], 1, 1, 1);
    view.HoldPlacement(firstPoint[0], firstPoint[1]);
  } else if (inputActive == 2) {
    view.SetCursorMode(0, 1);
  }
}

void Cmd_EinLine::AddPoint(double x, double y) {
  if (inputActive == 0) {
    marker.SetZParam(heightParam1);
    marker.SetXY(x, y);
    inputActive = 1;
  } else if (inputActive == 1) {
    marker.GetPoint(firstPoint[0], firstPoint[1]);
    marker.Clear();
    if (LineDefined(x, y) == 0) marker.Set(firstPoint);
  }
}

void Cmd_EinLine::UndoPoint() {
  if (inputActive == 1) {
    marker.Clear();
  } else {
    Reset();
  }
  inputActive = 0;
}

void Cmd_EinLine::Finish() { Reset(); }

// Ends with the base reset, so that no state outlives the marker.
void Cmd_EinLine::Reset() {
  ClearMarker();
  Cmd_EinPunkt::Reset();
}

int32_t Cmd_EinLine::LineDefined(double, double) { return 0; }

void Cmd_EinLine::ClearMarker() { marker.Clear(); }
