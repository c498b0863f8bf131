# mirzo_add_image(<target> DIRECTORY <dir>
#                 [RUNTIME | PROGRAM]
#                 [DATABASE_SQL <file.sql>... [WORD_INDEX]]
#                 [PAGES <file>...] [SITE <file>...] [SETTINGS <file.ini>]
#                 [DATA_COMMAND <command> <arg>... [DATA_DEPENDS <file-or-target>...]]
#                 [READ_ONLY])
#
# Lays out an image of the program, the way the program expects its files beside itself, in
# <dir>, and keeps it up to date: every file named here is a dependency, so an edited page or
# settings file reaches the image on the next build, and a file no longer named leaves it.
#
#   RUNTIME       the bundled runtime (packaging/): the program and the runtime/ folder with
#                 every library, plugin and data file it loads; the image then runs anywhere
#   PROGRAM       the program and its web engine module alone, using the libraries of this machine
#   DATABASE_SQL  ORTUN_MIRZO2012.GDB, built from these SQL files with isql-fb, read-only
#   WORD_INDEX    ORTUN_MIRZO2012.palavras, the word index of that database and the image's
#                 abstract pages: the data command's, then the PAGES (which take their place);
#                 and ORTUN_MIRZO2012.catalogo, its search catalog
#   PAGES         the abstract pages, into conteudo/res/
#   SITE          the event's pages, into site/
#   SETTINGS      the settings file, as mirzo2012.ini
#   DATA_COMMAND  a tool that writes the data part of the image (database, pages, site, settings)
#                 into the directory given to it as its last argument; DATA_DEPENDS are what it
#                 reads. Its files are laid out first: a file named above takes the place of the
#                 tool's file of the same name.
#   READ_ONLY     every file 0444, programs and directories 0555, as on a CD
#
# <target> builds the image. Its target properties: IMAGE_DIR, the image's directory; STAMP, a
# file that is newer than every file of the image (for what is made from the image).
function(mirzo_add_image target)
  cmake_parse_arguments(ARG "RUNTIME;PROGRAM;READ_ONLY;WORD_INDEX" "DIRECTORY;SETTINGS"
                        "DATABASE_SQL;PAGES;SITE;DATA_COMMAND;DATA_DEPENDS" ${ARGN})
  if(NOT ARG_DIRECTORY)
    message(FATAL_ERROR "mirzo_add_image(${target}): DIRECTORY is required")
  endif()
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${target}.work)
  set(items)      # "<source>\t<destination in the image>", a folder's files with it
  set(depends)

  if(ARG_DATA_COMMAND)
    set(data ${work}/data)
    add_custom_command(OUTPUT ${work}/data.stamp
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${data}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${data}
      COMMAND ${ARG_DATA_COMMAND} ${data}
      # The maker's list of what it wrote describes its own image, not this one laid out with it.
      COMMAND ${CMAKE_COMMAND} -E rm -f ${data}/.mirzo2012-make-image
      COMMAND ${CMAKE_COMMAND} -E touch ${work}/data.stamp
      DEPENDS ${ARG_DATA_DEPENDS}
      COMMENT "Making the data of ${target}"
      VERBATIM)
    list(APPEND items "${data}\t.")
    list(APPEND depends ${work}/data.stamp)
  endif()

  if(ARG_RUNTIME)
    list(APPEND items "${MIRZO_RUNTIME_BUNDLE_DIR}\t.")
    list(APPEND depends mirzo_runtime ${MIRZO_RUNTIME_BUNDLE_STAMP})
  elseif(ARG_PROGRAM)
    list(APPEND items "$<TARGET_FILE:mirzo2012>\tmirzo2012" "$<TARGET_FILE:webview>\truntime/lib/$<TARGET_FILE_NAME:webview>"
                      "$<TARGET_FILE:pdfview>\truntime/lib/$<TARGET_FILE_NAME:pdfview>"
                      "$<TARGET_FILE:words>\truntime/lib/$<TARGET_FILE_NAME:words>"
                      "$<TARGET_FILE:calendar>\truntime/lib/$<TARGET_FILE_NAME:calendar>")
    list(APPEND depends mirzo2012 webview pdfview words calendar)
  endif()

  if(ARG_DATABASE_SQL)
    set(database ${work}/ORTUN_MIRZO2012.GDB)
    add_custom_command(OUTPUT ${database}
      COMMAND ${CMAKE_COMMAND} -DISQL=${ISQL_FB} -DGFIX=${GFIX} -DOUTPUT=${database}
              "-DSQL=${ARG_DATABASE_SQL}" -DWORKDIR=${work}/database
              -P ${PROJECT_SOURCE_DIR}/cmake/MakeDatabase.cmake
      DEPENDS ${ARG_DATABASE_SQL} ${PROJECT_SOURCE_DIR}/cmake/MakeDatabase.cmake
      COMMENT "Building the database of ${target}"
      VERBATIM)
    list(APPEND items "${database}\tORTUN_MIRZO2012.GDB")
    list(APPEND depends ${database})
    if(ARG_WORD_INDEX)
      set(index ${work}/ORTUN_MIRZO2012.palavras)
      set(index_pages ${ARG_PAGES})
      set(index_depends ${ARG_PAGES})
      if(ARG_DATA_COMMAND)
        list(PREPEND index_pages ${data}/conteudo/res)
        list(APPEND index_depends ${work}/data.stamp)
      endif()
      set(catalog ${work}/ORTUN_MIRZO2012.catalogo)
      add_custom_command(OUTPUT ${index} ${catalog}
        COMMAND mirzo2012-word-index ${database} ${index} ${index_pages}
        DEPENDS mirzo2012-word-index ${database} ${index_depends}
        COMMENT "Building the word index of ${target}"
        VERBATIM)
      list(APPEND items "${index}\tORTUN_MIRZO2012.palavras" "${catalog}\tORTUN_MIRZO2012.catalogo")
      list(APPEND depends ${index} ${catalog})
    endif()
  endif()

  foreach(page IN LISTS ARG_PAGES)
    get_filename_component(name ${page} NAME)
    list(APPEND items "${page}\tconteudo/res/${name}")
  endforeach()
  foreach(page IN LISTS ARG_SITE)
    get_filename_component(name ${page} NAME)
    list(APPEND items "${page}\tsite/${name}")
  endforeach()
  if(ARG_SETTINGS)
    list(APPEND items "${ARG_SETTINGS}\tmirzo2012.ini")
  endif()
  list(APPEND depends ${ARG_PAGES} ${ARG_SITE} ${ARG_SETTINGS})

  list(JOIN items "\n" manifest)
  file(GENERATE OUTPUT ${work}/manifest.txt CONTENT "${manifest}\n")
  set(mode "")
  if(ARG_READ_ONLY)
    set(mode READ_ONLY)
  endif()
  add_custom_command(OUTPUT ${work}/image.stamp
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${work}/manifest.txt -DDIRECTORY=${ARG_DIRECTORY} -DMODE=${mode}
            -P ${PROJECT_SOURCE_DIR}/cmake/LayoutImage.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${work}/image.stamp
    DEPENDS ${depends} ${work}/manifest.txt ${PROJECT_SOURCE_DIR}/cmake/LayoutImage.cmake
    COMMENT "Laying out the image ${ARG_DIRECTORY}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${work}/image.stamp)
  set_target_properties(${target} PROPERTIES IMAGE_DIR ${ARG_DIRECTORY} STAMP ${work}/image.stamp)
endfunction()
