# Header-only libraries of the build machine, seen by the cross compiler through a folder of
# their own: the host's /usr/include as a whole must never reach a mingw include path.
function(quillory_stage_host_headers target header_dir)
  set(staged ${CMAKE_BINARY_DIR}/cross-include)
  get_filename_component(name ${header_dir} NAME)
  if(NOT EXISTS ${staged}/${name})
    file(MAKE_DIRECTORY ${staged})
    file(CREATE_LINK ${header_dir} ${staged}/${name} SYMBOLIC)
  endif()
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${staged})
  endif()
endfunction()
