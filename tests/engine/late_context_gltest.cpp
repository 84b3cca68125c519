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

using namespace dadozur;

namespace {

int Progress(int, void*) { return 0x3104; }

TEST(EngineFirstReachedWithoutContext, FirstContextCurrentLaterGetsTheViewsDefaults) {
  if (findPerContextData() != nullptr || RenderingContext::currentGLContext() != nullptr)
    GTEST_SKIP() << "the engine's record was made over a context by an earlier test of this process";
  vlmRegisterCallback(Progress);
  ASSERT_NE(findPerContextData(), nullptr);

  vexatest::GlContext context(32, 32);
  ASSERT_TRUE(context.valid()) << context.error();
  ASSERT_TRUE(context.makeCurrent());
  // A fresh context has none of them.
  ASSERT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
  tirk_set_viewport(0, 0, 32, 32);
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLint depthFunc = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  EXPECT_EQ(depthFunc, GL_LEQUAL);
}

}  // namespace
