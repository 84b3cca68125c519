# tirk_row_table(SOURCE text OUTPUT inc ROW regex ENTRY replacement OPEN replacement CLOSE replacement
#                SYNTAX words [ROW_FUNCTION name]):
# a readable table of the tree turned into C++ at configure time. Each "[name]"
# line of SOURCE opens a list (OPEN, its \1 the name), each row matching ROW
# becomes ENTRY (its \1, \2, ... the row's groups), CLOSE ends each list (its
# \1 the name again); blank lines and "#" comments are skipped, and any other
# line stops the configuration with the row's SYNTAX. A row with more fields
# than a replacement can name is written by ROW_FUNCTION instead of ENTRY,
# called as name(row out_variable). A change of SOURCE configures anew.
function(tirk_row_table)
  cmake_parse_arguments(PARSE_ARGV 0 A "" "SOURCE;OUTPUT;ROW;ENTRY;OPEN;CLOSE;SYNTAX;ROW_FUNCTION" "")
  set(_list_line "^\\[([A-Za-z_]+)\\]$")
  get_filename_component(_name ${A_SOURCE} NAME)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${A_SOURCE})
  file(STRINGS ${A_SOURCE} _lines ENCODING UTF-8)
  set(_body "")
  set(_close "")
  foreach(line IN LISTS _lines)
    if(line MATCHES "^(#.*)?$")
      continue()
    elseif(line MATCHES "${_list_line}")
      string(REGEX REPLACE "${_list_line}" "${A_OPEN}" _open "${line}")
      string(APPEND _body "${_close}${_open}")
      string(REGEX REPLACE "${_list_line}" "${A_CLOSE}" _close "${line}")
    elseif(_body AND line MATCHES "${A_ROW}")
      if(A_ROW_FUNCTION)
        cmake_language(CALL ${A_ROW_FUNCTION} "${line}" _entry)
      else()
        string(REGEX REPLACE "${A_ROW}" "${A_ENTRY}" _entry "${line}")
      endif()
      string(APPEND _body "${_entry}")
    else()
      message(FATAL_ERROR "${_name}: a line that is neither \"[list]\" nor \"${A_SYNTAX}\": ${line}")
    endif()
  endforeach()
  file(WRITE ${A_OUTPUT}.in "// Generated from ${_name}.\n${_body}${_close}")
  configure_file(${A_OUTPUT}.in ${A_OUTPUT} COPYONLY)
endfunction()
