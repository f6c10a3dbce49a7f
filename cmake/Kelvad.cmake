# Shared build helpers. Every library globs its own folders, so adding a
# source file never means editing a list somebody else also edits.

function(kv_add_optional_subdirectory dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()

set(KV_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

function(kv_target_defaults target)
  target_compile_options(${target} PRIVATE ${KV_WARNINGS})
  if(KV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# kv_library(NAME name DIRS dir... [EXCLUDE regex...] [DEPS target...] [PUBLIC_INCLUDES dir...] [WHOLE])
# A static library of every .cpp below the given folders (relative to the
# current source folder). WHOLE: every object of it is linked, also those
# nothing references (classes that register themselves by name); the archive
# is then ${name}_code and ${name} the target to link.
function(kv_library)
  cmake_parse_arguments(A "WHOLE" "NAME" "DIRS;EXCLUDE;DEPS;PUBLIC_INCLUDES" ${ARGN})
  set(sources)
  foreach(dir ${A_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(rx ${A_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${rx}")
  endforeach()
  if(NOT sources)
    add_library(${A_NAME} INTERFACE)
    target_include_directories(${A_NAME} INTERFACE ${PROJECT_SOURCE_DIR} ${A_PUBLIC_INCLUDES})
    target_link_libraries(${A_NAME} INTERFACE ${A_DEPS})
    return()
  endif()
  set(archive ${A_NAME})
  if(A_WHOLE)
    set(archive ${A_NAME}_code)
    add_library(${A_NAME} INTERFACE)
    target_link_libraries(${A_NAME} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${archive}>")
  endif()
  add_library(${archive} STATIC ${sources})
  target_include_directories(${archive} PUBLIC ${PROJECT_SOURCE_DIR} ${A_PUBLIC_INCLUDES})
  target_link_libraries(${archive} PUBLIC ${A_DEPS})
  kv_target_defaults(${archive})
  kv_use_pch(${archive} lib)
endfunction()

set(KV_TEST_SHARDS 4 CACHE STRING "Shards each test program runs in")

# kv_test_dir(dir LIBS target...): one GoogleTest executable of every .cpp
# directly in the folder, named after the folder's path below tests/.
function(kv_test_dir dir)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${dir}")
  string(REPLACE "/" "_" name "test_${rel}")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${A_LIBS} kv_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  kv_target_defaults(${name})
  kv_use_pch(${name} test)
  # A folder's tests may carry a CTest label, named in a file "LABELS" beside them.
  set(label_props)
  if(EXISTS "${dir}/LABELS")
    file(STRINGS "${dir}/LABELS" labels)
    set(label_props LABELS "${labels}")
  endif()
  # Each program runs in a few shards (GoogleTest's own sharding), not one
  # process per test: under the sanitizers a process start costs more than
  # most tests, and the shards still spread a program over the cores. One
  # test by hand: build/tests/<program> --gtest_filter=<Suite.Name>.
  foreach(shard RANGE 1 ${KV_TEST_SHARDS})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${name}/${shard} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}/${shard} PROPERTIES ${label_props}
      ENVIRONMENT "KV_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output;GTEST_TOTAL_SHARDS=${KV_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# kv_soname(<var> <library file> <name>): the name a program opens a shared
# library by at run time (libfoo.so.N), from the development file the build
# found (libfoo.so, a link to libfoo.so.N.M.K). For the libraries the program
# opens when it first needs them instead of linking them.
function(kv_soname var library name)
  get_filename_component(file "${library}" REALPATH)
  get_filename_component(file "${file}" NAME)
  string(REGEX MATCH "^${name}\\.so\\.[0-9]+" soname "${file}")
  if(NOT soname)
    message(FATAL_ERROR "the shared object of ${name} not found (${library})")
  endif()
  set(${var} "${soname}" PARENT_SCOPE)
endfunction()
