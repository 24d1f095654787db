# The version resource and the icon of a Windows program: `file` is the exe's name, shown by
# the shell's properties with `description`.
function(quillory_add_version_resource target file description)
  set(QUILLORY_RC_FILE ${file})
  get_filename_component(QUILLORY_RC_NAME ${file} NAME_WE)
  set(QUILLORY_RC_DESCRIPTION ${description})
  set(QUILLORY_RC_ICON ${PROJECT_SOURCE_DIR}/apps/win32/quillory.ico)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${QUILLORY_RC_NAME}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version_info.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
endfunction()
