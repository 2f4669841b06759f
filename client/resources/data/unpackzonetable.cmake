# Unpacks Boost 1.74's zone-spec CSV and checks that it is that very file.
# Usage: cmake -DARCHIVE=<csv.gz> -DOUTPUT=<file> -P unpackzonetable.cmake
set(expected_md5 "ffd156feeb7b3971e7e8e8f407a9b09a")

if(NOT EXISTS "${ARCHIVE}")
  message(FATAL_ERROR "Zone table ${ARCHIVE} is missing: install libboost-date-time1.74-dev")
endif()
find_program(GZIP_PROGRAM gzip)
if(NOT GZIP_PROGRAM)
  message(FATAL_ERROR "gzip is needed to unpack the zone table ${ARCHIVE}")
endif()

execute_process(COMMAND "${GZIP_PROGRAM}" -dc "${ARCHIVE}"
  OUTPUT_FILE "${OUTPUT}.part"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "Unpacking the zone table ${ARCHIVE} failed: ${result}")
endif()

file(MD5 "${OUTPUT}.part" md5)
if(NOT md5 STREQUAL expected_md5)
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "Zone table ${ARCHIVE} is not Boost 1.74's "
    "date_time_zonespec.csv (md5 ${md5}, expected ${expected_md5})")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
