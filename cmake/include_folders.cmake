# Headers are included by their folder ("platform/ini.h", "device/Vandrel.h"),
# yet a target sees only the folders it owns or links: each gets an include
# root in the build tree holding nothing but a link to its own source folder,
# so an include against the layers ("app/..." from device/) fails to build.
#
#   pellmora_include_folder(<target> <folder> [PRIVATE])
#
# <folder> is relative to the source root ("device", "emulator/harness").
# PUBLIC (the default) passes the folder on to whoever links <target>;
# PRIVATE keeps it to <target>'s own files (programs, tests).
function(pellmora_include_folder target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "PRIVATE" "" "")
  set(scope PUBLIC)
  if(arg_PRIVATE)
    set(scope PRIVATE)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  set(link ${root}/${folder})
  if(NOT IS_SYMLINK ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PELLMORA_SOURCE_ROOT}/${folder} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()
