# In a clang build, every target of the project reuses one precompiled header
# of the third-party headers that most sources include
# (precompiled/quorvane_pch.h), built once by the target quorvane_pch. In the
# sanitizer build it takes a fifth to two fifths of the CPU time off each
# source. GCC gains nothing from the same header: loading its much larger
# precompiled form costs small sources more than the parse it saves, so a gcc
# build compiles without one.
#
# clang takes a precompiled header as long as no macro has two different
# definitions on the two command lines. The header is therefore made with
# only the definitions that hold for every target (none of Qt's QT_<module>_LIB
# macros, which decide what QTEST_MAIN starts), and with the include
# directories of the libraries it reads.
option(QUORVANE_PRECOMPILED_HEADERS "Precompile the common third-party headers (clang only)" ON)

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

  # ccache caches compiles that use a precompiled header only when told that
  # the header's macros and time stamps may be relied on.
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND}" -E env "CCACHE_SLOPPINESS=pch_defines,time_macros" ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()
