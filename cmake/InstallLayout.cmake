# Where `cmake --install` puts things. Elsewhere the usual GNU folders; on Windows one flat
# folder, as a Windows program is unpacked and run.
if(WIN32)
  set(CMAKE_INSTALL_BINDIR "." CACHE PATH "Programs")
  set(CMAKE_INSTALL_DOCDIR "." CACHE PATH "README and LICENSE")
else()
  # The package's name, not the project's capitalised one.
  set(CMAKE_INSTALL_DOCDIR "share/doc/quillory" CACHE PATH "README and LICENSE")
endif()
include(GNUInstallDirs)
# The command line's package; the Qt window's files go to the component gui.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME cli)
