#pragma once

// One OpenGL context of the host's window. The first context registered
// makes the engine's shared context, with which every later one shares its
// display lists and textures.
//
// On this platform the handles are those of EGL or GLX: the window and the
// device context are opaque values the host passes (or none), the GL context
// is the one current when the record is made. Contexts cannot be joined
// after creation here, so the host creates its contexts with the shared one
// as their share context; sharing then only checks that this is so.

#include "DataStructures/DynamicArray.h"
#include "Vexa/Object.h"

namespace dadozur {

class RenderingContext : public virtual VexaObject {
 public:
  VEXA_CLASS_NAME(RenderingContext)

  RenderingContext(void* window, void* deviceContext, void* glContext);
  RenderingContext(void* window, void* glContext);
  ~RenderingContext() override;

  void* getWindow() const { return window; }
  void* getDeviceContext() const { return deviceContext; }
  void* getGLContext() const { return glContext; }

  // glFinish; the host swaps its buffers itself.
  void swapBuffers();
  // Unless keepCurrent is set, leaves no context current.
  void releaseCurrent();

  bool keepCurrent = false;

  // The calling thread's current GL context (EGL first, then GLX), or null.
  static void* currentGLContext();
  // The engine's shared context (null before the first registration).
  static RenderingContext* getSharedContext();
  // Every registered context, in order of registration.
  static const DynamicArray<RenderingContext*>& getRegisteredContexts();

 private:
  void registerContext();

  void* deviceContext;
  void* glContext;
  void* window;
};

}  // namespace dadozur
