#include "commands/Cmd_HiddenLine.h"

#include "commands/GraphikInput.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/RealtimeView.h"
#include "kernel/hidden_line_file.h"
#include "kernel/views.h"
#include "resources/StringTable.h"

#include <string>

namespace {

constexpr int32_t kPreparingPrompt = 13126;
constexpr int32_t kPreparePrompt = 13127;
constexpr int32_t kCalculatingMessage = 13128;
constexpr int32_t kCopy = 13;
constexpr int32_t kDrawOnly = 1;

void Prompt(GraphikInput& view, int32_t id) { view.SetPrompt(tirk::res::Text16(id)); }

}  // namespace

bool Cmd_HiddenLine::Available() const { return HiddenLineModelWalkInstalled(); }

int32_t Cmd_HiddenLine::Start(GraphikInput& view, int32_t, int32_t) {
  DrawServices& d = GetDrawServices();
  GraphikOutput* out = view.Output();
  if (out) {
    const Box window = out->Window();
    SETFENSTER(window.xmin, window.ymin, window.xmax, window.ymax);
  }
  Prompt(view, kPreparingPrompt);
  if (out) {
    out->SetDrawMode(kCopy);
    out->SetFillColour(0);
    out->FillBox(out->Window(), 0);
  }
  std::string path;
  int32_t count = 0, status = 0;
  HDLSCHREIBEN(path, count, status);
  int32_t running = 0;
  if (status == 0 && count > 0) {
    Prompt(view, kPreparePrompt);
    running = m_hiddenLine.Begin(path, count, kDrawOnly);
  }
  d.SetRenderModeParams(1);
  if (running == 0) {
    d.PostViewCommand(kRedraw);
    return 0;
  }
  RealtimeProgress& progress = GetRealtimeProgress();
  progress.Open(kCalculatingMessage);
  bool complete = false;
  int32_t shown = -1;
  while (progress.KeepGoing()) {
    const int32_t percent = m_hiddenLine.Step();
    if (percent >= 100) {
      complete = true;
      break;
    }
    if (percent != shown) progress.Show(shown = percent);
  }
  m_hiddenLine.Abort();
  progress.Close();
  if (!complete) d.PostViewCommand(kRedraw);
  return 0;
}

void Cmd_HiddenLine::End(GraphikInput&, int32_t) { m_hiddenLine.Abort(); }
