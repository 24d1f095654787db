# Run by CPack after staging the install: the Debian changelog, compressed, and the
# copyright file into the package's documentation folder.
file(GLOB_RECURSE staged_license "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/quillory/LICENSE")
if(NOT staged_license)
  message(FATAL_ERROR "no share/doc/quillory in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
get_filename_component(docdir "${staged_license}" DIRECTORY)
foreach(file ${CPACK_QUILLORY_DEBIAN_DOCS})
  get_filename_component(name "${file}" NAME)
  if(name STREQUAL "changelog")
    execute_process(COMMAND gzip -9n INPUT_FILE "${file}" OUTPUT_FILE "${docdir}/changelog.gz"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip of the changelog failed")
    endif()
  else()
    file(COPY "${file}" DESTINATION "${docdir}")
  endif()
endforeach()
