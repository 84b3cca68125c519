# File-reader fuzzers of the engine's images, resource files and registry; the
# interesting inputs live as fixtures under
# tests/data/engine/ and are replayed by the unit tests.
tirk_fuzzer(fuzz_engine_png SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_png.cpp LIBS vexa_internal CORPUS engine/fuzz_png)
tirk_fuzzer(fuzz_engine_resource SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_resource.cpp LIBS vexa_internal CORPUS engine/fuzz_resource)
tirk_fuzzer(fuzz_engine_registry SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_registry.cpp LIBS vexa_internal CORPUS engine/fuzz_registry)
