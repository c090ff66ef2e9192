# cpack_generators.cmake -- read by cpack for each generator: the tarball packs the portable game folder,
# the Debian package the read-only install under /usr.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL deb)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "German card game with 32 cards against the computer")
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  # Folders as Debian wants them, whatever the umask of whoever builds the package.
  set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
