#include "Scene/OrthogonalProjection.h"

#include "APIs/TirkReporter.h"
#include "File/File.h"
#include "Vexa/MessageBox.h"

#include <GL/glew.h>

namespace dadozur {

OrthogonalProjection::OrthogonalProjection(float l, float r, float b, float t, float n, float f) { set(l, r, b, t, n, f); }

void OrthogonalProjection::set(float l, float r, float b, float t, float n, float f) {
  left = l;
  right = r;
  bottom = b;
  top = t;
  nearPlane = n;
  farPlane = f;
}

void OrthogonalProjection::renderGL(RenderState&) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(left, right, bottom, top, nearPlane, farPlane);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void OrthogonalProjection::save(SaveContext& context) {
  File* file = TirkReporter::saveStep(context);
  if (!file) return;
  file->write("<orthogonalProjection ");
  file->writeAttribute("left", left);
  file->writeAttribute("right", right);
  file->writeAttribute("bottom", bottom);
  file->writeAttribute("top", top);
  file->writeAttribute("near", nearPlane);
  file->writeAttribute("far", farPlane);
  file->writeLine("/>");
}

void OrthogonalProjection::initFromXml(SaveContext&) {
  showMessageBox("OrthogonalProjection::initFromXml() not implemented", "");
}

}  // namespace dadozur
