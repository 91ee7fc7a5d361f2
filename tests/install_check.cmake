cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh prefix and checks that the programs, the
# desktop entry and the icon land where a desktop's application menu finds them.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file bin/quarnelle bin/quarnelle-report
             share/applications/org.quarnelle.Quarnelle.desktop
             share/icons/hicolor/32x32/apps/org.quarnelle.Quarnelle.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/org.quarnelle.Quarnelle.desktop" entry)
if(NOT "Exec=quarnelle" IN_LIST entry OR NOT "Icon=org.quarnelle.Quarnelle" IN_LIST entry)
  message(FATAL_ERROR "the desktop entry does not start quarnelle with its icon")
endif()
file(REMOVE_RECURSE "${PREFIX}")
