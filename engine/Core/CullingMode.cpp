#include "Core/CullingMode.h"

#include "Scene/RenderState.h"

#include <iostream>

namespace dadozur {

CullingMode defaultCullingMode(33);

void CullingMode::setCM(int32_t v) {
  int32_t render = v & 0xF;
  if (render < 1 || render > 4) {
    std::cerr << "Wrong CullingMode at setCM(int)!" << std::endl;
    render = 1;
  }
  int32_t lightMap = v & 0xF0;
  if (lightMap < 0x10 || lightMap > 0x40) {
    std::cerr << "Wrong LM_CullingMode at setCM(int)!" << std::endl;
    lightMap = 0x10;
  }
  value_ = render | lightMap;
}

namespace {
const char* codeText(int32_t code) {
  switch (code) {
    case 1:
      return "BC";
    case 2:
      return "NC";
    case 3:
      return "FC";
    case 4:
      return "FB";
    default:
      return "";
  }
}
}  // namespace

std::ostream& operator<<(std::ostream& os, const CullingMode& mode) {
  return os << codeText(mode.getRenderCM()) << " | LM:" << codeText(mode.getLMCM());
}

void setupCullingMode(CullingMode mode, const RenderState& state, bool& cullFaceEnabled, GLenum& cullFace) {
  int32_t m = mode.getRenderCM();
  if (state.mirrored) {
    if (m == 1)
      m = 3;
    else if (m == 3)
      m = 1;
  }
  if (m == 2) {
    if (cullFaceEnabled) {
      cullFaceEnabled = false;
      glDisable(GL_CULL_FACE);
    }
    return;
  }
  if (!cullFaceEnabled) {
    cullFaceEnabled = true;
    glEnable(GL_CULL_FACE);
  }
  GLenum face = GL_BACK;
  switch (m) {
    case 1:
      face = GL_BACK;
      break;
    case 3:
      face = GL_FRONT;
      break;
    case 4:
      face = GL_FRONT_AND_BACK;
      break;
    default:
      std::cerr << "setupCullingMode: Culling mode not supported!" << std::endl;
      break;
  }
  if (cullFace != face) {
    cullFace = face;
    glCullFace(face);
  }
}

}  // namespace dadozur
