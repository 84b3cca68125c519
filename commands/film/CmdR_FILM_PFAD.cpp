#include "commands/film/CmdR_FILM_PFAD.h"

#include "app/PathTable.h"

#include "commands/CursorTrack.h"
#include "commands/GraphikInput.h"
#include "commands/UndoCommands.h"
#include "commands/light/SunParameters.h"
#include "kernel/KernelServices.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/views.h"
#include "model/AoLine.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmPfad.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/film/FilmPath.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kParamBar = 2261;
constexpr int32_t kUndoKind = 2;
constexpr int32_t kPromptFirst = 13550;
constexpr int32_t kPromptNext = 13551;
constexpr int32_t kHeight = 5581;
constexpr int32_t kLayer = 5007;
constexpr int32_t kColour = 5008;
constexpr int32_t kLineType = 5009;
constexpr int32_t kPathName = 5142;
constexpr int32_t kUndoNew = 1000;

}  // namespace

CmdR_FILM_PFAD::CmdR_FILM_PFAD() : Cmd_EinPunkt(kParamBar, kUndoKind) {
  prompt = tirk::res::Text16(kPromptFirst);
  heightParam1 = kHeight;
}

CmdR_FILM_PFAD::~CmdR_FILM_PFAD() = default;

int32_t CmdR_FILM_PFAD::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  if (id == 5031 || id == 5032) {
    if (current != 0)
      ShowPrompt(view);
    else
      m_refreshPending = 1;
    return 1;
  }
  return Cmd_EinPunkt::ParameterChanged(view, id, current);
}

int32_t CmdR_FILM_PFAD::Resume(GraphikInput& view) {
  if (m_refreshPending != 0) {
    m_refreshPending = 0;
    ShowPrompt(view);
  }
  return 1;
}

void CmdR_FILM_PFAD::GetPrompt(std::u16string&) {
  CopyFilmSunParameters(0);
  m_refreshPending = 0;
  m_marker.SetZParam(kHeight);
  m_lines.clear();
  m_points.clear();
}

void CmdR_FILM_PFAD::ShowPrompt(GraphikInput& view) {
  tirk::res::LoadText16(prompt, inputActive != 0 ? kPromptNext : kPromptFirst);
  view.SetPrompt(prompt);
  view.SetCursorMode(1, 1);
  if (inputActive == 0 || m_points.empty()) return;
  // The next segment from the last point, in the current colour.
  double x = 0, y = 0, z = 0;
  GETPKT(m_points.back(), x, y, z);
  view.SetRubberBand(2, x, y, ParInt(kColour, 1), 1, 1);
  view.HoldPlacement(x, y);
}

void CmdR_FILM_PFAD::AddPoint(double x, double y) {
  if (inputActive != 0 && static_cast<int32_t>(m_lines.size()) >= FilmPfad::kMaxElements) return;
  double px = x, py = y, pz = ParDouble(kHeight, 1.7);
  RPROJPKT(px, py, pz);
  if (inputActive != 0 && !m_points.empty()) {
    double lx = 0, ly = 0, lz = 0;
    GETPKT(m_points.back(), lx, ly, lz);
    if (NearlyEqual(lx, px) && NearlyEqual(ly, py) && NearlyEqual(lz, pz)) return;
  }
  int32_t point = 0;
  NEWPKT(px, py, pz, point);
  if (point <= 0) return;
  if (inputActive == 0) {
    m_points.assign(1, point);
    m_marker.SetXY(x, y);
    inputActive = 1;
    return;
  }
  const int32_t ends[2] = {m_points.back(), point};
  for (int32_t p : ends) PktMemAddRef(p, 1, 1);
  int32_t line = 0;
  PUTLIN(line, ParInt(kColour, 1), ParInt(kLineType, 1), ends);
  m_points.push_back(point);
  m_lines.push_back(line);
  Services().ZEIGELEM(line, 1);
}

void CmdR_FILM_PFAD::UndoPoint() {
  if (inputActive == 0) return;
  if (m_lines.empty()) {
    m_marker.Clear();
    ReleasePoints();
    inputActive = 0;
    return;
  }
  const int32_t line = m_lines.back();
  m_lines.pop_back();
  Services().ZEIGELEM(line, 0);
  DELOBJ(line);
  PktMemRelease(m_points.back(), 1, 1);
  m_points.pop_back();
}

void CmdR_FILM_PFAD::Finish() {
  m_marker.Clear();
  if (!m_lines.empty()) {
    int32_t figures = 0;
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
      Services().ZEIGELEM(*it, 0);
      figures = LISPUSH(figures, *it);
    }
    int32_t sequences = 0;
    FPFADKAMERAS(figures, sequences);
    int32_t name = 0;
    if (const Parameter* p = FindParameter(kPathName)) MemPutWString(name, tirk::platform::Utf8ToUtf16(p->GetText(0)));
    FilmSettings settings;
    FilmSettingsFromParameters(settings);
    int32_t obj = 0;
    PUTFPFAD(obj, ParInt(kLayer, 0), name, figures, sequences, settings.StoreNew());
    Services().ZEIGELEM(obj, 1);
    ADDOBJ(obj);
    UndoPushStep(kUndoNew, LISPUSH(0, obj), 0);
    m_lines.clear();
  }
  ReleasePoints();
  inputActive = 0;
  Cmd_EinPunkt::Finish();
}

void CmdR_FILM_PFAD::ReleasePoints() {
  for (int32_t p : m_points) PktMemRelease(p, 1, 1);
  m_points.clear();
}

void CmdR_FILM_PFAD::Reset() {
  m_marker.Clear();
  for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
    Services().ZEIGELEM(*it, 0);
    DELOBJ(*it);
  }
  m_lines.clear();
  ReleasePoints();
  Cmd_EinPunkt::Reset();
}

Cmd_DLG_FILM_PFAD::Cmd_DLG_FILM_PFAD(int32_t id) {
  constexpr int32_t kNewName = 1681;
  constexpr int32_t kFilmPathSlot = 32;
  constexpr int32_t kTitle = 13066;
  constexpr int32_t kFilter = 13036;
  openMode = id == kNewName ? 0 : 1;
  fileParam = kPathName;
  pathSlot = kFilmPathSlot;
  // Camera paths start beside the drawing, not in the program's own folders.
  SetPfad(kFilmPathSlot, GetFilmFolder());
  title = std::string(tirk::res::Text(kTitle));
  filter = std::string(tirk::res::Text(kFilter));
  keepExtension = 1;
}
