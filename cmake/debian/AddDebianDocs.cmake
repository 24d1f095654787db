# Run by CPack after staging the install: into each package's documentation folder the
# copyright file and the Debian changelog, compressed.
foreach(component ${CPACK_COMPONENTS_ALL})
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  set(docdir "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${package}")
  if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${component}")
    message(FATAL_ERROR "no staged component ${component} in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  endif()
  file(MAKE_DIRECTORY "${docdir}")
  file(COPY "${CPACK_QUILLORY_COPYRIGHT}" DESTINATION "${docdir}")
  execute_process(COMMAND gzip -9n INPUT_FILE "${CPACK_QUILLORY_CHANGELOG}"
                  OUTPUT_FILE "${docdir}/changelog.gz" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip of the changelog failed")
  endif()
endforeach()
