#include "commands/ViewCommands.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "commands/VirtualKeys.h"
#include "geom/Box.h"
#include "geom/Punkt3D.h"
#include "geom/Vektor2.h"
#include "graphics/GraphikOutput.h"
#include "params/WinkelParameter.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kPromptZoomFirst = 21002;
constexpr int32_t kPromptZoomSecond = 21003;
constexpr int32_t kPromptPanFirst = 21004;
constexpr int32_t kPromptPanSecond = 21005;
constexpr int32_t kRubberColour = 1;

// The unit step of a direction key in the axes of the coordinate system.
Vektor2 UnitStep(int32_t direction) {
  switch (direction) {
    case vk::kPrior: return {1, 1};
    case vk::kNext: return {1, -1};
    case vk::kEnd: return {-1, -1};
    case vk::kHome: return {-1, 1};
    case vk::kLeft: return {-1, 0};
    case vk::kUp: return {0, 1};
    case vk::kRight: return {1, 0};
    case vk::kDown: return {0, -1};
    default: return {0, 0};
  }
}

void ShowPrompt(GraphikInput& view, std::u16string& prompt, int32_t id) {
  prompt = tirk::res::Text16(id);
  view.SetPrompt(prompt);
}

// b to the power n by repeated squaring.
double Power(double b, int32_t n) {
  double result = 1.0;
  while (n > 0) {
    if (n & 1) result *= b;
    b *= b;
    n >>= 1;
  }
  return result;
}

}  // namespace

bool OverviewBox(GraphikInput& view, Box& e) {
  Box saved;
  if (!view.GetSavedWindow(0, saved) || !view.Output()) return false;
  const Box& window = view.Output()->Window();
  const double w = window.xmax - window.xmin, h = window.ymax - window.ymin;
  double ew = saved.xmax - saved.xmin, eh = saved.ymax - saved.ymin;
  if (w > 1e-12 && h > 1e-12) {
    const double widened = std::max(ew, eh * w / h);
    eh = std::max(eh, ew * h / w);
    ew = widened;
  }
  e = Box(saved.xmin, saved.ymin, saved.xmin + ew, saved.ymin + eh);
  return true;
}

WheelInputData& WheelInput() {
  static WheelInputData input;
  return input;
}

double& WheelZoomStep() {
  static double step = 0.05;
  return step;
}

double& WheelScrollStep() {
  static double step = 0.05;
  return step;
}

int32_t Cmd_MoveCursor::Start(GraphikInput& view, int32_t, int32_t) {
  double a = 0.0, b = 0.0;
  const int32_t r = view.Entry().Parse(a, b);
  const Vektor2 unit = UnitStep(direction);
  if (r > 0) {
    if (a == 0.0) a = view.GetCursorStep();
    const double d = view.GetLayerFactor() * a;
    Vektor2 step{d * unit.x, d * unit.y};
    if (b != 0.0) {
      const double t = AngleFromDisplay(b);
      const double c = std::cos(t), s = std::sin(t);
      // Turned by the typed angle, the diagonals keep the length d.
      const double k = (unit.x != 0.0 && unit.y != 0.0) ? d / std::sqrt(2.0) : d;
      step = {k * (unit.x * c - unit.y * s), k * (unit.x * s + unit.y * c)};
    }
    if (step.x == 0.0 && step.y == 0.0) return 0;
    double px = 0.0, py = 0.0;
    view.GetPlacementOrRawPoint(px, py);
    double c = 1.0, s = 0.0;
    if (view.GetAxisRotation(c, s)) {
      view.PostCursorMove(px + step.x * c - step.y * s, py + step.y * c + step.x * s, 0);
    } else {
      view.PostCursorMove(px + step.x, py + step.y, 0);
    }
    return 0;
  }
  // The prefix letter pans the window by key; not at the overview.
  Box e;
  if (view.CurrentWindow() == 0 || !OverviewBox(view, e)) return 0;
  const Box& window = view.Output()->Window();
  const double w = window.xmax - window.xmin, h = window.ymax - window.ymin;
  const double sx = a > 0.0 ? a : w, sy = a > 0.0 ? a : h;
  double mx = unit.x * sx, my = unit.y * sy;
  if (window.xmin + mx < e.xmin) mx = std::min(0.0, e.xmin - window.xmin);
  if (window.ymin + my < e.ymin) my = std::min(0.0, e.ymin - window.ymin);
  if (window.xmax + mx > e.xmax) mx = std::max(0.0, e.xmax - window.xmax);
  if (window.ymax + my > e.ymax) my = std::max(0.0, e.ymax - window.ymax);
  view.PanTo(-mx, -my);
  return 0;
}

int32_t Cmd_CursorToMouse::Start(GraphikInput& view, int32_t previous, int32_t) {
  double px = 0.0, py = 0.0, qx = 0.0, qy = 0.0;
  view.GetPlacementOrRawPoint(px, py);
  view.GetRawPoint(qx, qy);
  if (px == qx && py == qy) return 0;
  double vx = qx - px, vy = qy - py;
  double c = 1.0, s = 0.0;
  if (view.GetAxisRotation(c, s)) {
    const double x = c * vx + s * vy;
    vy = c * vy - s * vx;
    vx = x;
  }
  const double length = std::sqrt(vx * vx + vy * vy);
  const double u = length != 0.0 ? vx / length : vx;
  int32_t direction = 0;
  if (std::fabs(u) >= 0.9238795325112868) {
    direction = u >= 0.0 ? vk::kRight : vk::kLeft;
  } else if (std::fabs(u) >= 0.3826834323650898) {
    if (vy > 0.0) {
      direction = u > 0.0 ? vk::kPrior : vk::kHome;
    } else {
      direction = u > 0.0 ? vk::kNext : vk::kEnd;
    }
  } else {
    direction = vy > 0.0 ? vk::kUp : vk::kDown;
  }
  Cmd_MoveCursor step(static_cast<uint8_t>(direction));
  step.Start(view, previous, 0);
  return 0;
}

int32_t Cmd_CursorStep::Start(GraphikInput& view, int32_t, int32_t) {
  double step = view.GetCursorStep();
  if (mode == 1) step *= 0.5;
  if (mode == 2) step *= 2.0;
  view.SetCursorStep(step);
  return 0;
}

int32_t Cmd_CursorPos::Start(GraphikInput& view, int32_t, int32_t) {
  if (!view.Output() || corner < 1 || corner > 4) return 0;
  const Box& w = view.Output()->Window();
  const double x = (corner == 1 || corner == 4) ? w.xmin : w.xmax;
  const double y = corner <= 2 ? w.ymin : w.ymax;
  view.PostCursorMove(x, y, 0);
  return 0;
}

int32_t Cmd_BildNeu::Start(GraphikInput& view, int32_t, int32_t) {
  view.Redraw();
  return 0;
}

int32_t TwoPointViewCommand::Start(GraphikInput& view, int32_t, int32_t) {
  AskFirst(view);
  return 1;
}

void TwoPointViewCommand::AskFirst(GraphikInput& view) {
  view.SetCursorMode(1, track_);
  ShowPrompt(view, prompt, firstPrompt_);
  count = 0;
}

void TwoPointViewCommand::AskSecond(GraphikInput& view) {
  view.SetRubberBand(band_, firstX, firstY, kRubberColour, 1, track_);
  ShowPrompt(view, prompt, secondPrompt_);
}

int32_t TwoPointViewCommand::Point(GraphikInput& view, double x, double y) {
  if (++count == 1) {
    firstX = x;
    firstY = y;
    AskSecond(view);
    return 1;
  }
  view.SetCursorMode(1, track_);
  Apply(view, x, y);
  return 0;
}

Cmd_Zoom::Cmd_Zoom() : TwoPointViewCommand(kPromptZoomFirst, kPromptZoomSecond, 3, 0) {}

void Cmd_Zoom::Apply(GraphikInput& view, double x, double y) {
  if (!NearlyEqual(firstX, x) && !NearlyEqual(firstY, y)) view.ZoomToBox(Box(firstX, firstY, x, y));
}

// Backspace while the corner is placed takes the placement back, else the
// first corner; F1 before the second corner ends without zooming.
int32_t Cmd_Zoom::Key(GraphikInput& view, int32_t code) {
  if (code == kCodeBackspace) {
    if (count != 1) return 0;
    if (view.GetPlacementMode() == 3)
      AskSecond(view);
    else
      AskFirst(view);
    return 1;
  }
  if (code == kCodeF1) return count == 1 ? 0 : 1;
  return 1;
}

Cmd_ZoomVer::Cmd_ZoomVer() : TwoPointViewCommand(kPromptPanFirst, kPromptPanSecond, 2, 1) {}

int32_t Cmd_ZoomVer::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  if (view.CurrentWindow() == 0) return 0;
  return TwoPointViewCommand::Start(view, previous, restart);
}

void Cmd_ZoomVer::Apply(GraphikInput& view, double x, double y) { view.PanTo(x - firstX, y - firstY); }

int32_t Cmd_ZoomVer::Key(GraphikInput& view, int32_t code) {
  if (code != kCodeBackspace) return 1;
  if (count == 0) return 0;
  AskFirst(view);
  return 1;
}

int32_t CmdZoomInOut::Start(GraphikInput& view, int32_t, int32_t) {
  const WheelInputData& wheel = WheelInput();
  const int32_t n = wheel.count;
  Box e;
  if (view.CurrentWindow() == 0 || n == 0 || !OverviewBox(view, e)) return 0;
  GraphikOutput& out = *view.Output();
  const Box window = out.Window();
  const double w = window.xmax - window.xmin, h = window.ymax - window.ymin;
  const double ew = e.xmax - e.xmin, eh = e.ymax - e.ymin;
  Box next = window;
  if (wheel.mode == 3) {
    int32_t p[2] = {wheel.point[0], wheel.point[1]};
    out.FlipY(p);
    double c[2] = {(window.xmin + window.xmax) * 0.5, (window.ymin + window.ymax) * 0.5};
    if (out.IsInDeviceRect(p)) out.WorldFromDevice(p, c);
    const double f = Power(n > 0 ? 1.0 - WheelZoomStep() : 1.0 + WheelZoomStep(), std::abs(n));
    next = Box(c[0] - (c[0] - window.xmin) * f, c[1] - (c[1] - window.ymin) * f, c[0] + (window.xmax - c[0]) * f,
               c[1] + (window.ymax - c[1]) * f);
    if (n > 0) {
      if (!(w * f > 1e-5 && h * f > 1e-5)) return 0;
    } else if (w * f <= ew && h * f <= eh) {
      double dx = 0.0, dy = 0.0;
      if (next.xmin < e.xmin) {
        dx = e.xmin - next.xmin;
      } else if (next.xmax > e.xmax) {
        dx = e.xmax - next.xmax;
      }
      if (next.ymin < e.ymin) {
        dy = e.ymin - next.ymin;
      } else if (next.ymax > e.ymax) {
        dy = e.ymax - next.ymax;
      }
      next = Box(next.xmin + dx, next.ymin + dy, next.xmax + dx, next.ymax + dy);
    } else if (ew > w && eh > h) {
      next = e;
    } else {
      return 0;
    }
  } else if (wheel.mode == 1 || wheel.mode == 2) {
    const bool vertical = wheel.mode == 1;
    const double lo = vertical ? window.ymin : window.xmin, hi = vertical ? window.ymax : window.xmax;
    const double elo = vertical ? e.ymin : e.xmin, ehi = vertical ? e.ymax : e.xmax;
    const double size = vertical ? h : w;
    const double d = n * WheelScrollStep();
    double nlo = 0.0, nhi = 0.0;
    if (n > 0 && ehi > hi) {
      nhi = std::min(ehi, hi + d * size);
      nlo = nhi - size;
    } else if (n < 0 && lo > elo) {
      nlo = std::max(elo, lo + d * size);
      nhi = nlo + size;
    } else {
      return 0;
    }
    if (vertical) {
      next.ymin = nlo;
      next.ymax = nhi;
    } else {
      next.xmin = nlo;
      next.xmax = nhi;
    }
  } else {
    return 0;
  }
  view.SetWindowAndRedraw(next);
  return 0;
}

void RegisterBasicKeys(GraphikInput& view) {
  KeyTable& keys = view.Keys();
  struct Binding {
    int32_t key, state, code;
  };
  const Binding bindings[] = {
      {vk::kReturn, 0, kCodeCursorPoint}, {vk::kEscape, 0, kCodeCursorPoint}, {vk::kBack, 0, kCodeBackspace},
      {vk::kF1, 0, kCodeF1},              {vk::kLeft, 0, 1001},               {vk::kEnd, 0, 1002},
      {vk::kDown, 0, 1003},               {vk::kNext, 0, 1004},               {vk::kRight, 0, 1005},
      {vk::kPrior, 0, 1006},              {vk::kUp, 0, 1007},                 {vk::kHome, 0, 1008},
      {vk::F(10), 0, 1014},               {vk::kInsert, 0, 1010},             {vk::kDelete, 0, 1009},
      {vk::kF1, kKeyShift, 1011},         {vk::F(10), kKeyShift, 1012},
  };
  for (const Binding& b : bindings) keys.SetCode(b.key, b.state, b.code);
}
