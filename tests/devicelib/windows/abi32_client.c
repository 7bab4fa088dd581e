/* A 32-bit program's use of Vandrel.dll: loads the DLL beside it, looks the
 * three functions up by their bare names and calls them through the header's
 * __stdcall types against an emulator on 127.0.0.1:PORT. Built -O2 without a
 * frame pointer, so a caller and a DLL that disagree on who pops the
 * arguments break the locals at once. Prints one line per failed check and
 * exits 1 when any failed.
 *
 *   abi32_client.exe PORT */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vandrel/torvak.h"

static int failures;

static void check(int ok, const char* what) {
  if (!ok) {
    printf("FAIL: %s\n", what);
    ++failures;
  }
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: abi32_client PORT\n");
    return 2;
  }
  const int port = atoi(argv[1]);
  HMODULE dll = LoadLibraryA("Vandrel.dll");
  if (!dll) {
    printf("FAIL: Vandrel.dll does not load (error %lu)\n", GetLastError());
    return 1;
  }
  TorvakInitFn init = (TorvakInitFn)(void (*)(void))GetProcAddress(dll, "TORVAK_INIT");
  TorvakSendCmdFn send = (TorvakSendCmdFn)(void (*)(void))GetProcAddress(dll, "TORVAK_SENDCMD");
  TorvakCloseFn close = (TorvakCloseFn)(void (*)(void))GetProcAddress(dll, "TORVAK_CLOSE");
  if (!init || !send || !close) {
    printf("FAIL: Vandrel.dll lacks a function under its bare name\n");
    return 1;
  }

  const int32_t handle = init("brisel.dll", "127.0.0.1", port, 0, 0, 0);
  check(handle != 0, "TORVAK_INIT to the emulator returned no handle");

  /* Many calls: a wrong convention would have moved the stack long before. */
  for (int i = 0; i < 200 && handle != 0; ++i) {
    char buffer[400] = {0};
    snprintf(buffer, sizeof buffer, "APN=abi32-%d", i);
    uint16_t code = TORVAK_CMD_WRITE_OPTION;
    int32_t replied = send(handle, &code, buffer, 100, (int32_t)strlen(buffer) + 1, 2000);
    if (replied != 1 || code != TORVAK_REPLY_OK) {
      printf("FAIL: write %d: returned %d, code %u\n", i, (int)replied, (unsigned)code);
      ++failures;
      break;
    }
    char expected[32];
    snprintf(expected, sizeof expected, "abi32-%d", i);
    memset(buffer, 0, sizeof buffer);
    memcpy(buffer, "APN", 4);
    code = TORVAK_CMD_READ_OPTION;
    replied = send(handle, &code, buffer, 200, 4, 1000);
    if (replied != 1 || code != TORVAK_REPLY_OK || strcmp(buffer + 4, expected) != 0) {
      printf("FAIL: read %d: returned %d, code %u, value \"%.50s\"\n", i, (int)replied,
             (unsigned)code, buffer + 4);
      ++failures;
      break;
    }
  }

  uint16_t code = TORVAK_CMD_READ_OPTION;
  check(send(handle + 1000, &code, NULL, 0, 0, 1000) == 0 && code == TORVAK_FAIL_NO_CONNECTION,
        "TORVAK_SENDCMD on an unknown handle did not report no connection");
  check(close(handle + 1000) == 0, "TORVAK_CLOSE of an unknown handle did not return 0");
  close(handle);
  code = TORVAK_CMD_READ_OPTION;
  check(send(handle, &code, NULL, 0, 0, 1000) == 0 && code == TORVAK_FAIL_NO_CONNECTION,
        "TORVAK_SENDCMD after TORVAK_CLOSE did not report no connection");

  FreeLibrary(dll);
  if (failures == 0) printf("ok    200 writes and reads through the 32-bit Vandrel.dll\n");
  return failures == 0 ? 0 : 1;
}
