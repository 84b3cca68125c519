#include "kernel/texture_standin.h"

#include "store/MemMem.h"

#include <map>

namespace {
std::map<int32_t, SurfaceTexture> g_textures;
SurfaceTextures g_standIn;
SurfaceTextures* g_installed = &g_standIn;
}  // namespace

bool SurfaceTextures::FLMATLES(int32_t handle, SurfaceTexture& texture) {
  const auto it = g_textures.find(handle);
  if (handle < 1 || it == g_textures.end()) return false;
  texture = it->second;
  return true;
}
void SurfaceTextures::FLMATSCHREIB(int32_t handle, const SurfaceTexture& texture) {
  if (handle >= 1) g_textures[handle] = texture;
}
int32_t SurfaceTextures::FLMATNEU(const int16_t description[6]) {
  // A word-store record holding the description, so that handles stay unique.
  int32_t words[6];
  for (int i = 0; i < 6; ++i) words[i] = description[i];
  int32_t handle = 0;
  MEMPUTI(handle, words, 6);
  g_textures[handle] = SurfaceTexture{};
  return handle;
}
int32_t SurfaceTextures::GETMAKROMOD() { return 0; }

SurfaceTextures& Textures() { return *g_installed; }
SurfaceTextures* SetSurfaceTextures(SurfaceTextures* textures) {
  SurfaceTextures* previous = g_installed;
  g_installed = textures ? textures : &g_standIn;
  return previous;
}
void ClearStandInTextures() { g_textures.clear(); }
