cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh prefix and checks that the programs and
# the preview's module, the desktop entry and the icons land where a
# desktop's application menu finds them, and the manual pages where man
# finds them.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(icons)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND icons share/icons/hicolor/${size}x${size}/apps/org.quarnelle.quarnelle.png)
endforeach()
# The preview's module where the window looks for it, beside its program.
file(STRINGS "${BUILD}/CMakeCache.txt" libdir REGEX "^CMAKE_INSTALL_LIBDIR:")
string(REGEX REPLACE "^[^=]*=" "" libdir "${libdir}")
foreach(file bin/quarnelle bin/quarnelle-report ${libdir}/quarnelle/quarnelle-preview.so
             share/applications/org.quarnelle.quarnelle.desktop
             ${icons}
             share/icons/hicolor/scalable/apps/org.quarnelle.quarnelle.svg
             share/metainfo/org.quarnelle.quarnelle.metainfo.xml
             share/man/man1/quarnelle.1.gz share/man/man1/quarnelle-report.1.gz
             share/man/de/man1/quarnelle.1.gz share/man/de/man1/quarnelle-report.1.gz)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/org.quarnelle.quarnelle.desktop" entry)
if(NOT "Exec=quarnelle" IN_LIST entry OR NOT "Icon=org.quarnelle.quarnelle" IN_LIST entry)
  message(FATAL_ERROR "the desktop entry does not start quarnelle with its icon")
endif()
# The window's class, by which a desktop tells its windows from others'.
if(NOT "StartupWMClass=quarnelle" IN_LIST entry)
  message(FATAL_ERROR "the desktop entry does not name the window's class")
endif()
file(REMOVE_RECURSE "${PREFIX}")
