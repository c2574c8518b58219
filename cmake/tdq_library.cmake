# tdq_library(NAME DEPS ...): a static library of every .cpp below the
# calling folder. Headers are included as "engine/core/scene.hpp" etc.
# Our own libraries that do not exist yet (a subsystem still to come) are
# left out of DEPS, so that every stage of the tree builds.
function(tdq_filter_deps out)
  set(kept)
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep} OR dep MATCHES "::")
      list(APPEND kept ${dep})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

function(tdq_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  tdq_filter_deps(deps ${ARG_DEPS})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC tdq_options ${deps})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE tdq_options ${deps})
  endif()
endfunction()

# tdq_test(NAME DEPS ...): one test executable of every .cpp below the
# calling folder, each test case a process of its own under CTest.
function(tdq_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  tdq_filter_deps(deps ${ARG_DEPS})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE tdq_options tdq_source_dir ${deps} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  # Each table names its cases; the printed parameter is left out of the
  # CTest name, where a row without a printer would show as raw bytes.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;TDQ_ASSETS=${PROJECT_SOURCE_DIR}/assets;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data-home"
    DISCOVERY_TIMEOUT 60)
endfunction()

# tdq_bench(NAME DEPS ...): a Google Benchmark program of every .cpp below
# the calling folder.
function(tdq_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  tdq_filter_deps(deps ${ARG_DEPS})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE tdq_options tdq_source_dir ${deps} benchmark::benchmark benchmark::benchmark_main)
endfunction()
