# Script mode (the test "iso"): cmake -DXORRISO= -DIMAGE= -DAUTORUN= -DVOLUME= -DOUTPUT= -P CheckIso.cmake
# Writes the image as built to OUTPUT with the iso target's own script, then reads it back: Rock
# Ridge and Joliet, the volume name, the autostart file and the program at its root, runnable.
# The ISO is removed once it passes. Nothing is built here (see packaging/CMakeLists.txt).
cmake_minimum_required(VERSION 3.24)

include(${CMAKE_CURRENT_LIST_DIR}/MakeIso.cmake)

execute_process(COMMAND ${XORRISO} -indev ${OUTPUT} -toc -pvd_info -lsl /autorun /mirzo2012 /ORTUN_MIRZO2012.GDB --
                OUTPUT_VARIABLE listing ERROR_VARIABLE notes RESULT_VARIABLE rc)
set(expected
  "ISO offers   : Rock_Ridge Joliet"
  "Volume Id    : ${VOLUME}"
  "-r-xr-xr-x    1 0        0 [ 0-9]+ [^']+ '/autorun'"
  "-r-xr-xr-x    1 0        0 [ 0-9]+ [^']+ '/mirzo2012'"
  "-r--r--r--    1 0        0 [ 0-9]+ [^']+ '/ORTUN_MIRZO2012.GDB'")
foreach(line IN LISTS expected)
  if(NOT "${listing}\n${notes}" MATCHES "${line}")
    message(FATAL_ERROR "the ISO lacks \"${line}\":\n${listing}\n${notes}")
  endif()
endforeach()
file(REMOVE ${OUTPUT})
