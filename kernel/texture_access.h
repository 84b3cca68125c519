#pragma once

#include <cstdint>

// What the area routines use of the surface material (AoPar::FlMat) and of
// the macro run-time: reading and storing the placement of a material's
// texture map, creating a material from a macro's description, and the
// macro mode. Tests install their own (SetSurfaceTextures).

struct SurfaceTexture {
  double origin[3] = {0, 0, 0};
  double direction[3] = {1e10, 0, 0};  // 1e10 or above: not set
  double angle = 0;                    // rotation angle, radians
};

class SurfaceTextures {
 public:
  virtual ~SurfaceTextures() = default;
  // FLMATLES: false when the material has no texture map. The map keeps no
  // origin: it reads as (0, 0, 0); a direction not placed yet reads as unset.
  virtual bool FLMATLES(int32_t handle, SurfaceTexture& texture);
  // FLMATSCHREIB: the direction and angle into the material's texture map.
  virtual void FLMATSCHREIB(int32_t handle, const SurfaceTexture& texture);
  // FLMATNEU: a new material from six 16-bit values (red, green, blue,
  // transparency, reflection, unused); its handle.
  virtual int32_t FLMATNEU(const int16_t description[6]);
  // GETMAKROMOD: 1 while a macro runs in that mode.
  virtual int32_t GETMAKROMOD();
};
SurfaceTextures& Textures();
SurfaceTextures* SetSurfaceTextures(SurfaceTextures* textures);
