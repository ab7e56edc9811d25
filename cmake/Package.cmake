# The Debian package, built by `cpack -G DEB` in a release tree (see the README):
# glimmora_VERSION_ARCH.deb, its dependencies read from the program by dpkg-shlibdeps.
# The program lands in /usr/games when the tree is configured with the prefix /usr.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Glimmora developers")
set(CPACK_PACKAGE_CONTACT "The Glimmora developers <developers@glimmora.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${GLIMMORA_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ball-chain shooter in a glimmering gem cavern")
set(CPACK_PACKAGE_DESCRIPTION "Chains of glossy marbles roll along curved tracks through a glimmering gem
cavern towards a hole. Turn the shooter and fire marbles into them: three or
more touching marbles of one colour vanish, and gaps whose edge colours match
close again and set off combos.
.
A hundred levels with goals, nine props, coins and a shop, in English and
Chinese. The shooter follows the mouse; a left click fires.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The label fonts, found where these packages put them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
