# The layout of the Debian package, as the install component "system":
#   bin/kurvix                      a link to the program
#   lib/kurvix/                     the program, the editor's module and the office plugin
#   share/kurvix/                   the help page and the examples
#   share/applications, share/mime/packages, share/icons/hicolor, share/metainfo,
#   share/man/man1, share/doc/kurvix
# Its rules are left out of a plain `cmake --install`, which lays out a program
# folder; `cmake --install build --component system` and CPack take them.
# scripts/package.sh builds the package.
set(pkg_source ${PROJECT_SOURCE_DIR}/src/setup/package)
set(desktop_source ${PROJECT_SOURCE_DIR}/src/setup/desktop)
set(pkg_build ${CMAKE_BINARY_DIR}/package-files)
file(MAKE_DIRECTORY ${pkg_build})
set(KURVIX_APP_ID org.kurvix.Kurvix)

macro(kurvix_system_install)
  install(${ARGN} COMPONENT system EXCLUDE_FROM_ALL)
endmacro()

kurvix_system_install(TARGETS Kurvix RUNTIME DESTINATION lib/kurvix)
kurvix_system_install(TARGETS kurvix_editor LIBRARY DESTINATION lib/kurvix)
if(TARGET office_plugin)
  kurvix_system_install(TARGETS office_plugin LIBRARY DESTINATION lib/kurvix)
endif()
# The link is relative: both ends lie below the same prefix.
file(CREATE_LINK ../lib/kurvix/Kurvix ${pkg_build}/kurvix SYMBOLIC)
kurvix_system_install(FILES ${pkg_build}/kurvix DESTINATION bin)

kurvix_system_install(FILES ${PROJECT_SOURCE_DIR}/help/help.htm DESTINATION share/kurvix)
kurvix_system_install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/help.files DESTINATION share/kurvix)
kurvix_system_install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples DESTINATION share/kurvix)

kurvix_system_install(FILES ${pkg_source}/${KURVIX_APP_ID}.desktop DESTINATION share/applications)
kurvix_system_install(FILES ${pkg_source}/${KURVIX_APP_ID}.metainfo.xml DESTINATION share/metainfo)
kurvix_system_install(FILES ${desktop_source}/kurvix.xml DESTINATION share/mime/packages)

# The icons: the program's and the two file types', scalable and in the
# theme's fixed sizes, drawn from the SVGs by a small tool of Qt's own.
add_executable(kurvix_icon_png ${desktop_source}/icon_png.cpp)
target_link_libraries(kurvix_icon_png PRIVATE Qt6::Gui Qt6::Svg)
set(icons apps/${KURVIX_APP_ID}:kurvix mimetypes/application-x-kurvix-curve:application-x-kurvix-curve
  mimetypes/application-x-kurvix-curves:application-x-kurvix-curves)
set(icon_files)
foreach(icon IN LISTS icons)
  string(REPLACE ":" ";" icon "${icon}")
  list(GET icon 0 name)
  list(GET icon 1 svg)
  get_filename_component(context ${name} DIRECTORY)
  get_filename_component(leaf ${name} NAME)
  kurvix_system_install(FILES ${desktop_source}/${svg}.svg
    DESTINATION share/icons/hicolor/scalable/${context} RENAME ${leaf}.svg)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${pkg_build}/icons/${size}x${size}/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${pkg_build}/icons/${size}x${size}/${context}
      COMMAND kurvix_icon_png ${desktop_source}/${svg}.svg ${size} ${png}
      DEPENDS kurvix_icon_png ${desktop_source}/${svg}.svg VERBATIM)
    list(APPEND icon_files ${png})
    kurvix_system_install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/${context})
  endforeach()
endforeach()

# The man page and the changelog, compressed as Debian wants them (no name,
# no time stamp).
set(man ${pkg_build}/kurvix.1.gz)
set(changelog ${pkg_build}/changelog.gz)
add_custom_command(OUTPUT ${man} ${changelog}
  COMMAND sh -c "gzip -9n -c '${pkg_source}/kurvix.1' > '${man}'"
  COMMAND sh -c "gzip -9n -c '${pkg_source}/changelog' > '${changelog}'"
  DEPENDS ${pkg_source}/kurvix.1 ${pkg_source}/changelog VERBATIM)
add_custom_target(kurvix_package_files ALL DEPENDS ${icon_files} ${man} ${changelog})
kurvix_system_install(FILES ${man} DESTINATION share/man/man1)
kurvix_system_install(FILES ${pkg_source}/copyright ${changelog} DESTINATION share/doc/kurvix)
kurvix_system_install(FILES ${pkg_source}/lintian-overrides DESTINATION share/lintian/overrides
  RENAME kurvix)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kurvix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Kurvix developers <kurvix@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL system)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_PACKAGE_NAME kurvix)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/kurvix)
# Depends: what dpkg-shlibdeps finds the program and the plugin need, worked
# out when CPack runs (cpack_project.cmake). CPack's own shlibdeps step would
# also add ldconfig calls for the plugin, which lies in no library folder.
set(shlibs_list "\"$<TARGET_FILE:Kurvix>\" \"$<TARGET_FILE:kurvix_editor>\"")
if(TARGET office_plugin)
  string(APPEND shlibs_list " \"$<TARGET_FILE:office_plugin>\"")
endif()
string(CONFIGURE [[
if(CPACK_GENERATOR STREQUAL "DEB")
  set(shlibs_dir "@pkg_build@/shlibdeps")
  file(MAKE_DIRECTORY "${shlibs_dir}/debian")
  file(WRITE "${shlibs_dir}/debian/control" "")
  set(shlibs_arguments)
  foreach(program IN ITEMS @shlibs_list@)
    list(APPEND shlibs_arguments "-e${program}")
  endforeach()
  execute_process(COMMAND dpkg-shlibdeps -O ${shlibs_arguments} WORKING_DIRECTORY "${shlibs_dir}"
    OUTPUT_VARIABLE shlibs RESULT_VARIABLE shlibs_result)
  if(NOT shlibs_result EQUAL 0 OR NOT shlibs MATCHES "shlibs:Depends=([^
]+)")
    message(FATAL_ERROR "dpkg-shlibdeps found no Depends for the package")
  endif()
  # The windows' icons are SVG, drawn by Qt's SVG plugins, which are loaded at
  # run time and so linked by nothing.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, libqt6svg6")
endif()
]] cpack_project @ONLY)
file(GENERATE OUTPUT ${pkg_build}/cpack_project.cmake CONTENT "${cpack_project}")
set(CPACK_PROJECT_CONFIG_FILE ${pkg_build}/cpack_project.cmake)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "libreoffice-calc, libreoffice-writer, libreoffice-l10n-ru, qt6-wayland, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "graphs of curves from tables of points")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kurvix draws graphs of up to ten curves, each a table of at most 1000
points with its own name, units, colour, thickness and line style, as
broken lines or smooth curves, with automatic zoom of narrow bands.
.
Points are edited in a LibreOffice Calc sheet or loaded from curve files
and data files. Graphs are printed, copied, saved as PNG, SVG or PDF
(also from the command line), or sent with their tables to LibreOffice
Calc or Writer.")
include(CPack)
