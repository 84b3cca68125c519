# Quads, overlays and the parallel projection drawn into an EGL pbuffer and checked by pixels.
tirk_test(test_engine_shapes_gl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shapes_gltest.cpp
          LIBS vexa_internal vexa_gl_fixture LABELS gl)
