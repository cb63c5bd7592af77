# The program folder beside the three programs, and the desktop integration.
# Included by the last program folder, so these rules run after the programs
# are in place.
set(KURVIX_DESKTOP_DIR ${CMAKE_CURRENT_LIST_DIR})

install(FILES ${KURVIX_DESKTOP_DIR}/kurvix.svg DESTINATION .)

# The help file and the examples come with their own folders; without them
# the program folder simply lacks them.
set(help ${PROJECT_SOURCE_DIR}/help)
if(EXISTS ${help}/help.htm)
  install(FILES ${help}/help.htm DESTINATION .)
endif()
if(IS_DIRECTORY ${help}/help.files)
  install(DIRECTORY ${help}/help.files DESTINATION .)
endif()
if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/examples)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples DESTINATION .)
endif()

install(CODE "set(KURVIX_SHELL_FOLDERS \"$<TARGET_FILE:kurvix_shell_folders>\")
set(KURVIX_DESKTOP_DIR \"${KURVIX_DESKTOP_DIR}\")")
install(SCRIPT ${KURVIX_DESKTOP_DIR}/integrate.cmake)
