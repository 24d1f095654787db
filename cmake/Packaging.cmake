# CPack: the Debian packages `quillory` and `quillory-gui` from a native build, the zip of the
# Windows programs from the cross build. scripts/package.sh makes them.
set(CPACK_PACKAGE_NAME quillory)
set(CPACK_PACKAGE_VENDOR Orrindel)
set(CPACK_PACKAGE_CONTACT "Quillory maintainers <maintainers@users.noreply.c-seed-bc793d1f.example>")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillory renames SNES sound files (SPC files) after the tags stored inside\n"
    "them, the ID666 header and the extended tag: a short rename format (for\n"
    "example %9 - %2) turns each file's tags into its new name. It previews every\n"
    "new name beside the old one before anything moves, never replaces an\n"
    "existing file, never moves a file out of its folder and never changes a\n"
    "file's contents. Each batch of renames is journaled and can be undone.\n"
    "\n"
    "The quillory command works on single files, folders and lists of files of\n"
    "any size, with tag texts in any Windows code page, and writes a table or\n"
    "JSON Lines.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/" "/\\\\.git/")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME Quillory-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  # Two packages: the command line, and the Qt window apart, so that the command line
  # needs no Qt.
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL cli)
  set(CPACK_DEBIAN_CLI_PACKAGE_NAME quillory)
  # The readers of sets are loaded when a set is first read, so dpkg-shlibdeps sees them not.
  set(QUILLORY_SET_READERS "libunarr1, libarchive13")
  set(CPACK_DEBIAN_CLI_PACKAGE_DEPENDS "${QUILLORY_SET_READERS}")
  # Each description's first line is its summary; with no package-wide summary set, CPack
  # puts none in front of it.
  set(CPACK_DEBIAN_CLI_DESCRIPTION
      "rename SPC sound files after the tags inside them\n${CPACK_PACKAGE_DESCRIPTION}")
  if(TARGET quillory_qt)
    list(APPEND CPACK_COMPONENTS_ALL gui)
    set(CPACK_DEBIAN_GUI_PACKAGE_NAME quillory-gui)
    set(CPACK_DEBIAN_GUI_PACKAGE_SECTION x11)
    # Japanese tags and names are drawn as boxes without a font that holds them.
    set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-ipafont-gothic")
    set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS "${QUILLORY_SET_READERS}")
    string(CONCAT CPACK_DEBIAN_GUI_DESCRIPTION
      "rename SPC sound files after their tags, in a window\n"
      "Quillory renames SNES sound files (SPC files) after the tags stored inside\n"
      "them. quillory-gui is its window: drop files or folders from a file manager,\n"
      "type a rename format, see every new name beside the old one, press Rename.\n"
      "Nothing is ever overwritten and no file's contents change.\n"
      ".\n"
      "The command line is in the package quillory.")
  endif()
  # The copyright file and the changelog that every Debian package carries, added to the
  # staged tree only: a plain `cmake --install` has no use for them.
  string(TIMESTAMP QUILLORY_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in debian/changelog @ONLY)
  # The license's terms from LICENSE, indented as the copyright format wants them.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE terms)
  if(NOT terms MATCHES "\nCopyright \\(c\\) ([^\n]+)")
    message(FATAL_ERROR "LICENSE has no line 'Copyright (c) YEAR HOLDER'")
  endif()
  set(QUILLORY_COPYRIGHT "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "^.*\n\n(Permission)" "\\1" terms "${terms}")
  string(STRIP "${terms}" terms)
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " QUILLORY_LICENSE_TERMS "${terms}")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in debian/copyright @ONLY)
  set(CPACK_QUILLORY_CHANGELOG ${CMAKE_BINARY_DIR}/debian/changelog)
  set(CPACK_QUILLORY_COPYRIGHT ${CMAKE_BINARY_DIR}/debian/copyright)
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/AddDebianDocs.cmake)
endif()
include(CPack)
