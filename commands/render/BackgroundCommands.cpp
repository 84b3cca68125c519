#include "commands/render/BackgroundCommands.h"

#include <cmath>
#include <memory>
#include <utility>
#include <strings.h>

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "commands/GraphikInput.h"
#include "commands/render/RenderDialogHost.h"
#include "graphics/BG.h"
#include "graphics/ForegroundObjects.h"
#include "graphics/GraphikOutput.h"
#include "graphics/RealtimeView.h"
#include "graphics/render/ViewBackgroundApply.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kSlotBackgrounds = 47;
constexpr int32_t kNoPicture = 10122;
constexpr int32_t kBadName = 10002;
constexpr int32_t kSilent = 10001;
constexpr int32_t kPictureKind = 3;
constexpr int32_t kOn = 2;
constexpr double kTol = 0.000001;

std::string Text(int32_t id) {
  const Parameter* p = FindParameter(id);
  return p ? p->GetText(0) : std::string();
}

void SetText(int32_t id, const std::string& text) {
  if (Parameter* p = FindParameter(id)) p->SetText(text);
}

bool SamePath(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

int32_t AbsoluteMode() { return ParInt(kParBackgroundAbsolute) == kOn ? 1 : 0; }

bool Equal(double x1, double y1, double x2, double y2) { return std::fabs(x1 - x2) < kTol && std::fabs(y1 - y2) < kTol; }

}  // namespace

std::string BackgroundPath(int32_t nameParam) {
  const std::string name = Text(nameParam);
  return name.empty() ? std::string() : MakePfadFileName(kSlotBackgrounds, name);
}

BackgroundValues BackgroundValues::Current() {
  BackgroundValues v;
  v.kind = ParInt(kParBackgroundKind, 1);
  for (int i = 0; i < 3; ++i) {
    v.colour[i] = ParInt(5101 + i);
    v.floor[i] = ParInt(5797 + i);
    v.zenith[i] = ParInt(5801 + i);
  }
  v.picture = BackgroundPath(kParBackgroundFile);
  v.turbidity = ParInt(kParTurbidity);
  v.floorAngle = ParDouble(5800);
  v.zenithAngle = ParDouble(5804);
  v.panorama = BackgroundPath(kParPanoramaFile);
  v.startAngle = ParDouble(5808);
  v.horizon = ParDouble(5806);
  v.heightScale = ParDouble(5807);
  return v;
}

// ---- the dialog

void Cmd_DLG_BG::Run(GraphikInput& view, RenderDialogHost& host) {
  const BackgroundValues before = BackgroundValues::Current();
  if (host.RunBackground(m_placement) != 1) return;
  const BackgroundValues after = BackgroundValues::Current();
  bool changed = after.kind != before.kind;
  const auto colours = [](const int32_t (&a)[3], const int32_t (&b)[3]) {
    return a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
  };
  if (after.kind == 2 || after.kind == 3) changed = changed || colours(after.colour, before.colour);
  if (after.kind == kPictureKind && !SamePath(after.picture, before.picture)) {
    BG& painter = CurrentBackground();
    if (painter.LoadPicture(after.picture) != 0) painter.Place(view.Output(), 0, 0, AbsoluteMode());
    SetText(kParBackgroundInsertName, Text(kParBackgroundFile));
    changed = true;
  }
  bool skyChanged = false;
  if (after.kind == 4)
    skyChanged = after.turbidity != before.turbidity || colours(after.floor, before.floor) ||
                 after.floorAngle != before.floorAngle;
  if (after.kind == 5)
    skyChanged = !SamePath(after.panorama, before.panorama) || colours(after.zenith, before.zenith) ||
                 after.zenithAngle != before.zenithAngle || colours(after.floor, before.floor) ||
                 after.floorAngle != before.floorAngle || after.startAngle != before.startAngle ||
                 after.horizon != before.horizon || after.heightScale != before.heightScale;
  if (skyChanged) {
    // The next frame builds the sky again from the new values.
    if (RealtimeView* realtime = CurrentRealtimeView()) realtime->SetSkyBackground(0);
    changed = true;
  }
  ANSIPARFROMVIEW();
  if (changed) view.PostCommand(kRedraw);
  ShowPendingError(nullptr);
}

Cmd_DLG_HG_DATEI::Cmd_DLG_HG_DATEI() {
  openMode = 1;
  fileParam = kParBackgroundInsertName;
  pathSlot = kSlotBackgrounds;
  title = std::string(tirk::res::Text(13069));
  filter = GetPfadFilter(kSlotBackgrounds);
  keepExtension = 1;
  preview = 1;
}

// ---- the point input of the sub-commands

BackgroundInput::BackgroundInput(int32_t paramBarId, std::initializer_list<int32_t> prompts)
    : StepPointCommand(paramBarId, 2, prompts) {
  cursorFlag = 1;
}

int32_t BackgroundInput::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  view_ = &view;
  return StepPointCommand::Start(view, previous, restart);
}

bool BackgroundInput::PictureShown() const {
  if (ParInt(kParBackgroundKind, 1) == kPictureKind) return true;
  ShowError(nullptr, kNoPicture, 0);
  return false;
}

void BackgroundInput::Redraw() const {
  ANSIPARFROMVIEW();
  if (view_) view_->PostCommand(kRedraw);
}

// ---- inserting

CmdR_HG_1::CmdR_HG_1() : BackgroundInput(2309, {13571}) {}

void CmdR_HG_1::Begin() { SetText(kParBackgroundInsertName, Text(kParBackgroundFile)); }

void CmdR_HG_1::OnF1(GraphikInput& view) {
  const std::string name = Text(kParBackgroundInsertName);
  ClearPendingError();
  BG& painter = CurrentBackground();
  if (name.empty()) {
    if (ParInt(kParBackgroundKind, 1) == kPictureKind) {
      painter.Reset();
      SetText(kParBackgroundFile, {});
      SetParInt(kParBackgroundKind, 1);
      Redraw();
    } else {
      SetPendingError(kBadName, 0, name);
    }
  } else {
    painter.Reset();
    if (painter.LoadPicture(MakePfadFileName(kSlotBackgrounds, name)) != 0) {
      painter.Place(view.Output(), 0, 0, AbsoluteMode());
      SetParInt(kParBackgroundKind, kPictureKind);
      SetText(kParBackgroundFile, name);
      Redraw();
    }
  }
  ShowPendingError(view.BoxOwner());
  state = 0;
}

// ---- moving

CmdR_HG_2::CmdR_HG_2() : BackgroundInput(2310, {13572, 13573}) {}

void CmdR_HG_2::ShowPrompt(GraphikInput& view) {
  BackgroundInput::ShowPrompt(view);
  if (state == 1) view.SetRubberBand(2, m_from[0], m_from[1], 1, 1, 1);
}

void CmdR_HG_2::Pick(double x, double y) {
  if (!PictureShown()) return;
  if (state == 0) {
    m_from[0] = x, m_from[1] = y;
    state = 1;
    return;
  }
  CurrentBackground().Move(view_ ? view_->Output() : nullptr, m_from[0], m_from[1], x, y, AbsoluteMode());
  Redraw();
  state = 0;
}

void CmdR_HG_2::OnF1(GraphikInput& view) {
  if (!PictureShown()) return;
  if (state == 0) {
    CurrentBackground().Place(view.Output(), 0, 0, AbsoluteMode());
    Redraw();
  }
  state = 0;
  inputActive = 0;
}

// ---- fitting

CmdR_HG_3::CmdR_HG_3() : BackgroundInput(2311, {13616, 13617, 13618, 13619, 13619}) {}

void CmdR_HG_3::Save() {
  const BG& painter = CurrentBackground();
  painter.GetScale(&m_savedScale[0], &m_savedScale[1]);
  painter.GetRect(m_savedCorner1, m_savedCorner2, &m_savedMode);
}

void CmdR_HG_3::Restore() {
  BG& painter = CurrentBackground();
  painter.Set(m_savedCorner1[0], m_savedCorner1[1], m_savedCorner2[0], m_savedCorner2[1], m_savedMode);
  painter.SetScale(m_savedScale[0], m_savedScale[1]);
}

void CmdR_HG_3::Begin() {
  if (ParInt(kParBackgroundKind, 1) != kPictureKind) return;
  Save();
  for (const auto& [id, value] : {std::pair{static_cast<int32_t>(kParBackgroundScaleX), m_savedScale[0]},
                                  std::pair{static_cast<int32_t>(kParBackgroundScaleY), m_savedScale[1]}})
    if (Parameter* p = FindParameter(id)) p->SetDouble(value);
}

void CmdR_HG_3::ShowPrompt(GraphikInput& view) {
  BackgroundInput::ShowPrompt(view);
  if (state == 1) view.SetRubberBand(2, m_a[0], m_a[1], 1, 1, 1);
  if (state >= 3) view.SetRubberBand(2, m_c[0], m_c[1], 1, 1, 1);
}

bool CmdR_HG_3::Fit() {
  const double dx = m_b[0] - m_a[0], dy = m_b[1] - m_a[1];
  const double f = std::fabs(dx) > std::fabs(dy) ? (m_d[0] - m_c[0]) / dx : (m_d[1] - m_c[1]) / dy;
  if (!(f > 0)) return false;
  BG& painter = CurrentBackground();
  if (m_savedMode == 1) {
    painter.Set(m_c[0] - (m_a[0] - m_savedCorner1[0]) * f, m_c[1] - (m_a[1] - m_savedCorner1[1]) * f,
                m_c[0] + (m_savedCorner2[0] - m_a[0]) * f, m_c[1] + (m_savedCorner2[1] - m_a[1]) * f, 1);
  } else {
    GraphikOutput* out = view_ ? view_->Output() : nullptr;
    if (!out) return false;
    const int32_t device[2] = {static_cast<int32_t>(m_savedCorner1[0]), static_cast<int32_t>(m_savedCorner1[1])};
    double w[2] = {0, 0};
    out->WorldFromDevice(device, w);
    const double corner[2] = {m_c[0] - (m_a[0] - w[0]) * f, m_c[1] - (m_a[1] - w[1]) * f};
    double moved[2] = {0, 0};
    out->DeviceFromWorldExact(corner, moved);
    painter.Set(moved[0], moved[1], moved[0], moved[1], 0);
    painter.SetScale(m_savedScale[0] * f, m_savedScale[1] * f);
  }
  m_d[0] = m_c[0] + (m_b[0] - m_a[0]) * f;
  m_d[1] = m_c[1] + (m_b[1] - m_a[1]) * f;
  HGLINIE(m_c[0], m_c[1], m_d[0], m_d[1]);
  Redraw();
  return true;
}

void CmdR_HG_3::Pick(double x, double y) {
  if (!PictureShown()) return;
  switch (state) {
    case 0:
      m_a[0] = x, m_a[1] = y;
      m_marker.SetXY(x, y);
      state = 1;
      break;
    case 1:
      if (Equal(x, y, m_a[0], m_a[1])) {
        ShowError(nullptr, kSilent, 0);
        break;
      }
      m_b[0] = x, m_b[1] = y;
      HGLINIE(m_a[0], m_a[1], m_b[0], m_b[1]);
      state = 2;
      break;
    case 2:
      m_c[0] = x, m_c[1] = y;
      m_d[0] = x + (m_b[0] - m_a[0]);
      m_d[1] = y + (m_b[1] - m_a[1]);
      Fit();
      m_marker.Clear();
      m_marker.SetXY(x, y);
      state = 3;
      break;
    default:
      if (Equal(x, y, m_c[0], m_c[1])) {
        ShowError(nullptr, kSilent, 0);
        break;
      }
      m_d[0] = x, m_d[1] = y;
      if (Fit())
        state = 4;
      else
        ShowError(nullptr, kSilent, 0);
      break;
  }
}

void CmdR_HG_3::Back() {
  switch (state) {
    case 1:
      m_marker.Clear();
      state = 0;
      break;
    case 2:
      HGLOES();
      state = 1;
      break;
    case 3:
    case 4:
      m_marker.Clear();
      m_marker.SetXY(m_a[0], m_a[1]);
      HGLINIE(m_a[0], m_a[1], m_b[0], m_b[1]);
      Restore();
      Redraw();
      state = 2;
      break;
    default:
      break;
  }
}

void CmdR_HG_3::OnF1(GraphikInput&) {
  m_marker.Clear();
  HGLOES();
  Save();
  state = 0;
  inputActive = 0;
}

void CmdR_HG_3::Reset() {
  m_marker.Clear();
  HGLOES();
  if (state > 1) {
    Restore();
    Redraw();
  }
  BackgroundInput::Reset();
}

CmdR_HG::CmdR_HG() { SetSubs<CmdR_HG_1, CmdR_HG_2, CmdR_HG_3>(kParBackgroundInputMode); }
