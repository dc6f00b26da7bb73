# One place that sets the flags of every target, so no library drifts from the rest.
function(vorna_target target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wformat=2 -Wimplicit-fallthrough)
  if(VORNA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 at -O2/-O3 reports overlapping copies (-Wrestrict) inside std::string's own
    # concatenation and replacement, which cannot happen: GCC bugs 105329 and 105651. Only that
    # compiler's version and only that warning are turned off.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VORNA_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A source compiled inside a batch file counts to g++ as a header, so a coroutine whose frame
    # holds a type of the source's own unnamed namespace is reported as if a header leaked it.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(VORNA_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
  if(VORNA_FUZZ)
    # Coverage for libFuzzer in every library; only the fuzz targets link its driver.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined -fno-sanitize-recover=all)
  endif()
  if(VORNA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined -fno-sanitize-recover=all)
  endif()
  if((VORNA_SANITIZE OR VORNA_FUZZ) AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # After the sanitizer switches, so that it wins: clang 14 cannot emit its check of the
    # function type behind a call pointer for the split parts of a coroutine ("Cannot represent a
    # difference across sections"), and the screens' routines are full of them. The ignore list
    # names the one check left out inside RapidJSON; rename it when editing it, since the compile
    # cache does not look into it.
    target_compile_options(${target} PRIVATE -fno-sanitize=function
                                             -fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/cmake/ubsan-ignorelist.txt)
  endif()
endfunction()

# The test builds link the game's libraries as shared libraries, so that each of their many
# programs holds its own tests and not a copy of the whole game; the optimised game stays one file.
if(VORNA_SHARED_LIBS)
  set(VORNA_LIBRARY_KIND SHARED)
else()
  set(VORNA_LIBRARY_KIND STATIC)
endif()

# A folder library: every source below the folder, public headers from the repository root. Any
# further arguments name subfolders that are libraries of their own, whose sources stay out.
function(vorna_library name folder)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  foreach(_own ${ARGN})
    list(FILTER _sources EXCLUDE REGEX "^${folder}/${_own}/")
  endforeach()
  if(NOT _sources)
    # A folder whose subsystem has only headers so far still makes a library to link.
    # Written only when missing: a rewrite at every configure would rebuild the library, and
    # everything linking it, at every start of the game.
    set(_sources ${PROJECT_BINARY_DIR}/vorna_empty.cpp)
    if(NOT EXISTS ${_sources})
      file(WRITE ${_sources} "")
    endif()
  endif()
  add_library(${name} ${VORNA_LIBRARY_KIND} ${_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  vorna_target(${name})
endfunction()

# One GoogleTest executable per library, discovered by CTest with a per-test timeout. Its main comes
# from the test support library (listed in ARGN), which sets up the test runtime first.
function(vorna_test name folder)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  vorna_target(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  # A program whose tests run for seconds each sets VORNA_TEST_COST before the call: CTest starts
  # those first, so that they run beside the many short tests rather than alone after them.
  # VORNA_TEST_TIMEOUT gives such tests more than the minute a test has by default.
  if(NOT DEFINED VORNA_TEST_COST)
    set(VORNA_TEST_COST 1)
  endif()
  if(NOT DEFINED VORNA_TEST_TIMEOUT)
    set(VORNA_TEST_TIMEOUT 60)
  endif()
  # VORNA_TEST_SHARED_SERVER, a GoogleTest filter, names the tests that share the throw-away
  # database server their process starts once: they run together as the one CTest test
  # <name>.shared_server, the others one test a process as usual.
  if(DEFINED VORNA_TEST_SHARED_SERVER)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${VORNA_TEST_SHARED_SERVER}"
                         PROPERTIES TIMEOUT ${VORNA_TEST_TIMEOUT} COST ${VORNA_TEST_COST})
    add_test(NAME ${name}.shared_server COMMAND ${name} --gtest_filter=${VORNA_TEST_SHARED_SERVER})
    set_tests_properties(${name}.shared_server PROPERTIES TIMEOUT 300 COST 1000
                         SKIP_REGULAR_EXPRESSION "no PostgreSQL server binaries")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${VORNA_TEST_TIMEOUT} COST ${VORNA_TEST_COST})
  endif()
endfunction()
