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
