# Compiles through ccache when the machine has it. Included by the project
# and, as CMAKE_PROJECT_INCLUDE, by the helper builds of scripts/build-windows.
find_program(PELLMORA_CCACHE ccache)
if(PELLMORA_CCACHE)
  foreach(language C CXX)
    if(NOT CMAKE_${language}_COMPILER_LAUNCHER)
      set(CMAKE_${language}_COMPILER_LAUNCHER ${PELLMORA_CCACHE})
    endif()
  endforeach()
endif()
