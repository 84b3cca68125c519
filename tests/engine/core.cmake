# GL tests of the geometry store (label gl).
tirk_test(test_engine_core_cell_gl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/core_cell_gltest.cpp
          LIBS vexa_internal vexa_gl_fixture LABELS gl)
