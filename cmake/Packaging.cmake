# The Debian package of the player: `cpack -G DEB` in the build folder. It holds
# whatever the install() rules name (the player, the authors' tools, the desktop
# file and icon, and any further files a layer installs); the dependencies are
# read from the libraries the binaries link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvan)
set(CPACK_PACKAGE_VENDOR "Zorvan")
set(CPACK_PACKAGE_CONTACT "Zorvan developers <zorvan@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Courseware player: theory, summaries, tests and a results journal")
set(CPACK_PACKAGE_DESCRIPTION
    "Zorvan plays offline courses packed in an interface.dat archive. It also ships\n"
    "zorvan-pack and zorvan-check, the course author's packer and checker.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)  # fast to build in tests; dpkg reads it everywhere
include(CPack)
