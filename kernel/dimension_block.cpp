#include "kernel/dimension_block.h"

#include "app/InstalledService.h"
#include "kernel/kernel_state.h"
#include "store/FontNumbers.h"
#include "store/MemMem.h"

#include <cmath>
#include <cstring>

KernelDimensionBlock CBEMA{};

namespace {
DimensionServices g_default;
DimensionServices* g_installed = &g_default;
}  // namespace

float ParamReal(const int32_t* words, int32_t index) {
  float f = 0;
  std::memcpy(&f, &words[index], sizeof f);
  return f;
}

void SetParamReal(int32_t* words, int32_t index, float value) { std::memcpy(&words[index], &value, sizeof value); }

namespace {

// sin 5 degrees.
double g_readableSine = 0.08715574274765826;

}  // namespace

void SetReadableTextAngle(double angle) { g_readableSine = std::cos(kKernelPi / 2 - angle); }

int32_t LESEKIPP(const double& dx, const double& dy) {
  if (dx < -g_readableSine) return 1;
  if (dx < g_readableSine && dy < 0) return 1;
  return 0;
}

void DimensionServices::TEXTBOXD(int32_t n, double height, double widthFactor, double slant, double box[4]) {
  const double width = n * height * (widthFactor > 0 ? widthFactor : 1.0);
  const double lean = height * std::tan(slant);
  box[0] = std::fmin(0.0, lean);
  box[1] = 0;
  box[2] = width + std::fmax(0.0, lean);
  box[3] = height;
}
int32_t DimensionServices::MAPFONTNRCP(int32_t fileFont) { return ::MapFontNrCp(fileFont); }
bool DimensionServices::OpeningDimension(int32_t, double*, int32_t& text) {
  text = 0;
  return false;
}
void DimensionServices::BEMTXTGETW(int32_t, double& a, double& b) { a = b = 0; }
int32_t DimensionServices::BEMTXTPUTW(int32_t, double, double) { return 0; }
void DimensionServices::SetOpeningText(int32_t, int32_t) {}
void DimensionServices::MEMLOESI(int32_t handle) {
  int32_t h = handle;
  if (h > 0) ::MEMLOESI(h);
}

DimensionServices& Dimensions() { return *g_installed; }
DimensionServices* SetDimensionServices(DimensionServices* services) {
  return InstallService(g_installed, g_default, services);
}
