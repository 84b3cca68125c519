#include "params/HeightPick.h"

namespace {

int32_t g_first = 0;
int32_t g_second = 0;
int32_t g_useSecond = 0;

}  // namespace

void SetHeightPickParams(int32_t first, int32_t second) {
  g_first = first;
  g_second = second;
  g_useSecond = 0;
}

int32_t NextHeightPickParam() {
  if (g_second < 1) return g_first;
  const int32_t id = g_useSecond ? g_second : g_first;
  g_useSecond = !g_useSecond;
  return id;
}

int32_t PeekHeightPickParam() { return g_second < 1 || !g_useSecond ? g_first : g_second; }

void GetHeightPickParams(int32_t& first, int32_t& second) {
  first = g_first;
  second = g_second;
}
