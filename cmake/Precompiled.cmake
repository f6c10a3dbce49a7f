# Precompiled headers (KV_PCH, on in the test build): the standard library, and
# GoogleTest for the test programs, parsed once per build instead of once per
# file. Two small targets make the headers; every library and test program
# reuses one of them, so the flags that matter (language, sanitizers, warnings)
# are the same everywhere. A file's own definitions come after the header.
if(NOT KV_PCH)
  function(kv_use_pch target kind)
  endfunction()
  return()
endif()

# Some libraries' flags (pango's) turn on -pthread, which must match the
# header's; on for every file, it only defines _REENTRANT.
add_compile_options(-pthread)

set(KV_PCH_STD
  <algorithm> <any> <array> <atomic> <chrono> <cstdint> <cstring> <deque>
  <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string>
  <string_view> <tuple> <unordered_map> <unordered_set> <utility> <variant>
  <vector>)

file(WRITE "${CMAKE_BINARY_DIR}/pch/pch.cpp" "// holds the precompiled headers\n")
add_library(kv_pch_lib STATIC "${CMAKE_BINARY_DIR}/pch/pch.cpp")
target_precompile_headers(kv_pch_lib PRIVATE ${KV_PCH_STD})
kv_target_defaults(kv_pch_lib)

if(KV_TESTS)
  add_library(kv_pch_test STATIC "${CMAKE_BINARY_DIR}/pch/pch.cpp")
  target_link_libraries(kv_pch_test PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(kv_pch_test PRIVATE ${KV_PCH_STD} <gtest/gtest.h> <gmock/gmock.h>)
  kv_target_defaults(kv_pch_test)
endif()

# clang stamps the header's build time into it, which a compiler cache cannot reuse.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  foreach(t kv_pch_lib kv_pch_test)
    if(TARGET ${t})
      target_compile_options(${t} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
  endforeach()
endif()

# kv_use_pch(target lib|test)
function(kv_use_pch target kind)
  target_precompile_headers(${target} REUSE_FROM kv_pch_${kind})
endfunction()
