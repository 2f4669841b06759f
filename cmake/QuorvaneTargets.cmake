# How every target of the project is built: C++17 without extensions, the
# warnings, and moc/rcc run automatically. Sources include headers from the
# root of their tree: "core/lib/registry.h" under library/,
# "view/consoleview.h" under client/, "support/logcapture.h" under tests/.
#
# quorvane_add_library(<name> [INTERFACE] SOURCES <files>...
#                      [LINKS <libs>...] [PRIVATE_LINKS <libs>...])
#
#   A static library built from the listed sources. LINKS are passed on to
#   every target that links this one; PRIVATE_LINKS serve its own sources
#   only. INTERFACE makes a header-only library: its SOURCES are headers and
#   every link is passed on.
#
# quorvane_add_executable(<name> SOURCES <files>... [LINKS <libs>...]
#                         [PRECOMPILED_HEADER <target>])
#
#   PRECOMPILED_HEADER names the precompiled header its sources reuse in a
#   clang build (quorvane_pch, the common one, by default; see
#   QuorvanePrecompiled.cmake). NONE for a program built without Qt, whose
#   code generation flags differ from those the header was made with.
#
# quorvane_add_resources(<name> NAME <resource name> FILES <alias>=<file>...
#                        [DEPENDS <files or targets>...] [WHOLE_ARCHIVE])
#
#   A static library holding the files compiled in by rcc, each reachable as
#   ":<alias>". The code registers them with Q_INIT_RESOURCE(<resource name>);
#   WHOLE_ARCHIVE instead links the library whole into every program that
#   uses it, so that its static initialiser registers them. DEPENDS names
#   what must be made first (files listed under FILES are dependencies
#   already).
#
# quorvane_add_resource_file(<name> OUTPUT <file.rcc> FILES <alias>=<file>...
#                            [DEPENDS <files or targets>...])
#
#   A resource file loaded at run time with QResource::registerResource,
#   made by the target <name> in every build.

set(QUORVANE_WARNINGS -Wall -Wextra)

option(QUORVANE_UNITY_BUILD "Compile each library's sources in batches" ON)

# moc runs through a wrapper that hands it only the project's and Qt's
# include directories (see moc/moc-wrapper.sh.in), and without the
# compiler's predefined macros, which only the headers it no longer reads
# test: both leave its output as it was and take most of its time off.
get_target_property(QT_MOC_EXECUTABLE Qt5::moc IMPORTED_LOCATION)
get_target_property(qt_include_dirs Qt5::Core INTERFACE_INCLUDE_DIRECTORIES)
list(GET qt_include_dirs 0 QT_HEADERS_DIR)
set(QT_MKSPECS_DIR "${qt_include_dirs}")
list(FILTER QT_MKSPECS_DIR INCLUDE REGEX "/mkspecs/")
# As moc is given them: normalised, without a slash at the end.
foreach(dir QT_HEADERS_DIR QT_MKSPECS_DIR)
  cmake_path(NORMAL_PATH ${dir})
  string(REGEX REPLACE "(.)/$" "\\1" ${dir} "${${dir}}")
endforeach()
set(QUORVANE_MOC_WRAPPER "${PROJECT_BINARY_DIR}/moc-wrapper.sh")
configure_file("${CMAKE_CURRENT_LIST_DIR}/moc/moc-wrapper.sh.in" "${QUORVANE_MOC_WRAPPER}" @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The folder under the project root (library, client, tests, bench) that the
# current directory belongs to.
function(quorvane_include_root out)
  file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX REPLACE "/.*" "" tree "${relative}")
  set(${out} "${PROJECT_SOURCE_DIR}/${tree}" PARENT_SCOPE)
endfunction()

function(quorvane_set_target_defaults name precompiled_header)
  set_target_properties(${name} PROPERTIES
    CXX_STANDARD 17
    CXX_STANDARD_REQUIRED ON
    CXX_EXTENSIONS OFF
    AUTOMOC ON
    AUTOMOC_EXECUTABLE "${QUORVANE_MOC_WRAPPER}"
    AUTOMOC_COMPILER_PREDEFINES OFF
    AUTORCC ON)
  target_compile_options(${name} PRIVATE ${QUORVANE_WARNINGS})
  if(TARGET ${precompiled_header})
    target_precompile_headers(${name} REUSE_FROM ${precompiled_header})
  endif()
endfunction()

function(quorvane_add_library name)
  cmake_parse_arguments(L "INTERFACE" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quorvane_add_library(${name}): unknown arguments ${L_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT L_SOURCES)
    message(FATAL_ERROR "quorvane_add_library(${name}): no SOURCES")
  endif()
  quorvane_include_root(include_root)

  if(L_INTERFACE)
    if(L_PRIVATE_LINKS)
      message(FATAL_ERROR "quorvane_add_library(${name}): an INTERFACE library has no PRIVATE_LINKS")
    endif()
    add_library(${name} INTERFACE ${L_SOURCES})
    target_include_directories(${name} INTERFACE "${include_root}")
    target_compile_features(${name} INTERFACE cxx_std_17)
    target_link_libraries(${name} INTERFACE ${L_LINKS})
    return()
  endif()

  add_library(${name} STATIC ${L_SOURCES})
  quorvane_set_target_defaults(${name} quorvane_pch)
  # A library's sources are compiled eight to a file: the headers they share
  # and the inline code they all use are then compiled once per batch
  # instead of once per source. File-local names must therefore differ
  # between the sources of one library.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${QUORVANE_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
  target_include_directories(${name} PUBLIC "${include_root}")
  target_link_libraries(${name} PUBLIC ${L_LINKS} PRIVATE ${L_PRIVATE_LINKS})
endfunction()

function(quorvane_add_executable name)
  cmake_parse_arguments(E "" "PRECOMPILED_HEADER" "SOURCES;LINKS" ${ARGN})
  if(E_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quorvane_add_executable(${name}): unknown arguments ${E_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT E_PRECOMPILED_HEADER)
    set(E_PRECOMPILED_HEADER quorvane_pch)
  endif()
  add_executable(${name} ${E_SOURCES})
  quorvane_set_target_defaults(${name} ${E_PRECOMPILED_HEADER})
  quorvane_include_root(include_root)
  target_include_directories(${name} PRIVATE "${include_root}")
  target_link_libraries(${name} PRIVATE ${E_LINKS})
endfunction()

# Writes <qrc_file> naming each <alias>=<file> pair, and gives the list of
# files in <files_out>.
function(quorvane_write_qrc qrc_file files_out)
  set(entries "")
  set(files)
  foreach(pair IN LISTS ARGN)
    string(FIND "${pair}" "=" split)
    if(split LESS 1)
      message(FATAL_ERROR "resource entry '${pair}' is not <alias>=<file>")
    endif()
    string(SUBSTRING "${pair}" 0 ${split} alias)
    math(EXPR after "${split} + 1")
    string(SUBSTRING "${pair}" ${after} -1 file)
    string(APPEND entries "    <file alias=\"${alias}\">${file}</file>\n")
    list(APPEND files "${file}")
  endforeach()
  file(GENERATE OUTPUT "${qrc_file}" CONTENT
    "<!DOCTYPE RCC><RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n${entries}  </qresource>\n</RCC>\n")
  set(${files_out} "${files}" PARENT_SCOPE)
endfunction()

function(quorvane_add_resources name)
  cmake_parse_arguments(R "WHOLE_ARCHIVE" "NAME" "FILES;DEPENDS" ${ARGN})
  if(R_UNPARSED_ARGUMENTS OR NOT R_NAME OR NOT R_FILES)
    message(FATAL_ERROR "quorvane_add_resources(${name}): expected NAME <name> FILES <alias>=<file>...")
  endif()
  set(qrc_file "${CMAKE_CURRENT_BINARY_DIR}/${R_NAME}.qrc")
  quorvane_write_qrc("${qrc_file}" files ${R_FILES})

  # rcc is run here rather than by AUTORCC, which reads the .qrc when the
  # project is configured and so cannot follow files made during the build.
  set(qrc_source "${CMAKE_CURRENT_BINARY_DIR}/qrc_${R_NAME}.cpp")
  add_custom_command(
    OUTPUT "${qrc_source}"
    COMMAND Qt5::rcc --name "${R_NAME}" --output "${qrc_source}" "${qrc_file}"
    DEPENDS "${qrc_file}" ${files} ${R_DEPENDS}
    COMMENT "Compiling the ${R_NAME} resources"
    VERBATIM)
  set_source_files_properties("${qrc_source}" PROPERTIES GENERATED ON SKIP_AUTOGEN ON)

  if(NOT R_WHOLE_ARCHIVE)
    quorvane_add_library(${name} SOURCES "${qrc_source}" LINKS Qt5::Core)
    return()
  endif()
  # A plain static link keeps only the objects something refers to, and
  # nothing refers to the one whose static initialiser registers the files.
  quorvane_add_library(${name}_archive SOURCES "${qrc_source}" LINKS Qt5::Core)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_archive>" Qt5::Core)
endfunction()

function(quorvane_add_resource_file name)
  cmake_parse_arguments(R "" "OUTPUT" "FILES;DEPENDS" ${ARGN})
  if(R_UNPARSED_ARGUMENTS OR NOT R_OUTPUT OR NOT R_FILES)
    message(FATAL_ERROR "quorvane_add_resource_file(${name}): expected OUTPUT <file> FILES <alias>=<file>...")
  endif()
  get_filename_component(output_name "${R_OUTPUT}" NAME_WE)
  get_filename_component(output_dir "${R_OUTPUT}" DIRECTORY)
  set(qrc_file "${CMAKE_CURRENT_BINARY_DIR}/${output_name}.qrc")
  quorvane_write_qrc("${qrc_file}" files ${R_FILES})

  add_custom_command(
    OUTPUT "${R_OUTPUT}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}"
    COMMAND Qt5::rcc -binary --output "${R_OUTPUT}" "${qrc_file}"
    DEPENDS "${qrc_file}" ${files} ${R_DEPENDS}
    COMMENT "Building the resource file ${output_name}.rcc"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${R_OUTPUT}")
endfunction()
