# cmake -DPROGRAM=file -DHEADER=file -P WriteProgramSize.cmake
# Writes KALVOUPD_SIZE into HEADER, touching it only when the figure changes.
file(SIZE "${PROGRAM}" size)
set(text "#pragma once\n// Written by the build: the size of the kalvoupd built with this program.\n#define KALVOUPD_SIZE ${size}LL\n")
set(old "")
if(EXISTS "${HEADER}")
  file(READ "${HEADER}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${HEADER}" "${text}")
endif()
