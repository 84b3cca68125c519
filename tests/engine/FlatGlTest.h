#pragma once
// A GL test that draws flat in the unit square: the engine's runtime and
// graphics started, no lighting and no depth test, identity matrices, a
// black clear colour. Each test clears what it needs.
#include "engine/GlContextFixture.h"

#include "Vexa/Runtime.h"

#include <GL/glew.h>

namespace vexatest {

class FlatGlTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        dadozur::ensureRuntime();
        dadozur::initialiseGraphicsOnce();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
    }
};

} // namespace vexatest
