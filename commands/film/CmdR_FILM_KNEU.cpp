#include "commands/film/CmdR_FILM_KNEU.h"

#include <cmath>

#include "commands/CursorTrack.h"
#include "commands/GraphikInput.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "commands/film/FilmHost.h"
#include "geom/Punkt3D.h"
#include "graphics/RealtimeView.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "model/AoLine.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmPathBackEnds.h"
#include "model/film/FilmSettings.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/film/FilmBackground.h"
#include "params/film/FilmPath.h"
#include "resources/StringTable.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kParamBar = 2263;
constexpr int32_t kUndoKind = 2;
constexpr int32_t kPromptPick = 13562;
constexpr int32_t kPromptMove = 13563;
constexpr int32_t kHeight = 5581;
constexpr int32_t kAngle = 5582, kTilt = 5584, kDistance = 5586;
constexpr int32_t kWidth = 5143, kHeightPixels = 5144;
constexpr int32_t kMirrors = 5758;
constexpr int32_t kRenderMode = 5779;

}  // namespace

CmdR_FILM_KNEU::CmdR_FILM_KNEU() : Cmd_EinPunkt(kParamBar, kUndoKind) {
  heightParam1 = kHeight;
  prompt = tirk::res::Text16(kPromptPick);
}

CmdR_FILM_KNEU::~CmdR_FILM_KNEU() = default;

bool CmdR_FILM_KNEU::Available() const { return GetFilmHost() != nullptr; }

void CmdR_FILM_KNEU::ClearInput() {
  HILFSLINLOES();
  inputActive = 0;
  m_eye = m_target = m_path = m_camera = 0;
  UpdatePreview();
  m_picture.clear();
  m_picture.shrink_to_fit();
  m_pictureWidth = m_pictureHeight = 0;
}

void CmdR_FILM_KNEU::GetPrompt(std::u16string&) {
  FilmHost* host = GetFilmHost();
  if (host && !m_previewOpen) {
    host->OpenCameraPreview([this] { CloseView(); });
    m_previewOpen = true;
  }
  ClearInput();
}

void CmdR_FILM_KNEU::ShowPrompt(GraphikInput& view) {
  tirk::res::LoadText16(prompt, inputActive == 0 ? kPromptPick : kPromptMove);
  view.SetPrompt(prompt);
  view.SetCursorMode(1, 1);
  if (inputActive == 0) return;
  view.SetRubberBand(2, m_eyeOnPicture[0], m_eyeOnPicture[1], -2, 1, 1);
  view.HoldPlacement(m_eyeOnPicture[0], m_eyeOnPicture[1]);
}

void CmdR_FILM_KNEU::AddPoint(double x, double y) {
  if (inputActive != 0) {
    int32_t point = m_target;
    FILMKAMZIEL(x, y, ParDouble(kHeight, 1.7), point);
    m_target = point;
    m_newTarget[0] = x;
    m_newTarget[1] = y;
    UpdatePreview();
    return;
  }
  VisitorSnap visitor;
  VisFilter1::Kamera filter(&visitor);
  RunVisitorFiltered(visitor, &filter, Punkt3D(x, y, 0.0), ActiveWindowBox());
  const int32_t path = visitor.foundFlag == 1 ? visitor.snapInfo.GetPathElem(0) : 0;
  const int32_t camera = visitor.foundFlag == 1 ? visitor.snapInfo.GetPathElem(2) : 0;
  const ObjEntry p = path > 0 ? ReadObj(path) : ObjEntry(), c = camera > 0 ? ReadObj(camera) : ObjEntry();
  if (path > 0 && camera > 0 && p.cls == Ao::FPfad::kObjClass && p.type == Ao::FPfad::kTypeCode &&
      c.cls == Ao::Kamera::kObjClass && c.type == Ao::Kamera::kTypeCode && c.rec > 0) {
    m_path = path;
    m_camera = camera;
    int32_t kind = 0;
    double distance = 0, angle = 0, tilt = 0;
    GETKAMERA(c.rec, kind, m_eye, m_target, distance, angle, tilt);
    SetParDouble(kDistance, distance);
    SetParDouble(kAngle, angle);
    SetParDouble(kTilt, tilt);
    // The line of sight from the eye to the target, the input's only
    // auxiliary object.
    double e[3] = {}, t[3] = {};
    PKTGET(m_eye, e[0], e[1], e[2]);
    PKTGET(m_target, t[0], t[1], t[2]);
    int32_t points[2] = {};
    PKTNEU(e[0], e[1], e[2], points[0]);
    PKTNEU(t[0], t[1], t[2], points[1]);
    int32_t line = 0;
    PUTLIN(line, 2, 1, points);
    HILFSLINLOES();
    SETHILFSGEO(line, 1);
    m_target = points[1];
    double z = 0;
    GETPKTP(m_eye, m_eyeOnPicture[0], m_eyeOnPicture[1], z);
    GETPKTP(m_target, m_newTarget[0], m_newTarget[1], z);
    SetParDouble(kHeight, z);
    inputActive = 1;
  }
  UpdatePreview();
}

void CmdR_FILM_KNEU::OnF1(GraphikInput&) {
  if (inputActive != 0) FILMKAMNEU(m_path, m_camera, m_newTarget[0], m_newTarget[1], ParDouble(kHeight, 1.7));
  ClearInput();
}

void CmdR_FILM_KNEU::Reset() {
  ClearInput();
  Cmd_EinPunkt::Reset();
  if (m_previewOpen) {
    m_previewOpen = false;
    if (FilmHost* host = GetFilmHost()) host->CloseCameraPreview();
  }
}

void CmdR_FILM_KNEU::CloseView() {
  if (!m_previewOpen) return;
  m_previewOpen = false;
  if (FilmHost* host = GetFilmHost()) host->CloseCameraPreview();
}

int32_t CmdR_FILM_KNEU::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  if (id == kAngle || id == kTilt || id == kDistance) UpdatePreview();
  return Cmd_EinPunkt::ParameterChanged(view, id, current);
}

void CmdR_FILM_KNEU::UpdatePreview() {
  FilmHost* host = GetFilmHost();
  if (!m_previewOpen || !host) return;
  if (inputActive == 0 || m_eye <= 0 || m_target <= 0) {
    host->SetCameraPicture(nullptr, 0, 0);
    return;
  }
  Punkt3D e, t;
  PKTGET(m_eye, e.x, e.y, e.z);
  PKTGET(m_target, t.x, t.y, t.z);
  const double angle = ParDouble(kAngle, 0.8), tilt = ParDouble(kTilt, 0), distance = ParDouble(kDistance, 0.5);
  const Punkt3D d = t - e;
  Punkt3D right = Cross(Punkt3D(0, 0, 1), d);
  NormalizePunkt3D(right);
  Punkt3D up = Cross(d, right);
  NormalizePunkt3D(up);
  const Punkt3D tilted = up * std::cos(tilt) + right * std::sin(tilt);
  RealtimeView* view = CurrentRealtimeView();
  if (!view || !view->PrepareForFrames()) return;
  if (ParInt(kRenderMode, 1) == 1) {
    if (view->SceneState() == 0) view->BuildScene();
    if (view->SceneState() == 0) return;
  }
  // The path's own background, without mirroring, for this picture only.
  const FilmBackground background = CurrentFilmBackground();
  const int32_t mirrors = ParInt(kMirrors, 2);
  const ObjEntry p = m_path > 0 ? ReadObj(m_path) : ObjEntry();
  if (p.rec > 0) {
    int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
    GETFPFAD(p.rec, layer, name, figures, sequences, settings);
    if (settings > 0) {
      FilmSettings values;
      values.Load(settings);
      FilmSettingsApplyBackground(values);
    }
  }
  SetParInt(kMirrors, 1);
  const int32_t w = std::max(1, ParInt(kWidth, 320)), h = std::max(1, ParInt(kHeightPixels, 240));
  std::vector<uint8_t> picture(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  bool drawn = false;
  if (auto renderer = view->NewFilmRenderer(picture.data(), w, h)) {
    const double eye[3] = {e.x, e.y, e.z}, target[3] = {t.x, t.y, t.z}, upward[3] = {tilted.x, tilted.y, tilted.z};
    renderer->RenderFrame(eye, target, upward, angle, distance);
    drawn = true;
  }
  CurrentFilmBackground() = background;
  SetParInt(kMirrors, mirrors);
  if (!drawn) return;
  m_picture = std::move(picture);
  m_pictureWidth = w;
  m_pictureHeight = h;
  host->SetCameraPicture(m_picture.data(), w, h);
}
