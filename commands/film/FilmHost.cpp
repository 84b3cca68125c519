#include "commands/film/FilmHost.h"

#include <utility>

namespace {
FilmHost* g_host = nullptr;
}

FilmHost* SetFilmHost(FilmHost* host) { return std::exchange(g_host, host); }

FilmHost* GetFilmHost() { return g_host; }

int32_t FilmPreviewDivisor(int32_t width, int32_t height) {
  int32_t k = 1;
  while (width / k > 450 || height / k > 450) ++k;
  return k;
}
