# In a clang build, every target of the project reuses one precompiled header
# of the third-party headers that most sources include
# (precompiled/quorvane_pch.h), built once by the target quorvane_pch. In the
# sanitizer build it takes a fifth to two fifths of the CPU time off each
# source. GCC gains nothing from the same header: loading its much larger
# precompiled form costs small sources more than the parse it saves, so a gcc
# build precompiles only the protobuf headers, for the generated sources
# (quorvane_precompile_protobuf below).
#
# clang takes a precompiled header as long as no macro has two different
# definitions on the two command lines. The header is therefore made with
# only the definitions that hold for every target (none of Qt's QT_<module>_LIB
# macros, which decide what QTEST_MAIN starts), and with the include
# directories of the libraries it reads.
option(QUORVANE_PRECOMPILED_HEADERS "Precompile the common third-party headers" ON)

# quorvane_add_precompiled_header(<name> HEADER <file> LIBRARIES <targets>...
#                                 [DEFINITIONS <definitions>...])
#
#   In a clang build, a target <name> that precompiles <file> with the
#   include directories of LIBRARIES and the shared definitions (plus
#   DEFINITIONS, which must hold for every target that reuses it). Nothing
#   in a gcc build.
function(quorvane_add_precompiled_header name)
  cmake_parse_arguments(P "" "HEADER" "LIBRARIES;DEFINITIONS" ${ARGN})
  if(NOT QUORVANE_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  set(source "${CMAKE_BINARY_DIR}/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "")
  add_library(${name} OBJECT "${source}")
  set_target_properties(${name} PROPERTIES
    CXX_STANDARD 17
    CXX_STANDARD_REQUIRED ON
    CXX_EXTENSIONS OFF)
  # Without the time stamps of the headers in it, ccache can cache what is
  # compiled with it.
  target_compile_options(${name} PRIVATE ${QUORVANE_WARNINGS} -Xclang -fno-pch-timestamp)
  foreach(library IN LISTS P_LIBRARIES)
    target_include_directories(${name} SYSTEM PRIVATE
      "$<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>")
  endforeach()
  target_compile_definitions(${name} PRIVATE
    BOOST_ALL_NO_LIB BOOST_DATE_TIME_DYN_LINK $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG> ${P_DEFINITIONS})
  target_precompile_headers(${name} PRIVATE "${P_HEADER}")
endfunction()

set(QUORVANE_PCH_LIBRARIES
  Qt5::Core Qt5::Gui Qt5::Widgets Qt5::PrintSupport protobuf::libprotobuf Boost::headers Quorvane::ACE)
quorvane_add_precompiled_header(quorvane_pch
  HEADER "${CMAKE_CURRENT_LIST_DIR}/precompiled/quorvane_pch.h"
  LIBRARIES ${QUORVANE_PCH_LIBRARIES})

# ccache caches compiles that use a precompiled header only when told that
# the header's macros and time stamps may be relied on.
if(QUORVANE_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    "${CMAKE_COMMAND}" -E env "CCACHE_SLOPPINESS=pch_defines,time_macros" ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# quorvane_precompile_protobuf(<target>)
#
#   In a gcc build, precompiles for <target> alone the protobuf headers that
#   every generated source includes: the protobuf headers are most of what
#   such a source compiles, and their precompiled form is small enough to
#   pay (a generated source takes about a quarter less CPU time). A clang
#   build already reuses the common header, which holds them.
function(quorvane_precompile_protobuf target)
  if(QUORVANE_PRECOMPILED_HEADERS AND NOT TARGET quorvane_pch)
    target_precompile_headers(${target} PRIVATE
      <limits> <string>
      <google/protobuf/arena.h> <google/protobuf/arenastring.h> <google/protobuf/extension_set.h>
      <google/protobuf/generated_message_reflection.h> <google/protobuf/generated_message_util.h>
      <google/protobuf/io/coded_stream.h> <google/protobuf/message.h> <google/protobuf/repeated_field.h>
      <google/protobuf/unknown_field_set.h>)
  endif()
endfunction()
