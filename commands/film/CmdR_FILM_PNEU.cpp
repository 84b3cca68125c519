#include "commands/film/CmdR_FILM_PNEU.h"

#include <memory>

#include "app/ErrorReport.h"
#include "commands/CursorTrack.h"
#include "commands/GraphikInput.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "commands/film/FilmHost.h"
#include "commands/film/FilmPathPicks.h"
#include "commands/film/FilmSettingsCommands.h"
#include "graphics/GraphikOutput.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmPathBackEnds.h"
#include "model/film/FilmPfad.h"
#include "model/film/FilmSettings.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/film/FilmPath.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kUndoKind = 2;
constexpr int32_t kMode = 5591;
constexpr int32_t kHeight = 5581;
constexpr int32_t kPathName = 5142;
constexpr int32_t kAngle = 5582, kFocalLength = 5594, kTilt = 5584, kDistance = 5586, kRounding = 5588;
constexpr int32_t kPathDialog = 1684;
constexpr int32_t kNothing = 10001;
constexpr int32_t kNoElement = 10006;
constexpr int32_t kPathSlot = 4;

int32_t ListLength(int32_t list) {
  int32_t n = 0;
  for (int32_t cursor = list, v = 0; LISNEXT(cursor, v) != 0;) ++n;
  return n;
}

// The two points the rubber band of modes 1 and 3 draws its lines from (0
// none).
int32_t g_rubber[2] = {0, 0};

void RubberLines(GraphikOutput& output, CursorTrack& track, int32_t) {
  for (int32_t p : g_rubber) {
    if (p <= 0) continue;
    double x = 0, y = 0, z = 0;
    GETPKTP(p, x, y, z);
    output.DrawLine(x, y, track.effectiveX, track.effectiveY);
  }
}

// The film path segment at the point: path, segment (its line), the
// segment's two points and the snapped point; false when none.
bool PickSegment(double x, double y, int32_t& path, int32_t& segment, int32_t ends[2], double at[3]) {
  VisitorSnap visitor;
  VisFilter1::FPfad filter(&visitor);
  RunVisitorFiltered(visitor, &filter, Punkt3D(x, y, 0.0), ActiveWindowBox());
  if (visitor.foundFlag != 1) return false;
  path = visitor.snapInfo.GetPathElem(0);
  segment = visitor.snapInfo.GetLast2DFigure();
  ends[0] = visitor.snapInfo.numbers[0];
  ends[1] = visitor.snapInfo.numbers[1];
  visitor.snapInfo.GetPoint(&at[0], &at[1], &at[2]);
  if (path <= 0) return false;
  const ObjEntry e = ReadObj(path);
  return path > 0 && e.cls == Ao::FPfad::kObjClass && e.type == Ao::FPfad::kTypeCode;
}

// The camera values of a film sequence and its camera into the parameters.
void CameraValuesToParameters(int32_t sequence, int32_t camera) {
  if (sequence > 0) {
    const ObjEntry e = ReadObj(sequence);
    int32_t first = 0, second = 0;
    double rounding = 0;
    if (e.rec > 0) {
      GETFILMSQ(e.rec, first, second, rounding);
      SetParDouble(kRounding, rounding);
    }
  }
  if (camera > 0) {
    const ObjEntry e = ReadObj(camera);
    if (e.rec <= 0) return;
    int32_t kind = 0, eye = 0, target = 0;
    double distance = 0, angle = 0, tilt = 0;
    GETKAMERA(e.rec, kind, eye, target, distance, angle, tilt);
    SetParDouble(kAngle, angle);
    SetParInt(kFocalLength, FocalLengthOfAngle(angle));
    SetParDouble(kTilt, tilt);
    SetParDouble(kDistance, distance);
  }
}

}  // namespace

CmdR_FILM_PNEU::CmdR_FILM_PNEU() {
  SetSubs<CmdR_FILM_PNEU_1, CmdR_FILM_PNEU_2, CmdR_FILM_PNEU_3, CmdR_FILM_PNEU_4, CmdR_FILM_PNEU_5>(kMode);
}

// ---- 1 and 3 placing a key point

FilmKeyPointPlacing::FilmKeyPointPlacing(const KeyPointEdit& edit) : Cmd_EinPunkt(2306, kUndoKind), m_edit(edit) {
  cursorFlag = 1;
  heightParam1 = kHeight;
  tirk::res::LoadText16(prompt, edit.pickPrompt);
}

void FilmKeyPointPlacing::GetPrompt(std::u16string&) {
  g_rubber[0] = g_rubber[1] = 0;
  m_path = m_item = 0;
}

void FilmKeyPointPlacing::ShowPrompt(GraphikInput& view) {
  tirk::res::LoadText16(prompt, inputActive == 0 ? m_edit.pickPrompt : m_edit.placePrompt);
  view.SetPrompt(prompt);
  view.SetCursorMode(1, 1);
  if (inputActive == 0) return;
  double base[2] = {0, 0};
  m_marker.GetPoint(base[0], base[1]);
  ShowFigureFeedback(view, base, -2, RubberLines);
}

void FilmKeyPointPlacing::AddPoint(double x, double y) {
  if (inputActive == 0) {
    int32_t path = 0, item = 0, ends[2] = {};
    double at[3] = {};
    if (!m_edit.pick(x, y, path, item, ends, at)) return;
    m_path = path;
    m_item = item;
    g_rubber[0] = ends[0];
    g_rubber[1] = ends[1];
    m_marker.Set3D(at[0], at[1], at[2]);
    SetParDouble(kHeight, at[2]);
    inputActive = 1;
    return;
  }
  m_marker.Clear();
  m_edit.place(m_path, m_item, x, y, ParDouble(kHeight, 1.7));
  Drop();
}

void FilmKeyPointPlacing::UndoPoint() {
  if (inputActive == 0) return;
  m_marker.Clear();
  Drop();
}

void FilmKeyPointPlacing::Reset() {
  m_marker.Clear();
  Drop();
  Cmd_EinPunkt::Reset();
}

void FilmKeyPointPlacing::Drop() {
  g_rubber[0] = g_rubber[1] = 0;
  m_path = m_item = 0;
  inputActive = 0;
}

namespace {

// A segment with room for one more key point: a path holds at most 100
// segments.
bool PickInsertion(double x, double y, int32_t& path, int32_t& item, int32_t ends[2], double at[3]) {
  if (!PickSegment(x, y, path, item, ends, at)) return false;
  const ObjEntry e = ReadObj(path);
  int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
  GETFPFAD(e.rec, layer, name, figures, sequences, settings);
  return ListLength(figures) < FilmPfad::kMaxElements;
}

void Insert(int32_t path, int32_t item, double x, double y, double z) { FILMPKTEINF(path, item, x, y, z); }

}  // namespace

CmdR_FILM_PNEU_1::CmdR_FILM_PNEU_1() : FilmKeyPointPlacing({13552, 13553, PickInsertion, Insert}) {}

// ---- 2 removing key points

CmdR_FILM_PNEU_2::CmdR_FILM_PNEU_2() : Cmd_EinPunkt(2307, kUndoKind) { tirk::res::LoadText16(prompt, 13554); }

void CmdR_FILM_PNEU_2::GetPrompt(std::u16string&) {
  tirk::res::LoadText16(prompt, 13554);
  m_path = m_list = m_count = 0;
  inputActive = 0;
}

void CmdR_FILM_PNEU_2::AddPoint(double x, double y) {
  FILMPKTLWAHL(x, y, m_path, m_list, m_count);
  inputActive = m_count >= 1 ? 1 : 0;
}

void CmdR_FILM_PNEU_2::UndoPoint() {
  FILMPKTLZUR(m_path, m_list, m_count);
  inputActive = m_count > 0 ? 1 : 0;
}

void CmdR_FILM_PNEU_2::Finish() {
  if (m_count > 0) {
    int32_t held = 0;
    NIMMMARKLIS(held, 1);
    NIMMMARKLIS(held, kPathSlot);
    DELLIS(held);
    FILMPKTLOES(m_path, m_list);
  }
  m_path = m_list = m_count = 0;
  inputActive = 0;
}

void CmdR_FILM_PNEU_2::Reset() {
  FILMPKTLABBR(m_list);
  m_path = m_list = m_count = 0;
  inputActive = 0;
  Cmd_EinPunkt::Reset();
}

// ---- 3 moving a key point

namespace {

bool PickKeyPoint(double x, double y, int32_t& path, int32_t& item, int32_t ends[2], double at[3]) {
  at[0] = x;
  at[1] = y;
  at[2] = 0;
  FILMPKTVWAHL(at[0], at[1], at[2], path, item, ends[0], ends[1]);
  return path > 0;
}

void Move(int32_t path, int32_t item, double x, double y, double z) { FILMPKTVERS(path, item, x, y, z); }

}  // namespace

CmdR_FILM_PNEU_3::CmdR_FILM_PNEU_3() : FilmKeyPointPlacing({13556, 13557, PickKeyPoint, Move}) {}

// ---- 4 camera values at a key point

CmdR_FILM_PNEU_4::CmdR_FILM_PNEU_4() : Cmd_EinPunkt(2319, kUndoKind) { tirk::res::LoadText16(prompt, 13558); }

void CmdR_FILM_PNEU_4::GetPrompt(std::u16string&) { tirk::res::LoadText16(prompt, 13558); }

void CmdR_FILM_PNEU_4::AddPoint(double x, double y) {
  double px = x, py = y;
  int32_t path = 0, key = 0, sequence = 0, camera = 0;
  FILMPKTPWAHL(px, py, path, key, sequence, camera);
  if (path < 1) {
    ShowError(nullptr, kNothing, 0);
    return;
  }
  const double angle = ParDouble(kAngle), tilt = ParDouble(kTilt), distance = ParDouble(kDistance),
               rounding = ParDouble(kRounding);
  const int32_t focal = ParInt(kFocalLength, 50);
  CameraValuesToParameters(sequence, camera);
  FilmHost* host = GetFilmHost();
  if (host && host->RunCameraParameters(kPathDialog) == 1) FILMPKTPAR(path, key);
  SetParDouble(kAngle, angle);
  SetParInt(kFocalLength, focal);
  SetParDouble(kTilt, tilt);
  SetParDouble(kDistance, distance);
  SetParDouble(kRounding, rounding);
}

// ---- 5 name and film settings of a path

CmdR_FILM_PNEU_5::CmdR_FILM_PNEU_5() : Cmd_EinPunkt(2320, kUndoKind) { tirk::res::LoadText16(prompt, 13559); }

void CmdR_FILM_PNEU_5::GetPrompt(std::u16string&) {
  m_path = m_sequence = m_markers = 0;
  tirk::res::LoadText16(prompt, 13559);
}

void CmdR_FILM_PNEU_5::AddPoint(double x, double y) {
  Reset();
  int32_t path = 0, segment = 0, ends[2] = {};
  double at[3] = {};
  if (!PickSegment(x, y, path, segment, ends, at)) path = 0;
  if (path < 1) {
    ShowError(nullptr, kNothing, 0);
    return;
  }
  m_path = path;
  // The film sequence beside the picked segment.
  const ObjEntry e = ReadObj(path);
  int32_t layer = 0, name = 0, figureList = 0, sequenceList = 0, settings = 0;
  GETFPFAD(e.rec, layer, name, figureList, sequenceList, settings);
  for (int32_t figures = figureList, sequences = sequenceList, figure = 0, sequence = 0;
       LISNEXT(figures, figure) != 0 && LISNEXT(sequences, sequence) != 0;) {
    if (figure == segment) {
      m_sequence = sequence;
      break;
    }
  }
  if (Parameter* p = FindParameter(kPathName)) p->SetText(tirk::platform::Utf16ToUtf8(MemGetString(name)));
  if (settings > 0) {
    FilmSettings values;
    values.Load(settings);
    FilmSettingsToParameters(values);
  }
  int32_t first = 0;
  if (m_sequence > 0) {
    const ObjEntry s = ReadObj(m_sequence);
    int32_t second = 0;
    double value = 0;
    if (s.rec > 0) GETFILMSQ(s.rec, first, second, value);
  }
  CameraValuesToParameters(m_sequence, first);
  m_markers = LISPUSH(0, path);
  PUTMARKLIS(m_markers, kPathSlot);
  ZEIGMARKLIS(kPathSlot, 1);
  inputActive = 1;
}

void CmdR_FILM_PNEU_5::Finish() {
  if (m_path < 1)
    ShowError(nullptr, kNoElement, 0);
  else
    StoreFilmPfadSettings(m_path);
  Reset();
}

void CmdR_FILM_PNEU_5::Reset() {
  int32_t held = 0;
  NIMMMARKLIS(held, kPathSlot);
  DELLIS(m_markers);
  m_markers = 0;
  m_path = m_sequence = 0;
  inputActive = 0;
  Cmd_EinPunkt::Reset();
}
