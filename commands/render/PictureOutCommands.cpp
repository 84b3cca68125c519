#include "commands/render/PictureOutCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/ErrorReport.h"
#include "app/SlotPaths.h"
#include "commands/GraphikInput.h"
#include "graphics/BG.h"
#include "graphics/ClipOutline.h"
#include "graphics/ForegroundObjects.h"
#include "graphics/GraphikOutput.h"
#include "graphics/MPic32.h"
#include "graphics/RealtimeView.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"

namespace {

PictureOutHost* g_host = nullptr;

constexpr int32_t kRenderDisplay = 4;
constexpr int32_t kInvert = 6;
constexpr int32_t kBarBitmap = 2242;
constexpr int32_t kBarPrint = 2243;
constexpr int32_t kMsgBitmapView = 10329;
constexpr int32_t kMsgPrintView = 10328;
constexpr int32_t kMsgMemory = 10093;
constexpr int32_t kMsgCancelled = 10156;
constexpr int32_t kTitle = 13632;
constexpr int32_t kFilter = 13633;
constexpr int32_t kWorking = 13637;
constexpr int32_t kPreparing = 13641;
constexpr int32_t kSlotBitmaps = 13;
constexpr int32_t kParBitmapFile = 5789;
constexpr int32_t kParResolution = 5790;
constexpr int32_t kParQuality = 5791;
constexpr int32_t kBackgroundPicture = 3;

Box BoxOf(const double a[2], const double b[2]) {
  Box box;
  box.xmin = std::min(a[0], b[0]);
  box.ymin = std::min(a[1], b[1]);
  box.xmax = std::max(a[0], b[0]);
  box.ymax = std::max(a[1], b[1]);
  return box;
}

}  // namespace

PictureOutHost* SetPictureOutHost(PictureOutHost* host) { return std::exchange(g_host, host); }
PictureOutHost* GetPictureOutHost() { return g_host; }

// ---- the section

CmdR_EXPT_Ausschnitt::CmdR_EXPT_Ausschnitt(int32_t id, int32_t first, int32_t second, int32_t third,
                                           int32_t viewError)
    : Cmd_EinPunkt(id, 2), m_viewError(viewError) {
  const int32_t ids[3] = {first, second, third};
  for (int i = 0; i < 3; ++i) m_prompts[i] = tirk::res::Text16(ids[i]);
}

bool CmdR_EXPT_Ausschnitt::Available() const { return g_host != nullptr; }

int32_t CmdR_EXPT_Ausschnitt::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  m_view = &view;
  m_step = 0;
  return Cmd_EinPunkt::Start(view, previous, restart);
}

bool CmdR_EXPT_Ausschnitt::InRenderDisplay() const {
  if (ParInt(kParRenderMode) == kRenderDisplay) return true;
  ShowError(nullptr, m_viewError, 0);
  return false;
}

void CmdR_EXPT_Ausschnitt::InvertBox() const {
  GraphikOutput* out = m_view ? m_view->Output() : nullptr;
  if (!out) return;
  double a[2], b[2];
  out->WorldFromDevice(m_firstPixel, a);
  out->WorldFromDevice(m_secondPixel, b);
  const int32_t mode = out->SetDrawMode(kInvert);
  out->FillBox(BoxOf(a, b), 0);
  out->SetDrawMode(mode);
}

int32_t CmdR_EXPT_Ausschnitt::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  Cmd_EinPunkt::ParameterChanged(view, id, current);
  // The view was drawn anew: the section shows again.
  if (id == -2 && m_step == 2) InvertBox();
  return 1;
}

void CmdR_EXPT_Ausschnitt::ShowPrompt(GraphikInput& view) {
  view.SetPrompt(m_prompts[std::clamp(m_step, 0, 2)]);
  if (m_step == 2) {
    view.SetCursorMode(0, 1);
    return;
  }
  view.SetCursorMode(1, 1);
  if (m_step == 1) {
    double x = m_first[0], y = m_first[1];
    m_marker.GetPoint(x, y);
    view.SetRubberBand(3, x, y, -2, 1, 1);
  }
}

void CmdR_EXPT_Ausschnitt::AddPoint(double x, double y) {
  if (!InRenderDisplay()) return;
  if (m_step == 0) {
    m_first[0] = x;
    m_first[1] = y;
    m_marker.SetXY(x, y);
    m_step = 1;
    inputActive = 1;
    return;
  }
  if (m_step == 1) {
    m_second[0] = x;
    m_second[1] = y;
    m_marker.Clear();
    m_step = 2;
    // The corners on pixel positions.
    if (GraphikOutput* out = m_view ? m_view->Output() : nullptr) {
      out->DeviceFromWorld(m_firstPixel, m_first);
      out->DeviceFromWorld(m_secondPixel, m_second);
      out->WorldFromDevice(m_firstPixel, m_first);
      out->WorldFromDevice(m_secondPixel, m_second);
    }
    InvertBox();
    return;
  }
  Reset();
}

void CmdR_EXPT_Ausschnitt::UndoPoint() {
  if (m_step == 1) {
    m_marker.Clear();
    m_step = 0;
    inputActive = 0;
  } else if (m_step == 2) {
    InvertBox();
    m_step = 1;
    m_marker.SetXY(m_first[0], m_first[1]);
  }
}

void CmdR_EXPT_Ausschnitt::Reset() {
  if (m_step > 1) InvertBox();
  m_marker.Clear();
  m_step = 0;
  Cmd_EinPunkt::Reset();
}

void CmdR_EXPT_Ausschnitt::Done() {
  if (m_step >= 2) InvertBox();
  m_marker.Clear();
  m_step = 0;
  inputActive = 0;
}

void CmdR_EXPT_Ausschnitt::Section(GraphikOutput& output, Box& box, int32_t& width, int32_t& height) {
  box = output.Window();
  if (m_step == 2) box = BoxOf(m_first, m_second);
  const double low[2] = {box.xmin, box.ymin}, high[2] = {box.xmax, box.ymax};
  output.DeviceFromWorld(m_firstPixel, low);
  output.DeviceFromWorld(m_secondPixel, high);
  width = std::abs(m_secondPixel[0] - m_firstPixel[0]) + 1;
  height = std::abs(m_secondPixel[1] - m_firstPixel[1]) + 1;
  m_box = box;
}

bool RenderSection(GraphikInput& view, CmdR_EXPT_Ausschnitt& command, MPic32& picture) {
  GraphikOutput* out = view.Output();
  RealtimeView* realtime = CurrentRealtimeView();
  if (!out || !realtime) return false;
  Box box;
  int32_t w = 0, h = 0;
  command.Section(*out, box, w, h);
  const double world[4] = {box.xmin, box.ymin, box.xmax, box.ymax};
  BG& background = CurrentBackground();
  // A background picture shows behind the model: it fills the picture first.
  const bool keep = ParInt(kParBackgroundKind, 1) == kBackgroundPicture;
  if (keep) {
    // A reused picture holds the last one: every pixel empty again.
    const size_t pixels = static_cast<size_t>(picture.Width()) * static_cast<size_t>(std::abs(picture.Height()));
    for (size_t i = 0; i < pixels; ++i) picture.Bits()[i * 4 + 3] = 0;
    background.FillTransparent(out, world, &picture);
  }
  if (!realtime->RenderSection(box, w, h, picture, keep)) return false;
  picture.SwapRedBlue();
  // Inside the foreground outlines the background stands in front.
  VGRDUMRISS();
  ClipOutlineMaskPicture(picture, box);
  background.FillTransparent(out, world, &picture);
  picture.ConvertTo24();
  return true;
}

// ---- the bitmap

CmdR_EXPT_BMP::CmdR_EXPT_BMP() : CmdR_EXPT_Ausschnitt(kBarBitmap, 13634, 13635, 13636, kMsgBitmapView) {}

void CmdR_EXPT_BMP::OnF1(GraphikInput& view) { Export(view); }

void CmdR_EXPT_BMP::Export(GraphikInput& view) {
  if (!InRenderDisplay() || !g_host) return;
  ClearPendingError();
  int32_t filterIndex = 1;
  const int32_t chosen = g_host->ChooseFile(std::string(tirk::res::Text(kTitle)), kParBitmapFile, kSlotBitmaps,
                                            std::string(tirk::res::Text(kFilter)), filterIndex);
  const std::string path = chosen > 0 ? MakePfadNameFromParam(kSlotBitmaps, kParBitmapFile, "") : std::string();
  if (path.empty() || !view.Output()) {
    ShowPendingError(nullptr);
    return;
  }
  RealtimeProgress& progress = GetRealtimeProgress();
  progress.Open(kWorking);
  progress.Show(0);
  bool going = progress.KeepGoing();
  Box box;
  int32_t w = 0, h = 0;
  Section(*view.Output(), box, w, h);
  const double factor = std::clamp(ParDouble(kParResolution, 1), 1.0, 5.0);
  int32_t result = 0;
  MPic32 picture;
  if (!going) {
    result = SetPendingError(kMsgCancelled, 0);
  } else {
    progress.Show(5);
    const int32_t pw = static_cast<int32_t>(w * factor), ph = static_cast<int32_t>(h * factor);
    if (picture.Create(pw, ph) != 1) {
      result = SetPendingError(kMsgMemory, 0);
    } else if (!RenderSection(view, *this, picture)) {
      result = SetPendingError(kMsgMemory, 0);
    }
    going = progress.KeepGoing();
    if (result == 0 && going) {
      progress.Show(50);
      const uint32_t saved = picture.Save(path.c_str());
      if (saved != 0) result = SetPendingError(static_cast<int>(saved), 0, path);
      going = progress.KeepGoing();
    }
    if (result == 0 && !going) result = SetPendingError(kMsgCancelled, 0);
  }
  progress.Close();
  if (result == 0) {
    if (chosen == 2) g_host->SendFile(path);
    Done();
  }
  ShowPendingError(nullptr);
}

// ---- the printing

CmdR_EXPT_PRN::CmdR_EXPT_PRN() : CmdR_EXPT_Ausschnitt(kBarPrint, 13638, 13639, 13640, kMsgPrintView) {}

void CmdR_EXPT_PRN::OnF1(GraphikInput& view) { Print(view); }

void CmdR_EXPT_PRN::Print(GraphikInput& view) {
  if (!InRenderDisplay() || !g_host || !view.Output()) return;
  // Before the section is rendered for the printer's page.
  if (!g_host->PrinterChosen()) return;
  ClearPendingError();
  Box box;
  int32_t w = 0, h = 0;
  Section(*view.Output(), box, w, h);
  const int32_t quality = ParInt(kParQuality, 2);
  const double factor = quality > 1 ? g_host->PrintFactor(quality, w, h) : 1.0;
  MPic32* picture = g_host->PrintPicture();
  if (!picture) {
    SetPendingError(kMsgMemory, 0);
    ShowPendingError(nullptr);
    return;
  }
  view.SetPrompt(tirk::res::Text16(kPreparing));
  const int32_t pw = static_cast<int32_t>(w * factor), ph = static_cast<int32_t>(h * factor);
  if (picture->Create(pw, ph) != 1 || !RenderSection(view, *this, *picture)) {
    SetPendingError(kMsgMemory, 0);
    ShowPendingError(nullptr);
    return;
  }
  g_host->PrintDirect();
  Done();
  ShowPendingError(nullptr);
}

Cmd_DLG_EXPT_BMPDATEI::Cmd_DLG_EXPT_BMPDATEI() {
  SetChoice(0, kParBitmapFile, kSlotBitmaps, kTitle, "bmp", kFilter);
  keepExtension = 1;
}
