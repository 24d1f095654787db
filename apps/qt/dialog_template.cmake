# Reads the Windows dialog template (the resource script) and writes it as a C++ table, so
# that the Qt window is laid out from the very same controls, texts and coordinates.
# quillory_write_dialog_template(<resource script> <header to write>)
function(quillory_write_dialog_template script header)
  file(READ ${script} text)
  # A statement continues on the next line after a trailing comma.
  string(REGEX REPLACE ",[ \t]*\r?\n[ \t]*" ", " text "${text}")
  string(REGEX MATCH "DIALOGEX 0, 0, ([0-9]+), ([0-9]+)" size "${text}")
  set(width ${CMAKE_MATCH_1})
  set(height ${CMAKE_MATCH_2})
  string(REGEX MATCH "CAPTION \"([^\"\n]*)\"" caption "${text}")
  set(caption ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "CONTROL [^\n]*" controls "${text}")
  set(rows "")
  set(count 0)
  foreach(control IN LISTS controls)
    if(NOT control MATCHES "^CONTROL \"([^\"]*)\", ([A-Z_0-9-]+), \"([A-Za-z0-9]+)\", ([^,]*), ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)[ \t\r]*$")
      message(FATAL_ERROR "${script}: cannot read the control '${control}'")
    endif()
    # Later MATCHES overwrite the groups: keep them first.
    foreach(group RANGE 1 8)
      set(m${group} "${CMAKE_MATCH_${group}}")
    endforeach()
    set(styles "${m4}")
    set(flags 0)
    if(styles MATCHES "WS_VISIBLE" AND NOT styles MATCHES "NOT WS_VISIBLE")
      string(APPEND flags " | kControlVisible")
    endif()
    if(styles MATCHES "WS_DISABLED")
      string(APPEND flags " | kControlDisabled")
    endif()
    if(styles MATCHES "BS_GROUPBOX")
      string(APPEND flags " | kControlGroupBox")
    endif()
    string(TOUPPER "${m3}" class)
    string(APPEND rows "    {${m2}, \"${class}\", \"${m1}\", ${flags}, {${m5}, ${m6}, ${m7}, ${m8}}},\n")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count EQUAL 0 OR NOT width OR NOT height)
    message(FATAL_ERROR "${script}: no dialog template found")
  endif()
  file(CONFIGURE OUTPUT ${header} @ONLY CONTENT
"// Written by CMake from apps/win32/renamer_dialog.rc; edit that file, not this one.
#pragma once

#include \"apps/win32/resource_ids.h\"

inline constexpr char kTemplateCaption[] = \"@caption@\";
inline constexpr TemplateRect kTemplateSize = {0, 0, @width@, @height@};
inline constexpr TemplateControl kTemplateControls[] = {
@rows@};
")
endfunction()
