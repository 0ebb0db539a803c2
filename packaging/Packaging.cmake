# Build information, installation and packages of the two programs.
include(GNUInstallDirs)

# --- Build information: the commit the programs were built from, refreshed at every build.
set(QARI_BUILD_COMMIT "" CACHE STRING "Commit shown by --version (taken from git when empty)")
set(QARI_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
add_custom_target(qari_build_info
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DCOMMIT=${QARI_BUILD_COMMIT}
          -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/QariBuildInfo.h.in -DOUTPUT=${QARI_GENERATED_DIR}/QariBuildInfo.h
          -P ${CMAKE_CURRENT_LIST_DIR}/BuildInfo.cmake
  BYPRODUCTS ${QARI_GENERATED_DIR}/QariBuildInfo.h
  COMMENT "Build information"
  VERBATIM)
foreach(program qari qari-cli)
  add_dependencies(${program} qari_build_info)
  target_include_directories(${program} PRIVATE ${QARI_GENERATED_DIR})
endforeach()

# --- Installation: programs in bin, installation data and help documents in share/qari (the programs
# look for them at ../share/qari beside their own folder), the desktop entry, icons and manual page.
install(TARGETS qari qari-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/qari/data PATTERN ".git*" EXCLUDE)
if(EXISTS ${CMAKE_SOURCE_DIR}/docs/help)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/qari/help)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/CLI.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(WIN32)
  # A window program: no console window beside it (--version and --help then show a box).
  set_target_properties(qari PROPERTIES WIN32_EXECUTABLE ON)
  # Qt's Portuguese catalogue travels with the program; Debian's package brings it on Linux.
  install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_pt_BR.qm
          DESTINATION ${CMAKE_INSTALL_DATADIR}/qari/translations OPTIONAL)
  # The Qt libraries and plugins beside the executables.
  qt_generate_deploy_app_script(TARGET qari OUTPUT_SCRIPT QARI_DEPLOY_SCRIPT NO_UNSUPPORTED_PLATFORM_ERROR)
  install(SCRIPT ${QARI_DEPLOY_SCRIPT})
else()
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/qari.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  set(QARI_ICON_SIZES 16 22 24 32 48 64 128 256)
  add_executable(qari_icon_renderer ${CMAKE_CURRENT_LIST_DIR}/IconRenderer.cpp)
  target_link_libraries(qari_icon_renderer PRIVATE Qt6::Gui)
  set(QARI_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
  add_custom_command(OUTPUT ${QARI_ICON_DIR}/256x256/apps/qari.png
    COMMAND qari_icon_renderer ${QARI_ICON_DIR} ${QARI_ICON_SIZES}
    DEPENDS qari_icon_renderer
    COMMENT "Drawing the program's icons"
    VERBATIM)
  add_custom_target(qari_icons ALL DEPENDS ${QARI_ICON_DIR}/256x256/apps/qari.png)
  install(DIRECTORY ${QARI_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

  set(QARI_MAN_PAGE ${CMAKE_BINARY_DIR}/man/qari-cli.1)
  add_custom_command(OUTPUT ${QARI_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:qari-cli> -DOUTPUT=${QARI_MAN_PAGE} -P ${CMAKE_CURRENT_LIST_DIR}/ManPage.cmake
    DEPENDS qari-cli ${CMAKE_CURRENT_LIST_DIR}/ManPage.cmake
    COMMENT "Writing the manual page of qari-cli from its commands' declarations"
    VERBATIM)
  add_custom_target(qari_man ALL DEPENDS ${QARI_MAN_PAGE})
  install(FILES ${QARI_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# --- Packages: a .deb on Linux (its dependencies read from the libraries actually linked), a zip on Windows.
set(CPACK_PACKAGE_NAME qari)
set(CPACK_PACKAGE_VENDOR "ZENA")
set(CPACK_PACKAGE_VERSION 1.01)
set(CPACK_PACKAGE_CONTACT "Equipe do programa QARI <qari@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Programa do informante da pesquisa anual da construção QARI")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Cadastro das empresas, preenchimento e verificação do questionário da pesquisa anual da construção\n"
    "QARI do ZENA, gravação do pacote de entrega, cópias de segurança e importação de questionários.\n"
    "Inclui o programa de janelas qari e a linha de comando qari-cli.")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
  set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
endif()
include(CPack)

# The install test installs and packages this very build.
if(TARGET test_install)
  target_compile_definitions(test_install PRIVATE
    QARI_BUILD_ROOT="${CMAKE_BINARY_DIR}" QARI_CMAKE_COMMAND="${CMAKE_COMMAND}" QARI_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}")
  add_dependencies(test_install qari qari-cli)
  if(TARGET qari_icons)
    add_dependencies(test_install qari_icons qari_man)
  endif()
endif()
