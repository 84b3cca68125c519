# Fuzzer of the geometry store's payload readers; its
# interesting inputs are replayed from tests/data/engine/core/ by
# test_engine_core_cell_xml.
tirk_fuzzer(fuzz_engine_core_payload SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_core_payload.cpp LIBS vexa_internal CORPUS engine/core)
