// The exported interface reached first with no OpenGL context current (the
// light-map functions make the per-context record on first need): the view's
// GL defaults go to the first context current at a later call, so a frame
// drawn directly there has colour material, alpha test and the depth test of
// the engine, as it has when the record is made over that context.

#include "engine/GlContextFixture.h"

#include "APIs/TirkAPI.h"
#include "APIs/TirkPerContextData.h"
#include "APIs/Vlm.h"
#include "Gpu/RenderingContext.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace dadozur;

namespace {

int Progress(int, void*) { return 0x3104; }

// In a process of its own: the engine's record and the capability report it
// makes stay there, away from the tests that come after this one. The answer is
// the first default missing (1 ...), or 0.
int FirstMissingDefault() {
  if (findPerContextData() != nullptr || RenderingContext::currentGLContext() != nullptr) return 10;
  vlmRegisterCallback(Progress);
  if (findPerContextData() == nullptr) return 9;
  vexatest::GlContext context(32, 32);
  if (!context.valid() || !context.makeCurrent()) return 8;
  // A fresh context has none of them.
  if (glIsEnabled(GL_COLOR_MATERIAL) || glIsEnabled(GL_ALPHA_TEST)) return 7;
  tirk_set_viewport(0, 0, 32, 32);
  if (!glIsEnabled(GL_COLOR_MATERIAL)) return 1;
  if (!glIsEnabled(GL_ALPHA_TEST)) return 2;
  if (!glIsEnabled(GL_DEPTH_TEST)) return 3;
  GLint depthFunc = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  if (depthFunc != GL_LEQUAL) return 4;
  return 0;
}

TEST(EngineFirstReachedWithoutContext, FirstContextCurrentLaterGetsTheViewsDefaults) {
  // A fresh process, whatever the tests before this one left.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(FirstMissingDefault()), ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
