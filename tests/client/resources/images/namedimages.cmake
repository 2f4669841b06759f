# Writes OUTPUT, a header listing every ":icons/..." and ":images/..." path
# named in the sources under library/ and client/ of ROOT.
#
#   cmake -DROOT=<source tree> -DOUTPUT=<header> -P namedimages.cmake
#
# A source that builds its icon paths on the bare prefix ":icons/32x32/"
# names each icon by its file name alone.
file(GLOB_RECURSE sources
  "${ROOT}/library/*.cpp" "${ROOT}/library/*.h"
  "${ROOT}/client/*.cpp" "${ROOT}/client/*.h")
set(named_images)
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX ":(icons|images)/")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "\":(icons|images)/[^\"]+\\.(png|jpg)\"" paths "${line}")
    list(APPEND named_images ${paths})
  endforeach()
  if(lines MATCHES "\":icons/32x32/\"")
    file(STRINGS "${source}" lines REGEX "\"[A-Za-z0-9_]+\\.png\"")
    foreach(line IN LISTS lines)
      string(REGEX MATCHALL "\"[A-Za-z0-9_]+\\.png\"" names "${line}")
      foreach(name IN LISTS names)
        string(REPLACE "\"" "" name "${name}")
        list(APPEND named_images "\":icons/32x32/${name}\"")
      endforeach()
    endforeach()
  endif()
endforeach()
list(REMOVE_DUPLICATES named_images)
list(SORT named_images)
list(JOIN named_images ",\n    " named_images_list)
set(content "// Generated from the sources by namedimages.cmake.\nconst char* const NamedImages[] = {\n    ${named_images_list}};\n")
file(WRITE "${OUTPUT}" "${content}")
