# Textures, cube maps and the sky box drawn into an EGL pbuffer and checked by pixels.
tirk_test(test_engine_texture_gl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/texture_gltest.cpp
          LIBS vexa_internal vexa_gl_fixture LABELS gl)

# Shader textures on the fixed-function units, and their scene-file element.
tirk_test(test_engine_rttm_texture_gl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rttm_texture_gltest.cpp
          LIBS vexa_internal vexa_gl_fixture LABELS gl)

# Light-mapped textures: the shader's mixing of the light maps against the
# processor's, pixel by pixel, and the packing of single-light maps.
tirk_test(test_engine_rttm_lightmap_gl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rttm_lightmap_gltest.cpp
          LIBS vexa_internal vexa_gl_fixture LABELS gl)
