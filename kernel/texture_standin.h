#pragma once

#include <cstdint>

// What the surface-material routines use of the surface material record
// (AoPar::FlMat) and of the macro run-time: reading and storing a
// material's texture data, creating a material from a macro's description,
// and the macro mode. Their owners install them (SetSurfaceTextures); the
// stand-in keeps texture data of its own per handle and knows no macro.

struct SurfaceTexture {
  double origin[3] = {0, 0, 0};
  double direction[3] = {1e10, 0, 0};  // 1e10 or above: not set
  double angle = 0;                    // rotation angle, radians
};

class SurfaceTextures {
 public:
  virtual ~SurfaceTextures() = default;
  // FLMATLES: false when the handle has no texture data.
  virtual bool FLMATLES(int32_t handle, SurfaceTexture& texture);
  virtual void FLMATSCHREIB(int32_t handle, const SurfaceTexture& texture);
  // FLMATNEU: a new material from six 16-bit values; its handle.
  virtual int32_t FLMATNEU(const int16_t description[6]);
  // GETMAKROMOD: 1 while a macro runs in that mode.
  virtual int32_t GETMAKROMOD();
};
SurfaceTextures& Textures();
SurfaceTextures* SetSurfaceTextures(SurfaceTextures* textures);
// The stand-in's data, for tests: forgets every texture.
void ClearStandInTextures();
