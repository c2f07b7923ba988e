# The installation, in the GNU layout under the prefix:
#
#   bin/kestrova                         the program
#   lib/ (the libdir)                    the libraries it links (sqldb, runtime, host) and those
#                                        it loads by name (the module libkestrova.so, the log-on
#                                        library libkelvaro.so and the desktop front end
#                                        libkestrova_desktop.so)
#   share/kestrova/datawindows/*.json    the DataWindow definitions
#   share/kestrova/db/                   the database scripts
#   share/applications/kestrova.desktop  the desktop entry
#   share/icons/hicolor/scalable/apps/kestrova.svg
#
# The installed program finds all of it from its own folder, at the
# relative paths given to it here, and runs without LD_LIBRARY_PATH through
# a run path relative to its own place; no path of the source or build tree
# goes into it. A program in the build tree finds the source tree through
# the marker beside it instead (app/program_places.h).
if(NOT TARGET kestrova_app)
  return()
endif()

# The installation's folders relative to the program's folder.
file(RELATIVE_PATH KESTROVA_LIBRARIES_FROM_PROGRAM
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
file(RELATIVE_PATH KESTROVA_SHARE_FROM_PROGRAM
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/kestrova)
target_compile_definitions(kestrova_app PRIVATE
  KESTROVA_VERSION="${PROJECT_VERSION}"
  KESTROVA_LIBRARIES_FROM_PROGRAM="${KESTROVA_LIBRARIES_FROM_PROGRAM}"
  KESTROVA_SHARE_FROM_PROGRAM="${KESTROVA_SHARE_FROM_PROGRAM}")

# The marker of the build tree: the source tree relative to the program.
file(RELATIVE_PATH source_from_program ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${PROJECT_SOURCE_DIR})
if(source_from_program STREQUAL "")
  set(source_from_program ".")
endif()
file(WRITE ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/kestrova.source-tree "${source_from_program}\n")

set(installed_libraries kestrova_sqldb kestrova_runtime kestrova_host kestrova kelvaro)
# The desktop front end, loaded by name when the person works on the desktop,
# where the build found the toolkit.
if(TARGET kestrova_desktop)
  list(APPEND installed_libraries kestrova_desktop)
endif()
foreach(library IN LISTS installed_libraries)
  if(NOT TARGET ${library})
    message(FATAL_ERROR "the installation needs the library ${library}")
  endif()
  # A library finds the others beside itself.
  set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
endforeach()
set_target_properties(kestrova_app PROPERTIES
  INSTALL_RPATH "$ORIGIN/${KESTROVA_LIBRARIES_FROM_PROGRAM}")

install(TARGETS kestrova_app RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${installed_libraries} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/module/datawindows/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrova/datawindows
        FILES_MATCHING PATTERN "*.json")
file(GLOB database_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/db/*.sql)
install(FILES ${database_scripts}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrova/db)
install(FILES ${PROJECT_SOURCE_DIR}/app/install/kestrova.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/install/kestrova.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
