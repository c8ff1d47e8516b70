# Debian package: cpack -G DEB in the build tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vodogled)
set(CPACK_PACKAGE_VENDOR "Vodogled developers")
set(CPACK_PACKAGE_CONTACT "Vodogled developers <dev@vodogled.si>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "teaching program: images of points seen through a water surface")
# Lines of at most 79 characters: the Debian control file keeps them as given.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Vodogled is a teaching program in geometric optics. It shows where the"
       "virtual image of a point lies when the point is seen through a flat"
       "water surface: from the air for points under water, and from under the"
       "water for points in the air. It traces pairs of neighbouring rays with"
       "the law of refraction and marks where the refracted rays, extended"
       "backwards, meet. The program's texts are in Slovene.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Shared-library dependencies (the Qt 6 runtime, whose libqt6gui6 also carries
# the X11 platform plugin, and the C++ runtime) come from dpkg-shlibdeps with
# the versions the binary needs; the font is not linked, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# Qt's own dialogs speak Slovene with Qt's translations, and English without.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)

include(CPack)
