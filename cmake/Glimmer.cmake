# Shared compile settings and the helper that turns a source folder into a library.

add_library(glimmer_options INTERFACE)
target_compile_options(glimmer_options INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(glimmer_options INTERFACE ${PROJECT_SOURCE_DIR})
if(GLIMMER_WERROR)
  target_compile_options(glimmer_options INTERFACE -Werror)
endif()
if(EMSCRIPTEN)
  # Its libc++ keeps coroutines in std::experimental: a header gives them their standard
  # names, and the compiler's warning that they come from there is expected.
  target_include_directories(glimmer_options SYSTEM INTERFACE
    ${PROJECT_SOURCE_DIR}/engine/web/compat)
  target_compile_options(glimmer_options INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
if(GLIMMER_SANITIZE)
  set(glimmer_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(glimmer_options INTERFACE ${glimmer_san})
  target_link_options(glimmer_options INTERFACE ${glimmer_san})
endif()

# glimmer_folder_library(NAME FOLDER [DEPS ...]): every .cpp directly in FOLDER
# (not in its sub-folders) becomes the static library NAME.
function(glimmer_folder_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC glimmer_options ${ARG_DEPS})
endfunction()

# glimmer_folder_tests(NAME FOLDER [DEPS ...]): every .cpp in tests/FOLDER becomes
# one GoogleTest executable, its cases registered with CTest.
function(glimmer_folder_tests name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE glimmer_options GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE
    GLIMMER_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    GLIMMER_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  # Scratch folders under the build tree, so that two builds' suites never share one.
  set(scratch ${CMAKE_BINARY_DIR}/test-scratch)
  file(MAKE_DIRECTORY ${scratch})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${folder} ENVIRONMENT "TEST_TMPDIR=${scratch}/")
endfunction()
