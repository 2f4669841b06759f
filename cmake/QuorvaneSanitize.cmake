# QUORVANE_SANITIZE builds everything under AddressSanitizer (leak detection
# included) and UndefinedBehaviorSanitizer, instrumented for libFuzzer, and
# adds the fuzz targets. clang is required: its runtime brings both
# sanitizers and libFuzzer, and it links against the distribution's
# gcc-built libraries.
#
# QUORVANE_SANITIZER_ENVIRONMENT holds the runtime options every test runs
# with, so that ctest alone finds what scripts/test.sh --sanitize finds:
# the first finding ends the test with a failure; the fuzz targets run with
# it too. Programs that the build
# itself runs are started through QUORVANE_BUILD_TOOL_LAUNCHER, with the
# same options (it is empty in a normal build).
option(QUORVANE_SANITIZE "Build with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz targets" OFF)

set(QUORVANE_SANITIZER_COMPILE_OPTIONS)
set(QUORVANE_SANITIZER_LINK_OPTIONS)
set(QUORVANE_SANITIZER_ENVIRONMENT)
set(QUORVANE_BUILD_TOOL_LAUNCHER)
if(QUORVANE_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUORVANE_SANITIZE needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # -O1 with line tables only keeps the build and the run quick while the
  # reports still name file and line. A directory whose programs must run
  # without them takes these lists off again (client/layoutprobe).
  set(QUORVANE_SANITIZER_COMPILE_OPTIONS
    -fsanitize=address,undefined,fuzzer-no-link
    -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer
    -O1 -gline-tables-only)
  set(QUORVANE_SANITIZER_LINK_OPTIONS -fsanitize=address,undefined)
  add_compile_options(${QUORVANE_SANITIZER_COMPILE_OPTIONS})
  add_link_options(${QUORVANE_SANITIZER_LINK_OPTIONS})

  find_program(QUORVANE_SYMBOLIZER NAMES llvm-symbolizer-14 llvm-symbolizer REQUIRED)
  set(asan_options "detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1")
  set(other_options
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitize/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
    "ASAN_SYMBOLIZER_PATH=${QUORVANE_SYMBOLIZER}")
  # Allocations are unwound the fast way, by frame pointers: unwinding every
  # allocation through the distribution's libraries, which keep none, took
  # seven eighths of a widget test's time (two minutes rather than 15 s),
  # and would keep the suite from finishing in time on a small machine. A
  # stack is then cut short at the first frame of such a library, so the
  # suppressions (tests/sanitize/lsan.supp) name what allocates there.
  set(QUORVANE_SANITIZER_ENVIRONMENT "ASAN_OPTIONS=${asan_options}" ${other_options})
  set(QUORVANE_BUILD_TOOL_LAUNCHER ${CMAKE_COMMAND} -E env ${QUORVANE_SANITIZER_ENVIRONMENT})
endif()
