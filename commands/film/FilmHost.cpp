#include "commands/film/FilmHost.h"

namespace {
FilmHost* g_host = nullptr;
}

FilmHost* SetFilmHost(FilmHost* host) {
  FilmHost* previous = g_host;
  g_host = host;
  return previous;
}

FilmHost* GetFilmHost() { return g_host; }
