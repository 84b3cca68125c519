# Shared settings and helpers for the project's targets.

find_package(Threads REQUIRED)

# Compile options for the project's own code (not for third-party headers).
add_library(tirk_options INTERFACE)
target_compile_options(tirk_options INTERFACE -Wall -Wextra)
# Everything is compiled position independent (CMAKE_POSITION_INDEPENDENT_CODE),
# and for position-independent code GCC assumes that a global function may be
# replaced at load time by another of the same name: it inlines none into its
# callers, not even within one file. The project's libraries are linked into
# the program (or into a library that exports only its own interface), where
# no such replacement can happen, so the compiler may take the definition it
# sees.
target_compile_options(tirk_options INTERFACE -fno-semantic-interposition)
if(TIRK_WERROR)
  target_compile_options(tirk_options INTERFACE -Werror)
endif()
# At -O3 GCC 12 warns inside its own standard library and Boost's graph headers
# where a vector or string grows by a few bytes or a graph edge is copied
# (-Wrestrict, -Wstringop-overflow and -overread, -Warray-bounds on memcpy/memmove,
# -Wmaybe-uninitialized on edge descriptors): no path of the project's code
# reaches those states, and the -O2 builds still check the project's code with
# all of them. Leaving them on would make a Release build with warnings as errors
# fail on the compiler's headers.
# The program's link-time optimisation inlines across files again, so its link
# step gets the same list.
set(TIRK_GCC_O3_HEADER_WARNINGS
  -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds -Wno-maybe-uninitialized)
target_compile_options(tirk_options INTERFACE
  "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:${TIRK_GCC_O3_HEADER_WARNINGS}>")
target_link_options(tirk_options INTERFACE
  "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:${TIRK_GCC_O3_HEADER_WARNINGS}>")
if(TIRK_SANITIZE)
  target_compile_options(tirk_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tirk_options INTERFACE -fsanitize=address,undefined)
endif()
if(TIRK_FUZZ)
  # Coverage for the fuzzers reaches into every library of the project.
  target_compile_options(tirk_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# The standard headers most sources of the project read. Parsing them takes
# about half of clang's syntax check of a typical source (C++20's <string>
# alone pulls in much of the library), so in the clang check a library of
# several sources parses them once, into a precompiled header, and its
# sources start from that. The builds that make code go without: there the
# header, loaded with its debug information, costs about what it saves, and
# they keep checking that every source includes what it uses.
set(TIRK_LIBRARY_PCH <algorithm> <array> <cmath> <cstdint> <cstdio> <cstring> <functional> <map>
  <memory> <optional> <string> <string_view> <unordered_map> <utility> <vector>)

# The library's precompiled header of standard headers, where it has enough
# sources to pay for making it (as for the test folders). Libraries that
# compile with the same definitions and options share one, made by the first
# of them (see _tirk_library_pchs).
function(tirk_library_pch name)
  if(NOT TIRK_SYNTAX_ONLY)
    return()
  endif()
  get_target_property(_src ${name} SOURCES)
  list(FILTER _src INCLUDE REGEX "\\.cpp$")
  list(LENGTH _src _count)
  if(_count GREATER_EQUAL 4)
    get_property(_deferred GLOBAL PROPERTY TIRK_LIBRARY_PCH_USERS SET)
    if(NOT _deferred)
      cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tirk_library_pchs)
    endif()
    set_property(GLOBAL APPEND PROPERTY TIRK_LIBRARY_PCH_USERS ${name})
  endif()
endfunction()

# At the end of the configuration, where every library's definitions and
# options are known: the libraries' precompiled headers.
function(_tirk_library_pchs)
  set(_headers)
  foreach(h ${TIRK_LIBRARY_PCH})
    list(APPEND _headers "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
  endforeach()
  set(_keys)
  get_property(_users GLOBAL PROPERTY TIRK_LIBRARY_PCH_USERS)
  foreach(name ${_users})
    get_target_property(_libs ${name} LINK_LIBRARIES)
    _tirk_signature(_sig ${_libs})
    foreach(p COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES CXX_VISIBILITY_PRESET
              VISIBILITY_INLINES_HIDDEN POSITION_INDEPENDENT_CODE)
      get_target_property(_v ${name} ${p})
      if(_v)
        list(APPEND _sig "${p}=${_v}")
      endif()
    endforeach()
    string(MD5 _key "${_sig}")
    if(_key IN_LIST _keys)
      target_precompile_headers(${name} REUSE_FROM ${_owner_${_key}})
    else()
      list(APPEND _keys ${_key})
      set(_owner_${_key} ${name})
      target_precompile_headers(${name} PRIVATE ${_headers})
    endif()
  endforeach()
endfunction()

# Link-time optimisation of the program. Opening and drawing a drawing run
# through many small functions of other files (the stores', the kernel's,
# the outputs'), which the compiler can take in line only where it sees them
# together, at the program's link. Only for g++'s optimised builds: the
# libraries' objects carry their intermediate code beside their machine
# code, so that tests and benchmarks link the machine code with lld as
# before, while the program and its open probe (the real program in the
# open benchmark) are optimised as a whole at their link, through the
# default linker (lld reads no GCC intermediate code; the last -fuse-ld
# counts).
set(TIRK_PROGRAM_LTO OFF)
if(TIRK_LTO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug"
   AND NOT TIRK_SANITIZE AND NOT TIRK_FUZZ AND NOT TIRK_SYNTAX_ONLY)
  set(TIRK_PROGRAM_LTO ON)
endif()

# The objects of a library the program links, for its link-time optimisation.
function(tirk_program_objects name)
  if(TIRK_PROGRAM_LTO)
    target_compile_options(${name} PRIVATE -flto=auto -ffat-lto-objects)
  endif()
endfunction()

# The program's own link (and its probe's), optimised as a whole.
function(tirk_program_link name)
  if(TIRK_PROGRAM_LTO)
    target_link_options(${name} PRIVATE -flto=auto -fuse-ld=bfd)
  endif()
endfunction()

# Unity builds. The sources of a library, and the tests of a test folder
# that compile alike, are compiled in groups, each group as one source that
# includes them, so that the headers they share are parsed and the inline
# functions and templates they use are compiled once a group instead of once
# a source: that is most of what compiling a source of this project costs.
# cmake/unity_groups.py makes the groups, for the whole tree at once at the
# end of the configuration: sources that could clash (a name one of them
# keeps to itself appears in the other or in a project header the other
# reads, a using-directive, a macro set before an include) never share one,
# so a new source needs nothing of its own. Every change of a grouped source
# makes the configuration (and so the groups) anew. A group names its
# sources by their path from the top of the tree, so that its text is the
# same in every clone (and the compiler cache finds it); the compiler still
# names every source by its own path (__FILE__, diagnostics, line tables).
option(TIRK_UNITY "Compile the libraries' sources in groups (unity build)" ON)
option(TIRK_UNITY_TESTS "Compile the tests of a test folder in groups (unity build)" ON)
set(TIRK_UNITY_BATCH 12 CACHE STRING "Most sources in a group of a unity build")
if(TIRK_UNITY OR TIRK_UNITY_TESTS)
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT Python3_Interpreter_FOUND)
    message(STATUS "No Python 3: the sources are compiled one by one")
    set(TIRK_UNITY OFF)
    set(TIRK_UNITY_TESTS OFF)
  else()
    cmake_language(DEFER CALL _tirk_unity_all)
  endif()
endif()

# Compiles the target's sources in unity groups (every tirk_library does).
function(tirk_unity name)
  set_property(GLOBAL APPEND PROPERTY TIRK_UNITY_TARGETS ${name})
endfunction()

# Whether the source of the target is compiled with settings of its own.
function(_tirk_unity_own_settings out target src)
  set(${out} FALSE PARENT_SCOPE)
  foreach(p COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
            SKIP_UNITY_BUILD_INCLUSION SKIP_PRECOMPILE_HEADERS GENERATED HEADER_FILE_ONLY)
    get_source_file_property(_v ${src} TARGET_DIRECTORY ${target} ${p})
    if(_v)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# A request of _tirk_unity_all for the sources in _cpp, where there are two
# or more.
macro(_tirk_unity_request head)
  list(LENGTH _cpp _n)
  if(_n GREATER 1)
    list(JOIN _cpp "\n" _lines)
    string(APPEND _requests "= ${head}\n${_lines}\n")
    list(APPEND _all_cpp ${_cpp})
  endif()
endmacro()

# The requests: for every library its sources, for every test binary the
# tests of one source each, one request for those that compile alike.
function(_tirk_unity_all)
  set(_requests "")
  set(_all_cpp)
  set(_targets)
  if(TIRK_UNITY)
    get_property(_targets GLOBAL PROPERTY TIRK_UNITY_TARGETS)
  endif()
  foreach(name ${_targets})
    get_target_property(_src ${name} SOURCES)
    get_target_property(_dir ${name} SOURCE_DIR)
    set(_cpp)
    foreach(src ${_src})
      if(src MATCHES "\\$<" OR NOT src MATCHES "\\.cpp$")
        continue()
      endif()
      get_filename_component(_abs ${src} ABSOLUTE BASE_DIR ${_dir})
      _tirk_unity_own_settings(_own ${name} ${_abs})
      if(NOT _own AND EXISTS ${_abs})
        list(APPEND _cpp ${_abs})
      endif()
    endforeach()
    _tirk_unity_request("L ${name}")
  endforeach()
  set(_bins)
  if(TIRK_UNITY_TESTS)
    get_property(_bins GLOBAL PROPERTY TIRK_TEST_BINARIES)
  endif()
  foreach(bin ${_bins})
    get_property(_tests TARGET ${bin} PROPERTY TIRK_UNITY_TESTS)
    set(_keys)
    set(_seen)
    set(_twice)
    foreach(t ${_tests})
      get_target_property(_src ${t} SOURCES)
      get_target_property(_dir ${t} SOURCE_DIR)
      list(LENGTH _src _n)
      get_filename_component(_abs "${_src}" ABSOLUTE BASE_DIR ${_dir})
      if(_abs IN_LIST _seen)
        list(APPEND _twice ${_abs})
      endif()
      list(APPEND _seen ${_abs})
      if(NOT _n EQUAL 1 OR NOT _abs MATCHES "\\.cpp$")
        continue()
      endif()
      _tirk_unity_own_settings(_own ${t} ${_abs})
      if(_own)
        continue()
      endif()
      set(_sig)
      foreach(p COMPILE_OPTIONS COMPILE_DEFINITIONS INCLUDE_DIRECTORIES LINK_LIBRARIES COMPILE_FEATURES
                PRECOMPILE_HEADERS PRECOMPILE_HEADERS_REUSE_FROM TIRK_PCH_KIND COMPILE_FLAGS)
        get_target_property(_v ${t} ${p})
        list(APPEND _sig "${p}=${_v}")
      endforeach()
      string(MD5 _key "${_sig}")
      if(NOT _key IN_LIST _keys)
        list(APPEND _keys ${_key})
        set(_members_${_key})
      endif()
      list(APPEND _members_${_key} ${_abs})
      set(_test_of_${_abs} ${t})
    endforeach()
    foreach(key ${_keys})
      set(_cpp ${_members_${key}})
      list(REMOVE_ITEM _cpp ${_twice})
      _tirk_unity_request("T ${bin} ${key}")
    endforeach()
  endforeach()
  if(NOT _all_cpp)
    return()
  endif()
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${_all_cpp} ${CMAKE_SOURCE_DIR}/cmake/unity_groups.py)
  set(_out ${CMAKE_BINARY_DIR}/unity)
  file(MAKE_DIRECTORY ${_out})
  file(CONFIGURE OUTPUT ${_out}/requests.txt CONTENT "${_requests}" @ONLY)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/unity_groups.py
      ${TIRK_UNITY_BATCH} ${_out}/requests.txt ${_out}/groups.txt
    RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "cmake/unity_groups.py failed (${_rc})")
  endif()
  file(STRINGS ${_out}/groups.txt _lines)
  set(_block)
  foreach(line ${_lines} "= END")
    if(line MATCHES "^= ")
      if(_block)
        _tirk_unity_apply("${_kind}" "${_what}" "${_block}")
      endif()
      string(REGEX MATCH "^= ([LT]|END) ?([^ ]*)" _m "${line}")
      set(_kind ${CMAKE_MATCH_1})
      set(_what ${CMAKE_MATCH_2})
      set(_block)
    else()
      list(APPEND _block "${line}")
    endif()
  endforeach()
endfunction()

# Applies the groups of one request: a library's sources become its groups
# (and the sources left alone); a test binary's group is compiled by the
# target of its first test, whose objects the binary links as before, and
# the other tests' targets keep their sources as headers only. CTest still
# runs every test alone: the binary picks a test's tests by the names of
# their source files, which the compiler keeps in a group.
macro(_tirk_unity_apply kind what block)
  set(_groups)
  set(_alone)
  # The include folders a group's sources are named from: a library's own,
  # for the tests the top of the tree (their folder's dependencies).
  if("${kind}" STREQUAL "L")
    get_target_property(_incs ${what} INCLUDE_DIRECTORIES)
  else()
    set(_incs ${CMAKE_SOURCE_DIR})
  endif()
  foreach(l ${block})
    string(REGEX MATCH "^(-?[0-9]+) (.*)$" _m "${l}")
    set(_g ${CMAKE_MATCH_1})
    set(_src ${CMAKE_MATCH_2})
    if(_g EQUAL -1)
      list(APPEND _alone ${_src})
      continue()
    endif()
    _tirk_unity_include(_inc ${_src} "${_incs}")
    if(NOT _g IN_LIST _groups)
      list(APPEND _groups ${_g})
      set(_members_${_g})
      set(_text_${_g} "// Generated by cmake/TirkTargets.cmake: one unity group of ${what}.\n")
    endif()
    list(APPEND _members_${_g} ${_src})
    string(APPEND _text_${_g} "#include \"${_inc}\"\n")
  endforeach()
  if("${kind}" STREQUAL "L")
    get_target_property(_src ${what} SOURCES)
    get_target_property(_dir ${what} SOURCE_DIR)
    set(_keep)
    set(_grouped)
    foreach(g ${_groups})
      list(APPEND _grouped ${_members_${g}})
    endforeach()
    foreach(src ${_src})
      get_filename_component(_abs ${src} ABSOLUTE BASE_DIR ${_dir})
      if(NOT _abs IN_LIST _grouped)
        list(APPEND _keep ${src})
      endif()
    endforeach()
    foreach(g ${_groups})
      set(_file ${CMAKE_BINARY_DIR}/unity/${what}/${what}_${g}.cpp)
      # Written only where it changed, so that nothing else is compiled anew.
      file(CONFIGURE OUTPUT ${_file} CONTENT "${_text_${g}}" @ONLY)
      list(APPEND _keep ${_file})
    endforeach()
    set_property(TARGET ${what} PROPERTY SOURCES ${_keep})
    _tirk_unity_flags(${what})
  else()
    foreach(g ${_groups})
      list(GET _members_${g} 0 _first)
      set(_carrier ${_test_of_${_first}})
      foreach(src ${_members_${g}})
        set(_t ${_test_of_${src}})
        set_source_files_properties(${src} TARGET_DIRECTORY ${_t} PROPERTIES HEADER_FILE_ONLY ON)
        if(NOT _t STREQUAL _carrier)
          # No object of its own, so no precompiled header either.
          get_target_property(_pk ${_t} TIRK_PCH_KIND)
          if(NOT _pk)
            set(_pk "")
          endif()
          get_property(_users TARGET ${what} PROPERTY TIRK_PCH_${_pk}USERS)
          list(REMOVE_ITEM _users ${_t})
          set_property(TARGET ${what} PROPERTY TIRK_PCH_${_pk}USERS ${_users})
        endif()
      endforeach()
      set(_file ${CMAKE_BINARY_DIR}/unity/${what}/${_carrier}.cpp)
      file(CONFIGURE OUTPUT ${_file} CONTENT "${_text_${g}}" @ONLY)
      target_sources(${_carrier} PRIVATE ${_file})
      _tirk_unity_flags(${_carrier})
    endforeach()
  endif()
endmacro()

# How a group includes the source src: by its path from the first of the
# include folders incs that holds it, where no folder searched before it
# finds another file of that path; else by its whole path.
function(_tirk_unity_include out src incs)
  set(${out} ${src} PARENT_SCOPE)
  set(_before)
  foreach(i ${incs})
    if(i MATCHES "\\$<")
      continue()
    endif()
    string(FIND "${src}" "${i}/" _at)
    if(_at EQUAL 0)
      file(RELATIVE_PATH _rel ${i} ${src})
      foreach(b ${_before})
        if(EXISTS ${b}/${_rel})
          return()
        endif()
      endforeach()
      set(${out} ${_rel} PARENT_SCOPE)
      return()
    endif()
    list(APPEND _before ${i})
  endforeach()
endfunction()

# A class of an included source that holds a type of its anonymous
# namespace is no longer in the main file, which GCC warns about.
function(_tirk_unity_flags target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# A static library of the core or GUI layer: tirk_library(NAME SOURCES ... [LIBS ...])
function(tirk_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS} PRIVATE tirk_options)
  tirk_library_pch(${name})
  tirk_program_objects(${name})
  tirk_unity(${name})
endfunction()

# Test binaries. The test sources of one test folder share one binary,
# tests_<folder path> (tests_kernel, tests_app_doc), linked once and compiled
# against one precompiled header (GoogleTest and the standard library); CTest
# still sees one test per tirk_test call, which runs the tests its sources
# define (--tirk_source=, see tests/support/test_main.cpp) in a process of its
# own. The headers of the precompiled header (one for the folders that
# compile alike, see _tirk_test_pchs):
set(TIRK_TEST_PCH <gtest/gtest.h> <algorithm> <cmath> <cstdint> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <set> <sstream> <string> <vector>)
# Headers that take longer to parse than the rest of a typical test source
# go into larger precompiled headers, the first one's headers and theirs, for
# the tests that read them, where enough of them compile alike. Per kind of
# test: a line that one of its sources holds (the first kind that matches
# counts) and the headers. The tests that check against Boost.Geometry; the
# tests of the GUI toolkit's windows.
set(TIRK_TEST_PCH_KINDS geometry wx)
set(TIRK_TEST_PCH_geometry_LINE "^#include <boost/geometry\\.hpp>")
set(TIRK_TEST_PCH_geometry <boost/geometry.hpp> <boost/geometry/geometries/point_xy.hpp>
  <boost/geometry/geometries/polygon.hpp>)
set(TIRK_TEST_PCH_wx_LINE "^#include <wx/")
set(TIRK_TEST_PCH_wx <wx/wx.h>)

# The binary of the calling test folder, made on first use; its name goes to out.
function(_tirk_test_binary out)
  file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" _rel "${_rel}")
  if(NOT _rel OR _rel MATCHES "^\\.\\.")
    message(FATAL_ERROR "tirk_test: called outside tests/ (${CMAKE_CURRENT_SOURCE_DIR})")
  endif()
  set(_bin tests_${_rel})
  if(NOT TARGET ${_bin})
    # What every source of the folder compiles and links with: the same flags
    # for all of them, so that they can share the precompiled header.
    add_library(${_bin}_deps INTERFACE)
    target_include_directories(${_bin}_deps INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${_bin}_deps INTERFACE GTest::gtest GTest::gmock tirk_options Threads::Threads)
    target_compile_definitions(${_bin}_deps INTERFACE
      TIRK_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
      TIRK_DATA_DIR="${TIRK_DATA_DIR}")
    # The main function's object makes the precompiled header the folder's
    # sources use.
    add_library(${_bin}_main OBJECT ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
    _tirk_test_unoptimized(${_bin}_main)
    target_link_libraries(${_bin}_main PRIVATE ${_bin}_deps)
    set_property(GLOBAL APPEND PROPERTY TIRK_TEST_BINARIES ${_bin})
    # Read at the end of the folder, where the imported targets the folder
    # found are known.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _tirk_compile_signature [[${_bin}]])")
    get_property(_deferred GLOBAL PROPERTY TIRK_TEST_PCH_DEFERRED)
    if(NOT _deferred)
      set_property(GLOBAL PROPERTY TIRK_TEST_PCH_DEFERRED TRUE)
      cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tirk_test_pchs)
    endif()
    add_executable(${_bin} $<TARGET_OBJECTS:${_bin}_main>)
    target_link_libraries(${_bin} PRIVATE ${_bin}_deps)
  endif()
  set(${out} ${_bin} PARENT_SCOPE)
endfunction()

# The compile definitions and options the sources of a test binary compile
# with, from its folder's ${bin}_deps and everything that links on (what is
# linked only, not compiled against, does not count), kept in the binary's
# TIRK_COMPILE_SIGNATURE.
function(_tirk_compile_signature bin)
  _tirk_signature(_sig ${bin}_deps)
  set_property(TARGET ${bin} PROPERTY TIRK_COMPILE_SIGNATURE "${_sig}")
endfunction()

# The interface definitions and options of the targets that follow and of
# everything they link on, sorted, to out.
function(_tirk_signature out)
  set(_seen)
  set(_todo ${ARGN})
  set(_sig)
  while(_todo)
    list(POP_FRONT _todo t)
    if(t IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${t})
    if(t MATCHES "^\\$<LINK_ONLY:" OR t MATCHES "^::@")
      continue()
    elseif(NOT TARGET ${t})
      if(t MATCHES "^\\$<")
        list(APPEND _sig "${t}")
      endif()
      continue()
    endif()
    foreach(p INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_FEATURES)
      get_target_property(_v ${t} ${p})
      if(_v)
        list(APPEND _sig "${p}=${_v}")
      endif()
    endforeach()
    get_target_property(_libs ${t} INTERFACE_LINK_LIBRARIES)
    if(_libs)
      list(APPEND _todo ${_libs})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES _sig)
  list(SORT _sig)
  set(${out} "${_sig}" PARENT_SCOPE)
endfunction()

# At the end of the configuration: the test folders' precompiled headers.
# Folders whose sources compile with the same definitions and options (most
# of them; the GUI folders add the toolkit's) share one, made by the first of
# them, where enough sources share it to pay for making it (making one costs
# about as much as compiling two or three test sources). The include paths
# may differ: the header holds only GoogleTest, the standard library and
# Boost, all from the system's folders.
function(_tirk_test_pchs)
  get_property(_bins GLOBAL PROPERTY TIRK_TEST_BINARIES)
  set(_groups)
  foreach(bin ${_bins})
    get_property(_sig TARGET ${bin} PROPERTY TIRK_COMPILE_SIGNATURE)
    string(MD5 _key "${_sig}")
    if(NOT _key IN_LIST _groups)
      list(APPEND _groups ${_key})
      set(_owner_${_key} ${bin})
      set(_members_${_key})
      set(_count_${_key} 0)
    endif()
    list(APPEND _members_${_key} ${bin})
    get_property(_users TARGET ${bin} PROPERTY TIRK_PCH_USERS)
    list(LENGTH _users _n)
    math(EXPR _count_${_key} "${_count_${_key}} + ${_n}")
    foreach(kind ${TIRK_TEST_PCH_KINDS})
      get_property(_users TARGET ${bin} PROPERTY TIRK_PCH_${kind}_USERS)
      list(APPEND _${kind}_${_key} ${_users})
      list(LENGTH _users _n)
      math(EXPR _count_${_key} "${_count_${_key}} + ${_n}")
    endforeach()
  endforeach()
  foreach(key ${_groups})
    if(_count_${key} LESS 4)
      continue()
    endif()
    set(_owner ${_owner_${key}}_main)
    target_precompile_headers(${_owner} PRIVATE ${TIRK_TEST_PCH})
    foreach(bin ${_members_${key}})
      if(NOT ${bin}_main STREQUAL _owner)
        target_precompile_headers(${bin}_main REUSE_FROM ${_owner})
      endif()
      get_property(_users TARGET ${bin} PROPERTY TIRK_PCH_USERS)
      foreach(u ${_users})
        target_precompile_headers(${u} REUSE_FROM ${_owner})
      endforeach()
    endforeach()
    # A larger header, made by the first of its users, where three or more
    # share it; else they take the plain one.
    foreach(kind ${TIRK_TEST_PCH_KINDS})
      set(_users ${_${kind}_${key}})
      set(_kind_owner ${_owner})
      list(LENGTH _users _n)
      if(_n GREATER_EQUAL 3)
        list(POP_FRONT _users _kind_owner)
        target_precompile_headers(${_kind_owner} PRIVATE ${TIRK_TEST_PCH} ${TIRK_TEST_PCH_${kind}})
      endif()
      foreach(u ${_users})
        target_precompile_headers(${u} REUSE_FROM ${_kind_owner})
      endforeach()
    endforeach()
  endforeach()
endfunction()

# The kind of larger precompiled header a test's sources read (see
# TIRK_TEST_PCH_KINDS), followed by "_", or nothing for the plain one.
function(_tirk_test_pch_kind out)
  foreach(kind ${TIRK_TEST_PCH_KINDS})
    foreach(src ${ARGN})
      file(STRINGS ${src} _hit REGEX "${TIRK_TEST_PCH_${kind}_LINE}" LIMIT_COUNT 1)
      if(_hit)
        set(${out} ${kind}_ PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# A test's own sources are compiled without optimisation in every build type
# (the libraries under test keep theirs): test code is mostly expanded
# assertion macros, which take long to optimise and gain nothing from it.
# Line tables are enough for a test's backtrace; full debug information stays
# with Debug builds.
function(_tirk_test_unoptimized target)
  target_compile_options(${target} PRIVATE -O0 $<$<NOT:$<CONFIG:Debug>>:-g1>)
endfunction()

# Runs the command that follows on a virtual display of its own: the command
# of every GUI test (label gui).
set(TIRK_OWN_DISPLAY ${CMAKE_SOURCE_DIR}/tests/support/own_display)

# How CTest schedules the tests of a folder, set at the end of every folder
# with tests, for all of its tests however they were added:
# - The GUI tests take longest (they wait for windows and real input), so they
#   start first: CTest starts tests of higher COST first while it knows no
#   times of its own yet (a fresh build tree).
# - Every test takes slots of the resource "cpu": a test that computes takes
#   four, a whole processor; a GUI test a single one, as it spends most of its
#   time waiting for the program to draw (about a fifth of a processor).
#   scripts/test offers four slots a processor and runs that many tests at
#   once, so the waiting GUI tests run several to a processor beside the
#   computing ones without overloading it. A ctest run without a resource
#   file ignores the slots (one test a job).
function(_tirk_test_scheduling)
  get_property(_tests DIRECTORY PROPERTY TESTS)
  foreach(t ${_tests})
    get_test_property(${t} LABELS _labels)
    if("gui" IN_LIST _labels)
      set_tests_properties(${t} PROPERTIES COST 100 RESOURCE_GROUPS "cpu:1")
    else()
      set_tests_properties(${t} PROPERTIES RESOURCE_GROUPS "cpu:4")
    endif()
  endforeach()
endfunction()

# A GoogleTest test registered with CTest:
# tirk_test(NAME SOURCES ... [LIBS ...] [LABELS unit|gui|gl|external ...] [TIMEOUT s]
#           [OPTIMIZED] [STANDALONE])
# NAME is the CTest test and the object library of the sources (add libraries
# or dependencies to it as to any target); the sources go into the folder's
# binary and the LIBS into everything that binary compiles and links (an
# OPTIMIZED test's LIBS stay with its own sources).
# GUI tests run on a display of their own (TIRK_OWN_DISPLAY); GL tests are
# given the surfaceless EGL platform (EGL_PLATFORM), and draw into a pbuffer
# of no display.
# OPTIMIZED keeps the build type's flags, for tests that do heavy work in
# header-only code of their own (reference implementations, oracles); they do
# without the precompiled header. STANDALONE makes a binary NAME of its own,
# for a test that scripts run as a program.
function(tirk_test name)
  cmake_parse_arguments(A "OPTIMIZED;STANDALONE" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT A_LABELS)
    set(A_LABELS unit)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 600)
  endif()
  if(A_STANDALONE)
    add_executable(${name} ${A_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
    _tirk_test_unoptimized(${name})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock tirk_options Threads::Threads)
    target_compile_definitions(${name} PRIVATE
      TIRK_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
      TIRK_DATA_DIR="${TIRK_DATA_DIR}")
    set(_command $<TARGET_FILE:${name}>)
  else()
    _tirk_test_binary(_bin)
    add_library(${name} OBJECT ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${_bin}_deps)
    if(A_OPTIMIZED)
      target_link_libraries(${name} PRIVATE ${A_LIBS})
      set_property(TARGET ${_bin} APPEND PROPERTY TIRK_UNITY_TESTS ${name})
    else()
      target_link_libraries(${_bin}_deps INTERFACE ${A_LIBS})
      _tirk_test_unoptimized(${name})
      _tirk_test_pch_kind(_kind ${A_SOURCES})
      set_property(TARGET ${_bin} APPEND PROPERTY TIRK_PCH_${_kind}USERS ${name})
      set_property(TARGET ${name} PROPERTY TIRK_PCH_KIND "${_kind}")
      set_property(TARGET ${_bin} APPEND PROPERTY TIRK_UNITY_TESTS ${name})
    endif()
    target_link_libraries(${_bin} PRIVATE ${name})
    # The binary picks a test's tests by the names of its source files.
    set(_args)
    foreach(src ${A_SOURCES})
      get_filename_component(_base ${src} NAME)
      get_property(_taken TARGET ${_bin} PROPERTY TIRK_TEST_SOURCES)
      if(_base IN_LIST _taken)
        message(FATAL_ERROR "tirk_test: two sources named ${_base} in ${_bin}")
      endif()
      set_property(TARGET ${_bin} APPEND PROPERTY TIRK_TEST_SOURCES ${_base})
      list(APPEND _args --tirk_source=${_base})
    endforeach()
    set(_command $<TARGET_FILE:${_bin}> ${_args})
  endif()
  if(TIRK_SANITIZE AND ("gui" IN_LIST A_LABELS OR "gl" IN_LIST A_LABELS))
    # The leak check passes over what the GUI toolkit keeps until the end.
    if(A_STANDALONE)
      target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/ToolkitLeaks.cpp)
    else()
      get_property(_leaks TARGET ${_bin} PROPERTY TIRK_TOOLKIT_LEAKS)
      if(NOT _leaks)
        set_property(TARGET ${_bin} PROPERTY TIRK_TOOLKIT_LEAKS TRUE)
        target_sources(${_bin} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/ToolkitLeaks.cpp)
      endif()
    endif()
  endif()
  _tirk_add_test(${name} "${A_LABELS}" ${A_TIMEOUT} ${_command})
  if("gl" IN_LIST A_LABELS)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT EGL_PLATFORM=surfaceless)
  endif()
endfunction()

# Registers the command as the CTest test NAME with its labels and timeout,
# its own temporary folder and the scheduling of its folder.
function(_tirk_add_test name labels timeout)
  set(_command ${ARGN})
  # A GUI test gets a display of its own, so GUI tests can run side by side.
  if("gui" IN_LIST labels)
    list(PREPEND _command ${TIRK_OWN_DISPLAY})
  endif()
  add_test(NAME ${name} COMMAND ${_command})
  get_property(_deferred DIRECTORY PROPERTY TIRK_TEST_SCHEDULING)
  if(NOT _deferred)
    set_property(DIRECTORY PROPERTY TIRK_TEST_SCHEDULING TRUE)
    cmake_language(DEFER CALL _tirk_test_scheduling)
  endif()
  # Each test has a temporary folder of its own, so that tests of other build
  # trees running at the same time never share a file.
  set(_tmp ${CMAKE_BINARY_DIR}/test-tmp/${name})
  file(MAKE_DIRECTORY ${_tmp})
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${timeout}
    ENVIRONMENT "LC_ALL=C.UTF-8;TIRK_DATA_DIR=${TIRK_DATA_DIR};TMPDIR=${_tmp}")
endfunction()

# A Google Benchmark binary: tirk_bench(NAME SOURCES ... [LIBS ...])
# Benchmarks are made when they are asked for (the target "benchmarks",
# which scripts/bench builds), not by a plain build: the tests do not run
# them, and the clang check (scripts/check-clang) still compiles their
# sources in every test run. A benchmark whose peer is not installed is set
# TIRK_BENCH_SKIPPED and left out of "benchmarks" (bench/CMakeLists.txt).
function(tirk_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  set_property(GLOBAL APPEND PROPERTY TIRK_BENCHES ${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main tirk_options Threads::Threads)
endfunction()

# A fuzz target and its kept corpus:
# tirk_fuzzer(NAME SOURCES ... [LIBS ...] CORPUS folder ... [LABELS ...])
# The sources define the driver, LLVMFuzzerTestOneInput; the CORPUS folders
# (under tests/data) hold the inputs it keeps: the seeds it starts from and
# what it found. The fuzz preset (TIRK_FUZZ, clang) links NAME with
# libFuzzer; every other build links the same sources with a main that runs
# the driver once on every file of the corpus (tests/support/
# fuzz_replay_main.cpp). Both register the CTest test NAME, which replays
# the corpus (-runs=0 under libFuzzer), so a driver that no longer builds or
# a kept input that fails again shows in every build's tests.
function(tirk_fuzzer name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;CORPUS;LABELS" ${ARGN})
  if(NOT A_CORPUS)
    message(FATAL_ERROR "tirk_fuzzer: ${name} names no CORPUS folder")
  endif()
  if(NOT A_LABELS)
    set(A_LABELS unit)
  endif()
  set(_corpus)
  foreach(dir ${A_CORPUS})
    set(_dir ${CMAKE_SOURCE_DIR}/tests/data/${dir})
    if(NOT IS_DIRECTORY ${_dir})
      message(FATAL_ERROR "tirk_fuzzer: ${name}: no corpus folder tests/data/${dir}")
    endif()
    list(APPEND _corpus ${_dir})
  endforeach()
  if(TIRK_FUZZ)
    add_executable(${name} ${A_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(_command $<TARGET_FILE:${name}> -runs=0 ${_corpus})
  else()
    add_executable(${name} ${A_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/fuzz_replay_main.cpp)
    set(_command $<TARGET_FILE:${name}> ${_corpus})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    TIRK_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    TIRK_DATA_DIR="${TIRK_DATA_DIR}")
  target_link_libraries(${name} PRIVATE ${A_LIBS} tirk_options Threads::Threads)
  if(NOT TIRK_SYNTAX_ONLY)
    _tirk_add_test(${name} "${A_LABELS}" 600 ${_command})
  endif()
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

# One test per *_test.cpp file of the calling folder, named
# test_<folder path>_<file> (tests/model/light/light_sources_test.cpp gives
# test_model_light_light_sources), all in the folder's binary
# (tests_model_light); every subfolder that has
# a CMakeLists.txt of its own is added after them, so a new subfolder needs no
# line in its parent: tirk_test_folder(LIBS ... [LABELS ...])
function(tirk_test_folder)
  cmake_parse_arguments(A "" "" "LIBS;LABELS" ${ARGN})
  file(RELATIVE_PATH _folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" _folder "${_folder}")
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(t ${_tests})
    get_filename_component(_name ${t} NAME_WE)
    string(REGEX REPLACE "_test$" "" _name ${_name})
    tirk_test(test_${_folder}_${_name} SOURCES ${t} LIBS ${A_LIBS} LABELS ${A_LABELS})
  endforeach()
  tirk_test_subfolders()
endfunction()

# Adds every subfolder of the calling test folder that has a CMakeLists.txt,
# once (a folder without tirk_test_folder, or one that adds its subfolders
# itself, may call it directly).
function(tirk_test_subfolders)
  get_property(_done DIRECTORY PROPERTY TIRK_TEST_SUBFOLDERS_ADDED)
  if(_done)
    return()
  endif()
  set_property(DIRECTORY PROPERTY TIRK_TEST_SUBFOLDERS_ADDED TRUE)
  file(GLOB _subs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir ${_subs})
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
