# Shared build helpers.

# Every warning on for our own code; as errors where GLIMMORA_WERROR is on (the test
# command and CI turn it on). A player's or packager's build of any type must not stop
# at a compiler's false alarm, such as GCC 12's -Wrestrict inside the standard strings
# at -O2 and above.
function(glimmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(GLIMMORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 sees overlapping copies inside std::string's own concatenation at -O2 and
    # above (mended in GCC 13); it stays a warning there, so a Release build with
    # warnings as errors still builds on Debian 12.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
endfunction()

# Run a build-time tool without LeakSanitizer: font and image libraries keep caches
# alive until exit, which is not a fault of ours.
set(GLIMMORA_TOOL_ENV ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
    GLIMMORA_CIPHER_KEY=${GLIMMORA_CIPHER_KEY})

# A custom target that produces files in the resource folder. The `resources`
# target (built by default, and a dependency of the game) collects them all.
function(glimmora_add_resource_target target)
  set_property(GLOBAL APPEND PROPERTY GLIMMORA_RESOURCE_TARGETS ${target})
endfunction()

function(glimmora_finish_resources)
  get_property(targets GLOBAL PROPERTY GLIMMORA_RESOURCE_TARGETS)
  add_custom_target(resources ALL)
  if(targets)
    add_dependencies(resources ${targets})
  endif()
  if(TARGET glimmora)
    add_dependencies(glimmora resources)
  endif()
  get_property(tests GLOBAL PROPERTY GLIMMORA_TESTS_NEEDING_RESOURCES)
  foreach(t IN LISTS tests)
    add_dependencies(${t} resources)
  endforeach()
endfunction()

# A GoogleTest executable under CTest. The shared main selects SDL's dummy drivers
# and a private writable folder, so no test needs a display, a sound card or $HOME.
#   glimmora_add_gtest(NAME name SOURCES a.cpp ... [LIBS ...] [NEEDS_RESOURCES])
function(glimmora_add_gtest)
  cmake_parse_arguments(T "NEEDS_RESOURCES" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE glimmora_test_main ${T_LIBS})
  glimmora_warnings(${T_NAME})
  if(T_NEEDS_RESOURCES)
    set_property(GLOBAL APPEND PROPERTY GLIMMORA_TESTS_NEEDING_RESOURCES ${T_NAME})
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    # One variable only: the discovered tests' properties are a flat list of names and
    # values, so a second NAME=VALUE here would be read as a property of its own. The
    # leak checker's suppressions are built into the shared main instead, and the image
    # key is the platform's built-in one.
    PROPERTIES ENVIRONMENT "GLIMMORA_RESOURCES=${GLIMMORA_RES_DIR}")
endfunction()

# A Google Benchmark executable in bench/. Every one is named bench_*, which is how
# the README's loop finds them all.
function(glimmora_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT B_NAME MATCHES "^bench_")
    message(FATAL_ERROR "benchmark ${B_NAME}: benchmark programs are named bench_*")
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE benchmark::benchmark ${B_LIBS})
  glimmora_warnings(${B_NAME})
endfunction()

# Includes every immediate subfolder of the current folder that has a CMakeLists.txt,
# so that each area (a tool, a group of tests) owns its own build file.
macro(glimmora_add_subfolders)
  file(GLOB _children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child IN LISTS _children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
