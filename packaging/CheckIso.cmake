# Script mode (the test "iso"): cmake -DBUILD_DIR= -DXORRISO= -DISO= -DVOLUME= -P CheckIso.cmake
# Writes the ISO through its build target, then reads it back: Rock Ridge and Joliet, the volume
# name, the autostart file and the program at its root, runnable.
cmake_minimum_required(VERSION 3.24)

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target iso RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the iso target failed:\n${out}")
endif()
message("${out}")

execute_process(COMMAND ${XORRISO} -indev ${ISO} -toc -pvd_info -lsl /autorun /mirzo2012 /ORTUN_MIRZO2012.GDB --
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
