#include "commands/pov/CmdR_RAY_RAY.h"

#include "app/DebugLog.h"
#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/film/FindPovRay.h"
#include "commands/GraphikInput.h"
#include "commands/pov/PovRayRun.h"
#include "graphics/BG.h"
#include "graphics/ClipOutline.h"
#include "graphics/ForegroundObjects.h"
#include "graphics/GraphikOutput.h"
#include "graphics/MPic32.h"
#include "graphics/RealtimeView.h"
#include "graphics/pov/VisitorPov.h"
#include "kernel/views.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"
#include "platform/replacefile.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr int32_t kBarId = 2201;
constexpr int32_t kPromptText = 13586;
constexpr int32_t kMsgNotInstalled = 10421;
constexpr int32_t kMsgRunFailed = 10240;
constexpr int32_t kMsgNoScene = 10095;
constexpr int32_t kMsgCancelled = 10156;
constexpr int32_t kMsgUnreadable = 10092;
constexpr int32_t kMsgWriteError = 10090;
constexpr int32_t kCmdRedraw = 1017;
constexpr int32_t kMsgPhotoSaved = 13561;
constexpr int kExportSlot = 13;
constexpr int kBackgroundSlot = 47;
constexpr const char* kDefaultName = "Tirk3D";

PovHost* g_host = nullptr;

// The wait dialog's message of a run state.
int32_t StateMessage(int32_t state) {
  switch (state) {
    case 2:
      return 13588;
    case 3:
      return 13589;
    default:
      return 13587;
  }
}

std::string ParText(int32_t id) {
  const Parameter* p = FindParameter(id);
  return p ? p->GetText(0) : std::string();
}

void Fill(MPic32& picture, uint8_t b, uint8_t g, uint8_t r) {
  uint8_t* p = picture.Bits();
  const std::size_t n = static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(std::abs(picture.Height()));
  for (std::size_t i = 0; i < n; ++i, p += 4) p[0] = b, p[1] = g, p[2] = r, p[3] = 255;
}

uint8_t Channel(int32_t id) { return static_cast<uint8_t>(std::clamp(ParInt(id, 255), 0, 255)); }

}  // namespace

PovHost* SetPovHost(PovHost* host) { return std::exchange(g_host, host); }

PovHost* GetPovHost() { return g_host; }

RayTraceState& CurrentRayTrace() {
  static RayTraceState state;
  return state;
}

// ---- the picture and its reader

CmdR_RAY_RAY::RrImage::RrImage(std::string p) : path(std::move(p)) {}

CmdR_RAY_RAY::RrImage::~RrImage() {
  if (file) std::fclose(file);
}

int32_t CmdR_RAY_RAY::RrImage::Update(MPic32& picture, int32_t percent) {
  if (!file) {
    rowsDone = 0;
    file = std::fopen(path.c_str(), "rb");
    if (!file) return errno != 0 ? errno : ENOENT;
  }
  if (percent == 0) return 0;
  uint8_t head[18];
  std::clearerr(file);
  if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(head, 1, sizeof head, file) != sizeof head)
    return kMsgUnreadable;
  if (head[16] != 32 || head[17] != 0x28) return 1;
  yOrigin = static_cast<uint16_t>(head[10] | head[11] << 8);
  width = head[12] | head[13] << 8;
  height = head[14] | head[15] << 8;
  pixelOffset = 18;
  const int32_t target = percent >= 100 ? height : percent * height / 100;
  if (rowsDone < target) {
    int32_t n = rowsDone;
    ComposeRows(picture, rowsDone, target, n);
    rowsDone = n;
  }
  return 0;
}

int32_t CmdR_RAY_RAY::RrImage::ComposeRows(MPic32& picture, int32_t first, int32_t last, int32_t& n) {
  if (!file) return -1;
  // The row buffer follows the header: a picture written anew while it is
  // read may have rows of another width.
  if (width <= 0) return -2;
  if (rowBuffer.size() != static_cast<std::size_t>(width) * 4) rowBuffer.assign(static_cast<std::size_t>(width) * 4, 0);
  const int32_t pw = picture.Width(), ph = std::abs(picture.Height());
  long offset = pixelOffset + static_cast<long>(first) * width * 4;
  if ((cropFlags & 2) != 0 && yOrigin == 0 && height > ph) offset += static_cast<long>(height - ph) * width * 4;
  std::clearerr(file);
  if (std::fseek(file, offset, SEEK_SET) != 0) return kMsgUnreadable;
  const int32_t columns = std::min(width, pw);
  const int32_t shift = (cropFlags & 1) != 0 && width > pw ? width - pw : 0;
  for (int32_t r = first; r < std::min(ph, last); ++r) {
    if (std::fread(rowBuffer.data(), 1, rowBuffer.size(), file) != rowBuffer.size()) return kMsgUnreadable;
    n = r + 1;
    uint8_t* d = picture.Bits() + static_cast<std::size_t>(ph - 1 - r) * static_cast<std::size_t>(pw) * 4;
    const uint8_t* s = rowBuffer.data() + static_cast<std::size_t>(shift) * 4;
    for (int32_t x = 0; x < columns; ++x, d += 4, s += 4) {
      if (d[3] == 0) continue;
      const int a = s[3];
      if (a == 255) {
        d[0] = s[0], d[1] = s[1], d[2] = s[2];
      } else if (a > 0) {
        for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((s[k] * a + d[k] * (255 - a)) / 255);
      }
    }
  }
  return 0;
}

void CutForegroundMasks(MPic32& picture, const double window[4]) {
  VGRDUMRISS();
  ClipOutlineMaskPicture(picture, Box(window[0], window[1], window[2], window[3]));
}

void PrepareRayTracePicture(RayTraceState& state, GraphikOutput& output, const std::string& folder,
                            const std::string& name, int32_t w, int32_t h) {
  if (!state.picture) state.picture = std::make_unique<MPic32>();
  state.picture->Close();
  if (state.picture->Create(w, h) != 1) state.picture.reset();
  if (MPic32* picture = state.picture.get()) {
    switch (ParInt(kParBackgroundKind, 1)) {
      case 2:
        Fill(*picture, Channel(kParBackgroundBlue), Channel(kParBackgroundGreen), Channel(kParBackgroundRed));
        break;
      case 3: {
        BG& background = CurrentBackground();
        const std::string file = ParText(kParBackgroundFile);
        // A picture that cannot be loaded is told before POV-Ray starts; the
        // photo goes on over the background colour.
        if (file.empty())
          background.Reset();
        else if (background.LoadPicture(MakePfadFileName(kBackgroundSlot, file)) == 0)
          ShowPendingError(nullptr);
        background.RenderPicture(&output, state.window, picture);
        uint8_t* p = picture->Bits();
        for (std::size_t i = 0, n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h); i < n; ++i, p += 4)
          p[3] = 255;
        break;
      }
      default:
        Fill(*picture, 0, 0, 0);
        break;
    }
  }
  state.resultPath = JoinPath(folder, name, ".tga");
  state.reader = std::make_unique<CmdR_RAY_RAY::RrImage>(state.resultPath);
  if (state.picture) CutForegroundMasks(*state.picture, state.window);
  int32_t flags = 0;
  if (ParInt(kParViewKind, 1) == 6) {
    int32_t kind = 0;
    double front = 0, back = 0, eye[3] = {0, 0, 0};
    GETPROJPAR(kind, front, back, eye);
    if (std::fabs(eye[0] - state.window[0]) < std::fabs(eye[0] - state.window[2])) flags |= 1;
    if (std::fabs(eye[1] - state.window[3]) < std::fabs(eye[1] - state.window[1])) flags |= 2;
  }
  state.reader->SetCropFlags(flags);
}

void DrawRenderedPart(RayTraceState& state, GraphikOutput& output) {
  MPic32* picture = state.picture.get();
  if (!picture || !picture->Bits()) return;
  const double f = state.lastPercent / 100.0;
  const int32_t h = std::abs(picture->Height());
  const int32_t rows = static_cast<int32_t>(f * h);
  if (rows < 1) return;
  const double y = state.window[3] - f * (state.window[3] - state.window[1]);
  InitDibHeader(&state.partialHeader, picture->Width(), rows, picture->BitCount());
  const uint8_t* bits =
      picture->Bits() + static_cast<std::size_t>(DibRowBytes(picture->Width(), picture->BitCount())) * (h - rows);
  output.DrawPicture(state.window[0], y, state.window[2], state.window[3],
                     reinterpret_cast<const BITMAPINFO*>(&state.partialHeader), bits, SRCCOPY, nullptr);
  if (g_host && state.view) g_host->ShowDrawnPicture(*state.view);
}

int32_t PollPovProgress(int32_t state, float progress) {
  RayTraceState& s = CurrentRayTrace();
  if (!s.waitDialog) return 1;
  if (state != s.lastStatus) {
    s.waitDialog->ShowMessage(std::string(tirk::res::Text(StateMessage(state))));
    s.lastStatus = state;
  }
  s.running = 1;
  const int32_t percent = static_cast<int32_t>(progress * 100);
  int32_t e = 0;
  if (percent != s.lastPercent) {
    s.lastPercent = percent;
    s.waitDialog->Show(percent);
    if (state == 3 && s.reader && s.picture) e = s.reader->Update(*s.picture, percent);
    if (e == 0 && s.picture && s.view && s.view->Output()) DrawRenderedPart(s, *s.view->Output());
  }
  if (s.waitDialog->KeepGoing()) return 0;
  if (e == 0) SetPendingError(kMsgCancelled, 0);
  s.running = 0;
  return 1;
}

int32_t RunPovRay(const std::string& folder, const std::string& name, int32_t width, int32_t height,
                  int* pictureError) {
  std::string working;
  const int32_t r = RunPovRayStrips(
      folder, name, width, height,
      [](int32_t state, float progress, void* context) {
        // The rows come from the picture while the run makes it beside its
        // name; once open, the reader keeps the file it opened.
        RayTraceState& s = CurrentRayTrace();
        const auto& picture = *static_cast<const std::string*>(context);
        if (s.reader && !s.reader->file && !picture.empty()) s.reader->path = picture;
        return PollPovProgress(state, progress);
      },
      &working, 400, pictureError, &working);
  // The finished picture is under its own name.
  RayTraceState& s = CurrentRayTrace();
  if (s.reader && !s.reader->file) s.reader->path = s.resultPath;
  return r;
}

// ---- the commands

CmdR_RAY_RAY::CmdR_RAY_RAY() : F1Command(kBarId, kPromptText) {}

CmdR_RAY_RAY::~CmdR_RAY_RAY() { CurrentRayTrace().picture.reset(); }

int32_t CmdR_RAY_RAY::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  CurrentRayTrace().resultPath.clear();
  const int32_t r = F1Command::Start(view, previous, restart);
  const std::string program = FindPovRay();
  // Writing a scene needs no POV-Ray: the command starts anyway.
  if (!IsExecutableFile(program)) ShowError(nullptr, kMsgNotInstalled, 0, PovRayNamedInMessages(program));
  return r;
}

int32_t CmdR_RAY_RAY::Execute(GraphikInput& view) {
  GraphikOutput* output = view.Output();
  if (!output) return 1;
  const int32_t action = ParInt(kParPovAction, 2);
  if (action == 1 || action == 2) {
    VisitorPov writer;
    if (writer.WriteScene(*output) == 0) {
      ShowPendingError(nullptr);
      return 1;
    }
    if (action == 1) return 1;
  }
  const std::string folder = PovExportFolder();
  std::string name = ParText(kParPovSceneName);
  if (name.empty()) name = kDefaultName;
  const std::string scene = JoinPath(folder, name, ".pov");
  if (!FileExists(scene)) {
    ShowError(nullptr, kMsgNoScene, 0, scene);
    return 1;
  }
  // The run writes its picture anew (".tga") and saves the photo (".bmp"):
  // a read-only one of an earlier run stays, and the run does not start.
  for (const char* ext : {".tga", ".bmp"}) {
    const std::string kept = JoinPath(folder, name, ext);
    if (tirk::platform::IsWriteProtected(kept)) {
      ShowError(nullptr, kMsgWriteError, EACCES, kept);
      return 1;
    }
  }
  RayTraceState& s = CurrentRayTrace();
  const Box& w = output->Window();
  s.window[0] = w.xmin, s.window[1] = w.ymin, s.window[2] = w.xmax, s.window[3] = w.ymax;
  s.lastStatus = s.lastPercent = s.running = 0;
  s.view = &view;
  const int32_t f = ParInt(kParPovResolution, 1);
  int32_t d0[2], d1[2];
  const double lo[2] = {w.xmin, w.ymin}, hi[2] = {w.xmax, w.ymax};
  output->DeviceFromWorld(d0, lo);
  output->DeviceFromWorld(d1, hi);
  const int32_t width = f * (d1[0] + 1) - f * d0[0], height = f * (d1[1] + 1) - f * d0[1];
  PrepareRayTracePicture(s, *output, folder, name, width, height);

  ClearPendingError();
  const auto start = std::chrono::steady_clock::now();
  RealtimeProgress& progress = GetRealtimeProgress();
  progress.Open(0);
  s.waitDialog = &progress;
  progress.Show(s.lastPercent);
  progress.KeepGoing();
  s.running = 1;
  int pictureError = 0;
  const int32_t r = RunPovRay(folder, name, width, height, &pictureError);
  if (r == 0 && s.running == 1) {
    s.lastPercent = 100;
    progress.Show(100);
    progress.KeepGoing();
    if (s.reader && s.picture) s.reader->Update(*s.picture, 100);
    DrawRenderedPart(s, *output);
  } else if (r == 3) {
    // The picture did not reach the disk whole: no photo of it is saved.
    SetPendingError(kMsgWriteError, pictureError, JoinPath(folder, name, ".tga"));
    s.running = 0;
  } else if (r != 0) {
    SetPendingError(kMsgRunFailed, r);
    s.running = 0;
  }
  s.waitDialog = nullptr;
  DebugLog("Dauer Berechnung: %lf \n",
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  progress.Close();
  if (s.running == 0) {
    ShowPendingError(nullptr);
    view.PostCommand(kCmdRedraw);
  } else if (s.picture) {
    const std::string bmp = ChangeExt(s.resultPath, ".bmp");
    s.picture->ConvertTo24();
    if (const uint32_t error = s.picture->Save(bmp.c_str())) {
      ShowError(nullptr, static_cast<int>(error), 0, bmp);
    } else {
      // The prompt line says where the photo went.
      std::string saved(tirk::res::Text(kMsgPhotoSaved));
      if (const std::size_t at = saved.find("%s"); at != std::string::npos) saved.replace(at, 2, bmp);
      view.SetPrompt(tirk::platform::Utf8ToUtf16(saved));
    }
  }
  s.reader.reset();
  s.view = nullptr;
  return 1;
}

Cmd_DLG_POV_DATEI::Cmd_DLG_POV_DATEI() { SetChoice(0, kParPovSceneName, kExportSlot, 13585, "pov", 13038); }

int32_t Cmd_DLG_POV_PARAM::Start(GraphikInput&, int32_t, int32_t) {
  if (g_host) g_host->RunParameterDialog();
  return 0;
}
