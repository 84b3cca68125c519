#pragma once

// The packed culling value: bits 0-3 the render culling, bits 4-7 the culling
// the light mapper applies. Codes 1 "BC" (back), 2 "NC" (none), 3 "FC" (front),
// 4 "FB" (front and back).

#include <GL/glew.h>

#include <cstdint>
#include <ostream>

namespace dadozur {

struct RenderState;

class CullingMode {
 public:
  CullingMode() { setCM(33); }
  CullingMode(int32_t value) { setCM(value); }  // NOLINT: built from the exported int freely

  void setCM(int32_t value);
  int32_t getCM() const { return value_; }
  int32_t getRenderCM() const { return value_ & 0xF; }
  int32_t getLMCM() const { return (value_ >> 4) & 0xF; }

  bool operator==(const CullingMode& o) const { return value_ == o.value_; }
  bool operator!=(const CullingMode& o) const { return value_ != o.value_; }

 private:
  int32_t value_ = 0x21;
};

std::ostream& operator<<(std::ostream& os, const CullingMode& mode);

// Set when the library is loaded; the default of triangle properties.
extern CullingMode defaultCullingMode;

// Sets GL face culling for the mode. cullFaceEnabled and cullFace are the
// caller's record of the GL state; GL is called only where it differs.
void setupCullingMode(CullingMode mode, const RenderState& state, bool& cullFaceEnabled, GLenum& cullFace);

}  // namespace dadozur
