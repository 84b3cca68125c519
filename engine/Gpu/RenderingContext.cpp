#include "Gpu/RenderingContext.h"

#include "Status/Exception.h"
#include "Thread/Semaphore.h"
#include "Vexa/Runtime.h"

#include <EGL/egl.h>
#include <GL/glew.h>
#include <GL/glx.h>

#include <cstdio>
#include <new>

namespace dadozur {

namespace {

const char* const source = "Gpu/RenderingContext";

struct Registry {
  RenderingContext* shared = nullptr;
  bool creatingShared = false;
  DynamicArray<RenderingContext*> contexts;
};

Registry& registry() {
  static auto* r = new Registry;  // lives until the process ends
  return *r;
}

}  // namespace

void* RenderingContext::currentGLContext() {
  if (EGLContext egl = eglGetCurrentContext(); egl != EGL_NO_CONTEXT) return egl;
  return glXGetCurrentContext();
}

RenderingContext* RenderingContext::getSharedContext() { return registry().shared; }

const DynamicArray<RenderingContext*>& RenderingContext::getRegisteredContexts() { return registry().contexts; }

RenderingContext::RenderingContext(void* window, void* deviceContext, void* glContext)
    : deviceContext(deviceContext), glContext(glContext), window(window) {
  registerContext();
}

RenderingContext::RenderingContext(void* window, void* glContext)
    : deviceContext(window), glContext(glContext), window(window) {
  registerContext();
}

RenderingContext::~RenderingContext() = default;

void RenderingContext::registerContext() {
  keepCurrent = false;
  Registry& r = registry();
  if (r.creatingShared) return;
  Semaphore* lock = runtimeInstance ? runtimeInstance->renderingContextLock : nullptr;
  SemaphoreLock guard(lock);
  if (lock) guard.acquire(5000, "RenderingContext::RenderingContext(...)");
  if (!r.shared) {
    // The shared context stands over the first context the host made; the
    // host shares every later context with it when it creates them.
    r.creatingShared = true;
    r.shared = new (std::nothrow) RenderingContext(window, deviceContext, glContext);
    r.creatingShared = false;
    if (!r.shared) throw new OutOfMemoryException(source, 81);
    r.shared->makeUncounted();
  }
  r.contexts.push(this);
}

void RenderingContext::swapBuffers() { glFinish(); }

void RenderingContext::releaseCurrent() {
  if (keepCurrent) return;
  if (eglGetCurrentContext() != EGL_NO_CONTEXT)
    eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

}  // namespace dadozur
