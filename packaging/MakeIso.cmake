# Script mode: cmake -DXORRISO= -DIMAGE=<dir> -DAUTORUN=<file> -DOUTPUT=<file.iso> -DVOLUME=<name>
#              -P MakeIso.cmake
# Writes the image to an ISO 9660 file with Rock Ridge (the permissions, so the program stays
# runnable) and Joliet (names as they are, for other systems), the autostart file at its root,
# and checks that it fits a CD.
cmake_minimum_required(VERSION 3.24)

# A 700 MB CD-R: 360,000 sectors of 2048 bytes.
set(cd_bytes 737280000)

file(REMOVE ${OUTPUT})
execute_process(
  COMMAND ${XORRISO} -report_about WARNING
          -outdev ${OUTPUT}
          -volid ${VOLUME}
          -joliet on -rockridge on
          -map ${IMAGE} /
          -map ${AUTORUN} /autorun
          -chmod 0555 /autorun --
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "xorriso failed (${rc})")
endif()
file(SIZE ${OUTPUT} bytes)
math(EXPR megabytes "(${bytes} + 524288) / 1048576")
math(EXPR percent "${bytes} * 100 / ${cd_bytes}")
message(STATUS "${OUTPUT}: ${bytes} bytes (${megabytes} MiB), ${percent}% of a 700 MB CD")
if(bytes GREATER cd_bytes)
  message(FATAL_ERROR "the image does not fit a 700 MB CD")
endif()
