# The Debian package of the install step: `cpack -G DEB` in a configured build (as
# scripts/package.sh runs it) writes kalvento_VERSION-1_ARCH.deb, which `apt install ./...` takes
# with its dependencies from Debian's packages and `apt remove` takes away whole.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvento)
set(CPACK_PACKAGE_VERSION ${KALVO_VERSION})
set(CPACK_PACKAGE_CONTACT "Kalvento <kalvento@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Geschäftsdokumente schreiben, nummerieren, speichern, drucken und versenden")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Angebote, Rechnungen, Lieferscheine, Mahnungen, Briefe, E-Mail und SMS für kleine Betriebe,\n\
in einem Fenster; mit Mehrplatzbetrieb über PostgreSQL und einem Mail-Job-Server.")
set(CPACK_DEBIAN_PACKAGE_SECTION office)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The install step writes the launcher with the prefix it is installed under: the real /usr, the
# package's folder as DESTDIR (whatever CMAKE_INSTALL_PREFIX the build was configured with).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
# A package made from a build with debug information carries none.
set(CPACK_STRIP_FILES ON)
# The libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What they open or start at run time: the SQLite ODBC driver of the start data, the window
# system and web engine plugins and helper, Qt's German texts, libcups (opened at the first
# print), fonts, the certificates of encrypted mail, qpdf for encrypted copies, unzip for
# updates, xdg-utils for the desktop hand-offs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsqliteodbc, odbcinst, qt6-qpa-plugins, libqt6webenginecore6-bin, qt6-translations-l10n, \
libcups2, fontconfig, fonts-liberation2, fonts-ocr-b, ca-certificates, tzdata, qpdf, unzip, xdg-utils")
# A shared store on PostgreSQL.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "odbc-postgresql")
include(CPack)
