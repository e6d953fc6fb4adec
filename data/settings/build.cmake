# The copy of the first start's settings that Restore Factory Settings puts
# back, placed in the program folder as it stands.
set(nuvel_ini_backup ${NUVEL_PROGRAM_DIR}/INIBakup)
add_custom_command(OUTPUT ${nuvel_ini_backup}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/settings/INIBakup ${nuvel_ini_backup}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/settings/INIBakup
  VERBATIM)
add_custom_target(nuvel_ini_backup DEPENDS ${nuvel_ini_backup})
add_dependencies(nuvel_data nuvel_ini_backup)
