/*
 * Configures a Windows serial port handle for 8N1 without flow control. A rate missing from
 * kSerialRates is refused before the port is touched, and the state is read back afterwards to
 * confirm the driver kept it.
 */
#include "protocol/windows/serial_line.h"

#include <windows.h>

#include <algorithm>
#include <iterator>

#include "protocol/serial_rates.h"

namespace protocol {

bool SetRawLine(void* port, std::int32_t baud) {
  // A linear search of the shared rate table; on a refused rate the port is left as it was.
  if (std::find(std::begin(kSerialRates), std::end(kSerialRates), baud) == std::end(kSerialRates))
    return false;
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(port, &dcb)) return false;
  dcb.BaudRate = static_cast<DWORD>(baud);
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.fBinary = TRUE;
  dcb.fParity = FALSE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  // DTR and RTS are held raised rather than used for handshaking.
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  dcb.fAbortOnError = FALSE;
  if (!SetCommState(port, &dcb)) return false;
  // A driver may round the rate: read back what the port runs at.
  DCB now{};
  now.DCBlength = sizeof now;
  // Only the rate, the framing and the flow-control flags are compared on read-back; the other
  // fields are not checked again.
  return GetCommState(port, &now) && now.BaudRate == dcb.BaudRate && now.ByteSize == 8 &&
         now.Parity == NOPARITY && now.StopBits == ONESTOPBIT && !now.fOutxCtsFlow && !now.fOutX &&
         !now.fInX;
}

}  // namespace protocol
