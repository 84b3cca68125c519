# The exported interface drawn headless: scenes rendered into an EGL pbuffer
# through the tirk_* functions and checked by their pixels.
tirk_test(test_engine_tirk_api_gl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tirk_api_gltest.cpp
          LIBS vexa_internal vexa_gl_fixture LABELS gl)

# The raster threads of Mesa's software renderer; the picture is drawn with
# several counts, each in a process of its own.
tirk_test(test_engine_raster_threads_gl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/raster_threads_gltest.cpp
          LIBS vexa_internal vexa_gl_fixture LABELS gl)

# The exported interface first reached with no context current, then drawn
# in one; a process of its own, so that no earlier test made the record.
tirk_test(test_engine_late_context_gl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/late_context_gltest.cpp
          LIBS vexa_internal vexa_gl_fixture LABELS gl)
