#pragma once

// The viewport and projection through which a frame is drawn: sets up the GL
// state once, and applies viewport, scissor box and projection per frame.
// Written to and read from a scene as the element "view".

#include "Gpu/RenderingContext.h"
#include "Scene/OrthogonalProjection.h"
#include "Vexa/Object.h"
#include "Vexa/Pointer.h"
#include "Xml/Storable.h"

namespace dadozur {

struct RenderState;

class VexaView : public Storable, public virtual VexaObject {
 public:
  VEXA_CLASS_NAME(VexaView)

  static constexpr int kPerspective = 0;
  static constexpr int kOrthogonal = 1;
  static constexpr int kCustom = 2;

  VexaView(VexaObject* owner, RenderingContext* context, float r, float g, float b, float a);
  // Clear colour from the engine defaults.
  VexaView(VexaObject* owner, RenderingContext* context);
  ~VexaView() override;

  RenderingContext* getContext() const { return context.get(); }
  void setOrigin(int x, int y);
  void setSize(int width, int height);
  void setAspectRatio(double a);
  void setProjectionMode(int mode) { projectionMode = mode; }
  int getProjectionMode() const { return projectionMode; }
  void setCustomProjection(const double* matrix);
  void setOrthoWidth(double width);
  void setOrthoHeight(double height);
  void setOrthogonal(double left, double right, double bottom, double top, double nearPlane, double farPlane);
  void setNearPlane(double d);
  void setFarPlane(double d);
  double getNearPlane() const { return nearPlane; }
  double getFarPlane() const { return farPlane; }
  double getOrthoWidth() const { return orthoWidth; }
  void setClearColor(float r, float g, float b, float a);

  // Client arrays, shading, clear values, depth test, texturing, colour
  // material, alpha test, culling and light 0 from the engine defaults.
  void setUpGL();
  // Viewport and scissor box (main pass only), then the projection of the mode.
  void apply(RenderState& state);

  // The element "view": viewport, planes, clear colour and projection mode,
  // the custom matrix and the orthogonal box.
  void save(SaveContext& context) override;
  // Missing attributes take their defaults; the orthogonal box is not read
  // (nor rebuilt from the width), and an unknown mode keeps the current one.
  void initFromXml(SaveContext& context) override;

  Pointer<VexaObject> owner;
  Pointer<RenderingContext> context;
  int origin[2] = {0, 0};
  int size[2] = {0, 0};
  double aspectRatio = 1.0;
  double nearPlane = 0.09;
  double farPlane = 1.0e7;
  int projectionMode = kPerspective;
  double customProjection[16] = {};
  OrthogonalProjection orthogonalProjection;
  double orthoWidth = 10.0;
  float clearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};

 private:
  void initialise();
};

}  // namespace dadozur
