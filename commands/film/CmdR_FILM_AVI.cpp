#include "commands/film/CmdR_FILM_AVI.h"

#include "commands/film/FilmHost.h"
#include "resources/StringTable.h"

namespace {
constexpr int32_t kParamBar = 2265;
constexpr int32_t kPrompt = 13560;
}  // namespace

CmdR_FILM_AVI::CmdR_FILM_AVI() : F1Command(kParamBar, kPrompt) {}

bool CmdR_FILM_AVI::Available() const { return GetFilmHost() != nullptr; }

int32_t CmdR_FILM_AVI::Point(GraphikInput& view, double, double) { return Execute(view); }

int32_t CmdR_FILM_AVI::Execute(GraphikInput&) {
  if (FilmHost* host = GetFilmHost()) host->RunAviCombination();
  return 1;
}

void Cmd_DLG_FILM_AVI::Run(GraphikInput&, FilmHost& host) { host.RunAviCombination(); }
