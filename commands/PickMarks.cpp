#include "commands/PickMarks.h"

#include "kernel/KernelServices.h"
#include "kernel/list_walkers.h"
#include "store/MemMem.h"

namespace {

// Draw modes of ZEIGELEM.
constexpr int32_t kDrawNormal = 1;
constexpr int32_t kDrawMarked = 2;

int32_t g_figures = 0;
int32_t g_walls = 0;

}  // namespace

void MarkPick(int32_t figure, int32_t wall) {
  g_figures = LISPUSH(g_figures, figure);
  g_walls = LISPUSH(g_walls, wall);
  if (figure > 0) Services().ZEIGELEM(figure, kDrawMarked);
}

void UnmarkLastPick(int32_t& figure, int32_t& wall) {
  figure = 0;
  wall = 0;
  if (g_figures <= 0) return;
  g_figures = LISPOP(g_figures, figure);
  if (g_walls > 0) g_walls = LISPOP(g_walls, wall);
  if (figure > 0) Services().ZEIGELEM(figure, kDrawNormal);
}

void UnmarkAllPicks() {
  while (g_figures > 0) {
    int32_t figure = 0, wall = 0;
    UnmarkLastPick(figure, wall);
  }
  DELLIS(g_walls);
}

int32_t PickMarkCount() { return LENLIS(g_figures); }

void ResetPickMarks() {
  g_figures = 0;
  g_walls = 0;
}
