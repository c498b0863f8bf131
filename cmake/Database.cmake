# mirzo_add_database(<target> OUTPUT <file.gdb> SQL <file.sql>...)
# Builds a read-only Firebird database from SQL text with Firebird's own tools.
function(mirzo_add_database target)
  cmake_parse_arguments(ARG "" "OUTPUT" "SQL" ${ARGN})
  add_custom_command(OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -DISQL=${ISQL_FB} -DGFIX=${GFIX} -DOUTPUT=${ARG_OUTPUT}
            "-DSQL=${ARG_SQL}" -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/${target}.work
            -P ${PROJECT_SOURCE_DIR}/cmake/MakeDatabase.cmake
    DEPENDS ${ARG_SQL} ${PROJECT_SOURCE_DIR}/cmake/MakeDatabase.cmake
    COMMENT "Building database ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${ARG_OUTPUT})
endfunction()

# mirzo_add_word_index(<target> DATABASE <file.gdb> PAGES <dir> DEPENDS <target or file>...)
# Writes the word index of an image beside its database, from the database and the abstract
# pages in <dir>.
function(mirzo_add_word_index target)
  cmake_parse_arguments(ARG "" "DATABASE;PAGES" "DEPENDS" ${ARGN})
  get_filename_component(dir ${ARG_DATABASE} DIRECTORY)
  get_filename_component(name ${ARG_DATABASE} NAME_WLE)
  file(GLOB pages CONFIGURE_DEPENDS ${ARG_PAGES}/*.htm)
  add_custom_command(OUTPUT ${dir}/${name}.palavras
    COMMAND mirzo2012-word-index ${ARG_DATABASE} ${ARG_PAGES} ${dir}/${name}.palavras
    DEPENDS mirzo2012-word-index ${ARG_DATABASE} ${pages} ${ARG_DEPENDS}
    COMMENT "Building the word index ${dir}/${name}.palavras"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${dir}/${name}.palavras)
endfunction()
