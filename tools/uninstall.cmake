# make uninstall: removes what `cmake --install BUILD --prefix PREFIX` puts under $DESTDIR.
# The list comes from a fresh install into a scratch folder, so it holds whatever the install
# rules hold now and needs no record of an earlier install.
# Usage: DESTDIR=... cmake -DBUILD=<build dir> -DPREFIX=<prefix> -P tools/uninstall.cmake
if(NOT BUILD OR NOT PREFIX)
  message(FATAL_ERROR "usage: cmake -DBUILD=<build dir> -DPREFIX=<prefix> -P uninstall.cmake")
endif()
get_filename_component(stage "${BUILD}/uninstall-list" ABSOLUTE)
file(REMOVE_RECURSE "${stage}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage} ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot list the installed files: build ${BUILD} first")
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${stage}/*")
set(folders)
foreach(path ${staged})
  string(REPLACE "${stage}" "$ENV{DESTDIR}" installed "${path}")
  if(EXISTS "${installed}" OR IS_SYMLINK "${installed}")
    message(STATUS "Removing ${installed}")
    file(REMOVE "${installed}")
  endif()
  get_filename_component(folder "${installed}" DIRECTORY)
  get_filename_component(name "${folder}" NAME)
  if(name STREQUAL "kultakuningas")  # the game's own folders, not the shared ones they sit in
    list(APPEND folders "${folder}")
  endif()
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(folder ${folders})
  execute_process(COMMAND rmdir "${folder}" ERROR_QUIET)  # only when empty: a player's file stays
endforeach()
file(REMOVE_RECURSE "${stage}")
