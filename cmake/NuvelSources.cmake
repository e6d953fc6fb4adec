# Whether `file` (a full path) is Qt code: its name ends in _qt.cpp or
# _qt.h, or it lies in a folder named qt inside the source folder
# (platform/qt/). Only the path below the source folder counts, so a
# checkout inside a folder named qt keeps its engine files.
function(nuvel_is_qt_file file out_var)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${file})
  if(rel MATCHES "_qt\\.(cpp|h)$" OR rel MATCHES "(^|/)qt/")
    set(${out_var} TRUE PARENT_SCOPE)
  else()
    set(${out_var} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Splits each subsystem folder's sources into engine and GUI lists.
# GUI files end in _qt.cpp or lie in a qt folder; everything else is
# engine code.
function(nuvel_collect_sources engine_var gui_var)
  set(engine)
  set(gui)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    foreach(f IN LISTS found)
      nuvel_is_qt_file(${f} qt)
      if(qt)
        list(APPEND gui ${f})
      else()
        list(APPEND engine ${f})
      endif()
    endforeach()
  endforeach()
  set(${engine_var} ${engine} PARENT_SCOPE)
  set(${gui_var} ${gui} PARENT_SCOPE)
endfunction()
