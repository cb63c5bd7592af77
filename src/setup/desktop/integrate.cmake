# Run by `cmake --install` once the program folder is laid out: puts the
# desktop shortcut, the menu group "Kurvix" (the entries, a .directory file and
# a .menu file, as xdg-desktop-menu writes them), the file types .cvo and .cva
# with their icons, and the desktop database that maps the types to Kurvix's
# entry where the user's shell folders are, then runs Install once in the
# program folder. Uninstall erases exactly these. The folders are those the
# setup programs read (kurvix_shell_folders prints them); one that cannot be
# read gets nothing. A staged install (DESTDIR) only lays out the folder.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  message(STATUS "Staged install: no desktop integration, Install not run")
  return()
endif()

file(REAL_PATH "${CMAKE_INSTALL_PREFIX}" kurvix_prefix)
if(kurvix_prefix MATCHES "[\r\n]")
  message(FATAL_ERROR "The program folder's name holds a line break")
endif()

execute_process(COMMAND "${KURVIX_SHELL_FOLDERS}" OUTPUT_VARIABLE kurvix_folders
                RESULT_VARIABLE kurvix_result)
foreach(name Desktop Programs Menus)
  set(kurvix_${name} "")
  if(kurvix_result EQUAL 0 AND kurvix_folders MATCHES "${name}=([^\n]*)")
    set(kurvix_${name} "${CMAKE_MATCH_1}")
  endif()
endforeach()

# A desktop entry's value: "\" doubled; an Exec argument is quoted first, its
# "\", quote, back-quote and "$" escaped, "%" doubled.
function(kurvix_entry_text out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(kurvix_exec_text out path)
  string(REPLACE "\\" "\\\\" path "${path}")
  string(REPLACE "\"" "\\\"" path "${path}")
  string(REPLACE "`" "\\`" path "${path}")
  string(REPLACE "$" "\\$" path "${path}")
  string(REPLACE "%" "%%" path "${path}")
  kurvix_entry_text(path "\"${path}\"")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

kurvix_entry_text(kurvix_path "${kurvix_prefix}")
kurvix_entry_text(kurvix_icon "${kurvix_prefix}/kurvix.svg")
kurvix_exec_text(kurvix_exec "${kurvix_prefix}/Kurvix")
kurvix_exec_text(kurvix_uninstall_exec "${kurvix_prefix}/Uninstall")
set(kurvix_types "application/x-kurvix-curve;application/x-kurvix-curves;")

# kurvix_write_entry(file name comment exec [mime types])
# The program's entries have the id the package's entry has (org.kurvix.Kurvix),
# so the window matches its entry however Kurvix was installed.
function(kurvix_write_entry file name comment exec)
  set(text "[Desktop Entry]\nType=Application\nName=${name}\nComment=${comment}\n")
  string(APPEND text "Exec=${exec}\nPath=${kurvix_path}\nIcon=${kurvix_icon}\n")
  string(APPEND text "Terminal=false\n")
  if(ARGC GREATER 4)
    string(APPEND text "Categories=Science;DataVisualization;\nMimeType=${ARGV4}\n")
    string(APPEND text "StartupWMClass=org.kurvix.Kurvix\n")
  endif()
  message(STATUS "Installing: ${file}")
  file(WRITE "${file}" "${text}")
  # Desktop shells start only launchers that may be executed.
  file(CHMOD "${file}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
endfunction()

# The system's own programs, never ones found first in PATH.
find_program(kurvix_update_mime update-mime-database PATHS /usr/bin NO_DEFAULT_PATH)
find_program(kurvix_update_desktop update-desktop-database PATHS /usr/bin NO_DEFAULT_PATH)

if(IS_DIRECTORY "${kurvix_Desktop}")
  kurvix_write_entry("${kurvix_Desktop}/Kurvix Графики кривых.desktop" "Kurvix Графики кривых"
                     "Графики кривых по таблицам точек" "${kurvix_exec} %f" "${kurvix_types}")
endif()

if(NOT kurvix_Programs STREQUAL "")
  file(MAKE_DIRECTORY "${kurvix_Programs}")
  kurvix_write_entry("${kurvix_Programs}/org.kurvix.Kurvix.desktop" "Kurvix"
                     "Графики кривых по таблицам точек" "${kurvix_exec} %f" "${kurvix_types}")
  kurvix_write_entry("${kurvix_Programs}/org.kurvix.Kurvix.Uninstall.desktop" "Удаление Kurvix"
                     "Удаляет Kurvix" "${kurvix_uninstall_exec}")

  # The menu group: its name and icon in a .directory file, the entries it
  # holds in a .menu file merged into the application menu.
  get_filename_component(kurvix_data "${kurvix_Programs}" DIRECTORY)
  set(kurvix_directory "${kurvix_data}/desktop-directories/kurvix-kurvix.directory")
  message(STATUS "Installing: ${kurvix_directory}")
  file(WRITE "${kurvix_directory}"
       "[Desktop Entry]\nType=Directory\nName=Kurvix\nIcon=${kurvix_icon}\n")
  if(NOT kurvix_Menus STREQUAL "")
    set(kurvix_menu "${kurvix_Menus}/user-kurvix-kurvix.menu")
    message(STATUS "Installing: ${kurvix_menu}")
    file(WRITE "${kurvix_menu}" [=[
<!DOCTYPE Menu PUBLIC "-//freedesktop//DTD Menu 1.0//EN"
    "http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd">
<Menu>
    <Name>Applications</Name>
<Menu>
    <Name>kurvix-kurvix</Name>
    <Directory>kurvix-kurvix.directory</Directory>
    <Include>
        <Filename>org.kurvix.Kurvix.desktop</Filename>
        <Filename>org.kurvix.Kurvix.Uninstall.desktop</Filename>
    </Include>
</Menu>
</Menu>
]=])
  endif()

  # The file types go to the user's MIME database in the same data folder,
  # their icons to the user's icon theme.
  message(STATUS "Installing: ${kurvix_data}/mime/packages/kurvix.xml")
  file(COPY "${KURVIX_DESKTOP_DIR}/kurvix.xml" DESTINATION "${kurvix_data}/mime/packages")
  foreach(type application-x-kurvix-curve application-x-kurvix-curves)
    message(STATUS "Installing: ${kurvix_data}/icons/hicolor/scalable/mimetypes/${type}.svg")
    file(COPY "${KURVIX_DESKTOP_DIR}/${type}.svg"
         DESTINATION "${kurvix_data}/icons/hicolor/scalable/mimetypes")
  endforeach()
  if(kurvix_update_mime)
    execute_process(COMMAND "${kurvix_update_mime}" "${kurvix_data}/mime")
  endif()
  # The cache that maps the file types to the entries: a double-click on a
  # .cva or .cvo file opens Kurvix.
  if(kurvix_update_desktop)
    execute_process(COMMAND "${kurvix_update_desktop}" "${kurvix_Programs}")
  endif()
endif()

# The post-install program makes the saved-curve folders and erases itself.
if(EXISTS "${kurvix_prefix}/Install")
  message(STATUS "Running: ${kurvix_prefix}/Install")
  execute_process(COMMAND "${kurvix_prefix}/Install" WORKING_DIRECTORY "${kurvix_prefix}")
endif()
