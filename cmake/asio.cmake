# Asio, standalone and header-only: pellmora::asio carries its include
# folder, its settings and Windows' socket libraries; every file that
# includes Asio links it, and no other list spells these out.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(pellmora_asio INTERFACE)
add_library(pellmora::asio ALIAS pellmora_asio)
target_include_directories(pellmora_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
# Asio picks its aligned allocation by whether a standard header came first;
# one choice for every file, or one file's allocation meets another's free.
target_compile_definitions(pellmora_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED
                                                   ASIO_DISABLE_STD_ALIGNED_ALLOC)
if(WIN32)
  # Windows 7 and later: CancelIoEx and sockets that are not inherited.
  # No winsock.h from windows.h: Asio brings winsock2.h.
  target_compile_definitions(pellmora_asio INTERFACE _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN)
  target_link_libraries(pellmora_asio INTERFACE ws2_32 mswsock)
endif()
