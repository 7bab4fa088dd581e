"""The parameters every module of the collection takes."""


class ModuleDocFragment(object):
    DOCUMENTATION = r'''
options:
  tcp:
    description:
      - The terminal over TCP/IP, as C(ADDRESS[:PORT]) with a dotted IPv4 address; the port is 4370 unless given.
      - Exactly one of C(tcp), C(serial) and C(terminals) is given.
    type: str
  serial:
    description:
      - The terminal on a serial port of the managed host, such as C(COM3) or C(/dev/ttyUSB0).
    type: str
  device_id:
    description:
      - Device number on the serial line, 0..65535. Only with C(serial).
    type: int
    default: 1
  baud:
    description:
      - Baud rate on the serial line. Only with C(serial).
    type: int
    default: 115200
  terminals:
    description:
      - Several terminals, done in turn, one pellmora-cli run each. A failing terminal does not stop the others.
    type: list
    elements: dict
    suboptions:
      tcp:
        description: As C(tcp).
        type: str
      serial:
        description: As C(serial).
        type: str
      device_id:
        description: As C(device_id).
        type: int
        default: 1
      baud:
        description: As C(baud).
        type: int
        default: 115200
  cli:
    description:
      - Path of pellmora-cli on the managed host, such as C(C:\Pellmora\pellmora-cli.exe) on Windows.
    type: str
    default: pellmora-cli
  timeout:
    description:
      - Time-out in milliseconds of every command sent to a terminal (C(--timeout)). The cli's own time-outs apply unless given.
    type: int
  library:
    description:
      - Path on the managed host of another device library (C(--library)).
    type: str
notes:
  - Linux hosts run pellmora-cli through M(ansible.builtin.command), Windows hosts (a PowerShell connection)
    through M(ansible.windows.win_command), which the ansible.windows collection provides.
  - Secret options (C(ModemPassword), C(WPAPSK), C(Key1Str) to C(Key4Str)) never appear with their values in a result,
    a diff or the managed host's log; values reach pellmora-cli on its standard input only, never on its command line.
'''
