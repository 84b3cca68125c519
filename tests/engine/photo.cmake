# Photo rendering with a stand-in POV-Ray (tests/commands/pov/fake_povray.cpp).
tirk_test(test_engine_tirkphoto SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tirkphoto_check.cpp LIBS vexa_internal)
set_property(TEST test_engine_tirkphoto APPEND PROPERTY ENVIRONMENT FAKE_POVRAY=$<TARGET_FILE:fake_povray>)
add_dependencies(tests_engine fake_povray)
