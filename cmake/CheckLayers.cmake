# Fails when a source includes a header of a layer above its own, or of a
# layer beside it that it must not know (a test instrument of
# platform/testing/ included by the product above all), or when a Qt header
# is included outside platform/qt and its test instruments. Run as a test:
#   cmake -DROOT=<source folder> -P cmake/CheckLayers.cmake
# Every include written with a folder ("engine/files/x.h") is checked; an
# include of a file beside the source ("x.h") stays in its own folder.

# The units, each with the units it may include (itself always). A file
# belongs to the longest unit that starts its path.
set(units platform platform/dialog platform/qt platform/testing platform/testing/dialog platform/testing/qt
          engine/kernel engine/files document editor_shell weapon_editor/data weapon_editor gun_editor/data
          gun_editor programs)
# The units that may include Qt headers.
set(qt_units platform/qt platform/testing/qt)
set(may_platform)
set(may_platform/dialog platform)
set(may_platform/qt platform platform/dialog)
set(may_platform/testing platform)
set(may_platform/testing/dialog platform platform/dialog)
set(may_platform/testing/qt platform platform/dialog platform/qt)
set(may_engine/kernel platform)
set(may_engine/files platform engine/kernel)
# The documents need no window: no dialog framework, no shell.
set(may_document platform engine/kernel engine/files)
set(may_editor_shell platform platform/dialog engine/kernel engine/files document)
set(may_weapon_editor/data platform engine/kernel engine/files document)
set(may_weapon_editor platform platform/dialog engine/kernel engine/files document editor_shell weapon_editor/data)
set(may_gun_editor/data platform engine/kernel engine/files document)
set(may_gun_editor platform platform/dialog engine/kernel engine/files document editor_shell gun_editor/data)
set(may_programs platform platform/dialog engine/kernel engine/files document editor_shell
                 weapon_editor/data weapon_editor gun_editor/data gun_editor)

# The unit of a path relative to ROOT ("" when it is in none).
function(unit_of path out)
  set(best "")
  foreach(u ${units})
    string(LENGTH "${u}" n)
    string(LENGTH "${best}" bn)
    if(path MATCHES "^${u}/" AND n GREATER bn)
      set(best ${u})
    endif()
  endforeach()
  # Only the files directly in platform/ make the unit "platform"; its other
  # folders are units of their own or none.
  if(best STREQUAL "platform" AND path MATCHES "^platform/[^/]+/")
    set(best "")
  endif()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: ROOT is not set")
endif()
set(faults)
set(files)
foreach(u ${units})
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${u}/*.h ${ROOT}/${u}/*.cpp ${ROOT}/${u}/*.inc)
  list(APPEND files ${found})
endforeach()
list(REMOVE_DUPLICATES files)
list(SORT files)
foreach(f ${files})
  unit_of(${f} own)
  if(own STREQUAL "")
    continue()
  endif()
  file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z0-9_]*(/[^>]*)?)>")
      list(FIND qt_units "${own}" qt_at)
      if(qt_at LESS 0)
        list(APPEND faults "${f} includes the Qt header <${CMAKE_MATCH_1}> (only platform/qt may)")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+/[^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      unit_of(${header} theirs)
      if(theirs STREQUAL "" OR theirs STREQUAL own)
        continue()
      endif()
      list(FIND may_${own} ${theirs} at)
      if(at LESS 0)
        list(APPEND faults "${f} includes ${header} (${own} may not include ${theirs})")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "Layers kept: ${count} files checked")
