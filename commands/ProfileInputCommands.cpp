#include "commands/ProfileInputCommands.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "app/ErrorReport.h"
#include "commands/KernelSnapServices.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_drawing.h"
#include "kernel/list_walkers.h"
#include "kernel/views.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/geometry.h"
#include "kernel/marker_lists.h"
#include "kernel/marker_points.h"
#include "commands/CursorTrack.h"
#include "commands/GraphikInput.h"
#include "params/ParamRegistry.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/profile_file.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include "model/ProfilEdit.h"
#include "model/ProfilInput.h"
#include "params/ParamIds.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kPathBar = 1405;
constexpr int32_t kTextPath = 13177;
constexpr int32_t kModes = 7;
constexpr int32_t kModePath = 2;
constexpr int32_t kModeRebuild = 6;
constexpr int32_t kModeDissolve = 7;
constexpr int32_t kRebuildBar = 1409;
constexpr int32_t kDissolveBar = 1410;
constexpr int32_t kSelectionMethod = 5573;
// The kernel's type filter of profile elements.
constexpr int32_t kProfilesOnly = 19;

}  // namespace

namespace {

constexpr int32_t kDefineBar = 1404;
constexpr int32_t kPolygonsOnly = 18;
constexpr int32_t kReferenceState = 2;
constexpr int32_t kOverwrite = 13084;
constexpr int32_t kSilent = 1;

// The lines of the frame on the screen.
int32_t g_frame = 0;

}  // namespace

void PROFRAHMEN(const int32_t& list, double& x, double& y) {
  PROFRAHMLOES();
  double lo[2] = {0, 0}, hi[2] = {0, 0};
  bool any = false;
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj <= 0) continue;
    for (int32_t c = GETATT(obj, 11), figure = 0; LISNEXT(c, figure) != 0;) {
      int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
      const int32_t n = Records().getFig(figure, sub, pen, lineType, pts, 5);
      for (int32_t i = 0; i < n; ++i) {
        double px = 0, py = 0, pz = 0;
        GETPKT(pts[i], px, py, pz);
        lo[0] = any ? std::min(lo[0], px) : px;
        lo[1] = any ? std::min(lo[1], py) : py;
        hi[0] = any ? std::max(hi[0], px) : px;
        hi[1] = any ? std::max(hi[1], py) : py;
        any = true;
      }
    }
  }
  x = (lo[0] + hi[0]) / 2.0;
  y = (lo[1] + hi[1]) / 2.0;
  if (!any) return;
  int32_t corners[4] = {};
  const double cx[4] = {lo[0], hi[0], hi[0], lo[0]}, cy[4] = {lo[1], lo[1], hi[1], hi[1]};
  for (int i = 0; i < 4; ++i) NEWPKT(cx[i], cy[i], 0.0, corners[i]);
  for (int i = 0; i < 4; ++i) {
    const int32_t ends[2] = {corners[i], corners[(i + 1) % 4]};
    PKTREF(ends[0]);
    PKTREF(ends[1]);
    const int32_t line = Records().putLine(1, 1, ends);
    Services().ZEIGELEM(line, 1);
    g_frame = LISPUSH(g_frame, line);
  }
  for (const int32_t p : corners) PKTLOES(p);
}

void PROFRAHMLOES() {
  while (g_frame > 0) {
    int32_t line = 0;
    g_frame = LISPOP(g_frame, line);
    Services().ZEIGELEM(line, 0);
    LOESOBJ(line);
  }
}

Cmd_EING_PROF_1::Cmd_EING_PROF_1() : Cmd_Select(kDefineBar, kSelectionMethod, 1) {
  SetSelectionPrompts(13173, 13174, 13175);
  filterCode = kPolygonsOnly;
}

void Cmd_EING_PROF_1::GetPrompt(std::u16string& text) {
  if (windowState == kReferenceState)
    text = tirk::res::Text16(13176);
  else
    Cmd_Select::GetPrompt(text);
}

void Cmd_EING_PROF_1::AfterPoint(GraphikInput&, double x, double y) {
  if (windowState != kReferenceState) return;
  marker.Clear();
  marker.SetXY(x, y);
}

void Cmd_EING_PROF_1::OnBackspaceState() {
  marker.Clear();
  PROFRAHMLOES();
  windowState = 0;
}

void Cmd_EING_PROF_1::ClearSelection() {
  marker.Clear();
  PROFRAHMLOES();
  Cmd_Select::ClearSelection();
}

void Cmd_EING_PROF_1::Finish() {
  if (windowState != kReferenceState) {
    if (selection <= 0) return;
    double x = 0, y = 0;
    PROFRAHMEN(selection, x, y);
    marker.Clear();
    marker.SetXY(x, y);
    windowState = kReferenceState;
    return;
  }
  std::filesystem::path path;
  int32_t error = CurrentProfileFile(true, path);
  std::error_code ec;
  if (error == 0 && std::filesystem::exists(path, ec) && AskYesNoId(nullptr, false, kOverwrite) != 1) error = kSilent;
  if (error == 0) {
    double x = 0, y = 0;
    marker.GetPoint(x, y);
    marker.Clear();
    PROFSCHREIB(x, y, selection, error);
    if (error == 0) {
      PROFRAHMLOES();
      RESWAHL(selection);
      windowState = 0;
      return;
    }
    marker.SetXY(x, y);
  }
  if (error != kSilent) ShowError(nullptr, error < 10000 ? error + 10000 : error, 0);
}

Cmd_EING_PROF_2::Cmd_EING_PROF_2()
    : Cmd_EinPoly(kPathBar,
                  {.promptText = kTextPath, .menuLayerParam = kParProfileMenuLayer, .heightParam = kParProfileZ}) {}

int32_t Cmd_EING_PROF_2::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  steps = 0;
  return Cmd_EinPoly::Start(view, previous, restart);
}

void Cmd_EING_PROF_2::ClearPolygon() {
  PROFEINGLOES(steps);
  Cmd_EinPoly::ClearPolygon();
}

void Cmd_EING_PROF_2::Finish() {
  int32_t error = 0;
  PROFENDE(segmentList, steps, error);
  // On an error the path stays for another try once the profile is chosen anew.
  if (error == 0) Cmd_EinPoly::Finish();
}

int32_t Cmd_EING_PROF_2::SegmentsAdded(int32_t count) {
  int32_t error = 0;
  PROFSEGNEU(segmentList, lastPoint, count, steps, error);
  return error == 0 ? 1 : 0;
}

void Cmd_EING_PROF_2::RemoveLastSegment(int32_t& last) { PROFSEGLOES(segmentList, last, steps); }

void PROFPEINPKT(const double& x, const double& y, int32_t& profile, int32_t& points, int32_t& count) {
  constexpr size_t kMaxPathPoints = 400;
  int32_t chosen = profile;
  if (chosen <= 0) chosen = SnapElementOfKind(x, y, kProfilesOnly);
  if (chosen <= 0) return;
  const std::vector<int32_t> vertices = PathVertices(GETATT(chosen, 11));
  if (vertices.size() + static_cast<size_t>(count) >= kMaxPathPoints) return;
  // The foot on the nearest segment, in view coordinates.
  double best[3] = {0, 0, 0}, bestDistance = -1.0;
  for (size_t k = 1; k < vertices.size(); ++k) {
    double a[3], b[3];
    GETPKT(vertices[k - 1], a[0], a[1], a[2]);
    GETPKT(vertices[k], b[0], b[1], b[2]);
    const double dx = b[0] - a[0], dy = b[1] - a[1], len2 = dx * dx + dy * dy;
    if (!(len2 > 0.0)) continue;
    const double t = std::clamp(((x - a[0]) * dx + (y - a[1]) * dy) / len2, 0.0, 1.0);
    const double foot[3] = {a[0] + t * dx, a[1] + t * dy, a[2] + t * (b[2] - a[2])};
    const double d = std::hypot(foot[0] - x, foot[1] - y);
    if (d <= GETFENST10() && (bestDistance < 0 || d < bestDistance)) {
      std::copy(foot, foot + 3, best);
      bestDistance = d;
    }
  }
  if (bestDistance < 0) return;
  profile = chosen;
  int32_t p = 0;
  NEWPKT(best[0], best[1], best[2], p);
  bool known = false;
  for (const int32_t v : vertices) known = known || PKTGLEICH(p, v) != 0;
  for (int32_t cursor = points, q = 0; LISNEXT(cursor, q) != 0;) known = known || PKTGLEICH(p, q) != 0;
  if (known) {
    PKTLOES(p);
    return;
  }
  points = LISPUSH(points, p);
  ++count;
  double wx = 0, wy = 0, wz = 0;
  PKTGET(p, wx, wy, wz);
  MARKPKT(wx, wy, wz, 2);
}

Cmd_PROF_PUNKTE::Cmd_PROF_PUNKTE(int32_t paramBar, int32_t promptId, Pick pick, Step back, Step finish, Drop drop,
                                 int32_t profileStep)
    : Cmd_EinPunkt(paramBar, 2),
      promptId(promptId),
      pick(pick),
      back(back),
      finish(finish),
      drop(drop),
      profileStep(profileStep) {
  cursorFlag = 1;
}

void Cmd_PROF_PUNKTE::Count() {
  pointCount = (profile > 0 ? profileStep : 0) + count;
  inputActive = pointCount > 0 ? 1 : 0;
}

void Cmd_PROF_PUNKTE::GetPrompt(std::u16string& text) {
  text = tirk::res::Text16(promptId);
  profile = 0;
  points = 0;
  count = 0;
}

void Cmd_PROF_PUNKTE::AddPoint(double x, double y) {
  pick(x, y, profile, points, count);
  Count();
}

void Cmd_PROF_PUNKTE::UndoPoint() {
  back(profile, points, count);
  Count();
}

void Cmd_PROF_PUNKTE::Finish() {
  finish(profile, points, count);
  Count();
}

void Cmd_PROF_PUNKTE::RedrawKept() {
  for (int32_t cursor = points, p = 0; LISNEXT(cursor, p) != 0;) {
    if (p <= 0) continue;
    double wx = 0, wy = 0, wz = 0;
    PKTGET(p, wx, wy, wz);
    MARKPKT(wx, wy, wz, 2);
  }
}

void Cmd_PROF_PUNKTE::Reset() {
  drop(points);
  profile = 0;
  count = 0;
  Cmd_EinPunkt::Reset();
}

Cmd_EING_PROF_3::Cmd_EING_PROF_3()
    : Cmd_PROF_PUNKTE(1406, 13178, PROFPEINPKT, PROFPEINZURUECK, PROFPEINENDE, PROFPEINRESET, 1) {}

void PROFPDELPKT(const double& x, const double& y, int32_t& profile, int32_t& points, int32_t& count) {
  int32_t chosen = profile;
  if (chosen <= 0) chosen = SnapElementOfKind(x, y, kProfilesOnly);
  if (chosen <= 0) return;
  int32_t best = 0;
  double bestDistance = 0.0;
  for (const int32_t v : PathVertices(GETATT(chosen, 11))) {
    double px = 0, py = 0, pz = 0;
    GETPKT(v, px, py, pz);
    PROJPKT(px, py, pz);
    const double d = std::hypot(px - x, py - y);
    if (d <= GETFENST10() && (best == 0 || d < bestDistance)) {
      best = v;
      bestDistance = d;
    }
  }
  if (best <= 0 || FINDLIS(points, best) != 0) return;
  profile = chosen;
  points = LISPUSH(points, best);
  ++count;
  double wx = 0, wy = 0, wz = 0;
  PKTGET(best, wx, wy, wz);
  MARKPKT(wx, wy, wz, 2);
}

Cmd_EING_PROF_4::Cmd_EING_PROF_4()
    : Cmd_PROF_PUNKTE(1407, 13179, PROFPDELPKT, PROFPDELZURUECK, PROFPDELENDE, PROFPDELRESET, 0) {}

void PROFABSCHLWAHL(const double& x, const double& y, int32_t& list, int32_t& endMarker, int32_t& endFigure,
                    int32_t& endSide) {
  const int32_t chosen = SnapElementOfKind(x, y, kProfilesOnly);
  if (chosen <= 0) return;
  const int32_t path = GETATT(chosen, 11);
  int32_t firstFigure = 0, lastFigure = 0;
  for (int32_t cursor = path, figure = 0; LISNEXT(cursor, figure) != 0;) {
    if (firstFigure == 0) firstFigure = figure;
    lastFigure = figure;
  }
  const std::vector<int32_t> vertices = PathVertices(path);
  if (vertices.size() < 2 || PKTGLEICH(vertices.front(), vertices.back()) != 0) return;
  double s[3], e[3];
  GETPKT(vertices.front(), s[0], s[1], s[2]);
  GETPKT(vertices.back(), e[0], e[1], e[2]);
  MARKWAHLADD(list, chosen);
  const bool start = std::hypot(s[0] - x, s[1] - y) < std::hypot(e[0] - x, e[1] - y);
  endSide = start ? 1 : 2;
  endFigure = start ? firstFigure : lastFigure;
  const double* at = start ? s : e;
  MARKPKTSETZ(at[0], at[1], at[2], endMarker);
}

namespace {

constexpr int32_t kEndBar = 1408;
constexpr int32_t kClosingForm = 5575;
constexpr int32_t kClosingSquare = 1;
constexpr int32_t kPromptEndProfile = 13180;
constexpr int32_t kPromptEndReady = 13181;
constexpr int32_t kPromptEndFirst = 13182;
constexpr int32_t kPromptEndSecond = 13183;
// What the view tells its commands once it has painted itself anew.
constexpr int32_t kRepaintNotice = -2;

}  // namespace

Cmd_EING_PROF_5::Cmd_EING_PROF_5() : Cmd_EinPunkt(kEndBar, 2) {}

void Cmd_EING_PROF_5::Clear() {
  PROFABSCHLRES(profiles, endMarker, cutLine);
  marker.Clear();
  endFigure = 0;
  endSide = 0;
  state = 0;
  inputActive = 0;
}

void Cmd_EING_PROF_5::GetPrompt(std::u16string&) {
  closingForm = ParInt(kClosingForm, kClosingSquare);
  profiles = endMarker = endFigure = endSide = cutLine = 0;
  state = 0;
  marker.Clear();
}

void Cmd_EING_PROF_5::ShowPrompt(GraphikInput& view) {
  const int32_t id = state == 0   ? kPromptEndProfile
                     : state == 2 ? kPromptEndFirst
                     : state == 3 ? kPromptEndSecond
                                  : kPromptEndReady;
  prompt = tirk::res::Text16(id);
  view.SetPrompt(prompt);
  if (state != 3) {
    view.SetCursorMode(state == 2 ? 1 : 0, 1);
    return;
  }
  view.SetCursorMode(1, 1);
  double first[2] = {0, 0};
  marker.GetPoint(first[0], first[1]);
  view.SetRubberBand(2, first[0], first[1], 1, 1, 1);
  view.HoldPlacement(first[0], first[1]);
}

int32_t Cmd_EING_PROF_5::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  // A view painted from the drawing lacks the cut line, which is not part
  // of it: it is drawn again while it waits for F1.
  if (id == kRepaintNotice && state == 4 && cutLine > 0) Services().ZEIGELEM(cutLine, 1);
  if (id != kClosingForm) return Cmd_EinPunkt::ParameterChanged(view, id, current);
  const int32_t value = ParInt(kClosingForm, kClosingSquare);
  if (value == closingForm) return 1;
  switch (state) {
    case 1: state = 2; break;
    case 2: state = 1; break;
    case 3:
      marker.Clear();
      state = 1;
      break;
    case 4:
      PROFSCHNLINLOES(cutLine);
      state = 1;
      break;
    default: break;
  }
  closingForm = value;
  UpdateState(view);
  return 1;
}

void Cmd_EING_PROF_5::AddPoint(double x, double y) {
  switch (state) {
    case 0:
      PROFABSCHLWAHL(x, y, profiles, endMarker, endFigure, endSide);
      if (profiles > 0) state = closingForm == kClosingSquare ? 1 : 2;
      break;
    case 2:
      marker.Clear();
      marker.SetXY(x, y);
      state = 3;
      break;
    case 3: {
      double first[2] = {0, 0};
      marker.GetPoint(first[0], first[1]);
      PROFSCHNLIN(first[0], first[1], x, y, cutLine);
      if (cutLine > 0) {
        marker.Clear();
        state = 4;
      }
      break;
    }
    default: break;
  }
  inputActive = state > 0 ? 1 : 0;
}

void Cmd_EING_PROF_5::UndoPoint() {
  switch (state) {
    case 3:
      marker.Clear();
      state = 2;
      break;
    case 4:
      PROFSCHNLINLOES(cutLine);
      state = 2;
      break;
    default: Clear(); break;
  }
  inputActive = state > 0 ? 1 : 0;
}

void Cmd_EING_PROF_5::Finish() {
  if (state != 1 && state != 4) return;
  PROFABSCHLENDE(profiles, endFigure, endSide, state == 4 ? cutLine : 0);
  Clear();
}

void Cmd_EING_PROF_5::Reset() {
  Clear();
  Cmd_EinPunkt::Reset();
}

Cmd_EING_PROF_6::Cmd_EING_PROF_6()
    : SelectionRoutineCommand({kRebuildBar, kSelectionMethod, 13184, 13185, 13186, kProfilesOnly, PROFNEUWAHL}) {}

Cmd_EING_PROF_7::Cmd_EING_PROF_7()
    : SelectionRoutineCommand({kDissolveBar, kSelectionMethod, 13187, 13188, 13189, kProfilesOnly, PROFLOESEN}) {}

Cmd_EING_PROF::Cmd_EING_PROF() {
  choiceParam = kParProfileMode;
  subCount = kModes;
  SetSub(1, std::make_unique<Cmd_EING_PROF_1>());
  SetSub(kModePath, std::make_unique<Cmd_EING_PROF_2>());
  SetSub(3, std::make_unique<Cmd_EING_PROF_3>());
  SetSub(4, std::make_unique<Cmd_EING_PROF_4>());
  SetSub(5, std::make_unique<Cmd_EING_PROF_5>());
  SetSub(kModeRebuild, std::make_unique<Cmd_EING_PROF_6>());
  SetSub(kModeDissolve, std::make_unique<Cmd_EING_PROF_7>());
}
