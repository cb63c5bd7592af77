# Run by `cmake --install` once the program folder is laid out: puts the
# desktop shortcut, the menu group "Kurvix" and the file types .cvo and .cva
# where the user's shell folders are, then runs Install once in the program
# folder. Uninstall erases exactly these. The folders are those the setup
# programs read (kurvix_shell_folders prints them); one that cannot be read
# gets nothing. A staged install (DESTDIR) only lays out the folder.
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
foreach(name Desktop Programs)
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
function(kurvix_write_entry file name comment exec)
  set(text "[Desktop Entry]\nType=Application\nName=${name}\nComment=${comment}\n")
  string(APPEND text "Exec=${exec}\nPath=${kurvix_path}\nIcon=${kurvix_icon}\n")
  string(APPEND text "Terminal=false\nCategories=Graphics;Science;\n")
  if(ARGC GREATER 4)
    string(APPEND text "MimeType=${ARGV4}\n")
  endif()
  message(STATUS "Installing: ${file}")
  file(WRITE "${file}" "${text}")
  # Desktop shells start only launchers that may be executed.
  file(CHMOD "${file}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
endfunction()

if(IS_DIRECTORY "${kurvix_Desktop}")
  kurvix_write_entry("${kurvix_Desktop}/Kurvix Графики кривых.desktop" "Kurvix Графики кривых"
                     "Графики кривых по таблицам точек" "${kurvix_exec} %f" "${kurvix_types}")
endif()

if(NOT kurvix_Programs STREQUAL "")
  file(MAKE_DIRECTORY "${kurvix_Programs}/Kurvix")
  kurvix_write_entry("${kurvix_Programs}/Kurvix/Kurvix.desktop" "Kurvix"
                     "Графики кривых по таблицам точек" "${kurvix_exec} %f" "${kurvix_types}")
  kurvix_write_entry("${kurvix_Programs}/Kurvix/Uninstall.desktop" "Удаление Kurvix"
                     "Удаляет Kurvix" "${kurvix_uninstall_exec}")

  # The file types go to the user's MIME database in the same data folder.
  get_filename_component(kurvix_data "${kurvix_Programs}" DIRECTORY)
  message(STATUS "Installing: ${kurvix_data}/mime/packages/kurvix.xml")
  file(COPY "${KURVIX_DESKTOP_DIR}/kurvix.xml" DESTINATION "${kurvix_data}/mime/packages")
  # The system's own program, never one found first in PATH.
  find_program(kurvix_update_mime update-mime-database PATHS /usr/bin NO_DEFAULT_PATH)
  if(kurvix_update_mime)
    execute_process(COMMAND "${kurvix_update_mime}" "${kurvix_data}/mime")
  endif()
endif()

# The post-install program makes the saved-curve folders and erases itself.
if(EXISTS "${kurvix_prefix}/Install")
  message(STATUS "Running: ${kurvix_prefix}/Install")
  execute_process(COMMAND "${kurvix_prefix}/Install" WORKING_DIRECTORY "${kurvix_prefix}")
endif()
