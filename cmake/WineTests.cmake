# Runs the cross-built tests under Wine: every test exe through one wrapper, in a prefix of
# this build folder's own, prepared once by a fixture and whose server it stops at the end.
set(QUILLORY_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(QUILLORY_WINE_TMPDIR ${CMAKE_BINARY_DIR}/wine-tmp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(QUILLORY_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUILLORY_WINE_RUN})

add_test(NAME wine_prefix_setup COMMAND ${QUILLORY_WINE_RUN} --setup)
set_tests_properties(wine_prefix_setup PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 120)
add_test(NAME wine_prefix_stop COMMAND ${QUILLORY_WINE_RUN} --stop)
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix TIMEOUT 60)
set(QUILLORY_TEST_PROPERTIES FIXTURES_REQUIRED wine_prefix)
