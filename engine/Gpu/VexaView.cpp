#include "Gpu/VexaView.h"

#include "APIs/TirkReporter.h"
#include "File/File.h"
#include "Scene/RenderState.h"
#include "Vexa/Runtime.h"
#include "Xml/XmlNode.h"

#include <GL/glew.h>

#include <algorithm>
#include <string>

namespace dadozur {

VexaView::VexaView(VexaObject* owner, RenderingContext* context, float r, float g, float b, float a)
    : owner(owner), context(context) {
  setClearColor(r, g, b, a);
  initialise();
}

VexaView::VexaView(VexaObject* owner, RenderingContext* context) : owner(owner), context(context) {
  static const RuntimeSettings defaults;
  const float* c = runtimeInstance ? runtimeInstance->settings.clearColor : defaults.clearColor;
  setClearColor(c[0], c[1], c[2], c[3]);
  initialise();
}

VexaView::~VexaView() = default;

void VexaView::initialise() {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  origin[0] = viewport[0];
  origin[1] = viewport[1];
  size[0] = viewport[2];
  size[1] = viewport[3];
  aspectRatio = size[1] > 0 ? static_cast<double>(size[0]) / size[1] : 1.0;
  projectionMode = kPerspective;
  nearPlane = 0.09;
  farPlane = 1.0e7;
  std::fill(std::begin(customProjection), std::end(customProjection), 0.0);
  setOrthoWidth(10.0);
  initialiseGraphicsOnce();
  setUpGL();
}

void VexaView::setOrigin(int x, int y) {
  origin[0] = x;
  origin[1] = y;
}

void VexaView::setSize(int width, int height) {
  size[0] = width;
  size[1] = height;
  // A window without height keeps a square aspect rather than an infinite one.
  aspectRatio = height > 0 ? static_cast<double>(width) / height : 1.0;
  setOrthoWidth(orthoWidth);
}

void VexaView::setAspectRatio(double a) {
  aspectRatio = a;
  setOrthoWidth(orthoWidth);
}

void VexaView::setCustomProjection(const double* matrix) { std::copy(matrix, matrix + 16, customProjection); }

void VexaView::setOrthoWidth(double width) {
  orthoWidth = width;
  const double h = width / 2;
  const double v = h / aspectRatio;
  orthogonalProjection.set(static_cast<float>(-h), static_cast<float>(h), static_cast<float>(-v), static_cast<float>(v),
                           static_cast<float>(nearPlane), static_cast<float>(farPlane));
}

void VexaView::setOrthoHeight(double height) {
  orthoWidth = height * aspectRatio;
  const double v = height / 2;
  orthogonalProjection.set(static_cast<float>(-(aspectRatio * v)), static_cast<float>(aspectRatio * v),
                           static_cast<float>(-v), static_cast<float>(v), static_cast<float>(nearPlane),
                           static_cast<float>(farPlane));
}

void VexaView::setOrthogonal(double left, double right, double bottom, double top, double n, double f) {
  orthoWidth = right - left;
  orthogonalProjection.set(static_cast<float>(left), static_cast<float>(right), static_cast<float>(bottom),
                           static_cast<float>(top), static_cast<float>(n), static_cast<float>(f));
  nearPlane = n;
  farPlane = f;
}

void VexaView::setNearPlane(double d) {
  nearPlane = d;
  orthogonalProjection.setNear(static_cast<float>(d));
}

void VexaView::setFarPlane(double d) {
  farPlane = d;
  orthogonalProjection.setFar(static_cast<float>(d));
}

void VexaView::setClearColor(float r, float g, float b, float a) {
  clearColor[0] = r;
  clearColor[1] = g;
  clearColor[2] = b;
  clearColor[3] = a;
}

void VexaView::setUpGL() {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glShadeModel(GL_SMOOTH);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
  glClearDepth(1.0);
  glClearStencil(0);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_ALPHA_TEST);
  static const RuntimeSettings defaults;
  const RuntimeSettings& s = runtimeInstance ? runtimeInstance->settings : defaults;
  if (s.cullBackFaces) glEnable(GL_CULL_FACE);
  if (s.normalizeNormals) glEnable(GL_NORMALIZE);
  glLightfv(GL_LIGHT0, GL_AMBIENT, s.lightAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, s.lightDiffuse);
}

void VexaView::apply(RenderState& state) {
  if (state.nestingDepth == 0) {
    glViewport(origin[0], origin[1], size[0], size[1]);
    glScissor(origin[0], origin[1], size[0], size[1]);
  }
  switch (projectionMode) {
    case kPerspective:
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      break;
    case kOrthogonal:
      orthogonalProjection.renderGL(state);
      break;
    case kCustom:
      glMatrixMode(GL_PROJECTION);
      glLoadMatrixd(customProjection);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      break;
    default:
      break;
  }
}

namespace {

const char* const kModeNames[3] = {"projectionPerspective", "projectionOrthogonal", "projectionCustom"};

}  // namespace

void VexaView::save(SaveContext& context) {
  File* file = TirkReporter::saveStep(context);
  if (!file) return;
  file->write("<view ");
  file->writeAttribute("origin", Vec2i(origin[0], origin[1]));
  file->writeAttribute("size", Vec2i(size[0], size[1]));
  file->writeAttribute("aspectRatio", aspectRatio);
  file->writeAttribute("nearPlane", nearPlane);
  file->writeAttribute("farPlane", farPlane);
  file->writeAttribute("orthoWidth", orthoWidth);
  file->writeAttribute("clearColor", Color4f(clearColor[0], clearColor[1], clearColor[2], clearColor[3]));
  const bool known = projectionMode >= kPerspective && projectionMode <= kCustom;
  file->writeAttribute("projectionMode", known ? kModeNames[projectionMode] : "");
  file->writeLine(">");
  file->write("<customProjection ");
  for (int i = 0; i < 16; ++i) file->writeAttribute(("x" + std::to_string(i)).c_str(), customProjection[i]);
  file->writeLine("/>");
  orthogonalProjection.save(context);
  file->writeLine("</view>");
}

void VexaView::initFromXml(SaveContext& context) {
  const XmlNode* element = context.node;
  if (!element || element->getName() != "view") return;
  static const RuntimeSettings defaults;
  const RuntimeSettings& s = runtimeInstance ? runtimeInstance->settings : defaults;
  const Color4f c = element->getAttributeColor4f("clearColor", Color4f(0.0f, 0.0f, 0.0f, 1.0f));
  setClearColor(c.r, c.g, c.b, c.a);
  const Vec2i o = element->getAttributeInt2("origin", Vec2i(0, 0));
  const Vec2i z = element->getAttributeInt2("size", Vec2i(0, 0));
  origin[0] = o.x;
  origin[1] = o.y;
  size[0] = z.x;
  size[1] = z.y;
  aspectRatio = element->getAttributeDouble("aspectRatio", 1.0);
  nearPlane = element->getAttributeDouble("nearPlane", s.nearPlane);
  farPlane = element->getAttributeDouble("farPlane", s.farPlane);
  orthoWidth = element->getAttributeDouble("orthoWidth", 1.0);
  const String mode = element->getAttributeString("projectionMode", "");
  for (int m = kPerspective; m <= kCustom; ++m)
    if (mode == String(kModeNames[m])) projectionMode = m;
  if (const XmlNode* custom = element->getChild("customProjection"))
    for (int i = 0; i < 16; ++i)
      customProjection[i] = custom->getAttributeDouble(("x" + std::to_string(i)).c_str(), 0.0);
}

}  // namespace dadozur
