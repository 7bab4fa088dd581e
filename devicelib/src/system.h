#pragma once
// What the transports need from the system: sockets and serial ports made
// with the system's own calls, and the links over them. posix/ and windows/
// hold one implementation each.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <asio/ip/tcp.hpp>
#include <asio/serial_port.hpp>

#include "deadline.h"
#include "link.h"

namespace devicelib {

// A link connected to peer within the deadline; null on failure.
std::unique_ptr<Link> ConnectTcpLink(const asio::ip::tcp::endpoint& peer,
                                     Clock::time_point deadline);
// A link over the serial port at path, opened as OpenSerialPort does; null
// on failure.
std::unique_ptr<Link> OpenSerialLink(const std::string& path, std::int32_t baud);

using NativeSocket = asio::ip::tcp::socket::native_handle_type;
using NativePort = asio::serial_port::native_handle_type;

// A stream socket of the family that no started program inherits; invalid
// (-1 or INVALID_SOCKET) on failure.
NativeSocket NewStreamSocket(int family);
bool ValidSocket(NativeSocket socket);
void CloseSocket(NativeSocket socket);

// The device to open for a port name as typed: a bare "COMn" names the
// system's n-th serial port; any other name is a path as typed.
std::string SerialDevicePath(std::string_view name);

// Opens the port exclusively, no other program or handle sharing it, set to
// 8N1 without flow control at exactly baud, stale input discarded. Invalid
// on failure (unknown rate, not a serial port, busy, missing).
NativePort OpenSerialPort(const std::string& path, std::int32_t baud);
bool ValidPort(NativePort port);
void CloseSerialPort(NativePort port);
void DiscardSerialInput(NativePort port);
// Undoes what the open marked on the port beyond the handle (before close).
void ReleaseSerialPort(NativePort port);

}  // namespace devicelib
