#include "commands/Cmd_TRAF_DREH.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/ErrorReport.h"
#include "commands/CursorTrack.h"
#include "commands/CursorTrackMode.h"
#include "commands/GraphikInput.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/RealtimeView.h"
#include "kernel/central_views.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kBar = 2217;
constexpr int32_t kParCentreX = 5715;
constexpr int32_t kParCentreY = 5716;
constexpr int32_t kParOrbitCentreZ = 5717;
constexpr int32_t kParEyeX = 5718;
constexpr int32_t kParEyeY = 5719;
constexpr int32_t kParOrbitEyeZ = 5720;
constexpr int32_t kParMinutes = 5721;
constexpr int32_t kParSeconds = 5722;
constexpr int32_t kParClockwise = 5723;  // 1 not ticked, 2 ticked
constexpr int32_t kParViewShown = 5031;
constexpr int32_t kTopView = 1;
constexpr int32_t kRenderView = 4;
constexpr int32_t kFirstPrompt = 13590;  // ... 13592
constexpr int32_t kToTopView = 1110;
constexpr int32_t kSilentError = 1;

// The orbit as it was set up: the centre (also for the feedback) and the heights.
struct Orbit {
  double centre[2] = {};
  double eyeZ = 0;
  double centreZ = 0;
  double fraction = 0;
} g_orbit;

double SteadyMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

OrbitClock g_clock = SteadyMs;

void SetPar(int32_t id, double value) {
  if (Parameter* p = FindParameter(id)) p->SetDouble(value);
}


}  // namespace

double OrbitFraction() { return g_orbit.fraction; }
void SetOrbitFraction(double fraction) { g_orbit.fraction = fraction; }

OrbitClock SetOrbitClock(OrbitClock clock) { return std::exchange(g_clock, clock ? clock : SteadyMs); }

void OrbitFeedback(GraphikOutput& output, CursorTrack& track, int32_t) {
  const Vektor2 m{g_orbit.centre[0], g_orbit.centre[1]};
  const Vektor2 c{track.effectiveX, track.effectiveY};
  output.DrawCircleP(m, std::hypot(c.x - m.x, c.y - m.y));
  const ViewCone v = PlanViewCone(c, m);
  output.DrawLineP(v.left, v.eye);
  output.DrawLineP(v.eye, v.right);
}

Cmd_TRAF_DREH::Cmd_TRAF_DREH()
    : PlanViewInput(kBar, kFirstPrompt, 2, {{kParOrbitCentreZ, 1}, {kParOrbitEyeZ, 2}},
                    {g_orbit.centre, -2, OrbitFeedback}) {
  heightParam1 = kParOrbitCentreZ;
  heightParam2 = kParOrbitEyeZ;
}

void Cmd_TRAF_DREH::AddPoint(double x, double y) {
  if (m_state == 2 || ParInt(kParViewShown) != kTopView) {
    // Centre and eye are given in the top view; a point after the set-up
    // starts a new one there.
    if (m_view) m_view->PostCommand(kToTopView);
    if (m_state == 2) m_state = 0;
    return;
  }
  if (m_state == 0) {
    TakeBase(x, y);
    return;
  }
  ReadBase();
  SetPar(kParCentreX, g_orbit.centre[0]);
  SetPar(kParCentreY, g_orbit.centre[1]);
  SetPar(kParEyeX, x);
  SetPar(kParEyeY, y);
  g_orbit.eyeZ = ParDouble(kParOrbitEyeZ);
  g_orbit.centreZ = ParDouble(kParOrbitCentreZ);
  int32_t error = 1;
  DREHANS(0.0, error);
  if (error != 0) return;
  SetRenderModeParams(kRenderView);
  g_orbit.fraction = 0;
  CameraPlaced(2);
}

void Cmd_TRAF_DREH::OnF1(GraphikInput& view) {
  if (m_state != 2) {
    ShowError(view.BoxOwner(), kSilentError, 0);
    return;
  }
  RealtimeProgress& progress = GetRealtimeProgress();
  progress.Open(0);
  double t0 = g_clock();
  const bool clockwise = ParInt(kParClockwise) == 1;
  if (clockwise) g_orbit.fraction = 1 - g_orbit.fraction;
  // A period of 0 would turn without end in no time: at least a second.
  const double period = std::max(1.0, 60.0 * ParInt(kParMinutes) + ParInt(kParSeconds));
  double s = clockwise ? -g_orbit.fraction : g_orbit.fraction;
  RealtimeView* realtime = CurrentRealtimeView();
  if (realtime) realtime->SetFilledAreaReplay(0);
  while (progress.KeepGoing()) {
    const double t = g_clock();
    const double elapsed = (t - t0) / 1000;
    char text[48];
    std::snprintf(text, sizeof text, " %.2lf sec.", elapsed);
    progress.ShowMessage(text);
    double f = elapsed / period + g_orbit.fraction;
    int32_t percent = 0;
    if (f > 1) {
      t0 = t;
      f = 0;
      g_orbit.fraction = 0;
    } else {
      percent = static_cast<int32_t>(f * 100);
    }
    s = clockwise ? -f : f;
    DREHSCHRITT(s, g_orbit.eyeZ, g_orbit.centreZ);
    // The real-time view shows the frame at once: a posted redraw would wait
    // for the loop to end.
    GetDrawServices().Ogl3DRenderAndShow();
    progress.Show(percent);
  }
  g_orbit.fraction = std::fabs(s);
  if (clockwise) g_orbit.fraction = 1 - g_orbit.fraction;
  if (realtime) realtime->SetFilledAreaReplay(1);
  progress.Close();
}

// The fields the prompts disabled are given back to the next command.

