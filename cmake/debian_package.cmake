# `cpack -G DEB` (or `make package` at the top) builds a Debian package of what `cmake --install`
# puts in place, installed under /usr. dpkg-shlibdeps turns the libraries the programs link
# (Qt 6 Widgets and Network, SQLCipher, cpp-httplib) into the package's dependencies; the browser
# is started through xdg-utils, which nothing links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vendelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lists goods on eBay, uAuction, Amazon auctions and Shoporium")
set(CPACK_PACKAGE_DESCRIPTION "Vendelo composes listings offline in a local, password-protected \
database, sends them to the sites in one run and follows each listing through its life. \
vendelo-sandbox, a local imitation of the sites, is included for rehearsing.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vendelo maintainers <maintainers@vendelo.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.vendelo.com")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
include(CPack)
