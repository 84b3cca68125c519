# Fuzzers of the light-map readers: the light mapper's parameter file and the
# light-map scene package; their kept inputs are replayed in every build.
tirk_fuzzer(fuzz_engine_lightmap_parameters SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_lightmap_parameters.cpp
            LIBS vexa_internal CORPUS engine/fuzz_lightmap_parameters)
tirk_fuzzer(fuzz_engine_lightmap_scene SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_lightmap_scene.cpp
            LIBS vexa_internal CORPUS engine/fuzz_lightmap_scene)
