# Helpers that give every folder of the layout one library target and one test executable.

set(ZELKOR_PCH_HEADERS
    <QByteArray> <QDataStream> <QHash> <QList> <QMap> <QObject> <QString> <QStringList>
    <QVariant> <QVector> <algorithm> <atomic> <cstdint> <functional> <map> <memory> <mutex>
    <set> <string> <vector>)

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
# calling folder.
function(zelkor_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  zelkor_link_dependencies(ARG_DEPENDS ${ARG_DEPENDS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  list(FILTER sources EXCLUDE REGEX "/CMakeFiles/")
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    # A folder whose subsystem has no code yet: an interface target keeps the dependency graph.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_precompile_headers(${target} PRIVATE ${ZELKOR_PCH_HEADERS})
endfunction()

# zelkor_tests(<target> DEPENDS <libs...>): one GoogleTest executable from every test source below
# the calling folder, registered with CTest test by test.
function(zelkor_tests target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  zelkor_link_dependencies(ARG_DEPENDS ${ARG_DEPENDS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    return()
  endif()
  add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock Qt5::Test Qt5::Widgets)
  target_compile_definitions(${target} PRIVATE
                             ZELKOR_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  target_precompile_headers(${target} PRIVATE ${ZELKOR_PCH_HEADERS} <gtest/gtest.h>)
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
