# The project's version, written once in project(... VERSION ...), for
# everything that shows it:
# - programs link pellmora_version and include "pellmora/version.h"
#   (PELLMORA_VERSION);
# - scripts read version.txt in the build folder (scripts/package-windows
#   for the installer);
# - the Windows version resources and the Debian package take
#   PROJECT_VERSION directly (cmake/windows_resources.cmake,
#   packaging/debian.cmake).
set(pellmora_version_dir ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${pellmora_version_dir}/pellmora/version.h @ONLY)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/version.txt CONTENT "@PROJECT_VERSION@\n" @ONLY)
add_library(pellmora_version INTERFACE)
target_include_directories(pellmora_version INTERFACE ${pellmora_version_dir})
