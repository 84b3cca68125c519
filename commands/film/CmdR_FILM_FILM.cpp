#include "commands/film/CmdR_FILM_FILM.h"

#include "app/PathTable.h"
#include "commands/GraphikInput.h"
#include "commands/KernelSnapServices.h"
#include "commands/film/FilmHost.h"
#include "commands/film/FilmPathPicks.h"
#include "kernel/marker_lists.h"
#include "store/MemMem.h"
#include "commands/film/OglFilmProduction.h"
#include "commands/film/PovFilmProduction.h"
#include "graphics/RealtimeView.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/film/FilmPath.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kParamBar = 2264;
constexpr int32_t kUndoKind = 2;
constexpr int32_t kPromptPick = 13564;
constexpr int32_t kPromptMake = 13565;
constexpr int32_t kSnapFilmPath = 54;
constexpr int32_t kScope = 5081;
constexpr int32_t kPathName = 5142;
constexpr int32_t kFilmName = 5597;
constexpr int32_t kRenderer = 5759;
constexpr int32_t kAviFolderSlot = 46;

}  // namespace

int32_t& CurrentFilmPathElement() {
  static int32_t element = 0;
  return element;
}

CmdR_FILM_FILM::CmdR_FILM_FILM() : Cmd_EinPunkt(kParamBar, kUndoKind) {
  prompt = tirk::res::Text16(kPromptPick);
}

bool CmdR_FILM_FILM::Available() const { return GetFilmHost() != nullptr; }

void CmdR_FILM_FILM::ShowPrompt(GraphikInput& view) {
  tirk::res::LoadText16(prompt, inputActive != 0 ? kPromptMake : kPromptPick);
  Cmd_EinPunkt::ShowPrompt(view);
}

void CmdR_FILM_FILM::AddPoint(double x, double y) {
  if (inputActive != 0) return;
  // A camera path on any layer.
  const int32_t scope = ParInt(kScope, 1);
  SetParInt(kScope, 1);
  double px = x, py = y;
  WAHLELEM(kSnapFilmPath, 0, m_picked, px, py);
  SetParInt(kScope, scope);
  int32_t cursor = m_picked, obj = 0;
  if (m_picked <= 0 || LISNEXT(cursor, obj) == 0 || obj <= 0) return;
  if (FilmPfad* path = GetFilmPfad(obj)) {
    m_path = path;
    inputActive = 1;
    CurrentFilmPathElement() = obj;
  }
}

void CmdR_FILM_FILM::OnF1(GraphikInput& input) {
  FilmHost* host = GetFilmHost();
  RealtimeView* view = CurrentRealtimeView();
  if (inputActive == 0 || !m_path || !host) return;
  SetPfad(kAviFolderSlot, GetFilmFolder());
  if (Parameter* name = FindParameter(kFilmName))
    if (const Parameter* path = FindParameter(kPathName)) name->SetText(path->GetText(0));
  if (ParInt(kRenderer, 1) == 1) {
    if (view) MakeOglFilm(*m_path, *view, *host);
  } else if (GraphikOutput* output = input.Output()) {
    MakePovFilm(*m_path, *output, *host);
  }
}

void CmdR_FILM_FILM::GetPrompt(std::u16string&) { m_picked = 0; }

void CmdR_FILM_FILM::Reset() {
  ReleaseFilmPfad();
  m_path = nullptr;
  RESWAHL(m_picked);
  CurrentFilmPathElement() = 0;
  Cmd_EinPunkt::Reset();
}
