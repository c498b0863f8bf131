# Script mode: cmake -DFROM=<image> -DTO=<dir> -DISQL= -DGFIX= -P KeysOnly.cmake
# Copies a proceedings image and drops the database's own indexes, keeping only those of its
# keys (primary and foreign), as an organizer's database may well be.
file(REMOVE_RECURSE ${TO})
file(COPY ${FROM}/ DESTINATION ${TO})
file(MAKE_DIRECTORY ${TO}.lock)
set(ENV{FIREBIRD_LOCK} ${TO}.lock)
set(database ${TO}/ORTUN_MIRZO2012.GDB)
file(CHMOD ${database} PERMISSIONS OWNER_READ OWNER_WRITE)
execute_process(COMMAND ${GFIX} -user SYSDBA -mode read_write ${database} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gfix failed on ${database}")
endif()
# Every index that backs no constraint.
file(WRITE ${TO}.drop.sql "SET TERM ^;\nEXECUTE BLOCK AS DECLARE name VARCHAR(63); BEGIN\n"
  "  FOR SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0\n"
  "      AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME)\n"
  "    INTO :name DO EXECUTE STATEMENT 'DROP INDEX ' || name;\nEND^\nSET TERM ;^\nCOMMIT;\n")
execute_process(COMMAND ${ISQL} -b -q -user SYSDBA ${database} -i ${TO}.drop.sql RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "isql failed dropping the indexes: ${err}")
endif()
execute_process(COMMAND ${GFIX} -user SYSDBA -mode read_only ${database} RESULT_VARIABLE rc)
file(REMOVE ${TO}.drop.sql)
