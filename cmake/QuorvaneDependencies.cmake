# Every third-party library the project links, found once for all targets.

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Concurrent Gui Widgets PrintSupport Svg LinguistTools)
# Only the web browser's library links the web engine, so that nothing else
# pays for it in link time and size.
find_package(Qt5 5.15 REQUIRED COMPONENTS WebEngineWidgets Network)
find_package(Protobuf REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS date_time)
find_package(PkgConfig REQUIRED)
# The layout probe asks fontconfig where the fonts are, the only files it
# reads besides the pictures once closed off.
find_package(Fontconfig REQUIRED)

# Debian's ACE_SSL.pc names an include directory that does not exist
# (/usr/kerberos/include), which imported pkg-config targets refuse; the
# targets are therefore built by hand from the libraries pkg-config finds.
pkg_check_modules(ACE_PC REQUIRED ACE)
pkg_check_modules(ACE_SSL_PC REQUIRED ACE_SSL)

function(quorvane_import_pkg target pc_prefix)
  set(dirs)
  foreach(dir IN LISTS ${pc_prefix}_INCLUDE_DIRS)
    if(EXISTS "${dir}")
      list(APPEND dirs "${dir}")
    endif()
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${dirs}"
    INTERFACE_LINK_DIRECTORIES "${${pc_prefix}_LIBRARY_DIRS}"
    INTERFACE_LINK_LIBRARIES "${${pc_prefix}_LIBRARIES}"
    INTERFACE_COMPILE_OPTIONS "${${pc_prefix}_CFLAGS_OTHER}")
endfunction()

quorvane_import_pkg(Quorvane::ACE ACE_PC)
quorvane_import_pkg(Quorvane::ACE_SSL ACE_SSL_PC)
set_property(TARGET Quorvane::ACE_SSL APPEND PROPERTY
  INTERFACE_LINK_LIBRARIES Quorvane::ACE OpenSSL::SSL OpenSSL::Crypto)

pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
add_library(Quorvane::Hunspell ALIAS PkgConfig::HUNSPELL)
