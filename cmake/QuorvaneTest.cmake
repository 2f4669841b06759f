# quorvane_add_test(<name> <sources>... [LIBS <libs>...] [XVFB])
#
# Builds one Qt Test executable and registers it with CTest. Every test runs
# headless on the offscreen platform with a pinned locale and a configuration
# directory of its own; XVFB runs it under a real X server instead (for the
# embedded web view, which cannot draw offscreen).
#
# quorvane_add_test_run(<name> <test target> LAUNCHER <command>... [ENVIRONMENT <var=value>...])
#
# Registers one more run of a test executable under a launcher (faketime, for
# example), in the same environment as its own run.
#
# quorvane_add_x11_test_run(<name> <test target> [<test function>...])
#
# Registers one more run of a test executable, or of the functions named, on
# a real X server, for what only X11 has (its selection, its clipboard
# between processes).
#
# quorvane_test_without_leak_check(<name>...)
#
# In the sanitizer build, runs the tests named without the leak check: the
# web engine's (why: tests/sanitize/lsan.supp). Memory and
# undefined-behaviour errors are still found.
find_package(Qt5 5.15 REQUIRED COMPONENTS Test)

# Every test reuses a precompiled header that adds Qt Test and the whole of
# QtCore to the common one (precompiled/quorvane_test_pch.h). It is made
# with the one definition of Qt Test that every test shares: the build
# directory that QFINDTESTDATA searches.
quorvane_add_precompiled_header(quorvane_test_pch
  HEADER "${PROJECT_SOURCE_DIR}/cmake/precompiled/quorvane_test_pch.h"
  LIBRARIES ${QUORVANE_PCH_LIBRARIES} Qt5::Test
  DEFINITIONS "$<FILTER:$<TARGET_PROPERTY:Qt5::Test,INTERFACE_COMPILE_DEFINITIONS>,INCLUDE,^QT_TESTCASE_BUILDDIR=>")

# A test that does not end in this time is stopped as hung. The sanitizers
# make a test run three to five times slower, and the slowest tests (a
# document window opened for each of a hundred rows) take a minute alone
# there and over five on a busy machine, so the sanitizer build allows
# three times as long: a hang is caught all the same.
if(QUORVANE_SANITIZE)
  set(QUORVANE_TEST_TIMEOUT 900)
else()
  set(QUORVANE_TEST_TIMEOUT 300)
endif()

# Tests find the layout probe beside themselves, as the program does
# (LayoutProbe::DefaultProgram): the build links it into their directory, and
# every test depends on that link, so that ctest never runs without it.
set(QUORVANE_TEST_BINARY_DIR "${CMAKE_BINARY_DIR}/tests/bin")
set(QUORVANE_TEST_LAYOUT_PROBE "${QUORVANE_TEST_BINARY_DIR}/QuorvaneLayoutProbe")
add_custom_command(OUTPUT "${QUORVANE_TEST_LAYOUT_PROBE}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${QUORVANE_TEST_BINARY_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E create_symlink "$<TARGET_FILE:QuorvaneLayoutProbe>" "${QUORVANE_TEST_LAYOUT_PROBE}"
  DEPENDS QuorvaneLayoutProbe
  COMMENT "Linking the layout probe into the tests' directory"
  VERBATIM)
add_custom_target(quorvane_test_layoutprobe DEPENDS "${QUORVANE_TEST_LAYOUT_PROBE}")

function(quorvane_set_test_environment name platform)
  set(env
    "LC_ALL=C.UTF-8"
    "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/tests/config/${name}"
    "QT_QPA_PLATFORM=${platform}"
    ${QUORVANE_SANITIZER_ENVIRONMENT}
    ${ARGN})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${QUORVANE_TEST_TIMEOUT})
endfunction()

function(quorvane_add_test name)
  cmake_parse_arguments(T "XVFB" "" "LIBS" ${ARGN})
  quorvane_add_executable(${name} SOURCES ${T_UNPARSED_ARGUMENTS} LINKS Qt5::Test ${T_LIBS}
    PRECOMPILED_HEADER quorvane_test_pch)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${QUORVANE_TEST_BINARY_DIR}")
  add_dependencies(${name} quorvane_test_layoutprobe)
  # A test includes its own moc output, so the file that gathers the rest
  # is all but empty; loading the precompiled header would be all it costs.
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp"
    TARGET_DIRECTORY ${name} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)

  if(T_XVFB)
    quorvane_add_x11_test_run(${name} ${name})
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "QTWEBENGINE_DISABLE_SANDBOX=1")
  else()
    add_test(NAME ${name} COMMAND ${name})
    quorvane_set_test_environment(${name} offscreen)
  endif()
endfunction()

function(quorvane_add_test_run name target)
  cmake_parse_arguments(R "" "" "LAUNCHER;ENVIRONMENT" ${ARGN})
  add_test(NAME ${name} COMMAND ${R_LAUNCHER} $<TARGET_FILE:${target}>)
  quorvane_set_test_environment(${name} offscreen ${R_ENVIRONMENT})
endfunction()

function(quorvane_add_x11_test_run name target)
  add_test(NAME ${name}
    COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${target}> ${ARGN})
  set(opengl)
  if(QUORVANE_SANITIZE)
    # A window on X11 loads Qt's GLX integration, and through it Mesa's
    # driver, which loses a block in its one-time set-up and is unloaded
    # before the leak check: its stack names no module, so no suppression
    # could tell it from a leak of ours. The widgets draw without OpenGL;
    # the web engine, which needs it, is run without the leak check.
    set(opengl "QT_XCB_GL_INTEGRATION=none")
  endif()
  quorvane_set_test_environment(${name} xcb ${opengl})
  # xvfb-run -a picks a display number that is free when it looks, so two
  # of these tests started at once by ctest --parallel could pick the same.
  set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb)
endfunction()

function(quorvane_test_without_leak_check)
  if(QUORVANE_SANITIZE)
    # The later value of a variable wins; an empty one gives Qt's own choice.
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT
      "ASAN_OPTIONS=${asan_options}:detect_leaks=0" "QT_XCB_GL_INTEGRATION=")
  endif()
endfunction()
