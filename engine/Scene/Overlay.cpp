#include "Scene/Overlay.h"

#include "Core/CoreRuntime.h"
#include "Scene/RenderState.h"

#include <GL/glew.h>

namespace dadozur {

BoxOverlay::BoxOverlay(int32_t objectId, float x0, float y0, float x1, float y1, float r, float g, float b, float a,
                       CoreTexture* texture, double depth)
    : OverlayInterface(objectId, depth),
      color{r, g, b, a},
      x0(x0),
      y0(y0),
      x1(x1),
      y1(y1),
      texture(texture ? texture : coreDefaultTexture()) {}

void BoxOverlay::renderGL(RenderState& state) {
  if (!enabled) return;
  const bool blend = color[3] < 1.0f;
  if (blend) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
  }
  glDisable(GL_DEPTH_TEST);
  glColor4fv(color);
  texture->enable(state);
  GLCallOverrides& hooks = *state.glCallOverrides;
  glBegin(GL_QUADS);
  hooks.texCoord2f(0.0f, 0.0f);
  glVertex2f(x0, y0);
  hooks.texCoord2f(1.0f, 0.0f);
  glVertex2f(x1, y0);
  hooks.texCoord2f(1.0f, 1.0f);
  glVertex2f(x1, y1);
  hooks.texCoord2f(0.0f, 1.0f);
  glVertex2f(x0, y1);
  glEnd();
  if (blend) glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  texture->disable(state);
  state.textureStateChanged = true;
}

}  // namespace dadozur
