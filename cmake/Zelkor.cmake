# Helpers that give every folder of the layout one library target and one test executable.

set(ZELKOR_PCH_HEADERS
    <QByteArray> <QDataStream> <QHash> <QList> <QMap> <QObject> <QString> <QStringList>
    <QVariant> <QVector> <algorithm> <atomic> <cstdint> <functional> <map> <memory> <mutex>
    <set> <string> <vector>)

# Unity builds: each target's sources are compiled in batches of ZELKOR_UNITY_BATCH_SIZE files, one
# generated file per batch that includes its members by their path below the source root (found
# through the target's include path). CMake's own unity build includes them by absolute path, which
# puts the clone's folder into every batch (so a compiler cache misses in another clone) and into
# __FILE__ (so assertion texts would name absolute paths). A source with the property
# SKIP_UNITY_BUILD_INCLUSION is compiled on its own.
# The libraries go in batches of 64: a batch reads the headers its members share once and
# optimises each inline function they use once, about a third less compile time than batches of
# 16 (an edit recompiles its whole batch: set 8 or 16 for quicker rebuilds while working on one
# library). The tests' batches are as large: at -O0 they save less, about a sixth of the test
# compile time against batches of 16, so a test file's file-local names must not clash with
# another test file's of the same program.
option(ZELKOR_UNITY_BUILD "Compile the sources of each target in batches" ON)
set(ZELKOR_UNITY_BATCH_SIZE 64 CACHE STRING "Sources per unity batch (0: one batch per target)")
# The tests' batch size is set apart (ZELKOR_TEST_UNITY_BATCH_SIZE; empty: the libraries').
set(ZELKOR_TEST_UNITY_BATCH_SIZE 64 CACHE STRING
    "Test sources per unity batch (empty: ZELKOR_UNITY_BATCH_SIZE; 0: one batch per target)")
if(ZELKOR_TEST_UNITY_BATCH_SIZE STREQUAL "")
  set(ZELKOR_TEST_BATCH ${ZELKOR_UNITY_BATCH_SIZE})
else()
  set(ZELKOR_TEST_BATCH ${ZELKOR_TEST_UNITY_BATCH_SIZE})
endif()

# zelkor_unity_sources(<target> <out-var> <sources...>): the sources to hand to add_library or
# add_executable; batched members stay listed as header-only files.
function(zelkor_unity_sources target out)
  set(sources ${ARGN})
  if(NOT ZELKOR_UNITY_BUILD)
    set(${out} ${sources} PARENT_SCOPE)
    return()
  endif()
  set(members)
  foreach(src ${sources})
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(src MATCHES "\\.cpp$" AND NOT skip)
      list(APPEND members ${src})
    endif()
  endforeach()
  list(SORT members)
  list(LENGTH members count)
  if(count LESS 2)
    set(${out} ${sources} PARENT_SCOPE)
    return()
  endif()
  set(size ${ZELKOR_UNITY_BATCH_SIZE})
  if(size LESS_EQUAL 0)
    set(size ${count})
  endif()
  set(batches)
  set(index 0)
  set(batch 0)
  set(content "")
  foreach(src ${members})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${src})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR index "${index} + 1")
    math(EXPR rest "${index} % ${size}")
    if(rest EQUAL 0 OR index EQUAL count)
      set(file ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${batch}.cpp)
      file(CONFIGURE OUTPUT ${file} CONTENT "// Unity batch of ${target}; generated.\n${content}")
      list(APPEND batches ${file})
      set(content "")
      math(EXPR batch "${batch} + 1")
    endif()
  endforeach()
  set_source_files_properties(${members} PROPERTIES HEADER_FILE_ONLY ON)
  set(${out} ${sources} ${batches} PARENT_SCOPE)
endfunction()

# zelkor_test_unity_sources(<target> <out-var> <sources...>): the same for a test executable, in
# the tests' batch size.
function(zelkor_test_unity_sources target out)
  set(ZELKOR_UNITY_BATCH_SIZE ${ZELKOR_TEST_BATCH})
  zelkor_unity_sources(${target} result ${ARGN})
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Test code is mostly expanded assertion macros: at -O2 with full debug information it costs more
# than half of a cold build. Test executables are compiled unoptimised and without debug
# information (a failed assertion names its own file and line; line tables would cost about a
# fifth more compile time); the libraries they test keep the build type's flags and their line
# tables. Sanitizer and fuzz builds keep line tables in the test code for their stack traces, and
# ZELKOR_DEBUG_INFO=full gives it full information for a debugger.
if(ZELKOR_DEBUG_INFO STREQUAL "full")
  set(zelkor_test_debug_info -g)
elseif(ZELKOR_SANITIZE OR ZELKOR_FUZZ)
  set(zelkor_test_debug_info -g1)
else()
  set(zelkor_test_debug_info -g0)
endif()
set(ZELKOR_TEST_COMPILE_OPTIONS $<$<CONFIG:RelWithDebInfo>:-O0>
    $<$<CONFIG:RelWithDebInfo>:${zelkor_test_debug_info}>)
# Sanitized code runs many times slower: the tests' safety-net time-outs and readiness bounds
# are multiplied by this factor there (tests/support/test_time_scale.h).
if(ZELKOR_SANITIZE)
  set(ZELKOR_TEST_TIME_SCALE 10)
  list(APPEND ZELKOR_TEST_COMPILE_OPTIONS -DZELKOR_TEST_TIME_SCALE=${ZELKOR_TEST_TIME_SCALE})
else()
  set(ZELKOR_TEST_TIME_SCALE 1)
endif()

# At these flags clang compiles the test code in well over a third less time than g++; the two are
# even on the optimised libraries. So in a g++ build the test code is compiled by ZELKOR_TEST_CXX
# (clang++-14 where installed; empty: by the project's compiler), which cmake/test-compiler puts
# in place of the project's compiler on each of the test code's compile lines; the libraries, the
# programs and the benchmarks stay with g++, and every program links with it. Sanitizer and fuzz
# builds compile the whole tree with the one compiler.
if(NOT DEFINED CACHE{ZELKOR_TEST_CXX})
  find_program(zelkor_test_cxx_found NAMES clang++-14 NO_CACHE)
  if(NOT zelkor_test_cxx_found)
    set(zelkor_test_cxx_found "")
  endif()
  set(ZELKOR_TEST_CXX "${zelkor_test_cxx_found}" CACHE STRING
      "Compiler of the test code in a g++ build (empty: the project's compiler)")
endif()
set(ZELKOR_TEST_COMPILER_LAUNCHER)
if(ZELKOR_TEST_CXX AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT ZELKOR_SANITIZE
   AND NOT ZELKOR_FUZZ)
  set(ZELKOR_TEST_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/test-compiler ${ZELKOR_TEST_CXX})
  if(CCACHE_PROGRAM)
    set(ZELKOR_TEST_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${ZELKOR_CCACHE_ENVIRONMENT}
        ${ZELKOR_TEST_COMPILER_LAUNCHER} ${CCACHE_PROGRAM})
  endif()
  list(APPEND ZELKOR_TEST_COMPILER_LAUNCHER --)
  message(STATUS "Test code compiler: ${ZELKOR_TEST_CXX}")
endif()

# zelkor_test_code(<target>): compiles <target> as test code (a test executable, or a program
# built like one): with ZELKOR_TEST_COMPILE_OPTIONS, by the test code's compiler.
function(zelkor_test_code target)
  target_compile_options(${target} PRIVATE ${ZELKOR_TEST_COMPILE_OPTIONS})
  if(ZELKOR_TEST_COMPILER_LAUNCHER)
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER ${ZELKOR_TEST_COMPILER_LAUNCHER})
  endif()
endfunction()

# Precompiled headers: every library uses one made once, every test executable another (each is
# about 100 MB and takes seconds to make, and the compile flags they need are the same across
# the libraries and across the tests). ZELKOR_SHARED_PCH=OFF gives each target its own.
option(ZELKOR_SHARED_PCH "Share one precompiled header among the libraries and one among the tests" ON)
set(ZELKOR_LIBRARY_COMPILE_OPTIONS -Wall -Wextra -Wno-unused-parameter)
if(ZELKOR_SHARED_PCH)
  set(pch_source ${PROJECT_BINARY_DIR}/zelkor_pch.cpp)
  file(CONFIGURE OUTPUT ${pch_source} CONTENT "// Compiles only the shared precompiled headers; generated.\n")
  add_library(zelkor_library_pch OBJECT ${pch_source})
  target_link_libraries(zelkor_library_pch PRIVATE Qt5::Core)
  target_compile_options(zelkor_library_pch PRIVATE ${ZELKOR_LIBRARY_COMPILE_OPTIONS})
  target_precompile_headers(zelkor_library_pch PRIVATE ${ZELKOR_PCH_HEADERS})
  add_library(zelkor_test_pch OBJECT ${pch_source})
  target_link_libraries(zelkor_test_pch PRIVATE GTest::gtest Qt5::Core)
  zelkor_test_code(zelkor_test_pch)
  target_precompile_headers(zelkor_test_pch PRIVATE ${ZELKOR_PCH_HEADERS} <gtest/gtest.h>)
  set_target_properties(zelkor_library_pch zelkor_test_pch PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
endif()

# zelkor_library_pch(<target>), zelkor_test_pch(<target>): the precompiled headers of a library,
# of a test executable (or a program built like one).
function(zelkor_library_pch target)
  if(ZELKOR_SHARED_PCH)
    target_precompile_headers(${target} REUSE_FROM zelkor_library_pch)
  else()
    target_precompile_headers(${target} PRIVATE ${ZELKOR_PCH_HEADERS})
  endif()
endfunction()
function(zelkor_test_pch target)
  if(ZELKOR_SHARED_PCH)
    target_precompile_headers(${target} REUSE_FROM zelkor_test_pch)
  else()
    target_precompile_headers(${target} PRIVATE ${ZELKOR_PCH_HEADERS} <gtest/gtest.h>)
  endif()
endfunction()

# Libraries whose classes attach their registry factories from static initialisers: nothing
# may refer to such a class before the registry creates it while reading a stream, so these
# libraries are linked whole, never picked apart by the linker.
set(ZELKOR_REGISTRAR_LIBRARIES model)

function(zelkor_link_dependencies out)
  set(result)
  foreach(dep ${ARGN})
    if(dep IN_LIST ZELKOR_REGISTRAR_LIBRARIES)
      list(APPEND result "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      list(APPEND result ${dep})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# zelkor_library(<target> DEPENDS <libs...>): a static library from every source below the
# calling folder. EXCLUDE names subfolders to leave out; where one folder holds two targets,
# FILES keeps only the sources whose path below the folder matches one of the regular
# expressions, EXCLUDE_FILES drops those that match.
function(zelkor_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE;FILES;EXCLUDE_FILES" ${ARGN})
  zelkor_link_dependencies(ARG_DEPENDS ${ARG_DEPENDS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  list(FILTER sources EXCLUDE REGEX "/CMakeFiles/")
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  foreach(pattern ${ARG_EXCLUDE_FILES})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${pattern}$")
  endforeach()
  if(ARG_FILES)
    set(kept)
    foreach(pattern ${ARG_FILES})
      set(matching ${sources})
      list(FILTER matching INCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${pattern}$")
      list(APPEND kept ${matching})
    endforeach()
    list(REMOVE_DUPLICATES kept)
    set(sources ${kept})
  endif()
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    # A folder whose subsystem has no code yet: an interface target keeps the dependency graph.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  zelkor_unity_sources(${target} sources ${sources})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  target_compile_options(${target} PRIVATE ${ZELKOR_LIBRARY_COMPILE_OPTIONS})
  zelkor_library_pch(${target})
endfunction()

# What every test runs with: headless, and the network confined to loopback (tests that make a
# network namespace of their own widen it inside). The confinement is an environment
# modification because gtest_discover_tests splits an ENVIRONMENT list into separate arguments.
# Sanitizer builds run many times slower (full stack unwinds on every allocation for the leak
# checker), so a test there gets an hour: the fuzz corpus tests alone need more than ten minutes.
if(ZELKOR_SANITIZE)
  set(zelkor_test_timeout 3600)
else()
  set(zelkor_test_timeout 300)
endif()
set(ZELKOR_TEST_PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION "TESSARO_NETWORK_SCOPE=set:loopback" TIMEOUT ${zelkor_test_timeout})

# Each test runs in a process forked from its program's process server (tests/support/
# test_launcher.cpp), which has loaded the program, its libraries and fontconfig's configuration
# once: a test then costs what it does, not the ~25 ms a test program takes to start. Off in
# sanitizer and fuzz builds, whose runtimes set themselves up with the process.
if(ZELKOR_SANITIZE OR ZELKOR_FUZZ)
  set(zelkor_test_process_server_default OFF)
else()
  set(zelkor_test_process_server_default ON)
endif()
option(ZELKOR_TEST_PROCESS_SERVER "Fork each test from a process server of its test program"
       ${zelkor_test_process_server_default})

# zelkor_test_program(<target>): what every GoogleTest program of the tree links and how ctest
# starts its tests (through the launcher when the process server is on).
function(zelkor_test_program target)
  target_link_libraries(${target} PRIVATE zelkor_test_process_server)
  if(ZELKOR_TEST_PROCESS_SERVER)
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
                 $<TARGET_FILE:zelkor_test_launcher>)
    add_dependencies(${target} zelkor_test_launcher)
  endif()
endfunction()

# zelkor_test_data(<target> <function> <path> [<outputs>...]): a file or folder that a test of
# <target> reads, made once by the build (by the caller's add_custom_command of <outputs>, given
# when its tool was found) instead of at every run. `const char* <function>()` answers <path>
# from a generated source, so that no other object differs between two clones of the tree.
function(zelkor_test_data target function path)
  if(ARGN)
    add_custom_target(${target}_${function} DEPENDS ${ARGN})
    add_dependencies(${target} ${target}_${function})
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT
       "const char* ${function}()\n{\n    return \"${path}\";\n}\n")
  target_sources(${target} PRIVATE ${source})
endfunction()

# zelkor_test_media(<target> CLIP <name> <ffmpeg arguments...> [CLIP <name> <arguments...>]...):
# the clips that tests of <target> make from fixed recipes, made once by ffmpeg at build time into
# the test_media folder below the calling folder's binary folder, whose path `builtMediaDir()`
# answers (tests/playback/media_test_support.h reads it). Each clip is made by
# "ffmpeg -nostdin -loglevel error -y <arguments> <name>", as the tests made it; an argument that
# names an earlier clip of the list is that clip's file. Without ffmpeg the build makes nothing
# (the tests skip).
function(zelkor_test_media target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/test_media)
  find_program(ZELKOR_FFMPEG ffmpeg)
  set(names)
  set(made)
  if(ZELKOR_FFMPEG)
    set(name)
    set(arguments)
    set(depends)
    set(expect_name FALSE)
    foreach(argument IN LISTS ARGN ITEMS CLIP)
      if(expect_name)
        set(name ${argument})
        set(expect_name FALSE)
      elseif(NOT argument STREQUAL "CLIP")
        if(argument IN_LIST names)
          set(argument ${dir}/${argument})
          list(APPEND depends ${argument})
        endif()
        list(APPEND arguments ${argument})
      else()
        if(name)
          get_filename_component(folder ${dir}/${name} DIRECTORY)
          add_custom_command(OUTPUT ${dir}/${name}
                             COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                             COMMAND ${ZELKOR_FFMPEG} -nostdin -loglevel error -y ${arguments}
                                     ${dir}/${name}
                             DEPENDS ${depends} VERBATIM)
          list(APPEND names ${name})
          list(APPEND made ${dir}/${name})
        endif()
        set(name)
        set(arguments)
        set(depends)
        set(expect_name TRUE)
      endif()
    endforeach()
  endif()
  zelkor_test_data(${target} builtMediaDir ${dir} ${made})
endfunction()

# zelkor_tests(<target> DEPENDS <libs...>): one GoogleTest executable from every test source below
# the calling folder, registered with CTest test by test. EXCLUDE names subfolders to leave out
# (programs of their own, such as a screenshot renderer).
function(zelkor_tests target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  zelkor_link_dependencies(ARG_DEPENDS ${ARG_DEPENDS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    return()
  endif()
  # The data folder's absolute path lives in one small generated file, so that it is the only
  # object that differs between two clones of the tree (every other object hits the cache).
  set(data_dir_source ${CMAKE_CURRENT_BINARY_DIR}/test_data_dir.cpp)
  file(CONFIGURE OUTPUT ${data_dir_source} CONTENT
       "const char* zelkorTestDataDir()\n{\n    return \"${PROJECT_SOURCE_DIR}/tests/data\";\n}\n")
  zelkor_test_unity_sources(${target} sources ${sources} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  add_executable(${target} ${sources} ${data_dir_source})
  # The source root is on the path for the unity batches, which name their members below it.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock Qt5::Test Qt5::Widgets)
  zelkor_test_code(${target})
  zelkor_test_pch(${target})
  zelkor_test_program(${target})
  include(GoogleTest)
  # Labelled by their executable, so that `ctest -L '^<target>$'` runs one library's tests.
  # Listing the tests takes seconds in a sanitizer build on a busy machine. Parameterized tests
  # keep the instance's own name, without the printed parameter (which can hold addresses and
  # spaces: a name that changed with every build and that ctest could not keep timings for).
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ${ZELKOR_TEST_PROPERTIES} LABELS ${target})
endfunction()

# zelkor_build_tool(<target>): a program that the build itself runs (an image renderer, a packer).
# Under ZELKOR_FUZZ it is left uninstrumented: it is no test subject, and the leak checker's report
# of what Qt keeps until exit (the offscreen platform's screens) would fail the build step.
#
# A build step runs such a tool as ${ZELKOR_BUILD_TOOL_LAUNCHER} $<TARGET_FILE:tool> ...: in a
# sanitizer build the launcher hands the tool the leak checker's suppressions of scripts/sanitize,
# so that scripts/build alone builds the tree.
set(ZELKOR_BUILD_TOOL_LAUNCHER)
if(ZELKOR_SANITIZE MATCHES "address" AND NOT ZELKOR_FUZZ)
  set(ZELKOR_BUILD_TOOL_LAUNCHER
      ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=fast_unwind_on_malloc=0"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/sanitizer/lsan.supp:print_suppressions=0")
endif()
function(zelkor_build_tool target)
  if(ZELKOR_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
    target_link_options(${target} PRIVATE -fno-sanitize=all)
  endif()
endfunction()

# zelkor_test_translation(<test target> <ts file>): compiles the application's translation file
# into a .qm of the same name beside the test executable, for tests that read texts through it.
function(zelkor_test_translation target ts)
  find_program(ZELKOR_TEST_LRELEASE NAMES lrelease lrelease-qt5 HINTS /usr/lib/qt5/bin REQUIRED)
  get_filename_component(name ${ts} NAME_WE)
  set(qm ${CMAKE_CURRENT_BINARY_DIR}/${name}.qm)
  add_custom_command(OUTPUT ${qm} COMMAND ${ZELKOR_TEST_LRELEASE} -silent ${ts} -qm ${qm}
                     DEPENDS ${ts})
  add_custom_target(${target}_translation DEPENDS ${qm})
  add_dependencies(${target} ${target}_translation)
endfunction()
