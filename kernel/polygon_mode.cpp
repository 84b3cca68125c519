#include "kernel/polygon_mode.h"

namespace {
int32_t g_polygonMode = 0;
}  // namespace

int32_t GETPOLYMOD() { return g_polygonMode; }
void SETPOLYMOD(const int32_t& mode) { g_polygonMode = mode; }
void RESPOLYMOD() { g_polygonMode = 0; }

void POLYMODPAR(const double& value) {
  if (g_polygonMode >= 1) g_polygonMode = value <= 2.0 ? 12 : 28;
}
