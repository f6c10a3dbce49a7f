find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(Boost REQUIRED)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
if(KV_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KV_BENCH)
  find_package(benchmark REQUIRED)
endif()

# A compiler cache, when the machine has one: rebuilds of unchanged files (another
# checkout, another session) come from the cache. Paths are taken relative to
# the source folder so that checkouts in different places share entries.
find_program(KV_CCACHE ccache)
if(KV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # With precompiled headers the cache must be told to trust the header's own
  # check of its definitions and not to look at times.
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${KV_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# lld links the test programs several times faster than the default linker.
find_program(KV_LLD ld.lld)
if(KV_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# A program records only the shared libraries it calls itself: a library on
# a link line for its headers or for another library's sake (the pango and
# cairo packages name glib, gobject and harfbuzz; ICU's data; OpenSSL's SSL
# half) is then not loaded at start by that program. Each library still
# brings its own dependencies.
add_link_options(-Wl,--as-needed)

if(KV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # GCC's flow analysis under the sanitizers reports uninitialised reads inside
  # libstdc++'s <regex> (pulled in by the HTTP library) that are not there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
if(KV_FUZZ)
  # Everything is built with coverage for the fuzzer; the fuzz targets add the driver.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
