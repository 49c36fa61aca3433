# The Debian package of the desktop game: `cpack -G DEB` in a build folder packs what
# `cmake --install` puts under /usr (the binary, the assets in /usr/share/glimmerhop, the
# desktop entry and the icons). The binary finds its assets there from its own place.

set(CPACK_PACKAGE_NAME glimmerhop)
set(CPACK_PACKAGE_VENDOR "Glimmerhop")
set(CPACK_PACKAGE_CONTACT "Glimmerhop maintainers <maintainers@glimmerhop.invalid>")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "crossword word game: spell words on a wheel of letters
Drag across the letters of a wheel to spell the words of a small crossword grid. Other
real words count as extra words, and coins buy hints. 1,560 levels in themed sets.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://glimmerhop.invalid/")
# The shared libraries the binary links (SDL2 and its add-ons among them) are read off it
# by dpkg-shlibdeps when it is there; the font is opened by path and SDL2_mixer is loaded
# when the sound device opens, so those are named here, and so are the SDL2 runtimes, for a
# machine without dpkg-shlibdeps.
find_program(GLIMMER_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(GLIMMER_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-mixer-2.0-0")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "fonts-dejavu-core, libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, \
libsimdjson14, libfmt9, libmd0, libpng16-16, libstb0")
endif()

include(CPack)
