# Windows resources for a program or the device library: the version
# resource from the project's version and, with ICON, the program's icon
# (PELLMORA_ICON_FILE, the .ico pellmora-icon-writer makes from the window's
# drawing; scripts/build-windows builds it for the host and passes it in).
# Elsewhere this does nothing.
#
#   pellmora_windows_resources(<target> "<file description>" [ICON])
if(WIN32)
  enable_language(RC)
  set(PELLMORA_ICON_FILE "" CACHE FILEPATH "The programs' .ico (Windows builds)")
endif()

function(pellmora_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 arg "ICON" "" "")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(PELLMORA_RC_FILE_TYPE VFT_APP)
  else()
    set(PELLMORA_RC_FILE_TYPE VFT_DLL)
  endif()
  set(PELLMORA_RC_DESCRIPTION "${description}")
  set(PELLMORA_RC_INTERNAL_NAME "${target}")
  # The name the binary is built under: output name, prefix and suffix.
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  get_target_property(prefix ${target} PREFIX)
  if(NOT prefix AND NOT prefix STREQUAL "")
    set(prefix ${CMAKE_${type}_PREFIX})
  endif()
  if(type STREQUAL "EXECUTABLE")
    set(suffix ${CMAKE_EXECUTABLE_SUFFIX})
  else()
    set(suffix ${CMAKE_SHARED_LIBRARY_SUFFIX})
  endif()
  set(PELLMORA_RC_FILE_NAME "${prefix}${output_name}${suffix}")
  # a.b[.c[.d]] as the four numbers the binary version takes (unset parts
  # are empty and drop out of the list).
  set(numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
              ${PROJECT_VERSION_TWEAK})
  list(LENGTH numbers count)
  while(count LESS 4)
    list(APPEND numbers 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(JOIN numbers "," PELLMORA_RC_VERSION_COMMAS)

  set(PELLMORA_RC_ICON "")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
  if(arg_ICON)
    if(NOT EXISTS "${PELLMORA_ICON_FILE}")
      message(FATAL_ERROR "${target}: no icon; set PELLMORA_ICON_FILE to the .ico "
                          "pellmora-icon-writer writes (scripts/build-windows does)")
    endif()
    set(PELLMORA_RC_ICON "1 ICON \"${PELLMORA_ICON_FILE}\"")
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${PELLMORA_ICON_FILE})
  endif()
  configure_file(${PELLMORA_SOURCE_ROOT}/cmake/windows_resources.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
