#include "commands/Cmd_TRAF_PERS.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ErrorReport.h"
#include "commands/CursorTrack.h"
#include "commands/CursorTrackMode.h"
#include "commands/GraphikInput.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelDrawing.h"
#include "io/NamedViews.h"
#include "model/CentralViewInput.h"
#include "model/SectionStore.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kBar = 1212;
constexpr int32_t kParName = 5788;
constexpr int32_t kFirstPrompt = 13318;  // ... 13320
constexpr int32_t kAskReplace = 13394;   // "Einstellung %s überschreiben ?"

// The eye as the feedback reads it.
double g_eye[2] = {};

std::string LeftTrimmedText(int32_t id) {
  std::string text;
  if (const Parameter* p = FindParameter(id)) text = p->GetText(0);
  const auto first = text.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

void PerspectiveConeFeedback(GraphikOutput& output, CursorTrack& track, int32_t) {
  const ViewCone v = PlanViewCone({g_eye[0], g_eye[1]}, {track.effectiveX, track.effectiveY});
  output.DrawLineP(v.eye, v.right);
  output.DrawLineP(v.right, v.left);
  output.DrawLineP(v.left, v.eye);
}

Cmd_TRAF_PERS::Cmd_TRAF_PERS()
    : PlanViewInput(kBar, kFirstPrompt, 2, {{kParEyeZ, 1}, {kParTargetZ, 2}, {kParPerspectiveOpening, 2}},
                    {g_eye, 1, PerspectiveConeFeedback}) {
  heightParam1 = kParEyeZ;
  heightParam2 = kParTargetZ;
}

void Cmd_TRAF_PERS::AddPoint(double x, double y) {
  if (m_state == 0) {
    TakeBase(x, y);
  } else if (m_state == 1) {
    ReadBase();
    int32_t error = 1;
    PERSLINIEN(g_eye[0], g_eye[1], x, y, error);
    if (error == 0) m_state = 2;
  }
}

void Cmd_TRAF_PERS::UndoPoint() {
  if (m_state != 2) {
    PlanViewInput::UndoPoint();
    return;
  }
  PERSLOES();
  ReadBase();
  m_state = 1;
}

void Cmd_TRAF_PERS::OnF1(GraphikInput& view) {
  if (m_state != 2) return;
  const std::string name = LeftTrimmedText(kParName);
  const std::u16string wide = tirk::platform::Utf8ToUtf16(name);
  if (!name.empty() && NamedViewExists(wide) && AskYesNoId(view.BoxOwner(), true, kAskReplace, name.c_str()) == 0) return;
  int32_t error = 1;
  PERSENDE(error);
  if (error != 0) return;
  if (Parameter* current = FindParameter(kParPerspectiveName)) current->SetText(name);
  if (!name.empty()) {
    StoreNamedView(wide);
    SectionListChanged();  // the view menu's name lists
  }
  m_marker.Clear();
  ActiveViewNotify();
  view.PostCommand(kRedraw);
  m_state = 0;
  inputActive = 0;
}

void Cmd_TRAF_PERS::Reset() {
  PERSLOES();
  PlanViewInput::Reset();
}
