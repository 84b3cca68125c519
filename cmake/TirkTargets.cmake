# Shared settings and helpers for the project's targets.

find_package(Threads REQUIRED)

# Compile options for the project's own code (not for third-party headers).
add_library(tirk_options INTERFACE)
target_compile_options(tirk_options INTERFACE -Wall -Wextra)
if(TIRK_WERROR)
  target_compile_options(tirk_options INTERFACE -Werror)
endif()
if(TIRK_SANITIZE)
  target_compile_options(tirk_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tirk_options INTERFACE -fsanitize=address,undefined)
endif()
if(TIRK_FUZZ)
  # Coverage for the fuzzers reaches into every library of the project.
  target_compile_options(tirk_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# A static library of the core or GUI layer: tirk_library(NAME SOURCES ... [LIBS ...])
function(tirk_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS} PRIVATE tirk_options)
endfunction()

# A GoogleTest binary registered with CTest:
# tirk_test(NAME SOURCES ... [LIBS ...] [LABELS unit|gui|gl|external ...] [TIMEOUT s] [OPTIMIZED])
# GUI and GL tests get the display that the test script provides (xvfb-run).
# A test's own sources are compiled without optimisation in every build type
# (the libraries under test keep theirs): test code is mostly expanded
# assertion macros, which take long to optimise and gain nothing from it.
# OPTIMIZED keeps the build type's flags, for tests that do heavy work in
# header-only code of their own (reference implementations, oracles).
function(tirk_test name)
  cmake_parse_arguments(A "OPTIMIZED" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT A_LABELS)
    set(A_LABELS unit)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 600)
  endif()
  add_executable(${name} ${A_SOURCES})
  if(TIRK_SANITIZE AND ("gui" IN_LIST A_LABELS OR "gl" IN_LIST A_LABELS))
    # The leak check passes over what the GUI toolkit keeps until the end.
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/ToolkitLeaks.cpp)
  endif()
  if(NOT A_OPTIMIZED)
    # Line tables are enough for a test's backtrace; full debug information
    # stays with Debug builds.
    target_compile_options(${name} PRIVATE -O0 $<$<NOT:$<CONFIG:Debug>>:-g1>)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main tirk_options Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    TIRK_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    TIRK_DATA_DIR="${TIRK_DATA_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  # Each test binary has a temporary folder of its own, so that tests of other
  # build trees running at the same time never share a file.
  set(_tmp ${CMAKE_BINARY_DIR}/test-tmp/${name})
  file(MAKE_DIRECTORY ${_tmp})
  set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}" TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "LC_ALL=C.UTF-8;TIRK_DATA_DIR=${TIRK_DATA_DIR};TMPDIR=${_tmp}")
endfunction()

# A Google Benchmark binary: tirk_bench(NAME SOURCES ... [LIBS ...])
function(tirk_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main tirk_options Threads::Threads)
endfunction()

# A libFuzzer target, built only with -DTIRK_FUZZ=ON and clang:
# tirk_fuzzer(NAME SOURCES ... [LIBS ...])
function(tirk_fuzzer name)
  if(NOT TIRK_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_LIBS} tirk_options)
endfunction()

# The static library of one source folder: every .cpp below it (but for the
# folders named in EXCLUDE) goes in; a folder without sources gives an
# interface library, so dependants can link it already.
# tirk_folder_library(NAME [EXCLUDE dir ...] [LIBS ...])
function(tirk_folder_library name)
  cmake_parse_arguments(A "" "" "EXCLUDE;LIBS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex ${A_EXCLUDE})
    list(FILTER _src EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  if(_src)
    tirk_library(${name} SOURCES ${_src} LIBS ${A_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_LIBS})
  endif()
endfunction()

# One test binary per *_test.cpp file of the calling folder, named
# test_<folder>_<file>: tirk_test_folder(LIBS ... [LABELS ...])
function(tirk_test_folder)
  cmake_parse_arguments(A "" "" "LIBS;LABELS" ${ARGN})
  get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(t ${_tests})
    get_filename_component(_name ${t} NAME_WE)
    string(REGEX REPLACE "_test$" "" _name ${_name})
    tirk_test(test_${_folder}_${_name} SOURCES ${t} LIBS ${A_LIBS} LABELS ${A_LABELS})
  endforeach()
endfunction()
