#include "commands/render/LightmapCommands.h"

#include "app/DebugLog.h"
#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "commands/GraphikInput.h"
#include "graphics/RealtimeView.h"
#include "kernel/views.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"

#include <chrono>
#include <utility>

namespace {

constexpr int32_t kBarId = 2218;
constexpr int32_t kVlmSlot = 13;
constexpr int32_t kParFileName = 5754;
constexpr int32_t kParAction = 5755;
constexpr int32_t kFirstIntensity = 5243;
constexpr int32_t kRenderDisplay = 4;
constexpr int32_t kWithLightMaps = 2;
constexpr int32_t kMsgCannotOpen = 10091;
constexpr int32_t kMsgEmpty = 10001;
constexpr int32_t kMsgBadFileName = 10089;
constexpr int32_t kMsgNoLight = 10477;

LightmapHost* g_host = nullptr;

std::string TextParameter(int32_t id) {
  const Parameter* p = FindParameter(id);
  return p ? p->GetText(0) : std::string();
}

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

LightmapHost* SetLightmapHost(LightmapHost* host) { return std::exchange(g_host, host); }

LightmapHost* GetLightmapHost() { return g_host; }

std::string GetVlmFileName() {
  static std::string path;
  std::string name = TextParameter(kParFileName);
  if (name.empty() && g_host) name = std::string(FileNamePart(g_host->DrawingPath()));
  name = ChangeExt(name, "");
  path = name.empty() ? std::string() : MakePath(GetPfad(kVlmSlot), name, ".vlm");
  return path;
}

// ---- 2218

Cmd_TRAF_VLM::Cmd_TRAF_VLM() : Cmd_EinPunkt(kBarId, 2) {}

bool Cmd_TRAF_VLM::Available() const { return g_host != nullptr; }

int32_t Cmd_TRAF_VLM::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  if (id == kParAction && current != 0) {
    GetPrompt(prompt);
    ShowPrompt(view);
  }
  return Cmd_EinPunkt::ParameterChanged(view, id, current);
}

void Cmd_TRAF_VLM::GetPrompt(std::u16string& text) {
  int32_t id = 0;
  switch (ParInt(kParAction, 1)) {
    case 1: id = 13612; break;
    case 2: id = 13613; break;
    case 3: id = 13621; break;
    default: break;
  }
  if (id != 0 && tirk::res::HasText(id))
    text = tirk::res::Text16(id);
  else
    Cmd_EinPunkt::GetPrompt(text);
}

void Cmd_TRAF_VLM::AddPoint(double, double) {}

void Cmd_TRAF_VLM::OnF1(GraphikInput& view) {
  ClearPendingError();
  if (g_host && ParInt(kParObliqueView, 1) != 2) {
    switch (ParInt(kParAction, 1)) {
      case 1: Create(view); break;
      case 2: Load(view); break;
      case 3: WithoutLight(view); break;
      default: break;
    }
  }
  ShowPendingError();
}

void Cmd_TRAF_VLM::Create(GraphikInput& view) {
  LightmapHost& host = *g_host;
  const std::string path = GetVlmFileName();
  // No name in the field and a drawing without a file: no file to save into.
  if (path.empty()) {
    SetPendingError(kMsgBadFileName, 0, TextParameter(kParFileName));
    return;
  }
  if (!ConfirmOverwrite(nullptr, path)) return;
  RealtimeView* realtime = CurrentRealtimeView();
  if (realtime && realtime->SceneState() == kWithLightMaps) realtime->ClearScene();
  if (realtime && realtime->IsActive() != 0 && realtime->SceneState() == 0) {
    SetRenderModeParams(1);
    realtime->BuildScene();
  }
  if (!realtime || realtime->SceneState() == 0) {
    view.PostCommand(kRedraw);
    return;
  }
  host.InfoClear();
  host.SetParameters();
  int32_t ok = host.CreateLights();
  const bool noLight = ok == 0;
  double start = Seconds();
  if (ok != 0) ok = host.CreatePhotonMapDlg(1);
  if (ok == 0) {
    if (host.SetParameterMini() == 1) {
      SetPendingError(kMsgEmpty, 0);
      ok = host.CreateLights();
      start = Seconds();
      if (ok != 0) ok = host.CreatePhotonMapDlg(2);
      if (ok == 0) host.SetParameterMini();
    }
  }
  if (ok != 0) ok = host.CreateLightmapsDlg();
  DebugLog("Dauer Berechnung: %lf \n", Seconds() - start);
  if (ok == 0) realtime->ClearScene();
  // Without sun and light sources nothing is computed and no file written:
  // the user is told why instead of seeing nothing happen.
  if (ok == 0 && noLight) SetPendingError(kMsgNoLight, 0);
  if (realtime->SceneState() != 0) SetRenderModeParams(kRenderDisplay);
  if (ok != 0) {
    realtime->SetSceneState(kWithLightMaps);
    // The light maps stay in the view; a file that could not be written is
    // told, not taken as saved.
    int32_t saved = host.SaveFile(path);
    if (saved == 0) saved = host.InfoSave(path);
    if (saved == 0)
      host.InfoLoad(path);
    else
      SetPendingError(saved, 0, path);
    host.ApplyIntensities();
  }
  view.PostCommand(kRedraw);
}

void Cmd_TRAF_VLM::Load(GraphikInput& view) {
  LightmapHost& host = *g_host;
  const std::string path = GetVlmFileName();
  if (path.empty()) {
    SetPendingError(kMsgBadFileName, 0, TextParameter(kParFileName));
    return;
  }
  if (!FileExists(path)) {
    SetPendingError(kMsgCannotOpen, 0, path);
    return;
  }
  RealtimeView* realtime = CurrentRealtimeView();
  if (!realtime || realtime->IsActive() == 0) return;
  const int32_t r = host.InfoLoad(path);
  if (r == 0) {
    realtime->ClearScene();
    SetRenderModeParams(1);
    host.InfoLoad(path);
    const int32_t loaded = host.LoadFile(path);
    if (loaded == 0) {
      GETZNGEXT(1);
      realtime->SetSceneState(kWithLightMaps);
      host.ApplyIntensities();
      SetRenderModeParams(kRenderDisplay);
    } else {
      SetPendingError(loaded, 0, path);
    }
    view.PostCommand(kRedraw);
    return;
  }
  SetPendingError(r, 0, path);
}

void Cmd_TRAF_VLM::WithoutLight(GraphikInput& view) {
  RealtimeView* realtime = CurrentRealtimeView();
  if (realtime && realtime->SceneState() != 0) realtime->ClearScene();
  if (ParInt(kParRenderMode, 1) == kRenderDisplay) view.PostCommand(kRedraw);
}

// ---- 1701

Cmd_DLG_VLM_DATEI::Cmd_DLG_VLM_DATEI() {
  fileParam = kParFileName;
  pathSlot = kVlmSlot;
  title = std::string(tirk::res::Text(13611));
  defaultExt = ".vlm";
  filter = std::string(tirk::res::Text(13610));
}

int32_t Cmd_DLG_VLM_DATEI::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  openMode = ParInt(kParAction, 1) == 2 ? 1 : 0;
  return Cmd_SelFile::Start(view, previous, restart);
}

// ---- 1728

bool Cmd_DLG_VLM_INFO::Available() const { return g_host != nullptr; }

int32_t Cmd_DLG_VLM_INFO::Start(GraphikInput& view, int32_t, int32_t) {
  if (!g_host) return 0;
  LightmapHost& host = *g_host;
  const int32_t count = host.GroupCount();
  for (int32_t i = 0; i < count; ++i) SetParInt(kFirstIntensity + i, host.GroupIntensity(i));
  const int32_t answer = host.RunIntensityDialog();
  for (int32_t i = 0; i < count; ++i) host.SetGroupIntensity(i, ParInt(kFirstIntensity + i, 100));
  host.ApplyIntensities();
  if (answer == 1) host.InfoSaveAgain();
  view.PostCommand(kRedraw);
  return 0;
}
