# The floors of the house, kept by the build: each floor's target gets an include folder
# that holds only itself and the floors below it (links to their folders), so that an
# include from a higher floor does not compile. A face takes the repository's root.
# Where links cannot be made (Windows without the right to), the root stands in, and the
# suite's floors test alone keeps the floors.
function(quillory_floor target)
  set(folder ${CMAKE_BINARY_DIR}/floors/${target})
  set(made TRUE)
  foreach(floor IN LISTS ARGN)
    if(NOT EXISTS ${folder}/${floor})
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${floor} ${folder}/${floor} RESULT result SYMBOLIC)
      if(NOT result EQUAL 0)
        set(made FALSE)
      endif()
    endif()
  endforeach()
  if(made)
    target_include_directories(${target} PUBLIC ${folder})
  else()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  endif()
endfunction()
