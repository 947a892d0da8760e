# Installation and the Debian package.
#
# The programs load their window module from their own folder, so the two
# programs and editors_windows.so go together into lib/<package>/, and bin/
# holds links to the programs (a program resolves its own path through the
# link). Each program brings its .desktop entry and its icons in the hicolor
# theme at every size drawn under resources/icons.
#
#   cmake --install build --prefix DIR
#   (cd build && cpack -G DEB)
include(GNUInstallDirs)

set(EDITORS_PACKAGE weapon-gun-editors)
set(EDITORS_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/${EDITORS_PACKAGE})

if(EDITORS_BUILD_GUI AND TARGET Stowmaster AND TARGET Bolttrace)
  install(TARGETS Stowmaster Bolttrace editors_windows
          RUNTIME DESTINATION ${EDITORS_PROGRAM_DIR}
          LIBRARY DESTINATION ${EDITORS_PROGRAM_DIR})
  foreach(prog Stowmaster Bolttrace)
    string(TOLOWER ${prog} lower)
    # A relative link, so the installed tree can be moved or packaged.
    file(RELATIVE_PATH up /${CMAKE_INSTALL_BINDIR} /${EDITORS_PROGRAM_DIR}/${prog})
    install(CODE "
      set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
      file(MAKE_DIRECTORY \"\${bin}\")
      file(CREATE_LINK \"${up}\" \"\${bin}/${prog}\" SYMBOLIC)
      message(STATUS \"Installing: \${bin}/${prog} -> ${up}\")")
    install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/${lower}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size 16 24 32 48 64 128 256)
      install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/${lower}_${size}.png
              DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
              RENAME ${lower}.png)
    endforeach()
  endforeach()
endif()

set(CPACK_PACKAGE_NAME ${EDITORS_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvant Productions, Inc.")
set(CPACK_PACKAGE_CONTACT "Quorvant Productions, Inc. <editors@quorvant.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stowmaster and Bolttrace, editors for the weapon and gun data of a flight-combat game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The package's dependencies come from the libraries the programs and the
# window module really link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hicolor-icon-theme")
include(CPack)
