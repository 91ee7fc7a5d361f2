# The Debian package, made by "cpack -G DEB" in a build of the package
# preset: both programs, their manual pages, the desktop entry with its
# icons and AppStream metadata, the copyright file and the changelog.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarnelle)
set(CPACK_PACKAGE_VENDOR "The Quarnelle authors")
set(CPACK_PACKAGE_CONTACT "The Quarnelle authors <quarnelle@users.noreply.quarnelle.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Horn formula algorithms as a LaTeX report")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends from the libraries the programs load, as dpkg-shlibdeps finds them.
# Qt's German texts, which the window loads for its menus and dialogs, are
# recommended as Debian recommends translations: without them the window
# works with Qt's texts in English. So is LaTeX, which typesets the report.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, texlive-latex-base, texlive-lang-german")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
