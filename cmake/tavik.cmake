# Helpers every part of the build uses.

# Adds every subdirectory of the current source directory that has a
# CMakeLists.txt, those named in FIRST first.
function(tavik_add_subdirectories)
  cmake_parse_arguments(A "" "" "FIRST;SKIP" ${ARGN})
  foreach(child ${A_FIRST})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(child IN_LIST A_FIRST OR child IN_LIST A_SKIP)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# tavik_program(<target> <file name as installed> SOURCES main.cpp LIBS <program library>)
# A program's executable, written into the installed tree under its product name.
function(tavik_program target file)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${P_SOURCES})
  # The whole layer goes in: a library the program loads calls into it too.
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive tavik_platform -Wl,--no-whole-archive ${P_LIBS})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${file} SUFFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${TAVIK_WINDOWS_DIR}
    ENABLE_EXPORTS ON)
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
