# Script mode (run by packaging/CMakeLists.txt): lays out the bundled runtime in OUTPUT:
#
#   OUTPUT/mirzo2012                 the launcher (LAUNCHER): what a desktop starts
#   OUTPUT/autorun                   the removable-media autostart file (AUTORUN), as on the ISO
#   OUTPUT/.mirzo2012                the program, without debug symbols, which the launcher starts
#   OUTPUT/runtime/lib/              every shared library the program, its plugins and its helper
#                                    process need, except the base libraries (BASE_LIBRARIES)
#   OUTPUT/runtime/compat/<soname>/  the libraries the image carries for machines whose own copy
#                                    is older (COMPAT_LIBRARIES), one a folder: the launcher puts
#                                    a folder on the library path only when the machine's copy is
#                                    older than the image's
#   OUTPUT/runtime/requirements      what the launcher checks first: the oldest C library that
#                                    runs every file of the image, and the base libraries
#   OUTPUT/runtime/xkb/              keyboard descriptions, for machines that have none
#   OUTPUT/runtime/fonts/            one font family and its fontconfig file, for machines that
#                                    give no font
#   OUTPUT/runtime/plugins/          the Qt plugins (QT_PLUGINS, relative to QT_PLUGIN_DIR)
#   OUTPUT/runtime/libexec/          the web engine's helper process and its qt.conf
#   OUTPUT/runtime/resources/, translations/   the web engine's resources and locales
#   OUTPUT/runtime/firebird/         the private Firebird root: configuration, messages, engine
#                                    plugin, character sets and collations
#   OUTPUT/runtime/qt.rcc            the program's qt.conf, as a resource file it registers
#   OUTPUT/runtime/licences/         the licence texts and notices of everything bundled
#
# The libraries are found by CMake's runtime-dependency resolution, starting from the program,
# the project's modules (MODULES), the Qt plugins, the Firebird plugins and the modules other
# libraries load by name (DLOPENED): everything loaded with dlopen must be named there, as no
# resolution can see it.
cmake_minimum_required(VERSION 3.24)

foreach(required OUTPUT PROGRAM LAUNCHER COMPAT_LIBRARIES XKB_DIR FONT_FILES FONTS_CONF AUTORUN READELF QT_PLUGIN_DIR QT_LIBEXEC_DIR QT_DATA_DIR QT_TRANSLATIONS_DIR
                 FIREBIRD_DIR FIREBIRD_CONF QT_CONF BASE_LIBRARIES STRIP PATCHELF RCC)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "BundleRuntime.cmake: ${required} is not set")
  endif()
endforeach()

set(runtime ${OUTPUT}/runtime)
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${runtime}/lib ${runtime}/compat ${runtime}/plugins ${runtime}/libexec ${runtime}/licences
                    ${runtime}/fonts
                    ${runtime}/firebird/plugins ${runtime}/firebird/intl)

# Every file copied from the system, for the licences.
set(bundled_sources)

# Copies `source` (following links) to `target` and remembers where it came from.
function(bundle source target)
  file(REAL_PATH ${source} real)
  file(COPY_FILE ${real} ${target})
  set(bundled_sources ${bundled_sources} ${real} PARENT_SCOPE)
endfunction()

# The base libraries, as anchored patterns for the resolution.
file(STRINGS ${BASE_LIBRARIES} base_lines REGEX "^[^#]")
set(base_patterns)
foreach(line IN LISTS base_lines)
  string(REGEX MATCH "^[^ \t]+" soname "${line}")
  string(REPLACE "." "\\." soname "${soname}")
  string(REPLACE "+" "\\+" soname "${soname}")
  list(APPEND base_patterns "^${soname}$")
endforeach()

# The program itself, stripped of what a visitor does not need, and the launcher that starts it.
execute_process(COMMAND ${STRIP} --strip-debug -o ${OUTPUT}/.mirzo2012 ${PROGRAM} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${STRIP} --strip-debug -o ${OUTPUT}/mirzo2012 ${LAUNCHER} COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${AUTORUN} ${OUTPUT}/autorun)

# Keyboard descriptions (all libxkbcommon reads: it has no use for the geometries) and the
# fallback font; the program uses them only where the machine has none (shell/DesktopData.h).
foreach(part compat keycodes rules symbols types)
  file(GLOB_RECURSE files RELATIVE ${XKB_DIR} ${XKB_DIR}/${part}/*)
  foreach(relative IN LISTS files)
    get_filename_component(folder ${runtime}/xkb/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    bundle(${XKB_DIR}/${relative} ${runtime}/xkb/${relative})
  endforeach()
endforeach()
foreach(font IN LISTS FONT_FILES)
  get_filename_component(name ${font} NAME)
  bundle(${font} ${runtime}/fonts/${name})
endforeach()
file(COPY_FILE ${FONTS_CONF} ${runtime}/fonts/fonts.conf)

# Qt plugins, each kept in its category folder.
set(plugins)
foreach(pattern IN LISTS QT_PLUGINS)
  file(GLOB matches RELATIVE ${QT_PLUGIN_DIR} ${QT_PLUGIN_DIR}/${pattern})
  if(NOT matches)
    message(FATAL_ERROR "no Qt plugin matches ${pattern} in ${QT_PLUGIN_DIR}")
  endif()
  foreach(relative IN LISTS matches)
    get_filename_component(category ${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${runtime}/plugins/${category})
    bundle(${QT_PLUGIN_DIR}/${relative} ${runtime}/plugins/${relative})
    list(APPEND plugins ${QT_PLUGIN_DIR}/${relative})
  endforeach()
endforeach()

# The project's own modules and the modules other libraries load by name go beside the libraries;
# only the latter come from the system (and so have a licence to carry).
foreach(module IN LISTS MODULES)
  get_filename_component(name ${module} NAME)
  execute_process(COMMAND ${STRIP} --strip-debug -o ${runtime}/lib/${name} ${module} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
foreach(module IN LISTS DLOPENED)
  get_filename_component(name ${module} NAME)
  bundle(${module} ${runtime}/lib/${name})
endforeach()

# The Firebird root: the engine plugin, character sets and collations, messages, and the
# configuration of the image.
bundle(${FIREBIRD_DIR}/plugins/libEngine12.so ${runtime}/firebird/plugins/libEngine12.so)
bundle(${FIREBIRD_DIR}/intl/libfbintl.so ${runtime}/firebird/intl/libfbintl.so)
bundle(${FIREBIRD_DIR}/intl/fbintl.conf ${runtime}/firebird/intl/fbintl.conf)
bundle(${FIREBIRD_DIR}/firebird.msg ${runtime}/firebird/firebird.msg)
file(COPY_FILE ${FIREBIRD_CONF} ${runtime}/firebird/firebird.conf)
set(firebird_plugins ${FIREBIRD_DIR}/plugins/libEngine12.so ${FIREBIRD_DIR}/intl/libfbintl.so)

# The web engine's helper process, which finds the libraries through its own run path.
bundle(${QT_LIBEXEC_DIR}/QtWebEngineProcess ${runtime}/libexec/QtWebEngineProcess)
execute_process(COMMAND ${PATCHELF} --force-rpath --set-rpath "$ORIGIN/../lib" ${runtime}/libexec/QtWebEngineProcess
                COMMAND_ERROR_IS_FATAL ANY)
# The web engine's processes make a folder "locales" beside the helper when there is none (where
# the locales would be by default; Qt's are in translations/): it is there already, empty, so
# that a run from a writable copy of the image does not change it.
file(MAKE_DIRECTORY ${runtime}/libexec/locales)
file(COPY ${QT_DATA_DIR}/resources DESTINATION ${runtime})
file(COPY ${QT_TRANSLATIONS_DIR}/qtwebengine_locales DESTINATION ${runtime}/translations)
file(GLOB web_data ${QT_DATA_DIR}/resources/* ${QT_TRANSLATIONS_DIR}/qtwebengine_locales/*)
list(APPEND bundled_sources ${web_data})

# Where Qt finds its parts: relative to the program (a resource file the program registers
# before Qt starts) and relative to the helper process (a qt.conf beside it).
file(READ ${QT_CONF} qt_conf)
string(REPLACE "@PREFIX@" "runtime" program_conf "${qt_conf}")
string(REPLACE "@PREFIX@" ".." helper_conf "${qt_conf}")
file(WRITE ${runtime}/libexec/qt.conf "${helper_conf}")
set(rcc_work ${OUTPUT}.rcc)
file(REMOVE_RECURSE ${rcc_work})
file(WRITE ${rcc_work}/qt.conf "${program_conf}")
file(WRITE ${rcc_work}/qt.qrc "<RCC><qresource prefix=\"/qt/etc\"><file>qt.conf</file></qresource></RCC>\n")
execute_process(COMMAND ${RCC} --binary -o ${runtime}/qt.rcc ${rcc_work}/qt.qrc COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${rcc_work})

# Everything these need in turn.
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${PROGRAM} ${QT_LIBEXEC_DIR}/QtWebEngineProcess
  MODULES ${plugins} ${firebird_plugins} ${MODULES} ${DLOPENED}
  RESOLVED_DEPENDENCIES_VAR resolved
  UNRESOLVED_DEPENDENCIES_VAR unresolved
  PRE_EXCLUDE_REGEXES ${base_patterns}
  POST_EXCLUDE_FILES_STRICT ${plugins} ${firebird_plugins})
if(unresolved)
  message(FATAL_ERROR "libraries not found: ${unresolved}")
endif()
foreach(library IN LISTS resolved)
  get_filename_component(name ${library} NAME)
  if(name IN_LIST COMPAT_LIBRARIES)
    file(MAKE_DIRECTORY ${runtime}/compat/${name})
    bundle(${library} ${runtime}/compat/${name}/${name})
  elseif(NOT EXISTS ${runtime}/lib/${name})
    bundle(${library} ${runtime}/lib/${name})
  endif()
endforeach()
list(LENGTH resolved count)

# What the launcher checks before the program loads: the newest C library version any file of
# the image asks for, and the base libraries, each with its Debian package.
file(GLOB_RECURSE image_files LIST_DIRECTORIES false ${OUTPUT}/*.so* ${runtime}/libexec/*)
list(APPEND image_files ${OUTPUT}/.mirzo2012)
execute_process(COMMAND ${READELF} --version-info --wide ${image_files} OUTPUT_VARIABLE versions ERROR_QUIET)
string(REGEX MATCHALL "Name: GLIBC_[0-9]+\\.[0-9]+" glibc_versions "${versions}")
set(glibc_floor 2.2.5)
foreach(version IN LISTS glibc_versions)
  string(REPLACE "Name: GLIBC_" "" version "${version}")
  if(version VERSION_GREATER glibc_floor)
    set(glibc_floor ${version})
  endif()
endforeach()
set(requirements "# Read by the launcher (mirzo2012) before it starts the program.\nglibc ${glibc_floor}\n")
foreach(line IN LISTS base_lines)
  string(REGEX MATCH "^([^ \t]+)[ \t]+([^ \t#]+)" fields "${line}")
  if(fields)
    string(APPEND requirements "library ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
  endif()
endforeach()
file(WRITE ${runtime}/requirements "${requirements}")

# The licences: the copyright file of every Debian package a bundled file comes from (Qt's
# includes the web engine's third-party notices), and the common licence texts they refer to.
# Files are looked up by name: on a merged /usr a package may have registered the other path;
# an owner counts when its path is the file's, with or without /usr.
set(patterns)
foreach(source IN LISTS bundled_sources)
  get_filename_component(name ${source} NAME)
  list(APPEND patterns "*/${name}")
  string(REGEX REPLACE "^/usr/" "/" key "${source}")
  set("unowned:${key}" 1)
endforeach()
list(REMOVE_DUPLICATES patterns)
execute_process(COMMAND dpkg-query --search ${patterns} OUTPUT_VARIABLE owners ERROR_VARIABLE search_errors)
string(REPLACE "\n" ";" owner_lines "${owners}")
set(packages)
foreach(line IN LISTS owner_lines)
  string(FIND "${line}" ": /" separator)
  if(separator LESS 0)
    continue()
  endif()
  string(SUBSTRING "${line}" 0 ${separator} names)
  math(EXPR path_start "${separator} + 2")
  string(SUBSTRING "${line}" ${path_start} -1 path)
  string(REGEX REPLACE "^/usr/" "/" key "${path}")
  if(NOT DEFINED "unowned:${key}")
    continue()
  endif()
  unset("unowned:${key}")
  string(REPLACE ", " ";" names "${names}")
  foreach(name IN LISTS names)
    string(REGEX REPLACE ":.*" "" name "${name}")
    list(APPEND packages ${name})
  endforeach()
endforeach()
foreach(source IN LISTS bundled_sources)
  string(REGEX REPLACE "^/usr/" "/" key "${source}")
  if(DEFINED "unowned:${key}")
    message(FATAL_ERROR "no package owns ${source}, so its licence is unknown\n${search_errors}")
  endif()
endforeach()
list(REMOVE_DUPLICATES packages)
list(SORT packages)
foreach(package IN LISTS packages)
  if(EXISTS /usr/share/doc/${package}/copyright)
    file(COPY_FILE /usr/share/doc/${package}/copyright ${runtime}/licences/${package}.copyright)
  endif()
endforeach()
# The common licences with links followed: the image holds no links (a stick's FAT or exFAT
# file system cannot store one).
file(GLOB common_licences /usr/share/common-licenses/*)
file(MAKE_DIRECTORY ${runtime}/licences/common-licenses)
foreach(licence IN LISTS common_licences)
  get_filename_component(name ${licence} NAME)
  file(REAL_PATH ${licence} real)
  file(COPY_FILE ${real} ${runtime}/licences/common-licenses/${name})
endforeach()
# The exact packages and versions, and the source packages they are built from: what the
# (L)GPL asks a redistributor to point to.
execute_process(COMMAND dpkg-query --show "--showformat=\${Package} \${Version} (source: \${source:Package} \${source:Version})\n" ${packages}
                OUTPUT_VARIABLE package_lines COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${runtime}/licences/README
  "Licence texts and notices of the software this program carries in runtime/.\n"
  "Each <package>.copyright is the copyright file of the Debian package the files came from;\n"
  "the licences they name are in common-licenses/. The files are those of the Debian 12\n"
  "packages below, unchanged (the web engine's helper process has only its library search path\n"
  "set); their source code is Debian's source package of each version, from the Debian archive\n"
  "(apt-get source <source package>=<version>).\n\n${package_lines}")

message(STATUS "bundled runtime: ${count} libraries resolved; C library ${glibc_floor} or newer")
