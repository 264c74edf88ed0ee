# Helpers every part of the build uses.

# The include check over every program's sources (tools/check_includes.cmake):
# each program depends on it, so a program that includes a host library header
# or an internal header of the layer does not build.
file(GLOB_RECURSE TAVIK_PROGRAM_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/shell/*.cpp ${CMAKE_SOURCE_DIR}/shell/*.h
  ${CMAKE_SOURCE_DIR}/savers/*.cpp ${CMAKE_SOURCE_DIR}/savers/*.h
  ${CMAKE_SOURCE_DIR}/launcher/*.cpp ${CMAKE_SOURCE_DIR}/launcher/*.h
  ${CMAKE_SOURCE_DIR}/setup/*.cpp ${CMAKE_SOURCE_DIR}/setup/*.h
  ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.h)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/include-check.stamp
  COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${CMAKE_SOURCE_DIR} -DSTAMP=${CMAKE_BINARY_DIR}/include-check.stamp
          -P ${CMAKE_SOURCE_DIR}/tools/check_includes.cmake
  DEPENDS ${TAVIK_PROGRAM_SOURCES} ${CMAKE_SOURCE_DIR}/tools/check_includes.cmake
  COMMENT "Checking what the programs include"
  VERBATIM)
add_custom_target(tavik_include_check DEPENDS ${CMAKE_BINARY_DIR}/include-check.stamp)

# tavik_program(<target> SOURCES main.cpp LIBS <program library>)
# A program's executable, written into the installed tree under its file name
# from the list of deliverables.
function(tavik_program target)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  tavik_deliverable(${target} file disk)
  add_executable(${target} ${P_SOURCES})
  # The whole layer goes in: a library the program loads calls into it too.
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive tavik_platform -Wl,--no-whole-archive ${P_LIBS})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${file} SUFFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${TAVIK_WINDOWS_DIR}
    ENABLE_EXPORTS ON)
  add_dependencies(${target} tavik_include_check)
endfunction()

# tavik_test(<name> SOURCES ... LIBS ...)
# A GoogleTest executable; every test case runs in its own process.
function(tavik_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE -Wl,--whole-archive tavik_platform -Wl,--no-whole-archive
    ${T_LIBS} tavik_harness GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300
      ENVIRONMENT "TAVIK_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output"
      # A second variable in ENVIRONMENT would be split off by the discovery
      # step (its properties travel as one flat list), so it goes on its own.
      ENVIRONMENT_MODIFICATION "TAVIK_WINDOWS_TREE=set:${TAVIK_WINDOWS_DIR}")
endfunction()

# tavik_bench(<name> SOURCES ... LIBS ...)
function(tavik_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE -Wl,--whole-archive tavik_platform -Wl,--no-whole-archive
    ${B_LIBS} tavik_harness benchmark::benchmark)
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
endfunction()
