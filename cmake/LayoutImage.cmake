# Script mode: cmake -DMANIFEST=<file> -DDIRECTORY=<image> [-DMODE=READ_ONLY] -P LayoutImage.cmake
# Makes <image> hold exactly the files the manifest names (one "<source>\t<destination>" a line;
# a source folder brings all its folders and files under the destination). Files whose content
# is unchanged are left alone; files the manifest no longer names are removed. READ_ONLY leaves
# every file 0444, programs and directories 0555.
cmake_minimum_required(VERSION 3.24)

if(EXISTS ${DIRECTORY})
  # A read-only image from an earlier build is made writable for the owner while it is updated.
  execute_process(COMMAND chmod -R u+w ${DIRECTORY} COMMAND_ERROR_IS_FATAL ANY)
endif()
file(MAKE_DIRECTORY ${DIRECTORY})
# An image holds no links (a stick's FAT or exFAT cannot store one): a link an older build left
# is removed, so that the file of the same name is copied in its place.
file(GLOB_RECURSE links LIST_DIRECTORIES true ${DIRECTORY}/*)
foreach(link IN LISTS links)
  if(IS_SYMLINK ${link})
    file(REMOVE ${link})
  endif()
endforeach()

file(STRINGS ${MANIFEST} lines)
foreach(line IN LISTS lines)
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 0 source)
  list(GET fields 1 destination)
  if(IS_DIRECTORY ${source})
    # Its folders (empty ones too) and files; a file is copied when its time differs.
    file(COPY ${source}/ DESTINATION ${DIRECTORY}/${destination})
    file(GLOB_RECURSE files RELATIVE ${source} LIST_DIRECTORIES false ${source}/*)
    foreach(file IN LISTS files)
      cmake_path(SET to NORMALIZE "${destination}/${file}")
      set("wanted:${to}" 1)
    endforeach()
  else()
    cmake_path(SET to NORMALIZE "${destination}")
    get_filename_component(parent ${DIRECTORY}/${to} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(COPY_FILE ${source} ${DIRECTORY}/${to} ONLY_IF_DIFFERENT)
    set("wanted:${to}" 1)
  endif()
endforeach()

# What earlier builds left and the manifest no longer names.
file(GLOB_RECURSE present RELATIVE ${DIRECTORY} LIST_DIRECTORIES false ${DIRECTORY}/*)
foreach(file IN LISTS present)
  if(NOT DEFINED "wanted:${file}")
    file(REMOVE ${DIRECTORY}/${file})
  endif()
endforeach()

if(MODE STREQUAL "READ_ONLY")
  execute_process(COMMAND chmod -R a+rX,a-w ${DIRECTORY} COMMAND_ERROR_IS_FATAL ANY)
endif()
