# Fails when a source of the core layer includes a header of the GUI layer:
# a wx header beyond wxBase, a header under a gui/ folder of the tree, or an
# OpenGL, EGL or X11 header (GLU's tessellator is allowed; it needs no
# display). Run as: cmake -DROOT=<source tree> -P core_includes.cmake

set(core_folders store geom kernel model io graphics styles commands params macro app platform resources)

# wxBase: strings, file names and the other non-window classes.
set(wx_base string filename arrstr strconv datetime file ffile dir log intl utils textfile tokenzr
    stdpaths wfstream stream buffer hashmap regex defs chartype crt)

set(faults "")
foreach(folder ${core_folders})
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source ${sources})
    file(RELATIVE_PATH rel ${ROOT} ${source})
    # The GUI layer's own folders.
    if(rel MATCHES "(^|/)gui/")
      continue()
    endif()
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
      set(bad FALSE)
      if(header MATCHES "^wx/(.*)\\.h$")
        list(FIND wx_base "${CMAKE_MATCH_1}" at)
        if(at EQUAL -1)
          set(bad TRUE)
        endif()
      elseif(header MATCHES "(^|/)gui/")
        set(bad TRUE)
      elseif(header MATCHES "^(GL|EGL|X11)/" AND NOT header STREQUAL "GL/glu.h")
        set(bad TRUE)
      endif()
      if(bad)
        string(APPEND faults "  ${rel}: ${header}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Core sources include GUI headers:\n${faults}")
endif()
