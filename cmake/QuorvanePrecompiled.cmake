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

if(QUORVANE_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(pch_source "${CMAKE_BINARY_DIR}/quorvane_pch.cpp")
  file(CONFIGURE OUTPUT "${pch_source}" CONTENT "")
  add_library(quorvane_pch OBJECT "${pch_source}")
  set_target_properties(quorvane_pch PROPERTIES
    CXX_STANDARD 17
    CXX_STANDARD_REQUIRED ON
    CXX_EXTENSIONS OFF)
  # Without the time stamps of the headers in it, ccache can cache what is
  # compiled with it.
  target_compile_options(quorvane_pch PRIVATE ${QUORVANE_WARNINGS} -Xclang -fno-pch-timestamp)
  foreach(library IN ITEMS Qt5::Core Qt5::Gui Qt5::Widgets Qt5::PrintSupport protobuf::libprotobuf Boost::headers
                           Quorvane::ACE)
    target_include_directories(quorvane_pch SYSTEM PRIVATE
      "$<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>")
  endforeach()
  target_compile_definitions(quorvane_pch PRIVATE
    BOOST_ALL_NO_LIB BOOST_DATE_TIME_DYN_LINK $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
  target_precompile_headers(quorvane_pch PRIVATE "${CMAKE_CURRENT_LIST_DIR}/precompiled/quorvane_pch.h")

endif()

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
