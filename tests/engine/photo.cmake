# Photo rendering with a stand-in POV-Ray (tests/commands/pov/fake_povray.cpp),
# whose path the test is built with: it finds it however it is run.
tirk_test(test_engine_tirkphoto SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tirkphoto_check.cpp LIBS vexa_internal)
target_compile_definitions(test_engine_tirkphoto PRIVATE TIRK_FAKE_POVRAY="$<TARGET_FILE:fake_povray>")
add_dependencies(tests_engine fake_povray)
