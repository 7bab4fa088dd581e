/* Stands in for ARP.EXE in the Wine prefix of check-windows-zip: appends its
   arguments to C:\arp.log and touches no ARP table. */
#include <stdio.h>

int main(int argc, char** argv) {
  FILE* log = fopen("C:\\arp.log", "a");
  if (!log) return 1;
  for (int i = 1; i < argc; ++i) fprintf(log, i > 1 ? " %s" : "%s", argv[i]);
  fputc('\n', log);
  fclose(log);
  return 0;
}
