#include "kernel/texture_access.h"

#include "app/InstalledService.h"
#include "kernel/material_record.h"
#include "kernel/texture_map.h"

namespace {
SurfaceTextures g_default;
SurfaceTextures* g_installed = &g_default;
}  // namespace

bool SurfaceTextures::FLMATLES(int32_t handle, SurfaceTexture& texture) {
  if (handle < 1) return false;
  const AoPar::FlMat m(handle);
  if (m.texture < 1) return false;
  const TexturMap map(m.texture);
  texture = SurfaceTexture{};
  if (map.directionX != 0 || map.directionY != 0 || map.directionZ != 0) {
    texture.direction[0] = map.directionX;
    texture.direction[1] = map.directionY;
    texture.direction[2] = map.directionZ;
  }
  texture.angle = map.angle;
  return true;
}

void SurfaceTextures::FLMATSCHREIB(int32_t handle, const SurfaceTexture& texture) {
  if (handle < 1) return;
  const AoPar::FlMat m(handle);
  if (m.texture < 1) return;
  int32_t arrangement = 1;
  double values[8];
  GETMAPPAR(m.texture, arrangement, values);
  for (int k = 0; k < 3; ++k) values[k] = texture.direction[k];
  values[3] = texture.angle;
  PUTMAPPAR(m.texture, arrangement, values);
}

int32_t SurfaceTextures::FLMATNEU(const int16_t description[6]) {
  int32_t record = 0;
  PUTFLMAT(record, description, 0);
  return record;
}

// Compiled macros are not run yet (MacroIsRunning is always false), so the
// macro mode word is never 1.
int32_t SurfaceTextures::GETMAKROMOD() { return 0; }

SurfaceTextures& Textures() { return *g_installed; }
SurfaceTextures* SetSurfaceTextures(SurfaceTextures* textures) {
  return InstallService(g_installed, g_default, textures);
}
