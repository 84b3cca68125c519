#include "app/gui/GlOverlay.h"

#include <GL/gl.h>

void DrawRgbaOverFrame(const uint8_t* rgba, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!rgba || width <= 0 || height <= 0) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(x, y, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // The viewport's lower left corner.
  glRasterPos2f(-1.0f, -1.0f);
  glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
}

void GlContextSurface::DirectColour(double r, double g, double b, double a) { glColor4d(r, g, b, a); }

void GlContextSurface::DirectTriangle(const double p[9], const double n[9], const double* st) {
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < 3; ++i) {
    if (st) glTexCoord2dv(st + 2 * i);
    glNormal3dv(n + 3 * i);
    glVertex3dv(p + 3 * i);
  }
  glEnd();
}

void GlContextSurface::DirectDepthWrites(bool on) { glDepthMask(on ? GL_TRUE : GL_FALSE); }

void GlContextSurface::ReadBackPixels(uint8_t* target, int32_t width, int32_t height, int32_t rowLength,
                                      int32_t skipPixels, int32_t skipRows) {
  if (!target || width <= 0 || height <= 0) return;
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
  glPixelStorei(GL_PACK_SKIP_PIXELS, skipPixels);
  glPixelStorei(GL_PACK_SKIP_ROWS, skipRows);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, target);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}
