# The offscreen OpenGL fixture every engine GL test links (GlContextFixture.h
# says how to use it), and the GL tests of the runtime and the textures.
add_library(vexa_gl_fixture STATIC ${CMAKE_CURRENT_SOURCE_DIR}/GlContextFixture.cpp)
target_include_directories(vexa_gl_fixture PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(vexa_gl_fixture PUBLIC vexa_internal GTest::gtest PRIVATE tirk_options)

vexa_gl_test(runtime)
